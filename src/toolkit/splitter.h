#pragma once

#include "toolkit/control.h"

#include <QWidget>

namespace toolkit {

// A bar between aligned controls. Dragging it resizes the neighbour on the
// side of its alignment (for a right-aligned splitter the control to its
// right), never below MinSize; the parent then lays out its children again.
class Splitter : public QWidget, public Control {
public:
    explicit Splitter(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::Splitter; }
    QWidget* Widget() override { return this; }

    int MinSize() const { return m_minSize; }
    void SetMinSize(int minSize) { m_minSize = minSize; }

    // The control the splitter resizes, or null when none touches it.
    Control* Neighbour() const;
    // Moves the splitter by delta pixels (right or down is positive).
    void MoveBy(int delta);

protected:
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool vertical() const;
    int along(const QPointF& point) const;

    int m_minSize = 30;
    bool m_dragging = false;
    int m_dragFrom = 0;
};

} // namespace toolkit
