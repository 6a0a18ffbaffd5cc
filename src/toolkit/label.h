#pragma once

#include "toolkit/control.h"

#include <QLabel>

namespace toolkit {

// A line of text beside other controls. A screen reader announces it by its
// caption; tied to a focus control it also names that control and its
// "&" letter moves the focus there.
class Label : public QLabel, public Control {
public:
    explicit Label(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::Label; }
    QWidget* Widget() override { return this; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    void SetFocusControl(Control* control);
};

} // namespace toolkit
