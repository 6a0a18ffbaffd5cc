/*
 * Implements a drag bar that resizes the control it touches on its aligned side. Neighbour scans
 * the parent's children for a visible control with the same alignment whose edge meets the
 * splitter's edge. A press records the mouse position along the bar's axis, and each move hands
 * the step since the last event to MoveBy, which changes the neighbour's width or height.
 */
#include "toolkit/splitter.h"

#include <QMouseEvent>

#include <algorithm>

namespace toolkit {

Splitter::Splitter(QWidget* parent, QWidget* owner)
    : QWidget(parent)
    , Control(owner ? owner : parent)
{
    resize(3, 3);
    // The default is left alignment, so the cursor starts as a horizontal split.
    SetAlign(Alignment::Left);
    setCursor(Qt::SplitHCursor);
}

bool Splitter::vertical() const
{
    // A splitter at the top or bottom is a horizontal bar moved up and down.
    return Align() == Alignment::Top || Align() == Alignment::Bottom;
}

int Splitter::along(const QPointF& point) const
{
    // Top and bottom bars move along y, and all others along x.
    return vertical() ? qRound(point.y()) : qRound(point.x());
}

Control* Splitter::Neighbour() const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return nullptr;
    const QRect self = geometry();
    // The first matching child in the parent's child order is returned.
    for (QObject* child : parent->children()) {
        auto* control = dynamic_cast<Control*>(child);
        if (!control || control == this || control->Align() != Align() || control->Widget()->isHidden())
            continue;
        const QRect other = control->Widget()->geometry();
        const bool touches = [&] {
            switch (Align()) {
            case Alignment::Left:
                // A left neighbour at x 0 with width 100 touches a splitter at x 100.
                return other.x() + other.width() == self.x();
            case Alignment::Right:
                return other.x() == self.x() + self.width();
            case Alignment::Top:
                return other.y() + other.height() == self.y();
            case Alignment::Bottom:
                return other.y() == self.y() + self.height();
            default:
                return false;
            }
        }();
        if (touches)
            return control;
    }
    return nullptr;
}

void Splitter::MoveBy(int delta)
{
    Control* neighbour = Neighbour();
    if (!neighbour || delta == 0)
        return;
    // The neighbour grows when the splitter moves away from it.
    switch (Align()) {
    case Alignment::Left:
        // For example, a width of 100 and a delta of -80 give max(30, 20), which is a width of 30
        // at the default MinSize.
        neighbour->SetWidth(std::max(m_minSize, neighbour->Width() + delta));
        break;
    case Alignment::Right:
        // A right neighbour lies past the splitter, so moving right by 10 shrinks it by 10.
        neighbour->SetWidth(std::max(m_minSize, neighbour->Width() - delta));
        break;
    case Alignment::Top:
        neighbour->SetHeight(std::max(m_minSize, neighbour->Height() + delta));
        break;
    case Alignment::Bottom:
        neighbour->SetHeight(std::max(m_minSize, neighbour->Height() - delta));
        break;
    default:
        break;
    }
}

void Splitter::enterEvent(QEnterEvent* event)
{
    // The alignment may have changed since the cursor was last set.
    setCursor(vertical() ? Qt::SplitVCursor : Qt::SplitHCursor);
    QWidget::enterEvent(event);
}

void Splitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    // Window coordinates are used because widget-local ones would shift as the splitter itself
    // moves during the drag.
    m_dragFrom = along(event->scenePosition());
}

void Splitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    const int position = along(event->scenePosition());
    MoveBy(position - m_dragFrom);
    // Only the step since the previous event is applied on each move.
    m_dragFrom = position;
}

void Splitter::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing any button ends the drag.
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace toolkit
