/*
 * Checks the global session built by QvCreateSNMPSession and torn down by QvDestroySNMPSession.
 * Each creation increments an engine boots counter kept in a file named from the directory, resets
 * QvSNMPSettings to defaults and enables the event processor. The fixture gives each test a
 * QCoreApplication and a temporary working directory. The timer tests show that
 * _SnmpEventProcessor ticks only while a request is outstanding, never re-enters a tick, absorbs
 * exceptions from processing and does nothing without a session.
 */
#include "snmplib/QvSession.h"

#include "platform/exception.h"
#include "snmp/boot_counter.h"
#include "snmp/snmp_session.h"
#include "snmplib/QvMessages.h"
#include "support/silent_port.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <string>

using testsupport::TempDir;

namespace {

// Session creation and its timer, in a temporary working directory with an
// application object for the event loop.
class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QCoreApplication keeps references to argc and argv for its lifetime, so they are static
        // to outlive each test's application.
        static int argc = 1;
        static char name[] = "test_snmplib";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
        m_workingDir = std::make_unique<testsupport::ScopedWorkingDir>(m_dir.path());
    }
    void TearDown() override
    {
        // Order matters. The replacement, whose lambda captures test locals, is cleared first. The
        // session is destroyed while the working directory and application still exist.
        _SnmpEventProcessor().setProcessing({});
        QvDestroySNMPSession();
        m_workingDir.reset();
        m_app.reset();
    }

    static unsigned int storedBoots(const std::string& fileName)
    {
        unsigned int boots = 0;
        // Reads the counter with the library's own reader, keyed by QvEngineId, to see what the
        // next creation would see.
        EXPECT_EQ(snmp::getBootCounter(fileName, QvEngineId, boots), snmp::BOOT_COUNTER_OK);
        return boots;
    }

    // The code of the library exception that creation raises; 0 for none.
    static int creationError(const std::string& directory, std::string* text = nullptr)
    {
        try {
            // helpContext carries the library's negative code, and the message goes to text when
            // asked for.
            QvCreateSNMPSession(directory);
        } catch (const platform::Exception& e) {
            if (text)
                *text = e.what();
            return e.helpContext();
        }
        return 0;
    }

    struct Ending {
        int reason = 0;
    };
    static void ended(int reason, snmp::Snmp*, snmp::Pdu&, snmp::SnmpTarget&, void* data)
    {
        // Records the reason the session reports for the request's end.
        static_cast<Ending*>(data)->reason = reason;
    }

    // Sends a get through the global session to an agent that never answers,
    // with ten seconds' patience: a request outstanding for the whole test.
    static std::unique_ptr<Ending> sendToSilentAgent(const testsupport::SilentPort& silent)
    {
        auto ending = std::make_unique<Ending>();
        snmp::CTarget target(snmp::UdpAddress(snmp::IpAddress(127, 0, 0, 1), silent.port()));
        target.set_version(snmp::version2c);
        target.set_timeout(1000);
        snmp::Pdu pdu;
        pdu += snmp::Vb(snmp::Oid("1.3.6.1.2.1.1.1.0"));
        // The Ending's address is the callback data, so the caller must keep it alive until the
        // session is destroyed.
        EXPECT_EQ(QvSNMPSession()->get(pdu, target, ended, ending.get()), snmp::SNMP_CLASS_SUCCESS);
        return ending;
    }

    // Runs the event loop for a while.
    static void runEvents(int milliseconds)
    {
        QEventLoop loop;
        // The single-shot timer quits the loop, so other timers fire for about the given time.
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    TempDir m_dir;
    std::unique_ptr<QCoreApplication> m_app;
    std::unique_ptr<testsupport::ScopedWorkingDir> m_workingDir;
};

