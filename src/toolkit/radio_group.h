#pragma once

#include "toolkit/control.h"

#include <QGroupBox>

#include <vector>

class QButtonGroup;
class QVBoxLayout;

namespace toolkit {

// A captioned box of radio buttons, one per item, of which at most one is
// chosen. The arrow keys move between the buttons, Tab enters the group at
// the chosen one.
// OnClick runs whenever a button becomes the chosen one, by the user or by
// ItemIndex; choosing the button that is already chosen does not run it.
class RadioGroup : public QGroupBox, public Control {
public:
    explicit RadioGroup(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::RadioGroup; }
    QWidget* Widget() override { return this; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& item);
    void ClearItems();
    int ItemCount() const;
    std::string Item(int index) const;

    // The position of the chosen item, -1 for none; out of range is none.
    int ItemIndex() const;
    void SetItemIndex(int index);

    const NotifyEvent& OnClick() const { return m_onClick; }
    void SetOnClick(NotifyEvent handler) { m_onClick = std::move(handler); }

private:
    QButtonGroup* m_buttons;
    QVBoxLayout* m_layout;
    NotifyEvent m_onClick;
};

} // namespace toolkit
