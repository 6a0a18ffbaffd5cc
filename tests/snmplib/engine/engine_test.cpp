/*
 * Runs the SNMP engine against a simulated agent started inside each test, covering scalar and
 * table reads in both modes, step-by-step walks, stops, timeouts, SNMPv3 users, writes, row
 * filters and agent changes between reads. The connection goes into the shared QvSNMPSettings
 * through UseCommunityAgent or UseUserAgent before any request is built. Read wires a RowCollector
 * to a RecordingStatus, lets the caller adjust it, starts Get and waits for Busy to reach zero.
 * The outcome holds the collected rows, the status lines and the result of Get. SetUp resets both
 * message tables, so every expected text is the default one.
 */
#include "catalogue/device_tables.h"
#include "support/engine_fixture.h"
#include "platform/exception.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvSession.h"
#include "snmplib/QvSyntax.h"

#include <gtest/gtest.h>

namespace {

using namespace enginetest;
using testsupport::SimAgent;
using testsupport::TempDir;

// Registers the session environment once, at static initialisation; gtest takes ownership of it,
// and the constant exists only so the call can run at namespace scope.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment);

// The caption must name a catalogue table, since the lookup's result is dereferenced directly.
QvSNMPVarList TableList(const char* caption)
{
    return BuildVarList(*FindTableByCaption(caption));
}

// Reads the list with a new requester and waits for the end of the read.
struct ReadOutcome {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> log;
    // What Get returned; in mode 0 a failed exchange makes it false.
    bool ok = false;
    // False when WaitUntil gave up before Busy dropped to zero.
    bool finished = false;
};

// prepare runs after the list is assigned and before Get, so it can set conditions, row callbacks
// or an associated request.
ReadOutcome Read(const QvSNMPVarList& list, std::uint8_t mode = 1,
                 const std::function<void(RowCollector&)>& prepare = {})
{
    ReadOutcome outcome;
    RecordingStatus status;
    RowCollector requester;
    requester.Mode = mode;
    requester.SetStatusControl(&status);
    requester.Request.VarList = list;
    if (prepare)
        prepare(requester);
    outcome.ok = requester.Get();
    // The requester and status are locals, so the read must end here before their values are
    // copied out.
    outcome.finished = WaitUntil([&] { return requester.Busy == 0; });
    outcome.rows = requester.rows;
    outcome.log = status.lines;
    return outcome;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests that change log formats or library messages would otherwise leak their texts into
        // the next test.
        for (QvMessageTable* table : { &QvLogFormats, &QvLibraryMessages })
            table->Reset();
    }
};

// Covers each version passed to UseCommunityAgent, 0 and 1, in both modes; every combination must
// give the single agent version row and one Ok line.
TEST_F(EngineTest, ScalarReadInBothModesAndAllVersions)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    for (std::uint8_t version : { 0, 1 })
        for (std::uint8_t mode : { 0, 1 }) {
            UseCommunityAgent(agent.port(), version);
            const ReadOutcome outcome = Read(TableList("Agent Version Information"), mode);
            ASSERT_TRUE(outcome.finished);
            EXPECT_TRUE(outcome.ok);
            ASSERT_EQ(outcome.rows.size(), 1u) << "version " << int(version) << " mode " << int(mode);
            EXPECT_EQ(outcome.rows[0][0], "ARX-7300-02 Agent V2.3.1");
            ASSERT_EQ(outcome.log.size(), 1u);
            // rfind starting at position 0 can only match at the start, so a result of 0 means the
            // line begins with this prefix.
            EXPECT_EQ(outcome.log[0].rfind("Get: Ok! Receive at ", 0), 0u) << outcome.log[0];
        }
}

