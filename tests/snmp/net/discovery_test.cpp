#include "net_fixture.h"

#include "snmp/usm.h"

using namespace snmp;
using namespace nettest;

namespace {

using Clock = std::chrono::steady_clock;

int registerMd5Des()
{
    return usmAddUserName(OctetStr("md5des"), SNMP_AUTHPROTOCOL_HMACMD5, SNMP_PRIVPROTOCOL_DES,
        OctetStr("md5des-auth-pass"), OctetStr("md5des-priv-pass"));
}

UTarget md5desAt(std::uint16_t port, unsigned long timeout, int retries)
{
    UTarget target(UdpAddress(IpAddress(127, 0, 0, 1), port), OctetStr("md5des"));
    target.set_timeout(timeout);
    target.set_retry(retries);
    return target;
}

TEST(EngineDiscovery, AsynchronousRequestToASilentAgentNeverWaitsForIt)
{
    ASSERT_EQ(registerMd5Des(), SNMPv3_USM_OK);
    Session session;
    // One second per send, two sends: the discovery alone would take two.
    const UTarget silent = md5desAt(testsupport::freeUdpPort(), 100, 1);
    const auto timeout = std::chrono::milliseconds(1000);

    // Twice: the failed discovery is not kept, the next request starts a
    // new one, and that one does not wait either.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Outcome outcome;
        Pdu pdu = pduFor({ kAgentVersionOid }, SNMP_SECURITY_LEVEL_AUTH_PRIV);
        const auto start = Clock::now();
        ASSERT_EQ(session.snmp.get(pdu, silent, record, &outcome), SNMP_CLASS_SUCCESS);
        EXPECT_LT(Clock::now() - start, timeout / 2) << "the call waited for the engine ID";
        EXPECT_EQ(outcome.calls, 0);
        EXPECT_EQ(session.snmp.pendingRequests(), 1);

        ASSERT_TRUE(processUntilCalled(session.snmp, outcome, std::chrono::seconds(10)));
        EXPECT_EQ(outcome.reason, SNMP_CLASS_TIMEOUT);
        EXPECT_EQ(outcome.pdu.get_error_status(), SNMP_CLASS_TIMEOUT);
        EXPECT_EQ(outcome.pdu[0].get_oid().get_printable(), kAgentVersionOid);
    }
    // The sessions of failed discoveries are gone.
    session.snmp.processPendingEvents();
    EXPECT_TRUE(session.snmp.socketDescriptors().empty());

    // A synchronous caller waits for the discovery and its time-out.
    Pdu pdu = pduFor({ kAgentVersionOid }, SNMP_SECURITY_LEVEL_AUTH_PRIV);
    EXPECT_EQ(session.snmp.get(pdu, md5desAt(silent.get_address().get_port(), 10, 0)), SNMP_CLASS_TIMEOUT);
}

TEST(EngineDiscovery, AgentThatStartsAfterAFailedDiscoveryIsReached)
{
    ASSERT_EQ(registerMd5Des(), SNMPv3_USM_OK);
    Session session;
    const std::uint16_t port = testsupport::freeUdpPort();

    Outcome missed;
    Pdu pdu = pduFor({ kAgentVersionOid }, SNMP_SECURITY_LEVEL_AUTH_PRIV);
    ASSERT_EQ(session.snmp.get(pdu, md5desAt(port, 20, 0), record, &missed), SNMP_CLASS_SUCCESS);
    ASSERT_TRUE(processUntilCalled(session.snmp, missed));
    ASSERT_EQ(missed.reason, SNMP_CLASS_TIMEOUT);

    testsupport::SimAgent late({}, port);
    ASSERT_TRUE(late.running()) << late.startError();

    // Both requests are made while the new discovery runs and go out once
    // the engine ID is known.
    const UTarget target = md5desAt(port, 100, 1);
    Outcome first;
    Outcome second;
    Pdu a = pduFor({ kAgentVersionOid }, SNMP_SECURITY_LEVEL_AUTH_PRIV);
    Pdu b = pduFor({ kScratchIntegerOid }, SNMP_SECURITY_LEVEL_AUTH_NOPRIV);
    ASSERT_EQ(session.snmp.get(a, target, record, &first), SNMP_CLASS_SUCCESS);
    ASSERT_EQ(session.snmp.get(b, target, record, &second), SNMP_CLASS_SUCCESS);
    ASSERT_TRUE(processUntilCalled(session.snmp, first));
    ASSERT_TRUE(processUntilCalled(session.snmp, second));
    EXPECT_EQ(first.reason, SNMP_CLASS_SUCCESS);
    EXPECT_EQ(text(first.pdu[0]), kAgentVersion);
    EXPECT_EQ(second.reason, SNMP_CLASS_SUCCESS);
    EXPECT_EQ(text(second.pdu[0]), "42");

    Pdu c = pduFor({ kAgentVersionOid }, SNMP_SECURITY_LEVEL_AUTH_PRIV);
    ASSERT_EQ(session.snmp.get(c, target), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(text(c[0]), kAgentVersion);
}

} // namespace
