/*
 * Tests synchronous get, get_next and set against the simulated agent over community targets for
 * SNMPv1 and SNMPv2c. An agent-side error comes back in the PDU's error status or as an exception
 * value, while the call itself returns success. The tests also cover time-outs against a silent
 * socket, address parsing and resolution, and requests refused before anything is sent. Each check
 * that needs the agent starts with REQUIRE_AGENT.
 */
#include "net_fixture.h"

#include <sys/socket.h>
#include <unistd.h>

#include <netinet/in.h>

using namespace snmp;
using namespace nettest;

namespace {

TEST(CommunityExchange, GetReadsTheAgentVersionWithEachVersion)
{
    REQUIRE_AGENT();
    Session session;
    for (const snmp_version version : { version1, version2c }) {
        // Each failure message is labelled with the protocol version in use.
        SCOPED_TRACE(version);
        Pdu pdu = pduFor({ kAgentVersionOid });
        ASSERT_EQ(session.snmp.get(pdu, communityTarget(version)), SNMP_CLASS_SUCCESS);
        EXPECT_EQ(pdu.get_type(), sNMP_PDU_RESPONSE);
        EXPECT_EQ(pdu.get_error_status(), 0);
        ASSERT_EQ(pdu.get_vb_count(), 1);
        EXPECT_EQ(pdu[0].get_oid().get_printable(), kAgentVersionOid);
        EXPECT_EQ(pdu[0].get_syntax(), sNMP_SYNTAX_OCTETS);
        EXPECT_EQ(text(pdu[0]), kAgentVersion);
    }
}

TEST(CommunityExchange, MissingObjectIsTheAgentsAnswerNotAFailure)
{
    REQUIRE_AGENT();
    Session session;
    const std::string missing = kBase + ".1.7";

    // SNMPv1: the exchange succeeds and the PDU carries noSuchName (2) and
    // the index of the varbind, which comes back as it was sent.
    Pdu v1 = pduFor({ kAgentVersionOid, missing });
    ASSERT_EQ(session.snmp.get(v1, communityTarget(version1)), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(v1.get_error_status(), 2);
    // The error index counts from 1, so 2 names the missing second varbind.
    EXPECT_EQ(v1.get_error_index(), 2);
    ASSERT_EQ(v1.get_vb_count(), 2);
    EXPECT_EQ(v1[1].get_oid().get_printable(), missing);

    // SNMPv2c: no error status, an exception value in its place.
    Pdu v2 = pduFor({ kAgentVersionOid, missing });
    ASSERT_EQ(session.snmp.get(v2, communityTarget(version2c)), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(v2.get_error_status(), 0);
    ASSERT_EQ(v2.get_vb_count(), 2);
    EXPECT_EQ(text(v2[0]), kAgentVersion);
    EXPECT_EQ(v2[1].get_syntax(), sNMP_SYNTAX_NOSUCHINSTANCE);
    EXPECT_EQ(text(v2[1]), "noSuchInstance");
}

TEST(CommunityExchange, GetNextWalksTheDiskTableRowByRow)
{
    REQUIRE_AGENT();
    Session session;
    const std::string number = kBase + ".3.1.1";
    const std::string name = kBase + ".3.1.2";
    Pdu pdu = pduFor({ number, name });
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(session.snmp.get_next(pdu, communityTarget(version2c)), SNMP_CLASS_SUCCESS);
        ASSERT_EQ(pdu.get_vb_count(), 2);
        EXPECT_EQ(pdu[0].get_oid().get_printable(), number + "." + std::to_string(row));
        std::int32_t index = 0;
        // The index column's value equals its row number.
        ASSERT_EQ(pdu[0].get_value(index), SNMP_CLASS_SUCCESS);
        EXPECT_EQ(index, row);
        EXPECT_EQ(pdu[1].get_oid().get_printable(), name + "." + std::to_string(row));
        EXPECT_FALSE(text(pdu[1]).empty());
        // The next step asks for what follows the OIDs just received.
        pdu = Pdu({ Vb(pdu[0].get_oid()), Vb(pdu[1].get_oid()) });
    }
}

TEST(CommunityExchange, SetWritesWithTheWriteCommunityAndIsReadBack)
{
    REQUIRE_AGENT();
    Session session;
    const CTarget target = communityTarget(version2c);

    Vb value { Oid(kScratchStringOid) };
    value.set_value(OctetStr("written by the session test"));
    Vb number { Oid(kScratchIntegerOid) };
    number.set_value(std::int32_t { -7 });
    Pdu set({ value, number });
    ASSERT_EQ(session.snmp.set(set, target), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(set.get_error_status(), 0);

    Pdu back = pduFor({ kScratchStringOid, kScratchIntegerOid });
    ASSERT_EQ(session.snmp.get(back, target), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(text(back[0]), "written by the session test");
    std::int32_t read = 0;
    ASSERT_EQ(back[1].get_value(read), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(read, -7);

    // With the read community as write community the agent refuses: the
    // exchange itself succeeds and the error status says why.
    Pdu refused({ value });
    // The same string is passed as both communities here, so the set goes out with the read
    // community.
    ASSERT_EQ(session.snmp.set(refused, communityTarget(version2c, "kivrel", "kivrel")), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(refused.get_error_status(), 6) << "noAccess";
}

TEST(CommunityExchange, SilentAgentTimesOutAfterTheTargetsWait)
{
    // A bound socket that never answers: no ICMP error can end the wait early.
    const int silent = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the system pick a free port, and getsockname reads it back into
    // address.
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);

    Session session;
    CTarget target(UdpAddress(IpAddress(127, 0, 0, 1), ntohs(address.sin_port)));
    target.set_version(version2c);
    // 15 gives 150 ms per send and retry 1 gives two sends, 300 ms nominal; the wait is checked
    // between 290 and 1500 ms.
    target.set_timeout(15);
    target.set_retry(1);

    Pdu pdu = pduFor({ kAgentVersionOid });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(session.snmp.get(pdu, target), SNMP_CLASS_TIMEOUT);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(290)) << "two sends of 150 ms each";
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    EXPECT_EQ(pdu.get_error_status(), SNMP_CLASS_TIMEOUT);
    // The timed-out PDU keeps the varbind it was sent with.
    EXPECT_EQ(pdu[0].get_oid().get_printable(), kAgentVersionOid);

    // Asynchronously the time-out arrives through processPendingEvents.
    target.set_retry(0);
    Outcome outcome;
    ASSERT_EQ(session.snmp.get(pdu, target, record, &outcome), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(session.snmp.pendingRequests(), 1);
    ASSERT_TRUE(processUntilCalled(session.snmp, outcome));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.reason, SNMP_CLASS_TIMEOUT);
    EXPECT_EQ(outcome.pdu.get_error_status(), SNMP_CLASS_TIMEOUT);
    // The callback has run, so the request no longer counts as pending.
    EXPECT_EQ(session.snmp.pendingRequests(), 0);
    ::close(silent);
}

TEST(CommunityExchange, AddressesAreResolvedOrInvalid)
{
    struct Case {
        const char* text;
        bool valid;
        const char* printable;
    };
    // Without a port the address prints /0, and a colon port prints with a slash. Port 65536 is
    // beyond the 16-bit range. A non-numeric port, a malformed or unknown name and an empty text
    // are invalid.
    const Case cases[] = {
        { "127.0.0.1/161", true, "127.0.0.1/161" },
        { "10.1.2.3", true, "10.1.2.3/0" },
        { "127.0.0.1:1161", true, "127.0.0.1/1161" },
        { "localhost/162", true, "127.0.0.1/162" }, // from the hosts file
        { "no such host", false, "" },
        { "bad..name", false, "" },
        { "-leading.dash", false, "" },
        { "127.0.0.1/65536", false, "" },
        { "127.0.0.1/port", false, "" },
        { "", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const UdpAddress address(c.text);
        EXPECT_EQ(address.valid(), c.valid);
        EXPECT_EQ(address.get_printable(), c.printable);
        // GenAddress must agree with UdpAddress on validity.
        EXPECT_EQ(GenAddress(c.text).valid(), c.valid);
    }

    Session session;
    CTarget target { UdpAddress("no such host/161") };
    // A target built from an unresolvable address is invalid, and requests to it fail before
    // sending.
    EXPECT_FALSE(target.valid());
    Pdu pdu = pduFor({ kAgentVersionOid });
    EXPECT_EQ(session.snmp.get(pdu, target), SNMP_CLASS_INVALID_ADDRESS);
    Outcome outcome;
    EXPECT_EQ(session.snmp.get_next(pdu, target, record, &outcome), SNMP_CLASS_INVALID_ADDRESS);
    session.snmp.processPendingEvents();
    EXPECT_EQ(outcome.calls, 0) << "a request that was not sent has no callback";
}

TEST(CommunityExchange, RequestsThatCannotBeSentAreRefusedBeforeSending)
{
    REQUIRE_AGENT();
    Session session;
    const CTarget target = communityTarget(version2c);

    // "1.3.x" is not a numeric OID, so the request is refused with INVALID_OID.
    Pdu badOid({ Vb(Oid("1.3.x")) });
    EXPECT_EQ(session.snmp.get(badOid, target), SNMP_CLASS_INVALID_OID);

    Vb exception { Oid(kScratchStringOid) };
    // An exception syntax cannot be sent as a value to set.
    exception.set_syntax(sNMP_SYNTAX_NOSUCHOBJECT);
    Pdu badValue({ exception });
    EXPECT_EQ(session.snmp.set(badValue, target), SNMP_CLASS_INVALID_PDU);

    Pdu pdu = pduFor({ kAgentVersionOid });
    // The asynchronous form with a null callback is refused rather than sent.
    EXPECT_EQ(session.snmp.get(pdu, target, nullptr, nullptr), SNMP_CLASS_INVALID_CALLBACK);

    CTarget versionThree = target;
    versionThree.set_version(version3);
    // A community target set to version3 is refused as an invalid target.
    EXPECT_EQ(session.snmp.get(pdu, versionThree), SNMP_CLASS_INVALID_TARGET);
}

} // namespace
