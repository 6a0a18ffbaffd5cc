/*
 * Exercises SNMPv3 users registered with usmAddUserName against the shared simulated agent. It
 * covers reads for three protocol pairs and for a user with no protocols, the distinct results for
 * wrong keys, unknown names, a wrong privacy password and refused protocols, re-registering a
 * user, and a failure seen by an asynchronous callback. getVersion wraps one synchronous get
 * through userTarget. Tests that register wrong keys register the right ones again, so later tests
 * find working users.
 */
#include "net_fixture.h"

#include "snmp/usm.h"

using namespace snmp;
using namespace nettest;

namespace {

// auth and priv are protocol codes passed straight to usmAddUserName; the keys are made from the
// two passwords.
struct User {
    const char* name;
    int auth;
    int priv;
    const char* authPassword;
    const char* privPassword;
};

// The users the shared agent accepts with these passwords; later tests restore md5des and shaaes
// from these after registering wrong keys.
const User kMd5Des { "md5des", SNMP_AUTHPROTOCOL_HMACMD5, SNMP_PRIVPROTOCOL_DES, "md5des-auth-pass",
    "md5des-priv-pass" };
const User kShaAes { "shaaes", SNMP_AUTHPROTOCOL_HMACSHA, SNMP_PRIVPROTOCOL_AES128, "shaaes-auth-pass",
    "shaaes-priv-pass" };
const User kSha256Aes256 { "sha256aes256", SNMP_AUTHPROTOCOL_HMAC192SHA256, SNMP_PRIVPROTOCOL_AES256,
    "sha256aes256-auth-pass", "sha256aes256-priv-pass" };

int registerUser(const User& user)
{
    return usmAddUserName(
        OctetStr(user.name), user.auth, user.priv, OctetStr(user.authPassword), OctetStr(user.privPassword));
}

// A get of the agent version as the user at the level; the result, with the
// value read on success.
int getVersion(
    Snmp& snmp, const std::string& user, int level, std::string* value = nullptr, unsigned long timeout = 100)
{
    Pdu pdu = pduFor({ kAgentVersionOid }, level);
    UTarget target = userTarget(user);
    // This overrides userTarget's timeout of 100; its retry of 1 stays.
    target.set_timeout(timeout);
    const int result = snmp.get(pdu, target);
    // value is written only on success with exactly one varbind, so the caller's string is left
    // unchanged on any failure.
    if (result == SNMP_CLASS_SUCCESS && value && pdu.get_vb_count() == 1)
        *value = text(pdu[0]);
    return result;
}

TEST(UserExchange, EachUserReadsWithAuthenticationAndPrivacy)
{
    REQUIRE_AGENT();
    Session session;
    // Each user is registered just before its reads, and a failed registration stops the whole
    // test.
    for (const User& user : { kMd5Des, kShaAes, kSha256Aes256 }) {
        SCOPED_TRACE(user.name);
        ASSERT_EQ(registerUser(user), SNMPv3_USM_OK);
        for (const int level : { SNMP_SECURITY_LEVEL_AUTH_PRIV, SNMP_SECURITY_LEVEL_AUTH_NOPRIV }) {
            std::string value;
            EXPECT_EQ(getVersion(session.snmp, user.name, level, &value), SNMP_CLASS_SUCCESS) << level;
            EXPECT_EQ(value, kAgentVersion);
        }
    }
    // A user with no protocols and empty passwords registers and reads at noAuthNoPriv.
    ASSERT_EQ(usmAddUserName(
                  OctetStr("noauth"), SNMP_AUTHPROTOCOL_NONE, SNMP_PRIVPROTOCOL_NONE, OctetStr(), OctetStr()),
        SNMPv3_USM_OK);
    std::string value;
    EXPECT_EQ(
        getVersion(session.snmp, "noauth", SNMP_SECURITY_LEVEL_NOAUTH_NOPRIV, &value), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(value, kAgentVersion);
}

TEST(UserExchange, SecurityFailuresHaveTheirOwnResults)
{
    REQUIRE_AGENT();
    Session session;
    // The user is kept by the agent, the keys are not the agent's.
    ASSERT_EQ(usmAddUserName(OctetStr("md5des"), SNMP_AUTHPROTOCOL_HMACMD5, SNMP_PRIVPROTOCOL_DES,
                  OctetStr("not-the-password"), OctetStr("md5des-priv-pass")),
        SNMPv3_USM_OK);
    // The wrong authentication password gives its own result code, not a time-out.
    EXPECT_EQ(
        getVersion(session.snmp, "md5des", SNMP_SECURITY_LEVEL_AUTH_PRIV), SNMPv3_USM_AUTHENTICATION_FAILURE);

    ASSERT_EQ(usmAddUserName(OctetStr("nobody-here"), SNMP_AUTHPROTOCOL_HMACSHA, SNMP_PRIVPROTOCOL_AES128,
                  OctetStr("some-auth-pass"), OctetStr("some-priv-pass")),
        SNMPv3_USM_OK);
    // A registered name that the agent does not keep comes back as an unknown security name.
    EXPECT_EQ(getVersion(session.snmp, "nobody-here", SNMP_SECURITY_LEVEL_AUTH_PRIV),
        SNMPv3_USM_UNKNOWN_SECURITY_NAME);

    // A wrong privacy password: the agent cannot decrypt the request and
    // stays silent, so the request times out.
    ASSERT_EQ(usmAddUserName(OctetStr("shaaes"), SNMP_AUTHPROTOCOL_HMACSHA, SNMP_PRIVPROTOCOL_AES128,
                  OctetStr("shaaes-auth-pass"), OctetStr("not-the-password")),
        SNMPv3_USM_OK);
    UTarget shaaes = userTarget("shaaes");
    // With no retry and a short timeout, the silent agent costs only one brief wait before
    // SNMP_CLASS_TIMEOUT.
    shaaes.set_timeout(20);
    shaaes.set_retry(0);
    Pdu pdu = pduFor({ kAgentVersionOid }, SNMP_SECURITY_LEVEL_AUTH_PRIV);
    EXPECT_EQ(session.snmp.get(pdu, shaaes), SNMP_CLASS_TIMEOUT);

    // A name never registered is unknown before anything is sent.
    EXPECT_EQ(getVersion(session.snmp, "never-registered", SNMP_SECURITY_LEVEL_AUTH_PRIV),
        SNMPv3_USM_UNKNOWN_SECURITY_NAME);
    // Put the right keys back, replacing the wrong ones registered above, so later tests can read
    // as md5des and shaaes.
    registerUser(kMd5Des);
    registerUser(kShaAes);
}

TEST(UserExchange, UnsupportedProtocolsAreRefusedAndRemembered)
{
    struct Case {
        int auth;
        int priv;
        int expected;
    };
    const Case cases[] = {
        { SNMP_AUTHPROTOCOL_HMACSHA, SNMP_PRIVPROTOCOL_3DESEDE, SNMPv3_USM_UNSUPPORTED_PRIVPROTOCOL },
        { SNMP_AUTHPROTOCOL_HMACSHA, SNMP_PRIVPROTOCOL_IDEA, SNMPv3_USM_UNSUPPORTED_PRIVPROTOCOL },
        { SNMP_AUTHPROTOCOL_HMACSHA, 0, SNMPv3_USM_UNSUPPORTED_PRIVPROTOCOL },
        { 8, SNMP_PRIVPROTOCOL_DES, SNMPv3_USM_UNSUPPORTED_AUTHPROTOCOL },
        { 0, SNMP_PRIVPROTOCOL_NONE, SNMPv3_USM_UNSUPPORTED_AUTHPROTOCOL },
    };
    Session session;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.auth << "/" << c.priv);
        // Every case reuses the name "refused"; the get that follows shows that the refusal, not
        // an earlier registration, is what the name now holds.
        EXPECT_EQ(usmAddUserName(OctetStr("refused"), c.auth, c.priv, OctetStr("auth-password"),
                      OctetStr("priv-password")),
            c.expected);
        // Requests as that user fail the same way, without being sent.
        EXPECT_EQ(getVersion(session.snmp, "refused", SNMP_SECURITY_LEVEL_AUTH_PRIV), c.expected);
    }
    // Passwords too short to make a key from.
    EXPECT_EQ(usmAddUserName(OctetStr("refused"), SNMP_AUTHPROTOCOL_HMACMD5, SNMP_PRIVPROTOCOL_DES,
                  OctetStr("short"), OctetStr("long enough")),
        SNMPv3_USM_AUTHENTICATION_ERROR);
    EXPECT_EQ(usmAddUserName(OctetStr("refused"), SNMP_AUTHPROTOCOL_HMACMD5, SNMP_PRIVPROTOCOL_DES,
                  OctetStr("long enough"), OctetStr("short")),
        SNMPv3_USM_ENCRYPTION_ERROR);
    // An empty name is refused as an unknown security name even with no protocols.
    EXPECT_EQ(
        usmAddUserName(OctetStr(""), SNMP_AUTHPROTOCOL_NONE, SNMP_PRIVPROTOCOL_NONE, OctetStr(), OctetStr()),
        SNMPv3_USM_UNKNOWN_SECURITY_NAME);
}

