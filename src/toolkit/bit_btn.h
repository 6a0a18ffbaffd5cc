#pragma once

#include "toolkit/control.h"
#include "toolkit/form.h"

#include <QPushButton>

namespace toolkit {

// A push button with a caption and an optional picture (glyph).
// A click first hands the button's modal result (when not None) to the form
// it sits on, then runs OnClick; the form closes after the click with that
// result. The Default button answers Enter, the Cancel button Escape.
class BitBtn : public QPushButton, public Control {
public:
    explicit BitBtn(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::BitBtn; }
    QWidget* Widget() override { return this; }

    // The caption is also the name a screen reader announces; a button that
    // shows only its glyph keeps the last caption it had as that name.
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Loads the glyph from an image file (BMP among others); the colour of
    // the bottom-left pixel is transparent. Returns false and leaves the
    // button as it was when the file is missing or unreadable.
    bool LoadGlyph(const std::string& path);
    bool HasGlyph() const { return !icon().isNull(); }

    ModalResult Result() const { return m_result; }
    void SetModalResult(ModalResult result) { m_result = result; }

    bool Default() const { return isDefault(); }
    void SetDefault(bool isDefault) { setDefault(isDefault); }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }

    const NotifyEvent& OnClick() const { return m_onClick; }
    void SetOnClick(NotifyEvent handler) { m_onClick = std::move(handler); }

private:
    void clicked();

    ModalResult m_result = ModalResult::None;
    bool m_cancel = false;
    NotifyEvent m_onClick;
};

} // namespace toolkit
