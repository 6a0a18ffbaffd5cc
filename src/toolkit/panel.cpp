/*
 * Sets a QFrame's style from its Bevel and draws an optional caption centred in the contents
 * rectangle after the frame. Aligned children are re-laid out on resize and whenever the bevel
 * changes.
 */
#include "toolkit/panel.h"

#include "toolkit/align.h"

#include <QPainter>

namespace toolkit {

Panel::Panel(QWidget* parent, QWidget* owner)
    : QFrame(parent)
    , Control(owner ? owner : parent)
{
    // Applies the default Raised bevel, so the frame style matches m_bevel from the start.
    SetBevelOuter(m_bevel);
    AlignChildrenOnResize(this);
}

void Panel::SetCaption(const std::string& caption)
{
    m_caption = QString::fromStdString(caption);
    // The caption also serves as the accessible name.
    setAccessibleName(m_caption);
    update();
}

void Panel::SetBevelOuter(Bevel bevel)
{
    m_bevel = bevel;
    switch (bevel) {
    case Bevel::None:
        setFrameStyle(QFrame::NoFrame);
        break;
    case Bevel::Lowered:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case Bevel::Raised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    }
    setLineWidth(1);
    // The bevel changes the area the aligned children share.
    AlignChildren(this);
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}

} // namespace toolkit
