/*
 * Drives QvSNMPRequest2Edits, which binds variables of a variable list to edits, check boxes,
 * combo boxes, labels and a list view, both against a simulated agent and against lists built in
 * memory. Get reads into the list view row by row or into the bound edits, and Set writes bound
 * edits to the agent. ShowValues and CollectValues move values between the variable list and the
 * bound controls for one variable or for all of them. Selecting a list row shows its cells in the
 * bound controls, and errors raised while doing that go to the status control. The tests also
 * check the codes raised for bad bindings, and that the controller and its controls may be
 * destroyed in either order with each control's own handlers still working.
 */
#include "catalogue/device_tables.h"
#include "support/engine_fixture.h"
#include "platform/exception.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvOptionList.h"
#include "snmplib/QvSession.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace enginetest;
using testsupport::SimAgent;
using testsupport::TempDir;

// AddGlobalTestEnvironment hands the SessionEnvironment to Google Test, which owns it and sets it
// up before the first test; the pointer is kept only so the call runs during static
// initialisation.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment);

// The code a library call raised, 0 when it raised nothing.
template <typename Call> int RaisedCode(Call&& call)
{
    // Only platform::Exception is caught; any other exception propagates out and fails the test.
    try {
        call();
    } catch (const platform::Exception& error) {
        return error.helpContext();
    }
    return 0;
}

// A variable list of the given (syntax, value) variables, all read-write.
QvSNMPVarList ScalarList(std::initializer_list<std::pair<std::int32_t, const char*>> variables)
{
    // Example: two variables get OIDs ending .1 and .2, in the order given.
    QvSNMPVarList list;
    std::vector<UISnmpVarDef> definitions;
    // All OID strings are built before any c_str() is taken, so no later push_back can move a
    // string that a definition points at.
    std::vector<std::string> oids;
    for (std::size_t n = 1; n <= variables.size(); ++n)
        oids.push_back("1.3.6.1.4.1.64999.99." + std::to_string(n));
    int n = 0;
    for (const auto& [syntax, value] : variables) {
        UISnmpVarDef definition;
        definition.Oid = oids[static_cast<std::size_t>(n++)].c_str();
        definition.Caption = "v";
        definition.Syntax = syntax;
        definition.Access = ACCESS_READWRITE;
        definition.Value = value;
        definitions.push_back(definition);
    }
    // An empty definition marks the end of the array, as in the write test's own definitions.
    definitions.push_back({});
    list.AppendDefinitions(definitions.data());
    return list;
}

class ControllerTest : public ::testing::Test {
protected:
    // Both message tables are reset before each test, and a fresh parent window is made for that
    // test's controls.
    void SetUp() override
    {
        for (QvMessageTable* table : { &QvLogFormats, &QvLibraryMessages })
            table->Reset();
        window = std::make_unique<QWidget>();
    }

    std::unique_ptr<QWidget> window;
    // Collects, as lines, what the controller writes to its status control.
    RecordingStatus status;
};

TEST_F(ControllerTest, LongTableIsListedRowByRowAndStaysResponsive)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    auto* list = new toolkit::ListView(window.get());
    QvSNMPRequest2Edits controller(window.get());
    controller.SetStatusControl(&status);
    controller.Request.VarList = BuildVarList(*FindTableByCaption("Connection Table"));
    controller.AttachListView(list, true);
    const int columns = list->ColumnCount();
    // The list gets one column per shown variable.
    EXPECT_EQ(columns, controller.Request.VarList.ShownCount());

    int rowsWhenTimerRan = -1;
    bool busyWhenTimerRan = false;
    ASSERT_TRUE(controller.Get());
    // A zero-delay timer runs on the next pass of the event loop. If it finds the controller still
    // busy with fewer than 1000 rows, the read is yielding to the event loop between rows instead
    // of blocking until it ends.
    QTimer::singleShot(0, [&] {
        rowsWhenTimerRan = list->ItemCount();
        busyWhenTimerRan = controller.Busy != 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return controller.Busy == 0; }, 120000));
    EXPECT_TRUE(busyWhenTimerRan) << "the timer ran only after the read, with " << rowsWhenTimerRan
                                  << " rows";
    EXPECT_LT(rowsWhenTimerRan, 1000);
    EXPECT_EQ(list->ItemCount(), 1000);
    EXPECT_EQ(list->ColumnCount(), columns);
    ASSERT_FALSE(status.lines.empty());
    // rfind with position 0 can match only at the start, so this checks that the last status line
    // begins with "Get: Ok!".
    EXPECT_EQ(status.lines.back().rfind("Get: Ok!", 0), 0u) << status.lines.back();
}

