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

namespace {

// The text as it is read: with a focus control, "&" marks the letter that
// moves the focus there and "&&" stands for one "&".
QString ReadText(const QString& text, bool mnemonic)
{
    if (!mnemonic)
        return text;
    QString read;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        read += text[i];
    }
    return read;
}

} // namespace

void Label::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    setAccessibleName(ReadText(text(), buddy() != nullptr));
}

void Label::SetFocusControl(Control* control)
{
    setBuddy(control ? control->Widget() : nullptr);
    setAccessibleName(ReadText(text(), buddy() != nullptr));
}

} // namespace toolkit