TEST_F(Session, EachCreationCountsAStartInTheBootCounter)
{
    ASSERT_EQ(creationError(""), 0);
    ASSERT_NE(QvSNMPSession(), nullptr);
    // The counter file lands in the working directory, and the session's engine boots match the
    // stored count. A second creation makes it 2.
    EXPECT_EQ(storedBoots("QvSNMP_PP_BootCounter"), 1u);
    EXPECT_EQ(QvSNMPSession()->localEngineId(), "QvSNMP_PP_Application");
    EXPECT_EQ(QvSNMPSession()->localEngineBoots(), 1u);

    QvDestroySNMPSession();
    EXPECT_EQ(QvSNMPSession(), nullptr);
    ASSERT_EQ(creationError(""), 0);
    EXPECT_EQ(storedBoots("QvSNMP_PP_BootCounter"), 2u);
    EXPECT_EQ(QvSNMPSession()->localEngineBoots(), 2u);
}

TEST_F(Session, CounterFileNameFollowsTheDirectory)
{
    struct Case {
        const char* directory;
        const char* fileName;
    };
    // Directory and file name are joined with exactly one backslash, whether or not the directory
    // already ends in one.
    const Case cases[] = {
        {"", "QvSNMP_PP_BootCounter"},
        {"C:\\Tessera\\Conf", "C:\\Tessera\\Conf\\QvSNMP_PP_BootCounter"},
        {"C:\\Tessera\\Conf\\", "C:\\Tessera\\Conf\\QvSNMP_PP_BootCounter"},
        {"..\\Conf", "..\\Conf\\QvSNMP_PP_BootCounter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QvBootCounterFileName(c.directory), c.fileName) << c.directory;

    // With and without the trailing "\" the same file is counted.
    m_dir.write("conf/keep", "");
    ASSERT_EQ(creationError("conf"), 0);
    QvDestroySNMPSession();
    ASSERT_EQ(creationError("conf\\"), 0);
    EXPECT_EQ(storedBoots(m_dir.file("conf/QvSNMP_PP_BootCounter").string()), 2u);
    // Nothing is counted in the working directory itself.
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("QvSNMP_PP_BootCounter")));
}

TEST_F(Session, CreationWritesTheDefaultSettingsAndStartsTheTimer)
{
    EXPECT_FALSE(_SnmpEventProcessor().isEnabled());
    // Values set before creation are replaced by the defaults, and only creation enables the
    // processor.
    QvSNMPSettings.AgentAddress = "10.0.0.9";
    QvSNMPSettings.Version = 3;
    QvSNMPSettings.SecurityName = "bob";
    QvSNMPSettings.Timeout = 7;

    ASSERT_EQ(creationError(""), 0);
    EXPECT_EQ(QvSNMPSettings.AgentAddress, "127.0.0.1");
    EXPECT_EQ(QvSNMPSettings.AgentPort, 161);
    EXPECT_EQ(QvSNMPSettings.Version, 0);
    EXPECT_EQ(QvSNMPSettings.ReadCommunity, "kivrel");
    EXPECT_EQ(QvSNMPSettings.WriteCommunity, "mordane");
    EXPECT_EQ(QvSNMPSettings.SecurityName, "");
    EXPECT_EQ(QvSNMPSettings.SecurityModel, 1);
    EXPECT_EQ(QvSNMPSettings.SecurityLevel, 1);
    EXPECT_EQ(QvSNMPSettings.AuthProtocol, 1);
    EXPECT_EQ(QvSNMPSettings.PrivProtocol, 1);
    EXPECT_EQ(QvSNMPSettings.Timeout, 100u);
    EXPECT_TRUE(_SnmpEventProcessor().isEnabled());
}

TEST_F(Session, DamagedCounterFileIsReplacedAndCountsFromOne)
{
    // An unreadable counter file is rewritten rather than failing creation, and counting restarts
    // at 1.
    m_dir.write("QvSNMP_PP_BootCounter", "this is no counter\n");
    ASSERT_EQ(creationError(""), 0);
    EXPECT_TRUE(_SnmpEventProcessor().isEnabled());
    EXPECT_EQ(storedBoots(m_dir.file("QvSNMP_PP_BootCounter").string()), 1u);
    EXPECT_EQ(testsupport::readFile(m_dir.file("QvSNMP_PP_BootCounter")).find("this is no counter"),
              std::string::npos);
}

