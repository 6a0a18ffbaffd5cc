/*
 * Wraps a Qt check box as a Control, running OnClick on every toggle and naming it for screen
 * readers by its caption.
 */
#include "toolkit/check_box.h"

namespace toolkit {

CheckBox::CheckBox(QWidget* parent, QWidget* owner)
    : QCheckBox(parent)
    , Control(owner ? owner : parent)
{
    connect(this, &QCheckBox::toggled, this, [this] { Fire(m_onClick, this); });
}

std::string CheckBox::Caption() const
{
    return text().toStdString();
}

void CheckBox::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    setAccessibleName(text());
}

} // namespace toolkit
