#pragma once

#include "toolkit/control.h"

#include <QStatusBar>

class QLabel;

namespace toolkit {

// A status line of one text that stays until the program replaces it. A
// screen reader finds the bar under the name "Status" with the text as its
// description, and reads the label inside it by its text.
class StatusBar : public QStatusBar, public Control {
public:
    explicit StatusBar(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::StatusBar; }
    QWidget* Widget() override { return this; }

    std::string SimpleText() const;
    void SetSimpleText(const std::string& text);
    // Shows a text that changes too often to be announced, such as the
    // progress of a long read: a screen reader keeps reading the text last
    // set by SetSimpleText until the next one.
    void ShowPassingText(const std::string& text);

private:
    QLabel* m_text;
};

} // namespace toolkit
