#include "toolkit/edit.h"

#include "toolkit/shown_text.h"

#include <QFocusEvent>

namespace toolkit {

namespace {
// QLineEdit's own limit stands for "no limit".
constexpr int unlimitedLength = 32767;
} // namespace

Edit::Edit(QWidget* parent, QWidget* owner)
    : QLineEdit(parent)
    , Control(owner ? owner : parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        RefreshHint();
        Fire(m_onChange, this);
    });
}

void Edit::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    RefreshHint();
}

QString Edit::OwnHint() const
{
    // A read-only value may be longer than its field: the tip shows it whole.
    return isReadOnly() ? text() : QString();
}

std::string Edit::Text() const
{
    if (m_heldValue && text() == m_shownText)
        return *m_heldValue;
    return text().toStdString();
}

void Edit::SetText(const std::string& text)
{
    const QString value = QString::fromStdString(text);
    m_shownText = shownText(value);
    // Held before the change is announced: a change handler reads Text().
    m_heldValue.reset();
    if (m_shownText != value)
        m_heldValue = text;
    setText(m_shownText);
    // A value put in by the program shows from its beginning, as a text the
    // user has not touched yet; a long value is read from the left.
    setCursorPosition(0);
}

int Edit::MaxLength() const
{
    return maxLength() == unlimitedLength ? 0 : maxLength();
}

void Edit::SetMaxLength(int length)
{
    setMaxLength(length <= 0 ? unlimitedLength : length);
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    Fire(m_onExit, this);
}

} // namespace toolkit
