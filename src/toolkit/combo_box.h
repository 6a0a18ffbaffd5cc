#pragma once

#include "toolkit/control.h"

#include <QComboBox>

#include <vector>

namespace toolkit {

// DropDown: the user may type any text or pick an item. DropDownList: the
// user can only pick an item.
enum class ComboStyle { DropDown, DropDownList };

// A drop-down choice of items.
// OnChange runs when the user picks an item (by mouse or by the arrow keys)
// or types in the field; the program's own changes of the index or the text
// do not run it.
class ComboBox : public QComboBox, public Control {
public:
    explicit ComboBox(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::ComboBox; }
    QWidget* Widget() override { return this; }

    ComboStyle Style() const;
    void SetStyle(ComboStyle style);

    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& item);
    void ClearItems();
    int ItemCount() const { return count(); }
    std::string Item(int index) const;

    // The position of the chosen item, -1 for none.
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);

    // The text in the field. In a drop-down list setting it chooses the item
    // of that text, or none when there is no such item.
    std::string Text() const;
    void SetText(const std::string& text);

    const NotifyEvent& OnChange() const { return m_onChange; }
    void SetOnChange(NotifyEvent handler) { m_onChange = std::move(handler); }

private:
    void connectTyping();

    NotifyEvent m_onChange;
};

} // namespace toolkit
