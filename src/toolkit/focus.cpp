#include "toolkit/focus.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace toolkit {

namespace {

bool takesTabFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(widget->window())
        && widget->isEnabled() && !widget->focusProxy();
}

void moveFocusOn(QWidget* window)
{
    QWidget* current = window->focusWidget();
    if (!current)
        current = window;
    // Walks the tab chain from the control that has the focus when the
    // request arrives, which may not be the one that asked.
    for (QWidget* next = current->nextInFocusChain(); next && next != current;
         next = next->nextInFocusChain()) {
        if (next->window() == window && takesTabFocus(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

void PostFocusNext(QWidget* window)
{
    if (!window)
        return;
    QWidget* target = window->window();
    QMetaObject::invokeMethod(
        target,
        [guard = QPointer<QWidget>(target)] {
            if (guard)
                moveFocusOn(guard);
        },
        Qt::QueuedConnection);
}

} // namespace toolkit
