#include "toolkit/repaint_throttle.h"

#include <QWidget>

namespace toolkit {

RepaintThrottle::RepaintThrottle(
    QWidget* widget, std::chrono::milliseconds interval, std::function<void()> released)
    : QObject(widget)
    , m_widget(widget)
    , m_interval(interval)
    , m_released(std::move(released))
{
    m_release.setSingleShot(true);
    connect(&m_release, &QTimer::timeout, this, [this] { release(); });
}

void RepaintThrottle::Changed()
{
    if (Holding() || !m_widget->isVisible())
        return;
    // Changes come in bursts (the rows of one answer). Long after the last
    // paint the burst is painted as soon as it is over, at the next pass of
    // the event loop; soon after a paint, when the interval is over.
    const qint64 since = m_sinceShown.isValid() ? m_sinceShown.elapsed() : m_interval.count();
    // With its updates off the widget ignores the requests to repaint that
    // the changes make; release paints it whole.
    m_widget->setUpdatesEnabled(false);
    m_release.start(since >= m_interval.count() ? std::chrono::milliseconds(0)
                                                : m_interval - std::chrono::milliseconds(since));
}

void RepaintThrottle::ChangedUrgently()
{
    if (!m_widget->isVisible())
        return;
    m_widget->setUpdatesEnabled(false);
    m_release.start(std::chrono::milliseconds(0));
}

void RepaintThrottle::release()
{
    if (m_released)
        m_released();
    m_widget->setUpdatesEnabled(true);
    // Painted now rather than at a later pass of the event loop: while
    // changes keep coming, the next one may come in this very pass and hold
    // the paints again before a paint asked for now has run.
    m_widget->repaint();
    m_sinceShown.start();
}

} // namespace toolkit
