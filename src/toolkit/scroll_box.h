#pragma once

#include "toolkit/control.h"

#include <QScrollArea>

namespace toolkit {

// A scrollable area holding one child form or panel at the child's own
// size. With AutoScroll off no scroll bars appear.
class ScrollBox : public QScrollArea, public Control {
public:
    explicit ScrollBox(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::ScrollBox; }
    QWidget* Widget() override { return this; }

    // Takes the child (a borderless form becomes a child window here) and
    // releases it with itself; a null content is ignored.
    void SetContent(QWidget* content);
    QWidget* Content() const { return QScrollArea::widget(); }

    bool AutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool autoScroll);

private:
    bool m_autoScroll = true;
};

} // namespace toolkit
