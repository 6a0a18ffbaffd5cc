/*
 * Wraps a frameless scroll area that shows one content widget at its own size, and turns both
 * scroll bars on or off with AutoScroll.
 */
#include "toolkit/scroll_box.h"

namespace toolkit {

ScrollBox::ScrollBox(QWidget* parent, QWidget* owner)
    : QScrollArea(parent)
    , Control(owner ? owner : parent)
{
    // The content is not stretched to the viewport.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
}

void ScrollBox::SetContent(QWidget* content)
{
    if (!content)
        return;
    setWidget(content);
    content->move(0, 0);
    content->show();
}

void ScrollBox::SetAutoScroll(bool autoScroll)
{
    m_autoScroll = autoScroll;
    const Qt::ScrollBarPolicy policy = autoScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

} // namespace toolkit
