#include "snmplib/QvSession.h"

#include "platform/file_lock.h"
#include "platform/paths.h"
#include "snmp/boot_counter.h"
#include "snmp/results.h"
#include "snmp/snmp_session.h"
#include "snmplib/QvMessages.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

QvSessionSettings QvSNMPSettings;

const char* const QvEngineId = "QvSNMP_PP_Application";

namespace {

constexpr int kCannotCreateSession = -506;
constexpr int kCannotLoadBootCounter = -507;
constexpr int kCannotSaveBootCounter = -508;

// snmpEngineBoots stops at 2^31 - 1 rather than wrapping to 0, which would
// mean an engine that was never started.
constexpr unsigned int kMaxEngineBoots = 2147483647u;

const char* const kBootCounterName = "QvSNMP_PP_BootCounter";

std::unique_ptr<snmp::Snmp>& globalSession()
{
    static std::unique_ptr<snmp::Snmp> session;
    return session;
}

// Reads the boot counter, adds this start and stores it; the new counter.
unsigned int countThisStart(const std::string& fileName)
{
    // The host starts one module per device, often at the same moment and
    // from one working directory: without the lock two starts could read
    // the same counter and store the same value. A file that cannot be
    // locked is counted all the same, as before there was a lock; its save
    // fails where the folder cannot be written.
    const platform::FileLock lock(platform::toFileSystemPath(fileName));

    unsigned int boots = 0;
    // No file and no line for the engine are a first start. So is a file
    // that does not parse: this program only ever replaces it whole, so its
    // damage came from outside, and refusing to start would leave the module
    // dead until someone removed the file by hand. It is replaced by a valid
    // one and the count starts again.
    const int loaded = snmp::getBootCounter(fileName, QvEngineId, boots);
    if (loaded < snmp::BOOT_COUNTER_FILE_CORRUPT)
        QvRaise(kCannotLoadBootCounter);
    const bool damaged = loaded == snmp::BOOT_COUNTER_FILE_CORRUPT;
    if (boots < kMaxEngineBoots)
        ++boots;
    const int saved = damaged ? snmp::replaceBootCounterFile(fileName, QvEngineId, boots)
                              : snmp::saveBootCounter(fileName, QvEngineId, boots);
    if (saved != snmp::BOOT_COUNTER_OK)
        QvRaise(kCannotSaveBootCounter);
    return boots;
}

} // namespace

snmp::Snmp* QvSNMPSession()
{
    return globalSession().get();
}

std::string QvBootCounterFileName(const std::string& directory)
{
    if (directory.empty())
        return kBootCounterName;
    if (directory.back() == '\\')
        return directory + kBootCounterName;
    return directory + "\\" + kBootCounterName;
}

void QvCreateSNMPSession(const std::string& directory)
{
    QvDestroySNMPSession();

    int status = snmp::SNMP_CLASS_ERROR;
    auto session = std::make_unique<snmp::Snmp>(status, 0);
    // A session that did not open is not kept: no request may go through it.
    if (status != snmp::SNMP_CLASS_SUCCESS)
        QvRaise(kCannotCreateSession);
    globalSession() = std::move(session);

    const unsigned int boots = countThisStart(QvBootCounterFileName(directory));

    if (globalSession()->mpInit(QvEngineId, boots) != snmp::SNMPv3_MP_OK)
        QvRaise(kCannotCreateSession);
    globalSession()->setSocketsChangedCallback([] { _SnmpEventProcessor().updateSocketNotifiers(); });
    globalSession()->setEventsScheduledCallback([] { _SnmpEventProcessor().schedule(); });

    QvSNMPSettings = QvSessionSettings{};
    _SnmpEventProcessor().setEnabled(true);
}

void QvDestroySNMPSession()
{
    _SnmpEventProcessor().setEnabled(false);
    if (globalSession()) {
        globalSession()->setSocketsChangedCallback({});
        globalSession()->setEventsScheduledCallback({});
    }
    // The session's sockets close with it; their notifiers go first.
    _SnmpEventProcessor().clearSocketNotifiers();
    globalSession().reset();
}

// ---------------------------------------------------------------------------
// Event timer

