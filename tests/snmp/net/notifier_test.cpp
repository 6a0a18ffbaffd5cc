/*
 * Checks that an answer on the global session reaches its callback through the socket's notifier,
 * with the processing timer set far beyond the test. The callback records the outcome and quits a
 * local event loop, so the loop's elapsed time shows how soon the answer came; a three-second
 * single shot ends the wait if it never does.
 */
#include "net_fixture.h"

#include "snmplib/QvSession.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <memory>

using namespace snmp;
using namespace nettest;

namespace {

struct Answer {
    QEventLoop* loop = nullptr;
    Outcome outcome;
};

void answered(int reason, Snmp* snmp, Pdu& pdu, SnmpTarget& target, void* data)
{
    // data is the Answer given to get, so its loop must be set before the request is made.
    auto* answer = static_cast<Answer*>(data);
    record(reason, snmp, pdu, target, &answer->outcome);
    answer->loop->quit();
}

TEST(GlobalSessionNotifiers, AnswersArriveWithoutWaitingForTheTimer)
{
    REQUIRE_AGENT();
    static int argc = 1;
    static char name[] = "test_snmp_net";
    static char* argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);
    testsupport::TempDir dir;
    QvCreateSNMPSession(dir.path().string());
    // The destructor runs on every exit, including a failed ASSERT, so the interval is restored
    // and the global session is destroyed.
    struct Cleanup {
        ~Cleanup()
        {
            _SnmpEventProcessor().setInterval(QvSnmpEventProcessor::Interval);
            QvDestroySNMPSession();
        }
    } cleanup;
    // A timer too slow to deliver anything within this test: only the
    // notifier of the session's socket can.
    _SnmpEventProcessor().setInterval(60000);

    QEventLoop loop;
    Answer answer;
    answer.loop = &loop;
    Pdu pdu = pduFor({ kAgentVersionOid });
    ASSERT_EQ(QvSNMPSession()->get(pdu, communityTarget(version2c), answered, &answer), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(_SnmpEventProcessor().socketNotifierCount(), 1);

    QElapsedTimer elapsed;
    elapsed.start();
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(answer.outcome.calls, 1);
    EXPECT_EQ(answer.outcome.reason, SNMP_CLASS_SUCCESS);
    EXPECT_LT(elapsed.elapsed(), 1000);
    ASSERT_EQ(answer.outcome.pdu.get_vb_count(), 1);
    EXPECT_EQ(text(answer.outcome.pdu[0]), kAgentVersion);

    QvDestroySNMPSession();
    EXPECT_EQ(_SnmpEventProcessor().socketNotifierCount(), 0);
}

} // namespace
