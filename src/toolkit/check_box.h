#pragma once

#include "toolkit/control.h"

#include <QCheckBox>

namespace toolkit {

// A box the user ticks with a click or the space bar.
// OnClick runs whenever the tick changes, by the user or by SetChecked.
class CheckBox : public QCheckBox, public Control {
public:
    explicit CheckBox(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::CheckBox; }
    QWidget* Widget() override { return this; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

    const NotifyEvent& OnClick() const { return m_onClick; }
    void SetOnClick(NotifyEvent handler) { m_onClick = std::move(handler); }

private:
    NotifyEvent m_onClick;
};

} // namespace toolkit