QvSnmpEventProcessor::QvSnmpEventProcessor()
{
    // One shot at a time: each tick sets the next one from what is still
    // outstanding. Precise, so that a shot never comes before the event it
    // waits for.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &QvSnmpEventProcessor::tick);
}

void QvSnmpEventProcessor::setEnabled(bool enabled)
{
    m_enabled = enabled;
    enableNotifiers(enabled);
    schedule();
}

void QvSnmpEventProcessor::schedule()
{
    snmp::Snmp* session = QvSNMPSession();
    // The tick in progress sets the timer again when it ends.
    const bool wanted = m_enabled && !m_inTick && session && QCoreApplication::instance();
    // A tick due within the longest wait comes soon enough for what was
    // just sent (its re-sends and time-out lie further ahead), and that tick
    // sets the next one from all that is outstanding. Without this check
    // every request sent would have the session look at every request and
    // every open session again: with many agents at once, a cost that
    // grows with their square.
    if (wanted && m_timer.isActive() && m_timer.remainingTime() <= m_interval)
        return;
    const auto delay = wanted ? session->timeUntilNextEvent() : std::nullopt;
    if (!delay) {
        m_timer.stop();
        return;
    }
    const int wait = static_cast<int>(std::min<std::chrono::milliseconds::rep>(delay->count(), m_interval));
    // A timer already due no later keeps its time: restarting it on every
    // request of a walk would only push the tick back.
    if (m_timer.isActive() && m_timer.remainingTime() <= wait)
        return;
    m_timer.start(wait);
}

void QvSnmpEventProcessor::enableNotifiers(bool enabled)
{
    for (QSocketNotifier* notifier : m_notifiers)
        notifier->setEnabled(enabled);
}

// A notifier may be the one whose signal is being handled right now, so it
// is switched off at once and deleted later. Without an application there is
// no later; it is deleted at once, which is safe as no signal can run then.
void QvSnmpEventProcessor::clearSocketNotifiers()
{
    for (QSocketNotifier* notifier : m_notifiers) {
        notifier->setEnabled(false);
        if (QCoreApplication::instance())
            notifier->deleteLater();
        else
            delete notifier;
    }
    m_notifiers.clear();
}

void QvSnmpEventProcessor::updateSocketNotifiers()
{
    std::vector<int> sockets;
    if (QvSNMPSession() && QCoreApplication::instance())
        sockets = QvSNMPSession()->socketDescriptors();

    std::vector<QSocketNotifier*> kept;
    std::vector<QSocketNotifier*> dropped;
    for (QSocketNotifier* notifier : m_notifiers) {
        const auto found = std::find(sockets.begin(), sockets.end(), static_cast<int>(notifier->socket()));
        if (found != sockets.end()) {
            kept.push_back(notifier);
            sockets.erase(found);
        } else {
            dropped.push_back(notifier);
        }
    }
    m_notifiers = std::move(dropped);
    clearSocketNotifiers();
    m_notifiers = std::move(kept);

    for (const int socket : sockets) {
        auto* notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { tick(); });
        notifier->setEnabled(m_enabled);
        m_notifiers.push_back(notifier);
    }
}

void QvSnmpEventProcessor::setProcessing(std::function<void()> processing)
{
    m_processing = std::move(processing);
}

void QvSnmpEventProcessor::tick()
{
    if (m_inTick)
        return;

    // Reset even when processing throws, so the timer is never left dead.
    struct TickScope {
        QvSnmpEventProcessor& processor;
        ~TickScope()
        {
            processor.m_inTick = false;
            if (QvSNMPSession())
                processor.setEnabled(true);
        }
    };
    m_inTick = true;
    setEnabled(false);
    TickScope scope{*this};

    snmp::Snmp* session = QvSNMPSession();
    if (!session)
        return;
    // The tick runs from the event loop, which must never see an exception.
    // Requests report their own failures in their handlers; what arrives
    // here belongs to no request and can only be told on standard error.
    try {
        if (m_processing)
            m_processing();
        else
            session->processPendingEvents();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "SNMP event processing: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "SNMP event processing: %s\n", QvLibraryText(-528).c_str());
    }
}

QvSnmpEventProcessor& _SnmpEventProcessor()
{
    static QvSnmpEventProcessor processor;
    return processor;
}
