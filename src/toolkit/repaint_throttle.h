#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class QWidget;

namespace toolkit {

// Holds a widget's repaints back while its contents change faster than it
// is worth painting them: after a paint, changes within the interval only
// mark the widget, and one paint shows them all when the interval is over.
// A change long after the last paint shows at once, and the last change is
// always painted.
class RepaintThrottle : public QObject {
public:
    RepaintThrottle(QWidget* widget, std::chrono::milliseconds interval);

    // The widget's contents have changed.
    void Changed();
    // Whether repaints are being held back.
    bool Holding() const { return m_release.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    QWidget* m_widget;
    std::chrono::milliseconds m_interval;
    QElapsedTimer m_sincePaint;
    QTimer m_release;
};

} // namespace toolkit
