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
    // A change let through paints at the next pass of the event loop; the
    // interval runs from then.
    if (!m_sinceShown.isValid() || m_sinceShown.elapsed() >= m_interval.count()) {
        m_sinceShown.start();
        return;
    }
    const auto since = std::chrono::milliseconds(m_sinceShown.elapsed());
    // With its updates off the widget ignores the requests to repaint that
    // the change makes; turning them on again repaints it whole.
    m_widget->setUpdatesEnabled(false);
    m_release.start(m_interval - since);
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
