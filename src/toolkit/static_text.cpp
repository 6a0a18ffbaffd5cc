/*
 * Wraps a label that shows a read-only caption, keeps its accessible name equal to the text, and
 * maps a border style onto a frame style.
 */
#include "toolkit/static_text.h"

namespace toolkit {

StaticText::StaticText(QWidget* parent, QWidget* owner)
    : QLabel(parent)
    , Control(owner ? owner : parent)
{
    // The text can be selected and read with the keyboard like a read-only field.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

std::string StaticText::Caption() const
{
    return text().toStdString();
}

void StaticText::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    // A screen reader announces the control by its current caption.
    setAccessibleName(text());
}

void StaticText::SetBorder(BorderStyle border)
{
    // The style is stored so that Border returns it.
    m_border = border;
    switch (border) {
    case BorderStyle::None:
        setFrameStyle(QFrame::NoFrame);
        break;
    case BorderStyle::Single:
        setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case BorderStyle::Sunken:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
}

} // namespace toolkit
