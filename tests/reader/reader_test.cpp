#include "catalogue/device_tables.h"
#include "reader_fixture.h"
#include "support/sim_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

namespace {

using readertest::ReaderTest;
using readertest::RunResult;
using testsupport::SimAgent;

TEST_F(ReaderTest, PrintsTheSimulatorsTablesInEveryFormat)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UsePort(agent.port());

    const RunResult csv = Run("--format=csv 'Disk Information Table' /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n", csv.out.find("\r\n") + 2)),
              "Number,Name,Model,Temperature,Capacity,State\r\n1,Disk 1,ST2000VN004-2E4164,34 C,1.8 TB,Normal");
    EXPECT_EQ(csv.err.rfind("Get: Ok! Receive at ", 0), 0u) << csv.err;

    const RunResult json = Run("--format=json 'Agent Version Information' /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, "{\"Version\": \"ARX-7300-02 Agent V2.3.1\"}\n");

    const RunResult text = Run("'iSCSI Taget Table' /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(text.status, 0) << text.err;
    // Aligned columns: every line's last column starts where "State" does.
    const std::string header = text.out.substr(0, text.out.find('\n'));
    const std::string firstRow = text.out.substr(header.size() + 1, text.out.find('\n', header.size() + 1) - header.size() - 1);
    EXPECT_EQ(header.rfind("Number  IQN ", 0), 0u) << header;
    const std::size_t stateColumn = header.find("State");
    ASSERT_NE(stateColumn, std::string::npos);
    EXPECT_EQ(firstRow.rfind("1       iqn.", 0), 0u) << firstRow;
    EXPECT_EQ(firstRow.find_last_of(' ') + 1, stateColumn) << firstRow;
}

TEST_F(ReaderTest, FailuresAndWrongUsageAreReported)
{
    UsePort(testsupport::freeUdpPort());
    const RunResult timeout = Run("'Disk Information Table' /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(timeout.status, 1);
    EXPECT_EQ(timeout.err.rfind("Get: (SNMPClass) SNMP request timed out! Receive at ", 0), 0u) << timeout.err;
    EXPECT_TRUE(timeout.out.empty());

    EXPECT_EQ(Run("'No Such Table' /I127.0.0.1").status, 2);
    EXPECT_EQ(Run("--format=xml 'Disk Information Table'").status, 2);
    const RunResult list = Run("--list");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out.substr(0, list.out.find('\n')), "Agent Version Information");

    for (const char* bad : { "--max-repetitions=0", "--max-repetitions=", "--max-repetitions=x", "--max-repetitions=-2" }) {
        const RunResult wrong = Run(std::string(bad) + " 'Disk Information Table' /I127.0.0.1");
        EXPECT_EQ(wrong.status, 2) << bad;
        EXPECT_NE(wrong.err.find("[--getnext] [--max-repetitions=N]"), std::string::npos) << wrong.err;
    }

    m_dir.write("127.0.0.1.cfg", "[Program Information]\nAgentPort=abc\n");
    const RunResult badFile = Run("'Disk Information Table' /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(badFile.status, 1);
    EXPECT_EQ(badFile.err, "'abc' is not a valid integer value\n");
}

TEST_F(ReaderTest, SaysWhenTheDevicesFileWasNotRead)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UsePort(agent.port());
    const std::string notice = "127.0.0.1.cfg was not read: the device's configuration file is read only before a"
                               " switch that follows the address";

    // Only the address: the file (and its port) is never read, and the reader says so.
    const RunResult alone = Run("'Agent Version Information' /I127.0.0.1");
    EXPECT_NE(alone.err.find(notice), std::string::npos) << alone.err;

    const RunResult followed = Run("'Agent Version Information' /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(followed.status, 0) << followed.err;
    EXPECT_EQ(followed.err.find("was not read"), std::string::npos) << followed.err;
}

// The simulator's tables walked with GET-BULK (the default, one row per
// exchange, and more rows than any table has) and with get-next: the same
// JSON every time, over SNMPv2c and SNMPv3.
TEST_F(ReaderTest, BulkAndGetNextWalksPrintTheSameRows)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    for (int version : { 1, 3 }) {
        if (version == 3)
            UseMd5DesUser(agent.port());
        else
            UsePort(agent.port(), version);
        for (const TableDefinition& table : DeviceTables()) {
            if (!table.IsTable())
                continue;
            const std::string walk = " --format=json '" + table.MenuCaption + "' /I127.0.0.1 /Rkivrel";
            const RunResult getNext = Run("--getnext" + walk);
            ASSERT_EQ(getNext.status, 0) << table.MenuCaption << ": " << getNext.err;
            for (const char* bulk : { "", "--max-repetitions=1", "--max-repetitions=5000" }) {
                const RunResult result = Run(bulk + walk);
                EXPECT_EQ(result.status, 0) << table.MenuCaption << " " << bulk << ": " << result.err;
                EXPECT_EQ(result.out, getNext.out) << table.MenuCaption << " " << bulk << " version " << version;
                EXPECT_EQ(result.err.rfind("Get: Ok! Receive at ", 0), 0u) << result.err;
            }
        }
    }
}

// Another agent with other data: every table of the catalogue holds
// generated cells, one of them with a comma and quotes. The reader must
// print each exactly as the agent holds it, over every SNMP version.
TEST_F(ReaderTest, PrintsEveryTableOfAnotherAgentAsItHoldsIt)
{
    const std::string root = DeviceMibRoot;
    const std::string special = "say \"hi\", twice";
    std::map<int, int> columnsOfTable;
    for (const TableDefinition& table : DeviceTables())
        if (table.IsTable())
            columnsOfTable[table.TableNumber] = std::max(columnsOfTable[table.TableNumber], table.DefCount);

    auto cell = [&](int table, int row, int column) {
        if (table == 3 && row == 1 && column == 2)
            return special;
        return "t" + std::to_string(table) + " r" + std::to_string(row) + " c" + std::to_string(column);
    };
    auto rowsOf = [](int table) { return table % 4; }; // 0 to 3 rows; the disk table 3
    std::string data = root + ".1.0 STRING other agent 9.9\n";
    for (const auto& [table, columns] : columnsOfTable)
        for (int column = 1; column <= columns; ++column)
            for (int row = 1; row <= rowsOf(table); ++row) {
                const std::string oid = root + "." + std::to_string(table) + ".1." + std::to_string(column) + "."
                    + std::to_string(row * 10);
                const bool integer = column == 1 || (table == 4 && column == 2);
                data += oid + (integer ? " INTEGER " + std::to_string(row * 10 + column)
                                       : " STRING \"" + std::regex_replace(cell(table, row, column),
                                                                          std::regex("\""), "\\\"")
                                             + "\"")
                    + "\n";
            }
    SimAgent agent(m_dir.write("other.txt", data).string());
    ASSERT_TRUE(agent.running()) << agent.startError();

    auto csvField = [](const std::string& text) {
        if (text.find_first_of(",\"") == std::string::npos)
            return text;
        return "\"" + std::regex_replace(text, std::regex("\""), "\"\"") + "\"";
    };
    auto expectedCsv = [&](const TableDefinition& table) {
        std::string csv;
        for (int c = 0; c < table.DefCount; ++c)
            csv += (c ? "," : "") + std::string(table.Defs[c].Caption);
        csv += "\r\n";
        if (!table.IsTable())
            return csv + "other agent 9.9\r\n";
        for (int row = 1; row <= rowsOf(table.TableNumber); ++row) {
            for (int column = 1; column <= table.DefCount; ++column) {
                const bool integer = column == 1 || (table.TableNumber == 4 && column == 2);
                csv += column > 1 ? "," : "";
                csv += column == 1 ? std::to_string(row * 10)
                    : integer      ? std::to_string(row * 10 + column)
                                   : csvField(cell(table.TableNumber, row, column));
            }
            csv += "\r\n";
        }
        return csv;
    };

    for (int version : { 0, 1, 3 }) {
        if (version == 3)
            UseMd5DesUser(agent.port());
        else
            UsePort(agent.port(), version);
        for (const TableDefinition& table : DeviceTables()) {
            const RunResult result = Run("--format=csv '" + table.MenuCaption + "' /I127.0.0.1 /Rkivrel");
            EXPECT_EQ(result.status, 0) << table.MenuCaption << " version " << version << ": " << result.err;
            EXPECT_EQ(result.out, expectedCsv(table)) << table.MenuCaption << " version " << version;
        }
    }
}

} // namespace