TEST_F(ControllerTest, SelectingARowShowsItInTheDisabledEdits)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    auto* list = new toolkit::ListView(window.get());
    std::vector<std::pair<int, bool>> ownSelections;
    // The list's own selection handler records every call as (index, selected), so the test can
    // check that the controller still passes each one on.
    list->SetOnSelectItem([&](toolkit::Control*, toolkit::ListItem item, bool selected) {
        ownSelections.emplace_back(item.Index(), selected);
    });
    auto* first = new toolkit::Edit(window.get());
    auto* second = new toolkit::Edit(window.get());
    auto* caption = new toolkit::Label(window.get());

    QvSNMPRequest2Edits controller(window.get());
    controller.SetStatusControl(&status);
    controller.Request.VarList = BuildVarList(*FindTableByCaption("Disk Information Table"));
    ASSERT_EQ(controller.Request.VarList.ItemType, MVT_FMV);
    controller.AttachListView(list, true);
    controller.BindEdits(1, "%s", first);
    controller.BindEdits(2, "%s", second);
    // Variable 3 is shown in a label through an option binding with no option list.
    controller.BindOptionControl(3, 0, controller.Request.VarList.Var(3).Syntax, nullptr, caption, nullptr);

    ASSERT_TRUE(controller.Get());
    ASSERT_TRUE(WaitUntil([&] { return controller.Busy == 0; }));
    ASSERT_EQ(list->ItemCount(), 8);
    for (toolkit::Control* control : std::initializer_list<toolkit::Control*> { first, second, caption })
        EXPECT_FALSE(control->Enabled()) << "a bound control is enabled before a row is selected";

    // Selecting row 2 enables the bound controls, fills variables 1, 2 and 3 from sub-items 0, 1
    // and 2, and writes the cell text into the variable list.
    list->SetSelected(list->Item(2));
    ASSERT_EQ(ownSelections.size(), 1u);
    EXPECT_EQ(ownSelections.back(), std::make_pair(2, true));
    EXPECT_TRUE(first->Enabled());
    EXPECT_EQ(first->Text(), list->Item(2).SubItem(0));
    EXPECT_EQ(second->Text(), list->Item(2).SubItem(1));
    EXPECT_EQ(caption->Caption(), list->Item(2).SubItem(2));
    EXPECT_EQ(controller.Request.VarList.Var(1).Value, first->Text());

    // Deselecting only tells the list's own handler.
    first->SetText("typed");
    list->SetSelected(toolkit::ListItem());
    ASSERT_EQ(ownSelections.size(), 2u);
    EXPECT_EQ(ownSelections.back(), std::make_pair(2, false));
    // Deselecting leaves both the typed text and the enabled state as they were.
    EXPECT_EQ(first->Text(), "typed");
    EXPECT_TRUE(first->Enabled());
}

