#include "toolkit/timer.h"

namespace toolkit {

Timer::Timer()
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        // A copy, so that the handler may replace itself or switch the timer off.
        if (TimerEvent handler = m_onTimer)
            handler(this);
    });
    restart();
}

void Timer::SetInterval(int milliseconds)
{
    m_interval = milliseconds;
    restart();
}

void Timer::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void Timer::restart()
{
    m_timer.stop();
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
}

} // namespace toolkit
