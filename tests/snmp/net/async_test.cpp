/*
 * Tests asynchronous requests on an Snmp session with the nettest fixture. Each request passes the
 * record callback and an Outcome, and processUntilCalled drives processPendingEvents until that
 * callback has run. Answers reach callbacks only through processPendingEvents, even when a
 * synchronous call on the shared socket has already read them. A callback may send the next
 * request. Destroying the session ends every outstanding request through its callback. Each test
 * needs the simulated agent, checked by REQUIRE_AGENT.
 */
#include "net_fixture.h"

#include "snmp/usm.h"

#include <memory>

using namespace snmp;
using namespace nettest;

namespace {

TEST(AsyncExchange, AnswersArriveOnlyThroughProcessPendingEvents)
{
    REQUIRE_AGENT();
    Session session;
    int socketChanges = 0;
    // Counts notifications that the session's set of sockets has changed.
    session.snmp.setSocketsChangedCallback([&] { ++socketChanges; });

    Outcome outcome;
    Pdu pdu = pduFor({ kAgentVersionOid });
    ASSERT_EQ(session.snmp.get(pdu, communityTarget(version2c), record, &outcome), SNMP_CLASS_SUCCESS);
    EXPECT_NE(pdu.get_request_id(), 0);
    // The first request opens the session's single socket, which gives one notification and one
    // descriptor.
    EXPECT_EQ(socketChanges, 1);
    ASSERT_EQ(session.snmp.socketDescriptors().size(), 1u);

    // The answer is on its way at once, but no callback runs on its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(outcome.calls, 0);
    // The callback has run only once this reports true; the earlier sleep alone did not run it.
    ASSERT_TRUE(processUntilCalled(session.snmp, outcome));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.reason, SNMP_CLASS_SUCCESS);
    EXPECT_EQ(outcome.pdu.get_error_status(), 0);
    // The answer is matched to the request by the ID assigned when the request was sent.
    EXPECT_EQ(outcome.pdu.get_request_id(), pdu.get_request_id());
    EXPECT_EQ(text(outcome.pdu[0]), kAgentVersion);
    EXPECT_EQ(outcome.address, agentAddress().get_printable());

    // A second request to the same agent reuses the session and its socket.
    Outcome again;
    ASSERT_EQ(session.snmp.get_next(pdu, communityTarget(version2c), record, &again), SNMP_CLASS_SUCCESS);
    ASSERT_TRUE(processUntilCalled(session.snmp, again));
    // get_next on the same pdu asks for the successor of kAgentVersionOid, which the agent answers
    // from its next subtree.
    EXPECT_EQ(again.pdu[0].get_oid().get_printable(), kBase + ".2.1.1.1");
    EXPECT_EQ(socketChanges, 1);
    EXPECT_EQ(session.snmp.socketDescriptors().size(), 1u);
}

