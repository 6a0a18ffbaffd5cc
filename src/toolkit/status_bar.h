#pragma once

#include "toolkit/control.h"

#include <QStatusBar>

class QLabel;

namespace toolkit {

// A status line of one text that stays until the program replaces it. A
// screen reader reads the text under the name "Status".
class StatusBar : public QStatusBar, public Control {
public:
    explicit StatusBar(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::StatusBar; }
    QWidget* Widget() override { return this; }

    std::string SimpleText() const;
    void SetSimpleText(const std::string& text);

private:
    QLabel* m_text;
};

} // namespace toolkit
