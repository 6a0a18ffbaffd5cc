/*
 * Counts the paint events reaching a widget into the caller's int through an event filter; the int
 * must outlive the counter.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget* widget, int& paints)
        : m_paints(paints)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        // Returning false lets the widget still paint.
        return false;
    }

private:
    int& m_paints;
};