TEST_F(EngineTest, ThreeRowWalkCompletesOnTheFourthExchange)
{
    TempDir dir;
    SimAgent agent(DiskTableData(dir, 3));
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());

    QvSNMPRequest request;
    request.VarList = TableList("Disk Information Table");
    bool ok = true;
    std::vector<std::string> numbers;
    int exchanges = 0;
    bool more = true;
    // Drives the walk one exchange at a time: the first call passes first=true, and each call
    // returns whether it produced a row; the three rows give three true results and the fourth
    // exchange, past the table end, gives false.
    for (bool first = true; more; first = false) {
        more = request.ReadStep(ok, first);
        ++exchanges;
        if (more)
            numbers.push_back(request.VarList.Var(0).Value + ":" + request.VarList.Var(1).Value);
        // Stops the test after ten exchanges if ReadStep never reports the end.
        ASSERT_LT(exchanges, 10);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(exchanges, 4);
    EXPECT_EQ(numbers, (std::vector<std::string> { "1:r1c2", "2:r2c2", "3:r3c2" }));
    // Once the walk has passed the end, the list holds "(NOTDONE)" rather than the last row's
    // values.
    EXPECT_EQ(request.VarList.Var(1).Value, "(NOTDONE)");

    for (std::uint8_t mode : { 0, 1 }) {
        const ReadOutcome outcome = Read(TableList("Disk Information Table"), mode);
        ASSERT_TRUE(outcome.finished);
        ASSERT_EQ(outcome.rows.size(), 3u) << "mode " << int(mode);
        EXPECT_EQ(outcome.rows[2], (std::vector<std::string> { "3", "r3c2", "r3c3", "r3c4", "r3c5", "r3c6" }));
        ASSERT_EQ(outcome.log.size(), 1u);
        EXPECT_NE(outcome.log[0].find("Get: Ok!"), std::string::npos);
    }
}

TEST_F(EngineTest, EmptyTableCompletesWithoutRows)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    for (std::uint8_t mode : { 0, 1 }) {
        // A table with no rows on the agent still ends with an Ok line.
        const ReadOutcome outcome = Read(TableList("ISO Information Table"), mode);
        ASSERT_TRUE(outcome.finished);
        EXPECT_TRUE(outcome.rows.empty());
        ASSERT_EQ(outcome.log.size(), 1u);
        EXPECT_NE(outcome.log[0].find("Get: Ok!"), std::string::npos);
    }
}

TEST_F(EngineTest, ClearingActiveStopsTheWalk)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    // Clearing Active in the first row callback lets exactly one row through, and the log then
    // carries the stop text instead of Ok.
    const ReadOutcome outcome = Read(TableList("Disk Information Table"), 1, [](RowCollector& requester) {
        requester.onRow = [&requester] { requester.Request.Active = 0; };
    });
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.rows.size(), 1u);
    ASSERT_EQ(outcome.log.size(), 1u);
    EXPECT_NE(outcome.log[0].find("Get: Stop, SNMP Request is not active. Receive at"), std::string::npos)
        << outcome.log[0];
}

TEST_F(EngineTest, NobodyAnsweringGivesTheTimeOutText)
{
    // Nothing listens on a free port, and Retries 0 makes a single attempt, so each read ends once
    // the short timeout runs out.
    UseCommunityAgent(testsupport::freeUdpPort());
    QvSNMPSettings.Timeout = 20;
    for (std::uint8_t mode : { 0, 1 }) {
        RecordingStatus status;
        RowCollector requester;
        requester.Mode = mode;
        requester.Request.Retries = 0;
        requester.SetStatusControl(&status);
        requester.Request.VarList = TableList("Disk Information Table");
        const bool ok = requester.Get();
        ASSERT_TRUE(WaitUntil([&] { return requester.Busy == 0; }));
        // Mode 0 reports the timeout only through Get's false result, with no status line; mode 1
        // writes the timeout text to the status line.
        if (mode == 0) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(status.lines.empty());
        } else {
            ASSERT_EQ(status.lines.size(), 1u);
            EXPECT_NE(status.lines[0].find("(SNMPClass) SNMP request timed out!"), std::string::npos);
        }
    }
}

TEST_F(EngineTest, UnresolvableAddressRaisesItsError)
{
    UseCommunityAgent(161);
    // The .invalid top-level domain is reserved and never resolves.
    QvSNMPSettings.AgentAddress = "no-such-host.invalid";
    RowCollector requester;
    requester.Request.VarList = TableList("Disk Information Table");
    try {
        requester.Get();
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& error) {
        // The failure reaches the caller as a platform::Exception carrying help context -509, and
        // Busy is back at zero after the throw.
        EXPECT_EQ(error.helpContext(), -509);
        EXPECT_STREQ(error.what(), "Invalid IP Address or DNS name!");
    }
    EXPECT_EQ(requester.Busy, 0);
}

