#pragma once

#include "toolkit/control.h"
#include "toolkit/main_window.h"
#include "toolkit/message_service.h"

#include <QDialog>

namespace toolkit {

// Where a form appears when it is shown.
enum class FormPosition { Designed, MainFormCenter, OwnerFormCenter, ScreenCenter };

// The frame of a form. A borderless form given a parent becomes a child
// form placed inside that parent.
enum class FormBorder { Sizeable, Dialog, None };

using CloseEvent = std::function<void(Control* sender, CloseAction& action)>;

// A window shown modally or modelessly. Setting a modal result other than
// None during ShowModal ends the display once the current event has been
// handled (so a button's OnClick still runs with the form open); closing
// the window any other way gives Cancel. OnClose may keep the form open
// (CloseAction::None) or release it (CloseAction::Free).
// Keys: Enter clicks the default button, Escape the cancel button; a form
// without a cancel button ignores Escape.
class Form : public QDialog, public Control {
public:
    explicit Form(QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::Form; }
    QWidget* Widget() override { return this; }

    // A borderless form becomes a child form of the parent; any other
    // stays a window of its own.
    void SetParent(QWidget* parent);

    ModalResult ShowModal();
    void Show() { show(); }
    void Close() { close(); }

    ModalResult Result() const { return m_result; }
    void SetModalResult(ModalResult result);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    int ClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return height(); }
    void SetClientHeight(int height);

    FormPosition Position() const { return m_position; }
    void SetPosition(FormPosition position) { m_position = position; }

    FormBorder BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(FormBorder style);

    // Runs when the window becomes the active window.
    const NotifyEvent& OnActivate() const { return m_onActivate; }
    void SetOnActivate(NotifyEvent handler) { m_onActivate = std::move(handler); }
    // Runs each time the form is shown.
    const NotifyEvent& OnShow() const { return m_onShow; }
    void SetOnShow(NotifyEvent handler) { m_onShow = std::move(handler); }
    // Runs when the form is asked to close; the action starts as Hide.
    const CloseEvent& OnClose() const { return m_onClose; }
    void SetOnClose(CloseEvent handler) { m_onClose = std::move(handler); }

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeOnScreen();
    // Moves the frame back inside the available area of its screen.
    void keepInsideScreen();
    void applySize(int width, int height);
    bool clickCancelButton();

    ModalResult m_result = ModalResult::None;
    bool m_inModal = false;
    FormPosition m_position = FormPosition::Designed;
    FormBorder m_borderStyle = FormBorder::Sizeable;
    NotifyEvent m_onActivate;
    NotifyEvent m_onShow;
    CloseEvent m_onClose;
};

} // namespace toolkit