TEST(AsyncExchange, SynchronousCallLeavesOutstandingCallbacksForLater)
{
    REQUIRE_AGENT();
    Session session;
    const CTarget target = communityTarget(version2c);

    Outcome first;
    Outcome second;
    Pdu a = pduFor({ kAgentVersionOid });
    Pdu b = pduFor({ kBase + ".3.1.2.1" });
    ASSERT_EQ(session.snmp.get(a, target, record, &first), SNMP_CLASS_SUCCESS);
    ASSERT_EQ(session.snmp.get(b, target, record, &second), SNMP_CLASS_SUCCESS);

    // The synchronous get shares the socket and reads the earlier answers
    // as well, but keeps them for processPendingEvents.
    Pdu now = pduFor({ kAgentVersionOid });
    ASSERT_EQ(session.snmp.get(now, target), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(text(now[0]), kAgentVersion);
    EXPECT_EQ(first.calls + second.calls, 0);
    // Both asynchronous requests still count as pending after the synchronous answer.
    EXPECT_EQ(session.snmp.pendingRequests(), 2);

    // Waiting for the second request first shows that both answers were held and can be handed out
    // in any order.
    ASSERT_TRUE(processUntilCalled(session.snmp, second));
    ASSERT_TRUE(processUntilCalled(session.snmp, first));
    EXPECT_EQ(text(first.pdu[0]), kAgentVersion);
    EXPECT_EQ(second.pdu[0].get_oid().get_printable(), kBase + ".3.1.2.1");
    EXPECT_EQ(second.reason, SNMP_CLASS_SUCCESS);
}

// A walk as the request engine makes it: each callback sends the next
// get-next, and processing is not re-entered meanwhile.
struct Walk {
    // Session through which the callback sends each following get-next.
    Snmp* snmp = nullptr;
    CTarget target;
    // Printable OIDs of the rows collected so far, in walk order.
    std::vector<std::string> oids;
    // Reason passed to the most recent callback.
    int reason = 0;
    // Set once the walk stops; the test loop polls it.
    bool done = false;
};

// Records each row OID and asks for its successor. It stops on a failed reason or on the first OID
// outside column 1, for example the first OID of column 2 after row 8.
void walkStep(int reason, Snmp* snmp, Pdu& pdu, SnmpTarget&, void* data)
{
    auto* walk = static_cast<Walk*>(data);
    // Processing from within a callback returns at once.
    snmp->processPendingEvents();
    walk->reason = reason;
    const std::string oid = pdu[0].get_oid().get_printable();
    // rfind from position 0 is a prefix test on the returned OID.
    if (reason != SNMP_CLASS_SUCCESS || oid.rfind(kBase + ".3.1.1.", 0) != 0) {
        walk->done = true;
        return;
    }
    walk->oids.push_back(oid);
    Pdu next({ Vb(pdu[0].get_oid()) });
    // A refused send means no further callback will come, so the walk must end here.
    if (snmp->get_next(next, walk->target, walkStep, walk) != SNMP_CLASS_SUCCESS)
        walk->done = true;
}

TEST(AsyncExchange, CallbacksMaySendTheNextRequest)
{
    REQUIRE_AGENT();
    Session session;
    Walk walk;
    walk.snmp = &session.snmp;
    walk.target = communityTarget(version1);
    Pdu first = pduFor({ kBase + ".3.1.1" });
    ASSERT_EQ(session.snmp.get_next(first, walk.target, walkStep, &walk), SNMP_CLASS_SUCCESS);
    // A five-second limit makes a lost answer fail the test instead of hanging it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!walk.done && std::chrono::steady_clock::now() < end) {
        session.snmp.processPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(walk.done);
    EXPECT_EQ(walk.reason, SNMP_CLASS_SUCCESS);
    ASSERT_EQ(walk.oids.size(), 8u) << "the disk table has 8 rows";
    EXPECT_EQ(walk.oids.back(), kBase + ".3.1.1.8");
}

TEST(AsyncExchange, DestroyingTheSessionEndsOutstandingRequests)
{
    REQUIRE_AGENT();
    Outcome answered;
    Outcome waiting;
    {
        Session session;
        // One request to a port nobody answers, one to the agent whose
        // answer is never processed.
        CTarget silent(UdpAddress(IpAddress(127, 0, 0, 1), testsupport::freeUdpPort()));
        silent.set_version(version2c);
        silent.set_timeout(1000);
        Pdu a = pduFor({ kAgentVersionOid });
        Pdu b = pduFor({ kAgentVersionOid });
        ASSERT_EQ(session.snmp.get(a, silent, record, &waiting), SNMP_CLASS_SUCCESS);
        ASSERT_EQ(session.snmp.get(b, communityTarget(version2c), record, &answered), SNMP_CLASS_SUCCESS);
        // This gives the agent's answer time to arrive; it stays pending because
        // processPendingEvents never runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(session.snmp.pendingRequests(), 2);
    }
    // The destructor ran each pending callback exactly once with SESSION_DESTROYED, whether or not
    // an answer had arrived.
    EXPECT_EQ(waiting.calls, 1);
    EXPECT_EQ(waiting.reason, SNMP_CLASS_SESSION_DESTROYED);
    EXPECT_EQ(answered.calls, 1);
    EXPECT_EQ(answered.reason, SNMP_CLASS_SESSION_DESTROYED);
}

} // namespace