TEST_F(EngineTest, SnmpV3AuthPrivReadsAndAWrongPasswordIsNamed)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    struct Case {
        const char* user;
        int auth;
        int priv;
        const char* authPassword;
        const char* privPassword;
        const char* expected; // a row, or the log text of the failure
    };
    // The numbers passed for auth and priv are handed to UseUserAgent unchanged. Each case expects
    // either the eight disk rows with an Ok line, or no rows and a log line containing the given
    // failure text.
    const Case cases[] = {
        { "md5des", 2, 2, "md5des-auth-pass", "md5des-priv-pass", nullptr },
        { "shaaes", 3, 4, "shaaes-auth-pass", "shaaes-priv-pass", nullptr },
        { "md5des", 2, 2, "wrong-auth-pass", "md5des-priv-pass", "(SNMPv3USM) Authentication failure!" },
        { "nobody", 2, 2, "nobody-auth-pass", "nobody-priv-pass", "(SNMPv3USM) Unknown SecurityName!" },
    };
    for (const Case& c : cases) {
        UseUserAgent(agent.port(), c.user, c.auth, c.priv, c.authPassword, c.privPassword);
        QvSNMPSettings.Timeout = 50;
        const ReadOutcome outcome = Read(TableList("Disk Information Table"));
        ASSERT_TRUE(outcome.finished);
        ASSERT_EQ(outcome.log.size(), 1u);
        if (!c.expected) {
            EXPECT_EQ(outcome.rows.size(), 8u) << c.user;
            EXPECT_NE(outcome.log[0].find("Get: Ok!"), std::string::npos) << outcome.log[0];
        } else {
            EXPECT_TRUE(outcome.rows.empty());
            EXPECT_NE(outcome.log[0].find(c.expected), std::string::npos) << outcome.log[0];
        }
    }
}

TEST_F(EngineTest, WriteOfListedPositionsChangesOnlyThoseAndKeepsAccess)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    const std::string scratch = std::string(Root) + ".99.1.";
    const std::string oids[] = { scratch + "1", scratch + "2", scratch + "3" };
    // The empty entry ends the definition list.
    const UISnmpVarDef defs[] = {
        { oids[0].c_str(), "Number", SYNTAX_INTEGER, ACCESS_READWRITE },
        { oids[1].c_str(), "Text", SYNTAX_DISPLAYSTR, ACCESS_READWRITE },
        { oids[2].c_str(), "Octets", SYNTAX_OCTETSTR, ACCESS_READWRITE },
        {},
    };
    RecordingStatus status;
    RowCollector requester;
    requester.Mode = 0;
    requester.SetStatusControl(&status);
    requester.Request.VarList = QvSNMPVarList(defs, SVT_SV, 0);
    // Read before the write, so the check below can show that position 1 was left untouched.
    const std::string textBefore = SnmpGetValue(agent.port(), oids[1] + ".0");

    QvSNMPVarList& list = requester.Request.VarList;
    list.Var(0).Value = "7";
    // Position 1 is left out of the "0,2" list passed to Set; had this value been sent, the
    // agent's text would differ from textBefore.
    list.Var(1).Value = "must not be sent";
    list.Var(2).Value = "0A 0B 0C";
    std::vector<std::int32_t> accessBefore;
    for (int i = 0; i < list.Count(); ++i)
        accessBefore.push_back(list.Var(i).Access);

    // Set writes only the positions listed in the comma-separated string.
    EXPECT_TRUE(requester.Set(false, false, "0,2", nullptr));
    EXPECT_EQ(SnmpGetValue(agent.port(), oids[0] + ".0"), "7");
    EXPECT_EQ(SnmpGetValue(agent.port(), oids[1] + ".0"), textBefore);
    // The simulator reports an octet string as quoted hex bytes, each followed by a space.
    EXPECT_EQ(SnmpGetValue(agent.port(), oids[2] + ".0"), "\"0A 0B 0C \"");
    // Set must leave each variable's Access as it was before the write.
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Var(i).Access, accessBefore[static_cast<std::size_t>(i)]) << i;
    ASSERT_EQ(status.lines.size(), 1u);
    EXPECT_EQ(status.lines[0].rfind("Set: Ok! Receive at ", 0), 0u) << status.lines[0];
}

