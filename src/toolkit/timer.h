#pragma once

#include <QTimer>

#include <functional>

namespace toolkit {

class Timer;
using TimerEvent = std::function<void(Timer* sender)>;

// Runs OnTimer every Interval milliseconds while Enabled. An interval of 0
// stops the timer instead of firing on every pass of the message loop.
class Timer {
public:
    Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return m_interval; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    const TimerEvent& OnTimer() const { return m_onTimer; }
    void SetOnTimer(TimerEvent handler) { m_onTimer = std::move(handler); }

    bool Running() const { return m_timer.isActive(); }

private:
    void restart();

    QTimer m_timer;
    int m_interval = 1000;
    bool m_enabled = true;
    TimerEvent m_onTimer;
};

} // namespace toolkit
