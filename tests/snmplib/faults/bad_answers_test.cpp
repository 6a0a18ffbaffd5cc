// Answers no agent should send, from our own misbehaving agent: the read
// must end (with the rows of the good answers, or with the failure's text),
// leave the requester at rest and show no cell of another cell.

#include "support/fault_agent.h"
#include "read_outcome.h"

#include "snmplib/QvSession.h"

#include <gtest/gtest.h>

namespace {

using namespace faultstest;

constexpr int kRows = 8;

struct Case {
    const char* fault;
    // The rows arrive all the same (the spoiled datagrams are ignored), or
    // the read ends with this text.
    const char* failure;
};

const Case kCases[] = {
    { "none", nullptr },
    { "wrong-id-first", nullptr },
    { "noise-first", nullptr },
    { "extra-varbind", nullptr },
    { "wrong-id-only", TimeOutText },
    { "noise-only", TimeOutText },
    { "too-big", "(SNMP) Response PDU Too Big!" },
    { "gen-err", "(SNMP) Cannot perform operation, General Error!" },
};

// Agent and engine settings for one read: short time-outs with a retry, so a
// read that must time out does so soon and one that must not has a second try.
void UseFaultAgent(std::uint16_t port, std::uint8_t version)
{
    enginetest::UseCommunityAgent(port, version);
    QvSNMPSettings.Timeout = 50;
}

// The whole table without a failure, or no row and the failure's text last.
void ExpectRowsOrFailure(const ReadOutcome& outcome, const char* failure)
{
    ASSERT_TRUE(outcome.finished) << "the read never ended";
    EXPECT_EQ(outcome.pending, 0);
    if (!failure) {
        EXPECT_TRUE(outcome.failures.empty()) << outcome.report();
        EXPECT_EQ(outcome.rows, DiskRows(kRows));
        return;
    }
    EXPECT_TRUE(outcome.rows.empty());
    ASSERT_FALSE(outcome.failures.empty());
    EXPECT_EQ(outcome.failures.back(), failure);
}

TEST(BadAnswers, SpoiledAnswersAreIgnoredAndErrorAnswersEndTheRead)
{
    for (const Case& c : kCases) {
        FaultAgent agent(c.fault, kRows);
        ASSERT_NE(agent.port(), 0) << agent.startError();
        for (std::uint8_t version : { 0, 1 })
            for (std::uint8_t mode : { 0, 1 })
                for (int repetitions : { 0, 5 }) {
                    SCOPED_TRACE(std::string(c.fault) + ", SNMP version " + std::to_string(version + 1)
                        + ", mode " + std::to_string(mode) + ", repetitions " + std::to_string(repetitions));
                    UseFaultAgent(agent.port(), version);
                    QvSNMPSettings.MaxRepetitions = repetitions;
                    const ReadOutcome outcome = ReadTable("Disk Information Table", mode);
                    QvSNMPSettings.MaxRepetitions = 0;
                    ExpectRowsOrFailure(outcome, c.failure);
                    if (c.failure && mode == 1) {
                        ASSERT_EQ(outcome.log.size(), 1u);
                        EXPECT_NE(outcome.log[0].find(std::string("Get: ") + c.failure), std::string::npos)
                            << outcome.log[0];
                    }
                }
    }
}

// An agent that finds large answers too big: the bulk walk asks for fewer
// rows until they fit and gets the whole table; when not even one row fits,
// the walk ends with the tooBig text.
TEST(BadAnswers, BulkWalkShrinksTooBigAnswersDownToOneRow)
{
    struct Limit {
        const char* maxVarbinds;
        const char* failure;
    };
    // Five columns asked for a row (the index is not read): 12 varbinds hold
    // two rows, 4 not even one.
    for (const Limit limit : { Limit { "12", nullptr }, Limit { "4", "(SNMP) Response PDU Too Big!" } }) {
        FaultAgent agent("none", kRows, { "--max-varbinds", limit.maxVarbinds });
        ASSERT_NE(agent.port(), 0) << agent.startError();
        for (std::uint8_t mode : { 0, 1 }) {
            SCOPED_TRACE(std::string("limit ") + limit.maxVarbinds + ", mode " + std::to_string(mode));
            UseFaultAgent(agent.port(), 1);
            QvSNMPSettings.MaxRepetitions = 25;
            const ReadOutcome outcome = ReadTable("Disk Information Table", mode);
            QvSNMPSettings.MaxRepetitions = 0;
            ExpectRowsOrFailure(outcome, limit.failure);
            // One failure, not one for every smaller request.
            EXPECT_EQ(outcome.failures.size(), limit.failure ? 1u : 0u) << outcome.report();
        }
    }
}

// An answer short of a varbind leaves its column without a value in every
// row; no cell may take another column's value.
TEST(BadAnswers, AnswerShortOfAVarbindShowsNoForeignValue)
{
    FaultAgent agent("missing-varbind", kRows);
    ASSERT_NE(agent.port(), 0) << agent.startError();
    const auto expected = DiskRows(kRows);
    for (std::uint8_t version : { 0, 1 })
        for (std::uint8_t mode : { 0, 1 }) {
            SCOPED_TRACE("SNMP version " + std::to_string(version + 1) + ", mode " + std::to_string(mode));
            UseFaultAgent(agent.port(), version);
            const ReadOutcome outcome = ReadTable("Disk Information Table", mode);
            ASSERT_TRUE(outcome.finished) << "the read never ended";
            EXPECT_EQ(outcome.pending, 0);
            ASSERT_LE(outcome.rows.size(), expected.size());
            for (std::size_t r = 0; r < outcome.rows.size(); ++r)
                for (std::size_t c = 0; c < outcome.rows[r].size(); ++c) {
                    const std::string& cell = outcome.rows[r][c];
                    EXPECT_TRUE(cell == expected[r][c] || cell == "(NOTDONE)" || cell == "(NULL)")
                        << "row " << r + 1 << " column " << c + 1 << " shows " << cell;
                }
        }
}

} // namespace