TEST_F(EngineTest, OutOfOrderAgentEndsTheWalk)
{
    TempDir dir;
    const std::string column = std::string(Root) + ".3.1.2";
    // The wrap directive makes the agent answer out of order in column 2; the walk must still end,
    // with the three real rows.
    SimAgent agent(DiskTableData(dir, 3, "@out-of-order " + column + " wrap\n"));
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    for (std::uint8_t mode : { 0, 1 }) {
        const ReadOutcome outcome = Read(TableList("Disk Information Table"), mode);
        ASSERT_TRUE(outcome.finished) << "the walk did not end";
        EXPECT_EQ(outcome.rows.size(), 3u);
    }
}

TEST_F(EngineTest, SparseTableShowsNoCellOfAnotherRow)
{
    SimAgent agent(SimAgent::sourceDirectory() / "sim/data/sparse.txt");
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    using Row = std::vector<std::string>;
    // Index gaps (1, 2, 4, 7) are kept. A cell the agent lacks for a row reads "(NOTDONE)", never
    // the value of another row; "(NULL)" is the value the data file gives.
    const std::vector<Row> expected = {
        { "1", "Disk 1", "WDC WD20EFRX-68EUZN0", "34 C", "1.8 TB", "Normal" },
        { "2", "Disk 2", "(NULL)", "35 C", "(NOTDONE)", "Normal" },
        { "4", "Disk 4", "ST2000VN004-2E4164", "(NOTDONE)", "(NOTDONE)", "Warning" },
        { "7", "Disk 7", "(NOTDONE)", "(NOTDONE)", "(NOTDONE)", "(NOTDONE)" },
    };
    for (std::uint8_t mode : { 0, 1 }) {
        const ReadOutcome outcome = Read(TableList("Disk Information Table"), mode);
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.rows, expected) << "mode " << int(mode);
    }
}

TEST_F(EngineTest, RowAndMasterConditionsFilterTheRows)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());

    // The master condition reads "#0" from another request's list; "$"
    // references are this list's.
    QvSNMPRequest master;
    // A one-variable list whose value is set by hand; it is never read from the agent and serves
    // only as the source of "#0".
    const UISnmpVarDef stateDef[] = { { "1.3.6.1.4.1.64999.50.1.1.1.1.99.1.2", "State", SYNTAX_DISPLAYSTR,
                                        ACCESS_READONLY },
                                      {} };
    master.VarList = QvSNMPVarList(stateDef, SVT_SV, 0);
    master.VarList.Var(0).Value = "Warning";

    for (std::uint8_t mode : { 0, 1 }) {
        const ReadOutcome byRow = Read(TableList("Disk Information Table"), mode, [](RowCollector& requester) {
            // $1 compares the list's position 1, the name column, and "|" joins alternatives, so
            // two rows pass.
            requester.Request.RowCondition = "$1=\"Disk 2\"|$1=\"Disk 7\"";
        });
        ASSERT_EQ(byRow.rows.size(), 2u);
        EXPECT_EQ(byRow.rows[0][1], "Disk 2");
        EXPECT_EQ(byRow.rows[1][1], "Disk 7");

        const ReadOutcome byMaster = Read(TableList("Disk Information Table"), mode, [&](RowCollector& requester) {
            requester.AssociatedRequest = &master;
            // $5 is the state column, compared with the master list's value "Warning"; only one
            // row of the default data matches.
            requester.MasterCondition = "$5=#0";
        });
        ASSERT_EQ(byMaster.rows.size(), 1u) << "mode " << int(mode);
        EXPECT_EQ(byMaster.rows[0][1], "Disk 6");
    }
}

TEST_F(EngineTest, NamedListsLogTheRequestPart)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    QvSNMPVarList list = TableList("Agent Version Information");
    // A named list adds "Request:<name>." between the result and the receive time in the log line.
    list.Name = "version";
    const ReadOutcome outcome = Read(list, 0);
    ASSERT_EQ(outcome.log.size(), 1u);
    EXPECT_EQ(outcome.log[0].rfind("Get: Ok! Request:version. Receive at ", 0), 0u) << outcome.log[0];
}

