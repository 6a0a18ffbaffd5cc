#pragma once

#include "toolkit/control.h"

#include <QLineEdit>

#include <optional>
#include <string>

namespace toolkit {

// A single-line entry field.
// OnChange runs after every change of the text, typed or set by the program
// (a handler that sets the text again runs it once more). OnExit runs when
// the focus moves from the edit to another control of the window; switching
// to another window or opening a pop-up does not count as leaving.
class Edit : public QLineEdit, public Control {
public:
    explicit Edit(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::Edit; }
    QWidget* Widget() override { return this; }

    // A value that holds control characters is shown in its hex form (see
    // shownText); Text() gives the value itself back for as long as the
    // shown text is left as it was.
    std::string Text() const;
    void SetText(const std::string& text);

    // The most characters the user can enter; 0 is no limit.
    int MaxLength() const;
    void SetMaxLength(int length);

    // A read-only edit still takes the focus by a click, moves its caret,
    // selects and copies, so that a value longer than the field can be read
    // and taken; its tool tip holds the whole value.
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly);

    // The cursor position, in characters from the start.
    int SelStart() const { return cursorPosition(); }
    void SetSelStart(int position) { setCursorPosition(position); }
    int SelLength() const { return selectionLength(); }

    const NotifyEvent& OnChange() const { return m_onChange; }
    void SetOnChange(NotifyEvent handler) { m_onChange = std::move(handler); }
    const NotifyEvent& OnExit() const { return m_onExit; }
    void SetOnExit(NotifyEvent handler) { m_onExit = std::move(handler); }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    QString OwnHint() const override;

private:
    NotifyEvent m_onChange;
    NotifyEvent m_onExit;
    // The value set while it is shown otherwise than as it is.
    std::optional<std::string> m_heldValue;
    QString m_shownText;
};

} // namespace toolkit
