#pragma once

class QWidget;

namespace toolkit {

// Asks the window to move its focus to the next control in tab order. The
// request is queued like a posted window message: the focus moves once the
// running handler has returned to the message loop, never during it.
void PostFocusNext(QWidget* window);

} // namespace toolkit
