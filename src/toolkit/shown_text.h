#pragma once

#include <QString>

namespace toolkit {

// A value as a window shows it: the text itself, or, when it holds a
// control character (an escape, a line break, a tab), the hex form of its
// UTF-8 octets, so that a value from an agent can neither break a row's
// line nor reach the screen as a control sequence. Only what is shown
// changes; the control keeps the value.
QString shownText(const QString& value);

} // namespace toolkit