TEST(UserExchange, RegisteringAUserAgainTakesEffect)
{
    REQUIRE_AGENT();
    Session session;
    // Registers md5des with a wrong authentication password; it is called twice so the user can be
    // switched back after a correct registration.
    const auto wrong = [] {
        return usmAddUserName(OctetStr("md5des"), SNMP_AUTHPROTOCOL_HMACMD5, SNMP_PRIVPROTOCOL_DES,
            OctetStr("an-old-password"), OctetStr("md5des-priv-pass"));
    };
    // Wrong, then right, then wrong again: every change reaches the agent,
    // although the session and net-snmp had keys for this user and engine.
    ASSERT_EQ(wrong(), SNMPv3_USM_OK);
    EXPECT_EQ(
        getVersion(session.snmp, "md5des", SNMP_SECURITY_LEVEL_AUTH_PRIV), SNMPv3_USM_AUTHENTICATION_FAILURE);
    ASSERT_EQ(registerUser(kMd5Des), SNMPv3_USM_OK);
    EXPECT_EQ(getVersion(session.snmp, "md5des", SNMP_SECURITY_LEVEL_AUTH_PRIV), SNMP_CLASS_SUCCESS);
    // Registering the same values again keeps the session going.
    const std::size_t sockets = session.snmp.socketDescriptors().size();
    ASSERT_EQ(registerUser(kMd5Des), SNMPv3_USM_OK);
    EXPECT_EQ(getVersion(session.snmp, "md5des", SNMP_SECURITY_LEVEL_AUTH_PRIV), SNMP_CLASS_SUCCESS);
    // An identical registration opens no new socket.
    EXPECT_EQ(session.snmp.socketDescriptors().size(), sockets);

    ASSERT_EQ(wrong(), SNMPv3_USM_OK);
    EXPECT_EQ(
        getVersion(session.snmp, "md5des", SNMP_SECURITY_LEVEL_AUTH_PRIV), SNMPv3_USM_AUTHENTICATION_FAILURE);

    // The sessions of replaced registrations are closed once idle.
    session.snmp.processPendingEvents();
    // Exactly one descriptor remains once processing has closed the idle ones.
    EXPECT_EQ(session.snmp.socketDescriptors().size(), 1u);
    ASSERT_EQ(registerUser(kMd5Des), SNMPv3_USM_OK);
    EXPECT_EQ(getVersion(session.snmp, "md5des", SNMP_SECURITY_LEVEL_AUTH_PRIV), SNMP_CLASS_SUCCESS);
}

