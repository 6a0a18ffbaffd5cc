#include "panels/TSNMPPanel.h"

#include "panels/TCtrlBtnPanel.h"
#include "panels/TMsgPanel.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/bit_btn.h"
#include "toolkit/form.h"
#include "toolkit/message_service.h"
#include "toolkit/splitter.h"
#include "toolkit/status_bar.h"

#include <QApplication>

#include <exception>

namespace {

// The controller's log lines as the status line's one text, which a screen
// reader reads under the name "Status". A status line released before the
// controller is passed over.
class StatusLine : public QvStatusControl {
public:
    explicit StatusLine(toolkit::StatusBar* bar)
        : m_bar(bar)
    {
    }
    void ShowLogLine(const std::string& line) override
    {
        if (m_bar)
            m_bar->SetSimpleText(line);
    }

private:
    QPointer<toolkit::StatusBar> m_bar;
};

constexpr int MinClientWidth = 350;
constexpr int MaxClientWidth = 800;
constexpr int MaxClientHeight = 550;

} // namespace

TSNMPPanel::TSNMPPanel(QWidget* owner, TMsgPanel* sharedMsgPanel, QvSNMPRequest2Edits* controller)
    : toolkit::Panel(owner, owner)
    , Controller(controller)
{
    TMsgPanel* statusPanel = sharedMsgPanel;
    if (!statusPanel) {
        MsgPanel = new TMsgPanel(this);
        MsgPanel->SetAlign(toolkit::Alignment::Bottom);
        statusPanel = MsgPanel;
    }
    if (Controller) {
        m_statusLine = std::make_unique<StatusLine>(statusPanel->MsgBar);
        m_previousStatus = Controller->StatusControl();
        Controller->SetStatusControl(m_statusLine.get());
    }

    CtrlBtnPanel = new TCtrlBtnPanel(this);
    CtrlBtnPanel->RefreshBtn->SetOnClick([this](toolkit::Control* sender) { RefreshClick(sender); });
    CtrlBtnPanel->CloseBtn->SetOnClick([this](toolkit::Control* sender) { CloseClick(sender); });
    CtrlBtnPanel->StopBtn->SetOnClick([this](toolkit::Control* sender) { StopClick(sender); });
    // Escape closes the window as Close does.
    CtrlBtnPanel->CloseBtn->SetCancel(true);
    CtrlBtnPanel->SetAlign(toolkit::Alignment::Right);

    RightSplitter = new toolkit::Splitter(this);
    RightSplitter->SetAlign(toolkit::Alignment::Right);

    ClientPanel = new toolkit::Panel(this);
    ClientPanel->SetBevelOuter(toolkit::Bevel::None);
    ClientPanel->SetAlign(toolkit::Alignment::Client);

    SetWidth(0);
    SetHeight(0);
}

TSNMPPanel::~TSNMPPanel()
{
    if (Controller && Controller->StatusControl() == m_statusLine.get())
        Controller->SetStatusControl(m_previousStatus);
}

void TSNMPPanel::SetContent(toolkit::Control* control)
{
    if (Content) {
        Content->SetVisible(false);
        Content->SetAlign(toolkit::Alignment::None);
    }
    Content = control;
    Content->SetVisible(true);
    Content->SetAlign(toolkit::Alignment::None);
    Content->SetParent(ClientPanel);

    // The stacked buttons' height: the column's own height follows the
    // panel's while it is aligned, and is 0 before the panel is sized.
    const int buttonsHeight = CtrlBtnPanel->ButtonsHeight;
    SetAlign(toolkit::Alignment::None);
    const int msgHeight = MsgPanel ? MsgPanel->Height() : 0;
    const int width = Content->Width() + CtrlBtnPanel->Width() + RightSplitter->Width() + 3;
    if (Width() != width)
        SetWidth(width);
    const int height = Content->Height() + msgHeight;
    if (Height() != height)
        SetHeight(height);
    if (Height() < buttonsHeight)
        SetHeight(buttonsHeight + msgHeight);

    Content->SetAlign(toolkit::Alignment::Client);
}

void TSNMPPanel::AttachToForm(toolkit::Form* form)
{
    SetAlign(toolkit::Alignment::None);
    OwnerForm = form;
    form->SetPosition(toolkit::FormPosition::MainFormCenter);

    if (form->ClientWidth() < Width())
        form->SetClientWidth(Width());
    if (form->ClientWidth() < MinClientWidth)
        form->SetClientWidth(MinClientWidth);
    if (form->ClientHeight() < Height())
        form->SetClientHeight(Height());
    if (form->ClientHeight() > MaxClientHeight)
        form->SetClientHeight(MaxClientHeight);
    if (form->ClientWidth() > MaxClientWidth)
        form->SetClientWidth(MaxClientWidth);

    SetAlign(toolkit::Alignment::Client);
}

void TSNMPPanel::RefreshClick(toolkit::Control*)
{
    if (!Controller)
        return;
    Controller->Request.Active = 1;
    if (Controller->Busy != 0)
        return;
    try {
        Controller->Get();
    } catch (const std::exception& error) {
        Controller->ShowErrorText(error.what());
        Controller->Request.Active = 1;
    }
}

void TSNMPPanel::CloseClick(toolkit::Control*)
{
    try {
        if (!Controller || !OwnerForm)
            throw std::logic_error("the panel has no window to close");
        Controller->Request.Active = 0;
        if (Controller->Busy != 0)
            QApplication::processEvents();
        OwnerForm->Close();
    } catch (const std::exception&) {
        toolkit::ShowMessage(
            "Please initial close form", {}, toolkit::MessageKind::Plain, toolkit::MessageButtons::Ok, this);
    }
}

void TSNMPPanel::StopClick(toolkit::Control*)
{
    try {
        if (!Controller)
            throw std::logic_error("the panel has no controller");
        if (!CtrlBtnPanel->RefreshBtn->Enabled())
            CtrlBtnPanel->RefreshBtn->SetEnabled(true);
        Controller->Request.Active = 0;
    } catch (const std::exception&) {
        toolkit::ShowMessage(
            "Getting SNMP Data!", {}, toolkit::MessageKind::Plain, toolkit::MessageButtons::Ok, this);
        if (Controller)
            Controller->Request.Active = 1;
    }
}
