#include "toolkit/label.h"

namespace toolkit {

Label::Label(QWidget* parent, QWidget* owner)
    : QLabel(parent)
    , Control(owner ? owner : parent)
{
}

std::string Label::Caption() const
{
    return text().toStdString();
}

void Label::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    setAccessibleName(text());
}

void Label::SetFocusControl(Control* control)
{
    setBuddy(control ? control->Widget() : nullptr);
}

} // namespace toolkit