TEST(UserExchange, AsynchronousFailureReachesTheCallbackAndTheErrorStatus)
{
    REQUIRE_AGENT();
    Session session;
    ASSERT_EQ(usmAddUserName(OctetStr("shaaes"), SNMP_AUTHPROTOCOL_HMACSHA, SNMP_PRIVPROTOCOL_AES128,
                  OctetStr("not-the-password"), OctetStr("shaaes-priv-pass")),
        SNMPv3_USM_OK);
    Outcome outcome;
    Pdu pdu = pduFor({ kAgentVersionOid }, SNMP_SECURITY_LEVEL_AUTH_PRIV);
    ASSERT_EQ(session.snmp.get(pdu, userTarget("shaaes"), record, &outcome), SNMP_CLASS_SUCCESS);
    ASSERT_TRUE(processUntilCalled(session.snmp, outcome));
    EXPECT_EQ(outcome.reason, SNMPv3_USM_AUTHENTICATION_FAILURE);
    // The request engine takes the code from the PDU's error status.
    EXPECT_EQ(outcome.pdu.get_error_status(), SNMPv3_USM_AUTHENTICATION_FAILURE);
    // The callback's PDU still names the requested OID even though no value came back.
    EXPECT_EQ(outcome.pdu[0].get_oid().get_printable(), kAgentVersionOid);

    ASSERT_EQ(registerUser(kShaAes), SNMPv3_USM_OK);
    Outcome good;
    // pdu is reused as sent, so the second request asks for the same OID, now with the correct
    // keys.
    ASSERT_EQ(session.snmp.get(pdu, userTarget("shaaes"), record, &good), SNMP_CLASS_SUCCESS);
    ASSERT_TRUE(processUntilCalled(session.snmp, good));
    EXPECT_EQ(good.reason, SNMP_CLASS_SUCCESS);
    EXPECT_EQ(text(good.pdu[0]), kAgentVersion);
}

} // namespace