TEST_F(Session, CounterThatCannotBeSavedStopsCreation)
{
    // The "directory" is a plain file: nothing can be read or written below it.
    m_dir.write("plain", "");
    std::string text;
    // Creation fails with -508 and leaves the processor disabled.
    EXPECT_EQ(creationError("plain", &text), -508);
    EXPECT_EQ(text, "Error when saving SNMP engine boots counter!");
    EXPECT_FALSE(_SnmpEventProcessor().isEnabled());
}

TEST_F(Session, TimerRunsEvery20MillisecondsOnlyWhileARequestIsOutstanding)
{
    ASSERT_EQ(creationError(""), 0);
    int ticks = 0;
    // The replacement counts ticks and still processes events so the outstanding request is
    // served.
    _SnmpEventProcessor().setProcessing([&] {
        ++ticks;
        QvSNMPSession()->processPendingEvents();
    });
    runEvents(200);
    EXPECT_EQ(ticks, 0) << "an idle session never wakes the program";
    EXPECT_FALSE(_SnmpEventProcessor().isTicking());

    // A request that waits ten seconds for an answer that never comes.
    testsupport::SilentPort silent;
    const auto outstanding = sendToSilentAgent(silent);
    EXPECT_TRUE(_SnmpEventProcessor().isTicking());
    runEvents(200);
    // At 20 milliseconds a period, 200 milliseconds give about 10 ticks; the bounds leave slack
    // for a busy machine.
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 11);

    // Without a replacement the session's own processing runs.
    _SnmpEventProcessor().setProcessing({});
    // A direct tick with no replacement runs the session's own processing and keeps the timer
    // running.
    _SnmpEventProcessor().tick();
    EXPECT_TRUE(_SnmpEventProcessor().isEnabled());
    EXPECT_TRUE(_SnmpEventProcessor().isTicking());

    QvDestroySNMPSession();
    // Destruction ends the outstanding request with SNMP_CLASS_SESSION_DESTROYED and stops the
    // ticking.
    EXPECT_EQ(outstanding->reason, snmp::SNMP_CLASS_SESSION_DESTROYED);
    EXPECT_FALSE(_SnmpEventProcessor().isTicking());
}

TEST_F(Session, TickNeverReentersItself)
{
    ASSERT_EQ(creationError(""), 0);
    int rounds = 0;
    bool enabledDuringRound = true;
    // The round pumps events for 100 milliseconds, about five timer periods, and then calls tick
    // itself. Even so, only one round runs, and the processor is disabled during it.
    _SnmpEventProcessor().setProcessing([&] {
        ++rounds;
        enabledDuringRound = _SnmpEventProcessor().isEnabled();
        // Processing may pump the event loop long enough for several timer
        // periods, and something may even call the tick directly.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        _SnmpEventProcessor().tick();
    });
    _SnmpEventProcessor().tick();
    EXPECT_EQ(rounds, 1);
    EXPECT_FALSE(enabledDuringRound);
    EXPECT_TRUE(_SnmpEventProcessor().isEnabled());
}

TEST_F(Session, ProcessingThatRaisesNeitherLeavesTheTickNorStopsTheTimer)
{
    ASSERT_EQ(creationError(""), 0);
    testsupport::SilentPort silent;
    const auto outstanding = sendToSilentAgent(silent);
    int rounds = 0;
    _SnmpEventProcessor().setProcessing([&] {
        ++rounds;
        throw std::runtime_error("raised while processing");
    });
    // tick catches the exception itself, so the timer keeps firing and rounds keep counting.
    EXPECT_NO_THROW(_SnmpEventProcessor().tick());
    runEvents(100);
    EXPECT_GE(rounds, 2);
    EXPECT_TRUE(_SnmpEventProcessor().isEnabled());
    EXPECT_TRUE(_SnmpEventProcessor().isTicking());
    // Before the request's ending goes.
    QvDestroySNMPSession();
}

TEST_F(Session, TickWithoutSessionDoesNothing)
{
    int rounds = 0;
    // Without a session, neither a direct tick nor the event loop runs the processing.
    _SnmpEventProcessor().setProcessing([&] { ++rounds; });
    _SnmpEventProcessor().tick();
    runEvents(60);
    EXPECT_EQ(rounds, 0);
    EXPECT_FALSE(_SnmpEventProcessor().isEnabled());
}

} // namespace
