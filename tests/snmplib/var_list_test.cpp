#include "snmplib/QvSNMPVarList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const UISnmpVarDef RowDefs[] = {
    { "1.3.6.1.2.1.2.2.1.1", "Index", SYNTAX_INTEGER, ACCESS_NOTACCESS },
    { "1.3.6.1.2.1.2.2.1.2", "Descr", SYNTAX_DISPLAYSTR, ACCESS_READONLY, nullptr, "$1+1", "$1-1", "extra",
        "eth0", "1.3.6.1.2.1.2.2.1.2.1" },
    {},
};

const UISnmpVarDef MoreDefs[] = {
    { "1.3.6.1.2.1.2.2.1.7", "AdminStatus", SYNTAX_INTEGER, ACCESS_READWRITE },
    {},
};

const UISnmpVarDef EmptyDefs[] = { {} };

TEST(QvSNMPVarList, BuildsOwnedCopiesOfTheDefinitions)
{
    QvSNMPVarList list(RowDefs, MVT_FMV, 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ItemType, MVT_FMV);
    EXPECT_EQ(list.KeyCount, 1);
    EXPECT_EQ(list.Instance, "");
    EXPECT_EQ(list.Name, "");

    const UISnmpVar& index = list.Var(0);
    EXPECT_EQ(index.Oid, "1.3.6.1.2.1.2.2.1.1");
    EXPECT_EQ(index.Caption, "Index");
    EXPECT_EQ(index.Syntax, SYNTAX_INTEGER);
    EXPECT_EQ(index.Access, ACCESS_NOTACCESS);
    EXPECT_EQ(index.OptionList, nullptr);
    EXPECT_EQ(index.Value, "");
    EXPECT_EQ(index.LastOid, "");

    const UISnmpVar& descr = list.Var(1);
    EXPECT_EQ(descr.ReadExpression, "$1+1");
    EXPECT_EQ(descr.WriteExpression, "$1-1");
    EXPECT_EQ(descr.ExtraText, "extra");
    EXPECT_EQ(descr.Value, "eth0");
    EXPECT_EQ(descr.LastOid, "1.3.6.1.2.1.2.2.1.2.1");
    EXPECT_NE(descr.Oid.data(), RowDefs[1].Oid) << "the list owns its texts";
}

TEST(QvSNMPVarList, EmptyDefinitionArraysChangeNothing)
{
    QvSNMPVarList empty(EmptyDefs, MVT_FMV, 1);
    EXPECT_EQ(empty.Count(), 0);

    QvSNMPVarList list(RowDefs, MVT_FMV, 1);
    const UISnmpVar* first = &list.Var(0);
    list.AppendDefinitions(EmptyDefs);
    list.AppendDefinitions(nullptr);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(&list.Var(0), first);
}

TEST(QvSNMPVarList, AppendingKeepsEarlierVariablesInPlace)
{
    QvSNMPVarList list;
    EXPECT_EQ(list.ItemType, SVT_SV);
    EXPECT_EQ(list.KeyCount, 0);
    list.AppendDefinitions(RowDefs);
    UISnmpVar* first = &list.Var(0);
    UISnmpVar* second = &list.Var(1);
    list.AppendDefinitions(MoreDefs);

    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(&list.Var(0), first);
    EXPECT_EQ(&list.Var(1), second);
    EXPECT_EQ(list.Var(0).Caption, "Index");
    EXPECT_EQ(list.Var(1).Caption, "Descr");
    EXPECT_EQ(list.Var(2).Caption, "AdminStatus");
}

