// The simulator stopped or restarted under a read: the read ends with the
// time-out text, the requester comes to rest, and the next read (a table
// window's Refresh) works once the agent answers again on the same port.

#include "read_outcome.h"

#include "snmplib/QvSession.h"
#include "support/sim_agent.h"

#include <gtest/gtest.h>

namespace {

using namespace faultstest;
using testsupport::SimAgent;

constexpr std::size_t kConnectionRows = 1000;
constexpr std::size_t kRowsBeforeKill = 100;

TEST(AgentRestart, AgentKilledInTheMiddleOfAWalkTimesOutAndRefreshWorksAfterItsReturn)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    for (std::uint8_t mode : { 0, 1 }) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        enginetest::UseCommunityAgent(agent.port());
        QvSNMPSettings.Timeout = 50;
        enginetest::RowCollector requester;
        requester.Request.VarList = BuildVarList(*FindTableByCaption("Connection Table"));

        const ReadOutcome killed = ReadWith(requester, mode, [&](enginetest::RowCollector& r) {
            r.onRow = [&] {
                if (r.rows.size() == kRowsBeforeKill) {
                    ASSERT_TRUE(agent.kill());
                }
            };
        });
        ASSERT_TRUE(killed.finished) << "the walk never ended";
        EXPECT_EQ(killed.pending, 0);
        EXPECT_EQ(killed.rows.size(), kRowsBeforeKill);
        ASSERT_FALSE(killed.failures.empty());
        EXPECT_EQ(killed.failures.back(), TimeOutText);
        if (mode == 1) {
            ASSERT_EQ(killed.log.size(), 1u);
            EXPECT_EQ(killed.log[0].rfind(std::string("Get: ") + TimeOutText, 0), 0u) << killed.log[0];
        }

        ASSERT_TRUE(agent.restart()) << agent.startError();
        const ReadOutcome refreshed
            = ReadWith(requester, mode, [](enginetest::RowCollector& r) { r.onRow = {}; });
        ASSERT_TRUE(refreshed.finished);
        EXPECT_TRUE(refreshed.failures.empty()) << refreshed.report();
        EXPECT_EQ(refreshed.rows.size(), kConnectionRows);
        if (mode == 1) {
            ASSERT_EQ(refreshed.log.size(), 1u);
            EXPECT_EQ(refreshed.log[0].rfind("Get: Ok!", 0), 0u) << refreshed.log[0];
        }
    }
}

// A restarted agent is a new SNMPv3 engine (new engine ID, boots from 1):
// the session must learn it again instead of failing on the old one.
TEST(AgentRestart, SnmpV3ReadWorksAfterTheAgentRestarted)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    for (std::uint8_t mode : { 0, 1 }) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        enginetest::UseUserAgent(agent.port(), "shaaes", 3, 4, "shaaes-auth-pass", "shaaes-priv-pass");
        QvSNMPSettings.Timeout = 100;
        enginetest::RowCollector requester;
        requester.Request.VarList = BuildVarList(*FindTableByCaption("Disk Information Table"));

        const ReadOutcome before = ReadWith(requester, mode);
        ASSERT_TRUE(before.finished);
        ASSERT_EQ(before.rows.size(), 8u) << before.report();

        ASSERT_TRUE(agent.restart()) << agent.startError();
        const ReadOutcome after = ReadWith(requester, mode);
        ASSERT_TRUE(after.finished);
        EXPECT_EQ(after.pending, 0);
        EXPECT_TRUE(after.failures.empty()) << after.report();
        EXPECT_EQ(after.rows, before.rows);
    }
}

} // namespace
