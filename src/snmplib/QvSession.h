#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace snmp {
class Snmp;
}

// The settings every request starts from: agent, SNMP version and
// credentials. Session creation writes these defaults; the start-up then
// overwrites them from the command line and the device's configuration file,
// and each request copies the block when it is made.
struct QvSessionSettings {
    std::string AgentAddress = "127.0.0.1";
    std::uint16_t AgentPort = 161;
    std::string ContextEngineID;
    std::string ContextName;
    std::uint8_t Version = 0;  // 0 SNMPv1, 1 SNMPv2c, 3 SNMPv3
    std::string ReadCommunity = "kivrel";
    std::string WriteCommunity = "mordane";
    std::int32_t SecurityModel = 1;  // 1 SNMPv1, 2 SNMPv2c, 3 user-based security
    std::int32_t SecurityLevel = 1;  // 1 none, 2 authentication, 3 authentication and privacy
    std::string SecurityName;
    std::string AuthPassword;
    std::string PrivPassword;
    std::int32_t AuthProtocol = 1;  // 1 none, 2 HMAC-MD5, 3 HMAC-SHA
    std::int32_t PrivProtocol = 1;  // 1 none, 2 DES
    std::uint32_t Timeout = 100;    // hundredths of a second
    std::int32_t Retries = 1;       // sends after the first one
    // Rows per GET-BULK exchange of a table walk; 0 walks with get-next.
    std::int32_t MaxRepetitions = 0;
};

// The process-wide settings block.
extern QvSessionSettings QvSNMPSettings;

// The process-wide SNMP session; null until QvCreateSNMPSession succeeds.
snmp::Snmp* QvSNMPSession();

// The SNMPv3 engine ID of the module ("QvSNMP_PP_Application").
extern const char* const QvEngineId;

// The boot-counter file in a directory (Windows form): the directory, a "\"
// unless it already ends with one, and "QvSNMP_PP_BootCounter"; the bare
// name, relative to the working directory, for an empty directory.
std::string QvBootCounterFileName(const std::string& directory);

// Creates the global session: opens the SNMP session, counts this start in
// the SNMPv3 boot counter kept in the directory, sets up SNMPv3 message
// processing with the new count, writes the default settings and enables the
// event timer. Raises -506 when the session cannot be opened and -508 when
// the new count cannot be saved. A missing or unreadable counter file is no
// failure: the count starts at 0; a damaged one (a line that does not parse)
// is replaced by a file holding only this engine's new count, 1.
void QvCreateSNMPSession(const std::string& directory);

// Disables the event timer and closes the global session (tests, orderly
// exit). Not to be called from within the session's own event processing.
void QvDestroySNMPSession();

// The event timer of the global session: on the GUI thread it lets the
// session read answers, run their callbacks and handle time-outs and
// re-sends. A socket notifier per socket of the session runs a tick as soon
// as an answer arrives; the timer itself runs only while asynchronous
// requests are outstanding, and then fires once, when the session's next
// re-send or time-out is due (Interval at the most), so an idle session never
// wakes the program. A tick never re-enters itself: the timer and the
// notifiers are off while a tick runs, and a tick that still arrives
// (processing may pump the event loop) does nothing.
class QvSnmpEventProcessor : public QObject {
    Q_OBJECT

public:
    // The longest wait between two ticks while requests are outstanding, in
    // ms; shorter when a re-send or time-out is due sooner.
    static constexpr int Interval = 20;

    QvSnmpEventProcessor();

    // Enabled while the global session exists: its notifiers watch the
    // sockets and the timer runs whenever requests are outstanding. The
    // timer needs a running event loop of a QCoreApplication; without an
    // application it is only marked enabled.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Whether a tick is due on the timer: false for an idle session.
    bool isTicking() const { return m_timer.isActive(); }

    // Starts, brings forward or stops the timer to match the session's next
    // event. The session calls it whenever a request is made.
    void schedule();

    // One tick: the timer off, the session's pending events handled when the
    // session exists, the timer set again for what is still outstanding.
    void tick();

    // Replaces the session's event processing within a tick; an empty
    // function restores it. For tests.
    void setProcessing(std::function<void()> processing);

    // Makes the notifiers match the sockets of the global session (none
    // without a session or without an application object). The session
    // calls it whenever its sockets change.
    void updateSocketNotifiers();
    // Removes every notifier (before the session's sockets close).
    void clearSocketNotifiers();
    int socketNotifierCount() const { return static_cast<int>(m_notifiers.size()); }

    // The longest wait between ticks; Interval unless a test changes it.
    void setInterval(int milliseconds) { m_interval = milliseconds; }

private:
    void enableNotifiers(bool enabled);

    QTimer m_timer;
    int m_interval = Interval;
    bool m_enabled = false;
    bool m_inTick = false;
    std::function<void()> m_processing;
    // Children of this object.
    std::vector<QSocketNotifier*> m_notifiers;
};

// The event timer, created on first use and kept until exit.
QvSnmpEventProcessor& _SnmpEventProcessor();
