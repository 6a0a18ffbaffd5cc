// Table walks with GET-BULK against the simulator: the same rows, cells and
// log lines as the get-next walk, whatever the number of rows per exchange.

#include "catalogue/device_tables.h"
#include "support/engine_fixture.h"
#include "snmplib/QvMessages.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace enginetest;
using testsupport::SimAgent;
using testsupport::TempDir;

const auto* const environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment);

using Rows = std::vector<std::vector<std::string>>;

struct WalkOutcome {
    Rows rows;
    std::vector<std::string> log;
    bool finished = false;
};

// The log line without its time.
std::string Untimed(const std::string& line)
{
    return line.substr(0, line.find(" Receive at "));
}

WalkOutcome Walk(const char* caption, int maxRepetitions, std::uint8_t mode,
    const std::function<void(RowCollector&)>& onRow = {})
{
    WalkOutcome outcome;
    RecordingStatus status;
    RowCollector requester;
    requester.Mode = mode;
    requester.SetStatusControl(&status);
    requester.Request.VarList = BuildVarList(*FindTableByCaption(caption));
    requester.Request.MaxRepetitions = maxRepetitions;
    if (onRow)
        requester.onRow = [&] { onRow(requester); };
    requester.Get();
    outcome.finished = WaitUntil([&] { return requester.Busy == 0; });
    outcome.rows = requester.rows;
    for (const std::string& line : status.lines)
        outcome.log.push_back(Untimed(line));
    return outcome;
}

class BulkWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (QvMessageTable* table : { &QvLogFormats, &QvLibraryMessages })
            table->Reset();
    }

    // Walks the table with get-next and then with GET-BULK of several sizes
    // (one row, a size the table is no multiple of, more rows than it has)
    // in both modes; every bulk walk must give what the get-next walk gave.
    void ExpectSameAsGetNext(const char* caption, std::size_t expectedRows)
    {
        const WalkOutcome reference = Walk(caption, 0, 1);
        ASSERT_TRUE(reference.finished);
        ASSERT_EQ(reference.rows.size(), expectedRows);
        ASSERT_EQ(reference.log, std::vector<std::string> { "Get: Ok!" });
        for (int repetitions : { 1, 2, 25, 1000 })
            for (std::uint8_t mode : { 0, 1 }) {
                const WalkOutcome bulk = Walk(caption, repetitions, mode);
                ASSERT_TRUE(bulk.finished) << repetitions;
                EXPECT_EQ(bulk.rows, reference.rows)
                    << "repetitions " << repetitions << " mode " << int(mode);
                EXPECT_EQ(bulk.log, reference.log) << "repetitions " << repetitions << " mode " << int(mode);
            }
    }
};

TEST_F(BulkWalkTest, DenseSparseAndOutOfOrderTablesGiveTheGetNextRows)
{
    const std::string column = std::string(Root) + ".3.1.2";
    // A table whose first row has no Model: that column starts further on.
    std::string lateColumn = std::string(Root) + ".1.0 STRING late column\n";
    for (int row = 1; row <= 3; ++row)
        for (int c = 1; c <= 6; ++c)
            if (c != 3 || row != 1)
                lateColumn += std::string(Root) + ".3.1." + std::to_string(c) + "." + std::to_string(row)
                    + (c == 1 ? " INTEGER " : " STRING x") + std::to_string(row) + "\n";
    struct Case {
        int rows; // of a disk table; 0 for the data given
        std::string extra;
        std::size_t shown;
        std::string data;
    };
    const Case cases[] = {
        { 5, "", 5, {} },
        { 0, "", 4, (SimAgent::sourceDirectory() / "sim/data/sparse.txt").string() },
        { 0, "", 3, "late" },
        { 3, "@out-of-order " + column + " wrap\n", 3, {} },
        { 3, "@out-of-order " + column + " repeat\n", 3, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows == 0 ? c.data : std::to_string(c.rows) + " rows " + c.extra);
        TempDir dir;
        const std::string data = c.rows != 0 ? DiskTableData(dir, c.rows, c.extra)
            : c.data == "late"               ? dir.write("late.txt", lateColumn).string()
                                             : c.data;
        SimAgent agent(data);
        ASSERT_TRUE(agent.running()) << agent.startError();
        UseCommunityAgent(agent.port());
        ExpectSameAsGetNext("Disk Information Table", c.shown);
    }
}

TEST_F(BulkWalkTest, SnmpV3WalksWithBulkAsWell)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseUserAgent(agent.port(), "shaaes", 3, 1, "shaaes-auth-pass", "");
    const WalkOutcome reference = Walk("Disk Information Table", 0, 1);
    const WalkOutcome bulk = Walk("Disk Information Table", 3, 1);
    ASSERT_TRUE(bulk.finished);
    EXPECT_FALSE(bulk.rows.empty());
    EXPECT_EQ(bulk.rows, reference.rows);
    EXPECT_EQ(bulk.log, reference.log);
}

TEST_F(BulkWalkTest, SnmpV1IgnoresTheSetting)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port(), 0);
    QvSNMPRequest request;
    request.MaxRepetitions = 25;
    request.VarList = BuildVarList(*FindTableByCaption("Disk Information Table"));
    EXPECT_FALSE(request.IsBulkWalk());
    // SNMPv1 has no GET-BULK: a walk that tried it would fail.
    const WalkOutcome v1 = Walk("Disk Information Table", 25, 1);
    ASSERT_TRUE(v1.finished);
    EXPECT_FALSE(v1.rows.empty());
    EXPECT_EQ(v1.rows, Walk("Disk Information Table", 0, 1).rows);
    EXPECT_EQ(v1.log, std::vector<std::string> { "Get: Ok!" });
}

// Rows of an answer that come after a Stop are not shown: clearing Active
// in a window event between two rows ends the walk before the next one.
TEST_F(BulkWalkTest, StopInTheMiddleOfAnAnswerEndsTheWalkAtTheNextRow)
{
    TempDir dir;
    SimAgent agent(DiskTableData(dir, 10));
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    for (bool fromEvent : { true, false }) {
        const WalkOutcome outcome
            = Walk("Disk Information Table", 25, 1, [fromEvent](RowCollector& requester) {
                  if (requester.rows.size() != 3)
                      return;
                  if (fromEvent)
                      QTimer::singleShot(
                          0, QCoreApplication::instance(), [&requester] { requester.Request.Active = 0; });
                  else
                      requester.Request.Active = 0;
              });
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.rows.size(), 3u) << "from an event: " << fromEvent;
        EXPECT_EQ(outcome.log, std::vector<std::string> { "Get: Stop, SNMP Request is not active." });
    }
}

} // namespace
