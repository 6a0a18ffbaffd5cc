#pragma once

#include "toolkit/control.h"

#include <QLabel>

namespace toolkit {

enum class BorderStyle { None, Single, Sunken };

// A text in a box of its own, as a value is shown that the user cannot edit.
// A screen reader announces it by its caption.
class StaticText : public QLabel, public Control {
public:
    explicit StaticText(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::StaticText; }
    QWidget* Widget() override { return this; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    BorderStyle Border() const { return m_border; }
    void SetBorder(BorderStyle border);

private:
    BorderStyle m_border = BorderStyle::None;
};

} // namespace toolkit