TEST_F(EngineTest, AsynchronousWritesReportInTheStatusLineAndFailuresInABox)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    std::vector<std::string> boxes;
    // Failures of an asynchronous Set go to the message box hook, so the test records their texts
    // here.
    QvSetMessageBoxHook([&](QWidget*, const std::string& text, const std::string&) { boxes.push_back(text); });

    const std::string text = std::string(Root) + ".99.1.2";
    const std::string readOnly = std::string(Root) + ".3.1.2";
    for (const auto& [oid, expectOk] : { std::pair { text, true }, std::pair { readOnly, false } }) {
        const UISnmpVarDef defs[] = { { oid.c_str(), "Text", SYNTAX_DISPLAYSTR, ACCESS_READWRITE }, {} };
        RecordingStatus status;
        RowCollector requester;
        requester.SetStatusControl(&status);
        requester.Request.VarList = QvSNMPVarList(defs, MVT_SV, 0);
        // Instance 0 addresses the writable scalar; instance 1 addresses row 1 of the read-only
        // column, which the agent refuses.
        requester.Request.VarList.Instance = oid == text ? "0" : "1";
        requester.Request.VarList.Var(0).Value = "written asynchronously";
        boxes.clear();
        // The asynchronous Set returns true at once; the outcome arrives later, so the test waits
        // for Busy to reach zero.
        ASSERT_TRUE(requester.Set(false, false, "", nullptr));
        ASSERT_TRUE(WaitUntil([&] { return requester.Busy == 0; }));
        if (expectOk) {
            ASSERT_EQ(status.lines.size(), 1u);
            EXPECT_EQ(status.lines[0].rfind("Set: Ok! Receive at ", 0), 0u) << status.lines[0];
            EXPECT_TRUE(boxes.empty());
            // After its opening quote, the read-back value must begin with the hex bytes of the
            // written text.
            EXPECT_EQ(SnmpGetValue(agent.port(), oid + ".0").find("77 72 69"), 1u);
        } else {
            // A refused write writes no status line; the message box is its only report.
            EXPECT_TRUE(status.lines.empty());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], "(SNMP) Cannot create/set variable, Not Writable!");
        }
    }
    // The hook captures the local vector by reference, so it must be cleared before that vector
    // goes out of scope.
    QvSetMessageBoxHook({});
}

TEST_F(EngineTest, ChangesOfTheAgentBetweenReadsReachTheNextRead)
{
    TempDir dir;
    SimAgent agent(DiskTableData(dir, 3));
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    const std::string entry = std::string(Root) + ".3.1.";
    ASSERT_EQ(Read(TableList("Disk Information Table")).rows.size(), 3u);

    // A cell changed, a row added after the last and the first row removed.
    std::vector<SimAgent::Object> changes { { entry + "6.2", "STRING", "Failed" },
        { entry + "1.4", "INTEGER", "4" } };
    std::vector<std::string> firstRow { entry + "1.1" };
    for (int column = 2; column <= 6; ++column) {
        changes.push_back(
            { entry + std::to_string(column) + ".4", "STRING", "new c" + std::to_string(column) });
        firstRow.push_back(entry + std::to_string(column) + ".1");
    }
    ASSERT_EQ(agent.setObjects(changes), "");
    ASSERT_EQ(agent.removeObjects(firstRow), "");

    using Row = std::vector<std::string>;
    const std::vector<Row> expected = {
        { "2", "r2c2", "r2c3", "r2c4", "r2c5", "Failed" },
        { "3", "r3c2", "r3c3", "r3c4", "r3c5", "r3c6" },
        { "4", "new c2", "new c3", "new c4", "new c5", "new c6" },
    };
    for (std::uint8_t mode : { 0, 1 }) {
        const ReadOutcome outcome = Read(TableList("Disk Information Table"), mode);
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.rows, expected) << "mode " << int(mode);
    }
    // Removing a cell of row 1 a second time must report that the object is gone, which confirms
    // the removal above really reached the agent.
    EXPECT_NE(agent.removeObjects({ entry + "6.1" }).find("no object"), std::string::npos);
}

} // namespace
