#pragma once

#include "toolkit/panel.h"

#include <QPointer>

#include <memory>

class QvSNMPRequest2Edits;
class QvStatusControl;
class TCtrlBtnPanel;
class TMsgPanel;

namespace toolkit {
class Form;
class Splitter;
} // namespace toolkit

// The frame of every SNMP-driven window content: the content on the left,
// the command buttons on the right and the status line at the bottom, into
// which the panel controller writes its outcome texts. Refresh, Stop and
// Close drive the controller.
//
// The controller is not owned and must outlive the panel: the panel hands
// its status line to the controller and takes it back when it goes.
class TSNMPPanel : public toolkit::Panel {
public:
    // sharedMsgPanel: the status line of another panel to write into (the
    // Add and Edit dialogs share their table's); null for an own one.
    TSNMPPanel(QWidget* owner, TMsgPanel* sharedMsgPanel, QvSNMPRequest2Edits* controller);
    ~TSNMPPanel() override;

    QvSNMPRequest2Edits* Controller = nullptr; // not owned
    TCtrlBtnPanel* CtrlBtnPanel = nullptr;
    toolkit::Panel* ClientPanel = nullptr;
    TMsgPanel* MsgPanel = nullptr; // null when the status line is shared
    QPointer<toolkit::Form> OwnerForm;
    toolkit::Control* Content = nullptr;
    toolkit::Splitter* RightSplitter = nullptr;

    // Shows the control in the content area and sizes the panel around it.
    void SetContent(toolkit::Control* control);
    // Fills the window with the panel: the client area is at least 350 and
    // at most 800 pixels wide and at most 550 high, centred on the main window.
    void AttachToForm(toolkit::Form* form);

    void RefreshClick(toolkit::Control* sender);
    void CloseClick(toolkit::Control* sender);
    void StopClick(toolkit::Control* sender);

private:
    std::unique_ptr<QvStatusControl> m_statusLine;
    // What the controller wrote into before this panel; put back when it goes.
    QvStatusControl* m_previousStatus = nullptr;
};
