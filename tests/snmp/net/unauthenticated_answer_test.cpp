/*
 * Checks that an answer whose authentication check fails ends both a synchronous and an
 * asynchronous request at once with SNMPv3_USM_AUTHENTICATION_FAILURE, rather than at their
 * time-out. It also checks that library log lines reach standard error only when the debug
 * variable is set. Standard error is captured by pointing descriptor 2 at a temporary file while a
 * CapturedStandardError lives, then reading that file back.
 */
#include "net_fixture.h"

#include "snmp/usm.h"
#include "support/foreign_agent.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace snmp;
using namespace nettest;

namespace {

using Clock = std::chrono::steady_clock;

// Everything written to standard error (fd 2, where net-snmp's own log
// lines go) while the object lives.
class CapturedStandardError {
public:
    // m_saved keeps a duplicate of the real descriptor 2 so restore can put it back; the flush
    // keeps output buffered earlier out of the capture.
    CapturedStandardError()
        : m_file(std::tmpfile())
        , m_saved(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        if (m_file)
            ::dup2(::fileno(m_file), STDERR_FILENO);
    }
    ~CapturedStandardError()
    {
        restore();
        if (m_file)
            std::fclose(m_file);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Restoring first flushes stderr into the file before it is rewound and read; later output
    // goes to the real standard error again.
    std::string text()
    {
        restore();
        std::string written;
        if (!m_file)
            return written;
        std::rewind(m_file);
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            written.append(buffer, n);
        return written;
    }

private:
    void restore()
    {
        // m_saved is set to -1 once restored, so the second call, from text and then the
        // destructor, does nothing.
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    std::FILE* m_file;
    int m_saved;
};

TEST(UnauthenticatedAnswer, EndsTheRequestAtOnceWithoutALogLine)
{
    // The agent knows md5des with another password and signs its answers
    // with its own keys; the manager's check of them fails.
    testsupport::ForeignKeyAgent foreign("md5des", "another-auth-pass");
    ASSERT_TRUE(foreign.running());
    ASSERT_EQ(usmAddUserName(OctetStr("md5des"), SNMP_AUTHPROTOCOL_HMACMD5, SNMP_PRIVPROTOCOL_DES,
                  OctetStr("md5des-auth-pass"), OctetStr("md5des-priv-pass")),
        SNMPv3_USM_OK);
    Session session;
    UTarget target(UdpAddress(IpAddress(127, 0, 0, 1), foreign.port()), OctetStr("md5des"));
    target.set_timeout(1000);
    target.set_retry(0);
    const auto timeout = std::chrono::seconds(10);

    CapturedStandardError standardError;
    Pdu pdu = pduFor({ kAgentVersionOid }, SNMP_SECURITY_LEVEL_AUTH_NOPRIV);
    const auto start = Clock::now();
    EXPECT_EQ(session.snmp.get(pdu, target), SNMPv3_USM_AUTHENTICATION_FAILURE);
    EXPECT_EQ(pdu.get_error_status(), SNMPv3_USM_AUTHENTICATION_FAILURE);

    Outcome outcome;
    // The same pdu is sent asynchronously; now the failure must arrive through record's reason and
    // the copied PDU's error status.
    ASSERT_EQ(session.snmp.get(pdu, target, record, &outcome), SNMP_CLASS_SUCCESS);
    ASSERT_TRUE(processUntilCalled(session.snmp, outcome, timeout));
    EXPECT_EQ(outcome.reason, SNMPv3_USM_AUTHENTICATION_FAILURE);
    EXPECT_EQ(outcome.pdu.get_error_status(), SNMPv3_USM_AUTHENTICATION_FAILURE);
    // Measured from before the synchronous get, so both requests together must end within half the
    // limit given to processUntilCalled.
    EXPECT_LT(Clock::now() - start, timeout / 2) << "the requests waited for their time-out";

    const std::string written = standardError.text();
    // Unless they were asked for, net-snmp's lines ("Authentication failed
    // for md5des") stay out of the program's standard error.
    if (std::getenv("ARX_SNMP_DEBUG"))
        EXPECT_NE(written.find("net-snmp: Authentication failed for md5des"), std::string::npos) << written;
    else
        EXPECT_EQ(written, "");
}

} // namespace