TEST(QvSNMPVarList, AssignmentCopiesVariablesDeeplyAndKeepsOwnInstance)
{
    QvOptionList shared(QvOptionList::TextValues, false);
    QvSNMPVarList source(RowDefs, MVT_FMV, 1);
    source.Name = "ifTable";
    source.Instance = "7";
    source.Var(0).Value = "7";
    source.Var(1).OptionList = &shared;

    QvSNMPVarList target(MoreDefs, SVT_SV, 0);
    target.Instance = "3";
    target = source;

    EXPECT_EQ(target.Instance, "3");
    EXPECT_EQ(target.Name, "ifTable");
    EXPECT_EQ(target.ItemType, MVT_FMV);
    EXPECT_EQ(target.KeyCount, 1);
    ASSERT_EQ(target.Count(), source.Count());
    for (int i = 0; i < source.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(target.Var(i).Oid, source.Var(i).Oid);
        EXPECT_EQ(target.Var(i).Caption, source.Var(i).Caption);
        EXPECT_EQ(target.Var(i).Syntax, source.Var(i).Syntax);
        EXPECT_EQ(target.Var(i).Access, source.Var(i).Access);
        EXPECT_EQ(target.Var(i).Value, source.Var(i).Value);
        EXPECT_EQ(target.Var(i).LastOid, source.Var(i).LastOid);
        EXPECT_EQ(target.Var(i).ExtraText, source.Var(i).ExtraText);
        EXPECT_NE(&target.Var(i), &source.Var(i));
    }
    EXPECT_EQ(target.Var(1).OptionList, &shared) << "an option list the source does not own is shared";

    source.Var(0).Value = "8";
    EXPECT_EQ(target.Var(0).Value, "7");

    const QvSNMPVarList fresh(source);
    EXPECT_EQ(fresh.Instance, "");
    EXPECT_EQ(fresh.Count(), 2);
}

TEST(QvSNMPVarList, CopyOutlivesTheOptionListsOfItsSource)
{
    const QvOptionList::IntPair states[] = { { 1, "up" }, { 2, "down" }, { 0, nullptr } };
    auto source = std::make_unique<QvSNMPVarList>(MoreDefs, MVT_SV, 0);
    source->OptionLists.push_back(std::make_unique<QvOptionList>(QvOptionList::IntegerValues, false, states));
    source->AppendDefinitions(MoreDefs);
    source->Var(0).OptionList = source->OptionLists[0].get();
    source->Var(1).OptionList = source->OptionLists[0].get();

    QvSNMPVarList copy;
    copy = *source;
    source.reset();

    ASSERT_EQ(copy.OptionLists.size(), 1u) << "one copy for the variables that share a list";
    EXPECT_EQ(copy.Var(0).OptionList, copy.OptionLists[0].get());
    EXPECT_EQ(copy.Var(1).OptionList, copy.OptionLists[0].get());
    EXPECT_EQ(copy.Var(0).OptionList->ValueToText("2"), "down");
}

TEST(QvSNMPVarList, RepeatedAssignmentKeepsOneCopyOfEachOptionList)
{
    const QvOptionList::IntPair states[] = { { 1, "up" }, { 2, "down" }, { 0, nullptr } };
    QvSNMPVarList source(MoreDefs, MVT_SV, 0);
    source.OptionLists.push_back(std::make_unique<QvOptionList>(QvOptionList::IntegerValues, false, states));
    source.Var(0).OptionList = source.OptionLists[0].get();

    // Back and forth, as a write that saves and restores a list would.
    QvSNMPVarList target;
    for (int round = 0; round < 5; ++round) {
        target = source;
        source = target;
    }
    ASSERT_EQ(target.OptionLists.size(), 1u);
    ASSERT_EQ(source.OptionLists.size(), 1u);
    EXPECT_EQ(target.Var(0).OptionList, target.OptionLists[0].get());
    EXPECT_EQ(source.Var(0).OptionList, source.OptionLists[0].get());
    EXPECT_EQ(source.Var(0).OptionList->ValueToText("1"), "up");

    // An owned list that a copied variable still refers to stays.
    QvSNMPVarList holder(MoreDefs, MVT_SV, 0);
    holder.OptionLists.push_back(std::make_unique<QvOptionList>(QvOptionList::IntegerValues, false, states));
    QvSNMPVarList borrower(MoreDefs, MVT_SV, 0);
    borrower.Var(0).OptionList = holder.OptionLists[0].get();
    holder = borrower;
    ASSERT_EQ(holder.OptionLists.size(), 1u);
    EXPECT_EQ(holder.Var(0).OptionList, holder.OptionLists[0].get());
}

