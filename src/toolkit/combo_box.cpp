/*
 * Wraps a Qt combo box as a Control. OnChange runs when the user picks an item and, while the box
 * is editable, when the user types. SetStyle switches between an editable and a pick-only box, and
 * it must hook the typing signal again each time editing turns on. Items added to an empty box
 * leave no item chosen.
 */
#include "toolkit/combo_box.h"

#include <QLineEdit>

namespace toolkit {

ComboBox::ComboBox(QWidget* parent, QWidget* owner)
    : QComboBox(parent)
    , Control(owner ? owner : parent)
{
    // Items keep the order the program gives; typed texts do not become items.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] { Fire(m_onChange, this); });
}

ComboStyle ComboBox::Style() const
{
    return isEditable() ? ComboStyle::DropDown : ComboStyle::DropDownList;
}

void ComboBox::SetStyle(ComboStyle style)
{
    const bool editable = style == ComboStyle::DropDown;
    // Without this early return, asking for DropDown twice would connect typing a second time to
    // the same field, and OnChange would run twice for each edit.
    if (editable == isEditable())
        return;
    setEditable(editable);
    if (editable)
        connectTyping();
}

void ComboBox::connectTyping()
{
    // The field is made new each time the box becomes editable.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Fire(m_onChange, this); });
}

std::vector<std::string> ComboBox::Items() const
{
    std::vector<std::string> items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.push_back(itemText(i).toStdString());
    return items;
}

void ComboBox::SetItems(const std::vector<std::string>& items)
{
    ClearItems();
    for (const std::string& item : items)
        AddItem(item);
}

void ComboBox::AddItem(const std::string& item)
{
    // Qt makes the first item added to an empty box the current one, so this is noted in order to
    // undo that choice.
    const bool wasEmpty = count() == 0;
    addItem(QString::fromStdString(item));
    // A drop-down list gets no chosen item until one is picked.
    if (wasEmpty)
        setCurrentIndex(-1);
}

void ComboBox::ClearItems()
{
    clear();
}

std::string ComboBox::Item(int index) const
{
    return itemText(index).toStdString();
}

void ComboBox::SetItemIndex(int index)
{
    // An index outside the items, such as 5 in a box of 3, clears the choice to -1 instead of
    // being passed on to Qt.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

std::string ComboBox::Text() const
{
    return currentText().toStdString();
}

void ComboBox::SetText(const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (isEditable()) {
        setEditText(value);
        return;
    }
    // The match is exact and case-sensitive, so "apple" does not choose "Apple".
    setCurrentIndex(findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace toolkit