TEST_F(ControllerTest, AWriteTakesTheEditAndAReadWithoutListFillsIt)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    const std::string oid = std::string(Root) + ".99.1.2";
    // One read-write display string, followed by the empty definition that ends the array.
    const UISnmpVarDef definitions[] = { { oid.c_str(), "Text", SYNTAX_DISPLAYSTR, ACCESS_READWRITE }, {} };
    auto* edit = new toolkit::Edit(window.get());
    QvSNMPRequest2Edits controller(window.get());
    controller.SetStatusControl(&status);
    // The list holds a single variable, and Instance "0" makes reads and writes go to the OID with
    // ".0" added, which is where the agent is queried afterwards.
    controller.Request.VarList = QvSNMPVarList(definitions, MVT_SV, 0);
    controller.Request.VarList.Instance = "0";
    controller.BindEdits(0, "%s", edit);

    edit->SetText("hi");
    ASSERT_TRUE(controller.Set(false, true, "", nullptr));
    ASSERT_TRUE(WaitUntil([&] { return controller.Busy == 0; }));
    // The agent's value now contains 68 69, the octets of "hi".
    EXPECT_EQ(SnmpGetValue(agent.port(), oid + ".0").find("68 69"), 1u);

    // The edit is cleared first, so the following Get, with no list view attached, must be what
    // writes the agent's value back into it.
    edit->SetText("");
    ASSERT_TRUE(controller.Get());
    ASSERT_TRUE(WaitUntil([&] { return controller.Busy == 0; }));
    EXPECT_EQ(edit->Text(), "hi");
}

TEST_F(ControllerTest, HiddenColumnsComeFirstAndBitListsTravelAsTheirHex)
{
    QvSNMPRequest2Edits controller(window.get());
    controller.Request.VarList
        = ScalarList({ { SYNTAX_INTEGER, "1" }, { SYNTAX_BITLIST, "A5" }, { SYNTAX_INTEGER, "7" } });
    // Variable 2 is marked hidden on top of its read-write access.
    controller.Request.VarList.Var(2).Access |= ACCESS_HIDDEN;
    auto* list = new toolkit::ListView(window.get());
    int ownSelections = 0;
    list->SetOnSelectItem([&](toolkit::Control*, toolkit::ListItem, bool) { ++ownSelections; });
    // The list is attached twice; the selection count at the end shows the list's own handler
    // still runs only once.
    controller.AttachListView(list, false);
    controller.AttachListView(list, false);
    ASSERT_EQ(list->ColumnCount(), 3);
    EXPECT_EQ(list->ColumnWidth(0), 0) << "the hidden column comes first, out of sight";

    // A bit-list cell shows the set bits, counted from 1 at the high bit, then the hex in
    // brackets. A5 is 1010 0101, which gives 1,3,6,8; no bits give "0", and a full run is written
    // as a range.
    const struct {
        const char* hex;
        const char* cell;
    } cases[] = { { "A5", "1,3,6,8[A5]" }, { "00", "0[00]" }, { "FF", "1-8[FF]" } };
    for (const auto& c : cases) {
        controller.Request.VarList.Var(1).Value = c.hex;
        controller.AddRow();
    }
    for (int row = 0; row < 3; ++row) {
        // The caption is hidden variable 2, whose value 7 is the same in every row, and sub-item 1
        // holds variable 1.
        EXPECT_EQ(list->Item(row).Caption(), "7");
        EXPECT_EQ(list->Item(row).SubItem(1), cases[row].cell);
    }
    auto* bits = new toolkit::Edit(window.get());
    controller.BindEdits(1, "%s", bits);
    // Selecting row 0 puts the hex back into the variable, while the bound edit shows the bit
    // list.
    list->SetSelected(list->Item(0));
    EXPECT_EQ(ownSelections, 1) << "attached twice, the list's own handler still runs once";
    EXPECT_EQ(controller.Request.VarList.Var(1).Value, "A5");
    EXPECT_EQ(bits->Text(), "1,3,6,8");
}

TEST_F(ControllerTest, AFailingSelectionIsShownNotThrown)
{
    QvSNMPRequest2Edits controller(window.get());
    controller.SetStatusControl(&status);
    controller.Request.VarList = ScalarList({ { SYNTAX_OCTETSTR, "80" } });
    auto* list = new toolkit::ListView(window.get());
    controller.AttachListView(list, false);
    controller.AddRow();
    auto* bit9 = new toolkit::CheckBox(window.get());
    // The value has one octet, so bit 9 lies outside it.
    controller.BindBitCheckBoxes(0, "9", { bit9 });
    list->SetSelected(list->Item(0));
    // The selection handler reports the error as the only status line instead of letting it out.
    ASSERT_EQ(status.lines.size(), 1u);
    EXPECT_NE(status.lines[0].find("Out of range for the bit(byte) index"), std::string::npos)
        << status.lines[0];
}