struct AccessCase {
    const char* name;
    std::int32_t access;
    std::uint8_t itemType;
    int position; // key count is 1
    bool readable;
    bool writable;
    bool shown;
    bool hiddenInTable;
    bool implied;
};

TEST(QvSNMPVarList, AccessTests)
{
    const AccessCase cases[] = {
        { "notaccess scalar", ACCESS_NOTACCESS, SVT_SV, 0, false, false, true, false, false },
        { "notaccess table key", ACCESS_NOTACCESS, MVT_FMV, 0, false, true, true, false, false },
        { "notaccess unordered table key", ACCESS_NOTACCESS, MVT_UMV, 0, false, true, true, false, false },
        { "notaccess row list key", ACCESS_NOTACCESS, MVT_SV, 0, false, false, true, false, false },
        { "notaccess past the keys", ACCESS_NOTACCESS, MVT_FMV, 1, false, false, true, false, false },
        { "readonly", ACCESS_READONLY, MVT_FMV, 1, true, false, true, false, false },
        { "writeonly", ACCESS_WRITEONLY, MVT_FMV, 1, false, true, false, true, false },
        { "writeonly implied", ACCESS_WRITEONLY | ACCESS_IMPLIED, MVT_FMV, 1, false, true, false, false,
            true },
        { "readwrite", ACCESS_READWRITE, MVT_FMV, 1, true, true, true, false, false },
        { "derived", ACCESS_DERIVED, SVT_SV, 0, false, false, true, false, false },
        { "hidden readwrite", ACCESS_HIDDEN | ACCESS_READWRITE, SVT_SV, 0, true, true, false, true, false },
        { "invalid readwrite", ACCESS_INVALID | ACCESS_READWRITE, SVT_SV, 0, false, false, false, true,
            false },
        { "invalid table key", ACCESS_INVALID | ACCESS_NOTACCESS, MVT_FMV, 0, false, false, false, true,
            false },
        { "implied key", ACCESS_NOTACCESS | ACCESS_IMPLIED, MVT_FMV, 0, false, true, true, false, true },
        { "no bits", 0, SVT_SV, 0, false, false, false, false, false },
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        const UISnmpVarDef defs[] = {
            { "1.3.6.1.4.1.9.1", "A", SYNTAX_INTEGER, c.position == 0 ? c.access : ACCESS_NOTACCESS },
            { "1.3.6.1.4.1.9.2", "B", SYNTAX_INTEGER, c.access },
            {},
        };
        const QvSNMPVarList list(defs, c.itemType, 1);
        EXPECT_EQ(list.IsReadable(c.position), c.readable);
        EXPECT_EQ(list.IsWritable(c.position), c.writable);
        EXPECT_EQ(list.IsShown(c.position), c.shown);
        EXPECT_EQ(list.IsHiddenInTable(c.position), c.hiddenInTable);
        EXPECT_EQ(list.IsImplied(c.position), c.implied);
    }
}

TEST(QvSNMPVarList, CountsShownAndHiddenColumns)
{
    const UISnmpVarDef defs[] = {
        { "1.1", "Index", SYNTAX_INTEGER, ACCESS_NOTACCESS },
        { "1.2", "Name", SYNTAX_DISPLAYSTR, ACCESS_READWRITE },
        { "1.3", "Secret", SYNTAX_DISPLAYSTR, ACCESS_WRITEONLY },
        { "1.4", "Internal", SYNTAX_DISPLAYSTR, ACCESS_HIDDEN | ACCESS_READONLY },
        { "1.5", "Sum", SYNTAX_INTEGER, ACCESS_DERIVED },
        {},
    };
    const QvSNMPVarList list(defs, MVT_FMV, 1);
    EXPECT_EQ(list.ShownCount(), 3);
    EXPECT_EQ(list.HiddenInTableCount(), 2);
}

} // namespace
