#pragma once

#include <functional>
#include <string>

class QWidget;

// Where a requester writes the log line of each request: a memo, a status
// bar or a panel of a status bar. The controls library offers the three.
class QvStatusControl {
public:
    virtual ~QvStatusControl() = default;
    virtual void ShowLogLine(const std::string& line) = 0;
};

// The library shows no window itself: its message boxes go through this
// hook, which the program points at the toolkit's message service. Without
// a hook the text goes to standard error.
using QvMessageBoxHook = std::function<void(QWidget* owner, const std::string& text, const std::string& caption)>;

void QvSetMessageBoxHook(QvMessageBoxHook hook);
void QvShowMessageBox(QWidget* owner, const std::string& text);

// The application's title, the caption of the library's message boxes.
std::string QvApplicationTitle();