TEST_F(ControllerTest, IpAddressInOneEditAndInFour)
{
    QvSNMPRequest2Edits controller(window.get());
    controller.Request.VarList = ScalarList({ { SYNTAX_IPADDRESS, "(NULL)" } });
    auto* dotted = new toolkit::Edit(window.get());
    toolkit::Edit* octets[4];
    for (auto*& edit : octets) {
        edit = new toolkit::Edit(window.get());
        edit->SetText("7");
    }
    // The same variable is bound to one edit with an IPv4 rule and to four edits, each edit
    // getting one piece of the four-piece format.
    controller.BindEdits(0, "%s{I}", dotted);
    controller.BindEdits(0, "%u{x255}%u{x255}%u{x255}%u{x255}", octets[0], octets[1], octets[2], octets[3]);
    // The fourth edit being registered shows that the last piece of the format reached it.
    EXPECT_TRUE(controller.Constraints->IsRegistered(octets[3]));

    // For the null value the dotted edit shows the "(NULL)" text, while the four octet edits keep
    // their "7".
    controller.ShowValues(-1);
    EXPECT_EQ(dotted->Text(), "(NULL)");
    for (auto* edit : octets)
        EXPECT_EQ(edit->Text(), "7") << "a null address leaves the four edits alone";

    controller.Request.VarList.Var(0).Value = "10.0.0.1";
    controller.ShowValues(0);
    EXPECT_EQ(dotted->Text(), "10.0.0.1");
    const char* expected[] = { "10", "0", "0", "1" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(octets[i]->Text(), expected[i]);

    controller.Request.VarList.Var(0).Value = "1.2.3.4";
    controller.CollectValues(-1);
    EXPECT_EQ(controller.Request.VarList.Var(0).Value, "10.0.0.1");

    // Fewer edits than the format's fields bind nothing.
    EXPECT_EQ(RaisedCode([&] { controller.BindEdits(0, "%u%u", octets[0]); }), -522);
    // The failed binding with too few edits added nothing: only the two earlier bindings remain.
    EXPECT_EQ(controller.Bindings.size(), 2u);
}

TEST_F(ControllerTest, BitCheckBoxesOutsideTheValueAndAGrowingValue)
{
    QvSNMPRequest2Edits controller(window.get());
    controller.Request.VarList = ScalarList({ { SYNTAX_OCTETSTR, "80" } });
    auto* bit0 = new toolkit::CheckBox(window.get());
    auto* bit9 = new toolkit::CheckBox(window.get());
    controller.BindBitCheckBoxes(0, "0,9", { bit0, bit9 });
    const std::string before = controller.Request.VarList.Var(0).Value;

    // Bit 9 lies outside the one-octet value "80", so showing raises -519.
    EXPECT_EQ(RaisedCode([&] { controller.ShowValues(-1); }), -519);

    bit0->SetChecked(true);
    bit9->SetChecked(true);
    // Collecting with bit 9 checked must lengthen the value to hold that bit.
    controller.CollectValues(-1);
    const std::string grown = controller.Request.VarList.Var(0).Value;
    EXPECT_NE(grown, before);
    // Both boxes are cleared first, so the checks after ShowValues prove that it set them from the
    // grown value.
    bit0->SetChecked(false);
    bit9->SetChecked(false);
    EXPECT_EQ(RaisedCode([&] { controller.ShowValues(-1); }), 0) << "the value did not grow: " << grown;
    EXPECT_TRUE(bit0->Checked());
    EXPECT_TRUE(bit9->Checked());
}

TEST_F(ControllerTest, PrefixOptionListWithItsCompanionEdit)
{
    // One prefix and its text, ended by a null pair.
    const QvOptionList::TextPair pairs[] = { { "1.3.6.1.2.1", "Standard" }, { nullptr, nullptr } };
    QvOptionList options(QvOptionList::TextPrefixes, false, pairs);
    QvSNMPRequest2Edits controller(window.get());
    controller.Request.VarList = ScalarList({ { SYNTAX_OBJECTID, "1.3.6.1.2.1.1.2" } });
    auto* combo = new toolkit::ComboBox(window.get());
    auto* companion = new toolkit::Edit(window.get());

    // A prefix list needs a companion edit for the rest of the OID; without one the binding raises
    // -522 and adds nothing.
    EXPECT_EQ(
        RaisedCode([&] { controller.BindOptionControl(0, 0, SYNTAX_OBJECTID, &options, combo, nullptr); }),
        -522);
    EXPECT_TRUE(controller.Bindings.empty());
    controller.BindOptionControl(0, 0, SYNTAX_OBJECTID, &options, combo, companion);
    EXPECT_EQ(combo->Items(), std::vector<std::string> { "Standard" });

    // Showing puts the prefix's text in the combo box and the remainder after "1.3.6.1.2.1." in
    // the companion edit.
    controller.ShowValues(-1);
    EXPECT_EQ(combo->Text(), "Standard");
    EXPECT_EQ(companion->Text(), "1.2");
    // Collecting rebuilds the full OID from both controls, replacing the "(NULL)" value.
    controller.Request.VarList.Var(0).Value = "(NULL)";
    controller.CollectValues(-1);
    EXPECT_EQ(controller.Request.VarList.Var(0).Value, "1.3.6.1.2.1.1.2");
}

TEST_F(ControllerTest, ComboBoxWithoutAnyOptionListBindsNothing)
{
    QvSNMPRequest2Edits controller(window.get());
    controller.Request.VarList = ScalarList({ { SYNTAX_INTEGER, "1" } });
    auto* label = new toolkit::Label(window.get());
    // A label binds even with no option list.
    controller.BindOptionControl(0, 0, SYNTAX_INTEGER, nullptr, label, nullptr);
    auto* combo = new toolkit::ComboBox(window.get());
    // A combo box does not bind without one: it raises -520, and the earlier label binding stays
    // the only one.
    EXPECT_EQ(RaisedCode([&] { controller.BindComboBox(0, combo); }), -520);
    ASSERT_EQ(controller.Bindings.size(), 1u);
    EXPECT_EQ(controller.Bindings[0]->Controls[0], label);
}

TEST_F(ControllerTest, UnbindingRemovesAdjacentBindingsAndPutsHandlersBack)
{
    // Pairs map integers to texts and end with a zero and null pair; "on" is the second item.
    const QvOptionList::IntPair pairs[] = { { 2, "off" }, { 1, "on" }, { 0, nullptr } };
    QvOptionList options(QvOptionList::IntegerValues, false, pairs);
    QvSNMPRequest2Edits controller(window.get());
    controller.Request.VarList = ScalarList({ { SYNTAX_INTEGER, "1" }, { SYNTAX_INTEGER, "2" } });
    auto* box = new toolkit::CheckBox(window.get());
    int ownClicks = 0;
    box->SetOnClick([&](toolkit::Control*) { ++ownClicks; });
    auto* label = new toolkit::Label(window.get());
    auto* other = new toolkit::Label(window.get());
    // Two bindings of variable 0 sit next to each other, followed by one of variable 1.
    controller.BindOptionControl(0, 0, SYNTAX_INTEGER, &options, box, nullptr);
    controller.BindOptionControl(0, 0, SYNTAX_INTEGER, &options, label, nullptr);
    controller.BindOptionControl(1, 0, SYNTAX_INTEGER, &options, other, nullptr);

    controller.ShowValues(-1);
    EXPECT_TRUE(box->Checked()) << "the second item's text ticks the box";
    EXPECT_EQ(ownClicks, 1) << "the box's own handler runs behind the controller's";
    EXPECT_EQ(label->Caption(), "on");
    // Each binding writes the whole value in turn, the last one winning.
    box->SetChecked(false);
    // The box is clear, but the label binding comes after it and still reads "on", so the value is
    // 1.
    controller.CollectValues(0);
    EXPECT_EQ(controller.Request.VarList.Var(0).Value, "1");
    label->SetCaption("off");
    // With the label set to "off", the value becomes 2.
    controller.CollectValues(0);
    EXPECT_EQ(controller.Request.VarList.Var(0).Value, "2");

    // Both bindings of variable 0 are removed, and the box gets its own click handler back, so
    // checking it runs that handler once.
    controller.UnbindVariable(0);
    ASSERT_EQ(controller.Bindings.size(), 1u);
    EXPECT_EQ(controller.Bindings[0]->VariableIndex, 1);
    ownClicks = 0;
    box->SetChecked(true);
    EXPECT_EQ(ownClicks, 1);
}

TEST_F(ControllerTest, ControllerAndControlsGoInEitherOrder)
{
    const QvOptionList::IntPair pairs[] = { { 1, "up" }, { 2, "down" }, { 0, nullptr } };
    QvOptionList options(QvOptionList::IntegerValues, false, pairs);
    auto* list = new toolkit::ListView(window.get());
    auto* combo = new toolkit::ComboBox(window.get());
    auto* box = new toolkit::CheckBox(window.get());
    auto* edit = new toolkit::Edit(window.get());
    int selections = 0;
    int comboChanges = 0;
    int boxClicks = 0;
    int editChanges = 0;
    list->SetOnSelectItem([&](toolkit::Control*, toolkit::ListItem, bool) { ++selections; });
    combo->SetOnChange([&](toolkit::Control*) { ++comboChanges; });
    box->SetOnClick([&](toolkit::Control*) { ++boxClicks; });
    edit->SetOnChange([&](toolkit::Control*) { ++editChanges; });
    {
        // This controller is destroyed at the end of the block while its list, combo box, check
        // box and edit live on.
        QvSNMPRequest2Edits controller(window.get());
        controller.Request.VarList = ScalarList({ { SYNTAX_INTEGER, "1" }, { SYNTAX_BOOLEAN, "true" } });
        controller.AttachListView(list, true);
        controller.BindOptionControl(0, 0, SYNTAX_INTEGER, &options, combo, nullptr);
        controller.BindOptionControl(1, 0, SYNTAX_BOOLEAN, nullptr, box, nullptr);
        controller.BindEdits(0, "%u{x9}", edit);
        controller.Request.VarList.Var(0).Value = "1";
        controller.AddRow();
        controller.AddRow();
    }
    // These actions happen after the controller is gone; the counts at the end show that only each
    // control's own handler ran, once each.
    list->SetSelected(list->Item(1));
    box->click();
    // A panel may release its controls before the controller.
    {
        QvSNMPRequest2Edits controller(window.get());
        controller.Request.VarList = ScalarList({ { SYNTAX_INTEGER, "1" } });
        auto* gone = new toolkit::Edit(window.get());
        auto* goneList = new toolkit::ListView(window.get());
        controller.AttachListView(goneList, true);
        controller.BindEdits(0, "%s", gone);
        // The edit and the list are deleted before the controller, so every call below must cope
        // with bound controls that no longer exist.
        delete gone;
        delete goneList;
        controller.ShowValues(-1);
        controller.CollectValues(-1);
        controller.EnableBoundControls(false);
        controller.AddRow();
        controller.UnbindVariable(0);
    }
    // Setting the index and emitting activated together must reach the combo box's own handler
    // exactly once.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    edit->SetText("5");
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(boxClicks, 1);
    EXPECT_EQ(comboChanges, 1);
    EXPECT_EQ(editChanges, 1);
}

} // namespace
