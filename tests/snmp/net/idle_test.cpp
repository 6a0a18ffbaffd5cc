#include "net_fixture.h"

#include "snmplib/QvSession.h"
#include "support/silent_port.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

using namespace snmp;
using namespace nettest;
using namespace std::chrono_literals;

namespace {

CTarget silentTarget(const testsupport::SilentPort& silent)
{
    CTarget target(UdpAddress(IpAddress(127, 0, 0, 1), silent.port()));
    target.set_version(version2c);
    target.set_timeout(15);
    target.set_retry(1);
    return target;
}

// A caller that sleeps exactly as long as the session says between two
// rounds of processing sees the re-send and the time-out of a request that
// is never answered.
TEST(SessionSchedule, WaitingAsToldMissesNoReSendNorTimeOut)
{
    Session session;
    EXPECT_FALSE(session.snmp.timeUntilNextEvent()) << "an idle session asks for no wake-up";

    testsupport::SilentPort silent;
    Outcome outcome;
    Pdu pdu = pduFor({ kAgentVersionOid });
    ASSERT_EQ(session.snmp.get(pdu, silentTarget(silent), record, &outcome), SNMP_CLASS_SUCCESS);
    auto delay = session.snmp.timeUntilNextEvent();
    ASSERT_TRUE(delay);
    EXPECT_LE(*delay, 150ms) << "due no later than the first send's time-out";

    // The first wake-up is the re-send's, not a later one that would send
    // again and give up at once.
    std::this_thread::sleep_for(*delay);
    session.snmp.processPendingEvents();
    EXPECT_EQ(silent.takeDatagrams(), 2) << "the request and its re-send";
    EXPECT_EQ(outcome.calls, 0);

    delay = session.snmp.timeUntilNextEvent();
    for (int round = 0; round < 50 && delay && outcome.calls == 0; ++round) {
        std::this_thread::sleep_for(*delay);
        session.snmp.processPendingEvents();
        delay = session.snmp.timeUntilNextEvent();
    }
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.reason, SNMP_CLASS_TIMEOUT);
    EXPECT_EQ(silent.takeDatagrams(), 0) << "no send after the last one timed out";
    EXPECT_FALSE(delay) << "nothing outstanding once the request has timed out";
}

// Answers that a synchronous call read for earlier asynchronous requests
// arrive through no socket any more: their callbacks are due at once.
TEST(SessionSchedule, CallbacksLeftByASynchronousCallAreDueAtOnce)
{
    REQUIRE_AGENT();
    Session session;
    int scheduled = 0;
    session.snmp.setEventsScheduledCallback([&] { ++scheduled; });
    const CTarget target = communityTarget(version2c);

    Outcome earlier;
    Pdu pdu = pduFor({ kAgentVersionOid });
    ASSERT_EQ(session.snmp.get(pdu, target, record, &earlier), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(scheduled, 1);
    ASSERT_TRUE(session.snmp.timeUntilNextEvent());

    Pdu now = pduFor({ kAgentVersionOid });
    ASSERT_EQ(session.snmp.get(now, target), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(scheduled, 2);
    EXPECT_EQ(earlier.calls, 0);
    EXPECT_EQ(session.snmp.timeUntilNextEvent(), 0ms);

    session.snmp.processPendingEvents();
    EXPECT_EQ(earlier.calls, 1);
    EXPECT_EQ(earlier.reason, SNMP_CLASS_SUCCESS);
    EXPECT_FALSE(session.snmp.timeUntilNextEvent());
}

// Runs the event loop until done() holds or the limit is up.
void runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
}

void runFor(std::chrono::milliseconds period)
{
    runUntil([] { return false; }, period);
}

// The global session's timer runs from the first request until the last one
// has ended, however it ends, and not a moment before or after. Its longest
// wait is set beyond the test, so every tick that handles a re-send or a
// time-out is one the session asked for.
TEST(GlobalSessionIdle, TickRunsOnlyWhileRequestsAreOutstanding)
{
    REQUIRE_AGENT();
    static int argc = 1;
    static char name[] = "test_snmp_net";
    static char* argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);
    testsupport::TempDir dir;
    QvSnmpEventProcessor& processor = _SnmpEventProcessor();
    struct Cleanup {
        ~Cleanup()
        {
            _SnmpEventProcessor().setProcessing({});
            _SnmpEventProcessor().setInterval(QvSnmpEventProcessor::Interval);
            QvDestroySNMPSession();
        }
    } cleanup;

    enum class End { Answered, TimedOut, SessionDestroyed };
    struct Case {
        const char* name;
        End end;
        int reason;
    };
    const Case cases[] = {
        { "answered", End::Answered, SNMP_CLASS_SUCCESS },
        { "timed out", End::TimedOut, SNMP_CLASS_TIMEOUT },
        { "session destroyed", End::SessionDestroyed, SNMP_CLASS_SESSION_DESTROYED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvCreateSNMPSession(dir.path().string());
        processor.setInterval(600000);
        int ticks = 0;
        processor.setProcessing([&] {
            ++ticks;
            QvSNMPSession()->processPendingEvents();
        });

        runFor(100ms);
        EXPECT_TRUE(processor.isEnabled());
        EXPECT_FALSE(processor.isTicking()) << "a new session is idle";
        EXPECT_EQ(ticks, 0);

        testsupport::SilentPort silent;
        const CTarget target = c.end == End::Answered ? communityTarget(version2c) : silentTarget(silent);
        Outcome outcome;
        Pdu pdu = pduFor({ kAgentVersionOid });
        ASSERT_EQ(QvSNMPSession()->get(pdu, target, record, &outcome), SNMP_CLASS_SUCCESS);
        EXPECT_TRUE(processor.isTicking());

        if (c.end == End::SessionDestroyed)
            QvDestroySNMPSession();
        else
            runUntil([&] { return outcome.calls > 0; }, 5000ms);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.reason, c.reason);
        if (c.end == End::TimedOut) {
            EXPECT_EQ(silent.takeDatagrams(), 2) << "the request and its re-send";
        }

        runFor(50ms);
        const int ticksAtTheEnd = ticks;
        runFor(100ms);
        EXPECT_FALSE(processor.isTicking()) << "nothing is outstanding";
        EXPECT_EQ(ticks, ticksAtTheEnd);
        QvDestroySNMPSession();
        processor.setProcessing({});
    }
}

} // namespace
