#include "toolkit/repaint_throttle.h"

#include <QEvent>
#include <QWidget>

namespace toolkit {

RepaintThrottle::RepaintThrottle(QWidget* widget, std::chrono::milliseconds interval)
    : QObject(widget)
    , m_widget(widget)
    , m_interval(interval)
{
    m_release.setSingleShot(true);
    connect(&m_release, &QTimer::timeout, this, [this] { release(); });
    widget->installEventFilter(this);
}

void RepaintThrottle::Changed()
{
    if (Holding() || !m_widget->isVisible() || !m_sincePaint.isValid())
        return;
    const auto since = std::chrono::milliseconds(m_sincePaint.elapsed());
    if (since >= m_interval)
        return;
    // With its updates off the widget ignores the requests to repaint that
    // the change makes; turning them on again repaints it whole.
    m_widget->setUpdatesEnabled(false);
    m_release.start(m_interval - since);
}

bool RepaintThrottle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::Paint)
        m_sincePaint.start();
    return QObject::eventFilter(watched, event);
}

void RepaintThrottle::release()
{
    m_widget->setUpdatesEnabled(true);
}

} // namespace toolkit
