#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

namespace toolkit {

// Holds a widget's repaints back, its children's with them, while its
// contents change faster than it is worth painting them: changes only mark
// the widget, and one paint shows them all when the interval since the last
// paint is over. A change long after the last paint is painted at the next
// pass of the event loop, with the changes made in the same pass; the last
// change is always painted.
class RepaintThrottle : public QObject {
public:
    // released runs when the held changes are let through, before the
    // widget repaints: the place for work that was put off with the paint.
    RepaintThrottle(QWidget* widget, std::chrono::milliseconds interval, std::function<void()> released = {});

    // The widget's contents have changed.
    void Changed();
    // A change worth showing at once (the first row of a list): it is
    // painted at the next pass of the event loop, whenever the last paint was.
    void ChangedUrgently();
    // Whether repaints are being held back.
    bool Holding() const { return m_release.isActive(); }

private:
    void release();

    QWidget* m_widget;
    std::chrono::milliseconds m_interval;
    std::function<void()> m_released;
    QElapsedTimer m_sinceShown;
    QTimer m_release;
};

} // namespace toolkit
