#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into an event of the Qt event loop. The signal
// handler does nothing but write the signal's number into a pipe (the only
// kind of work a handler may do); a socket notifier on the pipe's other end
// runs the reaction on the loop's thread, between two events.
//
// The first signal restores the handlers that were there before, so that a
// second Ctrl+C ends the program at once should the reaction take long.
// One watch at a time; it needs a QCoreApplication.
class TInterruptWatch {
public:
    explicit TInterruptWatch(std::function<void(int signalNumber)> onSignal);
    ~TInterruptWatch();
    TInterruptWatch(const TInterruptWatch&) = delete;
    TInterruptWatch& operator=(const TInterruptWatch&) = delete;

    // Whether the handlers are in place (the pipe could be made).
    bool IsWatching() const { return m_watching; }

private:
    void TakeSignal();
    void RestoreHandlers();

    std::function<void(int)> m_onSignal;
    int m_pipe[2] = { -1, -1 };
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previousInterrupt { };
    struct sigaction m_previousTerminate { };
    bool m_watching = false;
};
