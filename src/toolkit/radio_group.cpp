/*
 * Shows a list of strings as radio buttons stacked in a titled box and reports the chosen one by
 * position. A button group holds the buttons with ids that equal their positions, so ItemIndex and
 * Item read straight from the group, while the layout only stacks them. The group is exclusive, so
 * choosing one button unchecks the previous one, and OnClick fires once per newly chosen button.
 */
#include "toolkit/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace toolkit {

RadioGroup::RadioGroup(QWidget* parent, QWidget* owner)
    : QGroupBox(parent)
    , Control(owner ? owner : parent)
    , m_buttons(new QButtonGroup(this))
    , m_layout(new QVBoxLayout(this))
{
    // In an exclusive group a change of choice toggles two buttons, the old one off and the new
    // one on; only the check is passed on, so each change fires OnClick once.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            Fire(m_onClick, this);
    });
}

std::string RadioGroup::Caption() const
{
    return title().toStdString();
}

void RadioGroup::SetCaption(const std::string& caption)
{
    setTitle(QString::fromStdString(caption));
    setAccessibleName(title());
}

std::vector<std::string> RadioGroup::Items() const
{
    std::vector<std::string> items;
    for (QAbstractButton* button : m_buttons->buttons())
        items.push_back(button->text().toStdString());
    return items;
}

void RadioGroup::SetItems(const std::vector<std::string>& items)
{
    ClearItems();
    for (const std::string& item : items)
        AddItem(item);
}

void RadioGroup::AddItem(const std::string& item)
{
    auto* button = new QRadioButton(QString::fromStdString(item), this);
    // The id is the count before this button is added, so the first item gets 0, the next 1, and
    // so on; ClearItems brings the count back to 0.
    m_buttons->addButton(button, ItemCount());
    m_layout->addWidget(button);
}

void RadioGroup::ClearItems()
{
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
}

int RadioGroup::ItemCount() const
{
    return static_cast<int>(m_buttons->buttons().size());
}

std::string RadioGroup::Item(int index) const
{
    QAbstractButton* button = m_buttons->button(index);
    // An index with no button yields an empty string rather than failing.
    return button ? button->text().toStdString() : std::string();
}

int RadioGroup::ItemIndex() const
{
    // The group's checked id is -1 when no button is checked.
    return m_buttons->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = m_buttons->button(index)) {
        // Checking a button that is already checked toggles nothing, so OnClick does not fire.
        button->setChecked(true);
        return;
    }
    // An exclusive group never lets its last chosen button go by itself.
    if (QAbstractButton* checked = m_buttons->checkedButton()) {
        // Exclusivity is lifted only for the uncheck and restored at once, leaving the group with
        // no chosen button.
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
}

} // namespace toolkit
