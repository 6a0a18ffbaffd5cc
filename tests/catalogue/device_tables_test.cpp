/*
 * Checks the fixed catalogue of device tables: menu order and captions, lookup by caption, the
 * scalar first entry, and the variable lists BuildVarList makes from each definition, whose column
 * OIDs must follow one numbering pattern. Each test reads DeviceTables() directly, so no agent or
 * window is involved.
 */
#include "catalogue/device_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(DeviceTables, MenuOrderAndCaptions)
{
    // Entries are matched by index, so inserting or moving one table makes every later caption
    // fail.
    const char* expected[] = {
        "Agent Version Information",
        "Volume Information Table",
        "System Information Table",
        "Disk Information Table",
        "RAID Information Table",
        "iSCSI Information Table",
        "Distributed File System Table",
        "Network File System Table",
        "Volume Snapshot Table",
        "Virtual Volume Table",
        "ISO Information Table",
        "Log Server Table",
        "UPS Information Table",
        "iSCSI Taget Table",
        "iSCSI LUN Table",
        "iSCSI ACL Table",
        "AMAZON S3 Table",
        "Connection Table",
        "Port Forwarding Table",
    };
    const auto& tables = DeviceTables();
    ASSERT_EQ(tables.size(), std::size(expected));
    std::set<std::string> menuItems;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].MenuCaption, expected[i]);
        // Example: the prefix for "Disk Information Table" must be "Disk Information Table: ",
        // that is, the caption followed by a colon and a blank.
        EXPECT_EQ(tables[i].WindowCaptionPrefix, std::string(expected[i]) + ": ");
        // Lookup must return the address of the catalogue entry itself, so the pointer compares
        // equal to &tables[i].
        EXPECT_EQ(FindTableByCaption(expected[i]), &tables[i]);
        // insert() reports false in .second for a name already in the set, so each menu item name
        // must be unique.
        EXPECT_TRUE(menuItems.insert(tables[i].MenuItemName).second) << tables[i].MenuItemName;
    }
    EXPECT_EQ(FindTableByCaption("Disk Information Table")->MenuItemName, "DiskInformation1");
    EXPECT_EQ(FindTableByCaption("iSCSI Target Table"), nullptr);
}

TEST(DeviceTables, AgentVersionIsOneScalar)
{
    // The first entry is a scalar: one read-only display string, with no key columns.
    const TableDefinition& agent = DeviceTables().front();
    EXPECT_FALSE(agent.IsTable());
    const QvSNMPVarList list = BuildVarList(agent);
    EXPECT_EQ(list.ItemType, SVT_SV);
    EXPECT_EQ(list.KeyCount, 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Var(0).Oid, "1.3.6.1.4.1.64999.50.1.1.1.1.1");
    EXPECT_EQ(list.Var(0).Caption, "Version");
    EXPECT_EQ(list.Var(0).Syntax, SYNTAX_DISPLAYSTR);
    EXPECT_EQ(list.Var(0).Access, ACCESS_READONLY);
}

// Every table: item type MVT_FMV, one key, column C of table T at
// root.T.1.C, the index column first and no option list or texts besides.
TEST(DeviceTables, TableColumnsFollowTheOidPattern)
{
    for (const TableDefinition& table : DeviceTables()) {
        if (!table.IsTable())
            continue;
        SCOPED_TRACE(table.MenuCaption);
        const QvSNMPVarList list = BuildVarList(table);
        EXPECT_EQ(list.ItemType, MVT_FMV);
        EXPECT_EQ(list.KeyCount, 1);
        ASSERT_EQ(list.Count(), table.DefCount);
        // Defs holds one entry past DefCount, and its null Oid ends the list.
        EXPECT_EQ(table.Defs[table.DefCount].Oid, nullptr);
        std::set<std::string> captions;
        for (int c = 0; c < list.Count(); ++c) {
            const UISnmpVar& var = list.Var(c);
            // Columns count from 1 in the OID while c counts from 0. Example: c = 0 of table 4 is
            // expected at root.4.1.1.
            EXPECT_EQ(var.Oid,
                "1.3.6.1.4.1.64999.50.1.1.1.1." + std::to_string(table.TableNumber) + ".1."
                    + std::to_string(c + 1));
            EXPECT_TRUE(captions.insert(var.Caption).second) << var.Caption;
            // Column 0 is the index, not accessible and an integer; the RAID table's second column
            // is the one other integer column these checks allow.
            EXPECT_EQ(var.Access, c == 0 ? ACCESS_NOTACCESS : ACCESS_READONLY);
            const bool raidId = table.MenuCaption == "RAID Information Table" && c == 1;
            EXPECT_EQ(var.Syntax, c == 0 || raidId ? SYNTAX_INTEGER : SYNTAX_DISPLAYSTR) << var.Caption;
            EXPECT_EQ(var.OptionList, nullptr);
            EXPECT_TRUE(var.ReadExpression.empty() && var.WriteExpression.empty() && var.ExtraText.empty()
                && var.Value.empty() && var.LastOid.empty());
        }
        EXPECT_EQ(list.Var(0).Caption, "Number");
    }
}

TEST(DeviceTables, SampleTables)
{
    const QvSNMPVarList system = BuildVarList(*FindTableByCaption("System Information Table"));
    ASSERT_EQ(system.Count(), 17);
    EXPECT_FALSE(system.IsReadable(0)) << "the index column comes from the instance";
    EXPECT_EQ(system.Var(16).Caption, "ISNS");

    const TableDefinition* raid = FindTableByCaption("RAID Information Table");
    const TableDefinition* volume = FindTableByCaption("Volume Information Table");
    // RAID and Volume share table number 4 yet differ in column count and second caption, and
    // their sixth definitions carry the same OID string.
    EXPECT_EQ(raid->TableNumber, 4);
    EXPECT_EQ(volume->TableNumber, 4);
    EXPECT_EQ(raid->DefCount, 6);
    EXPECT_EQ(volume->DefCount, 8);
    EXPECT_STREQ(raid->Defs[1].Caption, "ID");
    EXPECT_STREQ(volume->Defs[1].Caption, "Name");
    EXPECT_STREQ(raid->Defs[5].Oid, volume->Defs[5].Oid);

    EXPECT_STREQ(FindTableByCaption("iSCSI Information Table")->Defs[1].Caption, "Targe Name");
    EXPECT_EQ(FindTableByCaption("Volume Snapshot Table")->TableNumber, 5);
    EXPECT_EQ(FindTableByCaption("Port Forwarding Table")->TableNumber, 17);
}

} // namespace
