#include "panels/Guiconfigform.h"

#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "panels/table_layout_store.h"
#include "platform/exception.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

#include <exception>

namespace {

constexpr int DesignedLeft = 284;
constexpr int DesignedTop = 134;
constexpr int DesignedWidth = 159;
constexpr int DesignedHeight = 105;
// How often a close waits for busy controllers.
constexpr int CloseRetryMs = 20;

} // namespace

TConfigForm::TConfigForm(QWidget* owner)
    : toolkit::Form(owner)
{
    setGeometry(DesignedLeft, DesignedTop, DesignedWidth, DesignedHeight);
    SetCaption("ConfigForm");
    SetOnClose([this](toolkit::Control* sender, toolkit::CloseAction& action) { FormClose(sender, action); });
    SetPosition(toolkit::FormPosition::MainFormCenter);
    // Handled once the window's modal loop runs: the first read starts with
    // the window on screen.
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(WM_REFRESHFORM)));
}

bool TConfigForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange) {
        // A screen reader names the table after its window.
        for (TSNMPListViewPanel* panel : ListViewPanels())
            panel->ListViewPanel->View->SetAccessibleName(Caption());
    }
    if (event->type() != static_cast<QEvent::Type>(WM_REFRESHFORM))
        return toolkit::Form::event(event);
    try {
        RefreshForm();
    } catch (const std::exception& error) {
        toolkit::ShowMessage(
            error.what(), {}, toolkit::MessageKind::Error, toolkit::MessageButtons::Ok, this);
    }
    return true;
}

std::vector<TSNMPListViewPanel*> TConfigForm::ListViewPanels() const
{
    std::vector<TSNMPListViewPanel*> panels;
    for (QWidget* child : findChildren<QWidget*>())
        if (auto* panel = dynamic_cast<TSNMPListViewPanel*>(child))
            panels.push_back(panel);
    return panels;
}

std::string TConfigForm::TableName() const
{
    if (!Controllers.empty() && !Controllers.front()->Request.VarList.Name.empty())
        return Controllers.front()->Request.VarList.Name;
    const std::string caption = Caption();
    const std::size_t address = caption.rfind(": ");
    return address == std::string::npos ? caption : caption.substr(0, address);
}

void TConfigForm::setVisible(bool visible)
{
    if (visible && !isVisible() && !m_layoutRestored) {
        m_layoutRestored = true;
        RestoreTableLayout();
    }
    toolkit::Form::setVisible(visible);
}

void TConfigForm::RestoreTableLayout()
{
    const std::vector<TSNMPListViewPanel*> panels = ListViewPanels();
    if (FormType != ftListView || panels.empty() || !screen())
        return;
    TListViewPanel* list = panels.front()->ListViewPanel;
    const std::optional<TableLayout> layout = TableLayoutStore().Load(
        TableName(), list->View->ColumnCount(), screen()->availableGeometry().size());
    if (!layout)
        return;
    resize(layout->WindowSize);
    list->ApplyColumnLayout(*layout);
    panels.front()->SetAutoRefreshSeconds(layout->AutoRefreshSeconds);
}

void TConfigForm::SaveTableLayout()
{
    const std::vector<TSNMPListViewPanel*> panels = ListViewPanels();
    // A window that was never on the screen has no layout of the person's.
    if (FormType != ftListView || panels.empty() || !m_layoutRestored)
        return;
    TableLayout layout;
    layout.WindowSize = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
    panels.front()->ListViewPanel->ColumnLayout(layout);
    layout.AutoRefreshSeconds = panels.front()->AutoRefreshSeconds();
    // A file that cannot be written costs the next opening its layout, nothing more.
    TableLayoutStore().Save(TableName(), layout);
}

void TConfigForm::FitToPanel(const toolkit::Control& panel)
{
    if (ClientWidth() < panel.Width())
        SetClientWidth(panel.Width());
    if (ClientHeight() < panel.Height())
        SetClientHeight(panel.Height());
}

TSNMPEditorPanel* TConfigForm::CreateEditorPanel(QvSNMPRequest2Edits* controller)
{
    if (FormType != ftNone)
        throw platform::Exception("Can not change Type of a Config Form!");
    FormType = ftEditor;
    TSNMPEditorPanel* panel = AddEditorPanel(this, controller);
    FitToPanel(*panel);
    return panel;
}

TSNMPListViewPanel* TConfigForm::CreateListViewPanel(QvSNMPRequest2Edits* controller, int addStatusIndex,
    std::optional<std::string> addStatusValue, int deleteStatusIndex,
    std::optional<std::string> deleteStatusValue)
{
    if (FormType != ftNone)
        throw platform::Exception("Can not change Type of a Config Form!");
    FormType = ftListView;
    TSNMPListViewPanel* panel = AddListViewPanel(
        this, controller, addStatusIndex, addStatusValue, deleteStatusIndex, deleteStatusValue);
    FitToPanel(*panel);
    return panel;
}

TSNMPEditorPanel* TConfigForm::AddEditorPanel(QWidget* parent, QvSNMPRequest2Edits* controller)
{
    Controllers.push_back(controller);
    auto* panel = new TSNMPEditorPanel(parent, controller);
    panel->AttachToForm(this);
    return panel;
}

TSNMPListViewPanel* TConfigForm::AddListViewPanel(QWidget* parent, QvSNMPRequest2Edits* controller,
    int addStatusIndex, const std::optional<std::string>& addStatusValue, int deleteStatusIndex,
    const std::optional<std::string>& deleteStatusValue)
{
    Controllers.push_back(controller);
    auto* panel = new TSNMPListViewPanel(parent, controller);
    panel->AttachToForm(this);
    if (addStatusValue)
        panel->SetAddStatus(addStatusIndex, *addStatusValue);
    if (deleteStatusValue)
        panel->SetDeleteStatus(deleteStatusIndex, *deleteStatusValue);
    return panel;
}

void TConfigForm::RefreshForm()
{
    QvSNMPRequest2Edits* target = nullptr;
    switch (FormType) {
    case ftNone:
        return;
    case ftEditor:
    case ftListView:
        if (Controllers.empty())
            return;
        target = Controllers.front();
        break;
    case ftPages:
        // No page is ever added to a window of this module.
        return;
    default:
        throw platform::Exception("Refresh a Form with unknown Form Type!");
    }
    if (ActiveController)
        ActiveController->Request.Active = 0;
    ActiveController = target;
    target->Request.Active = 1;
    try {
        target->Get();
    } catch (const std::exception& error) {
        target->ShowErrorText(error.what());
    }
}

void TConfigForm::FormClose(toolkit::Control*, toolkit::CloseAction& action)
{
    bool busy = false;
    for (QvSNMPRequest2Edits* controller : Controllers) {
        controller->Request.Active = 0;
        busy = busy || controller->Busy != 0;
    }
    if (busy) {
        // A close can come from inside a request's own answer handling (the
        // messages a row lets through), where waiting for the request would
        // wait for ever. The window stays, keeps repainting, and closes once
        // the requests have seen the cleared flag and ended; the engine's
        // time-out ends a request to an agent that never answers.
        action = toolkit::CloseAction::None;
        QTimer::singleShot(CloseRetryMs, this, [this] { close(); });
        return;
    }
    SaveTableLayout();
    Controllers.clear();
}
