#include "panels/TSNMPListViewPanel.h"

#include "panels/TCtrlBtnPanel.h"
#include "panels/TEditsPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TMsgPanel.h"
#include "panels/table_auto_refresh.h"
#include "panels/table_read_progress.h"
#include "platform/display_text.h"
#include "platform/exception.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/bit_btn.h"
#include "toolkit/combo_box.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"
#include "toolkit/static_text.h"
#include "toolkit/status_bar.h"

#include <QKeyEvent>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <exception>
#include <string>

namespace {

// A text as the row hint's rich text shows it literally.
std::string HintText(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

} // namespace

TSNMPListViewPanel::TSNMPListViewPanel(QWidget* owner, QvSNMPRequest2Edits* controller)
    : TSNMPEditorPanel(owner, controller)
{
    ListViewPanel = new TListViewPanel(ClientPanel, controller);
    m_progress = new TableReadProgress(
        CtrlBtnPanel, MsgPanel->MsgBar, ListViewPanel->View, controller, [this] { ReadEnded(); });
    toolkit::ListView* view = ListViewPanel->View;
    view->SetAccessibleName(
        controller->Request.VarList.Name.empty() ? "Table" : controller->Request.VarList.Name);
    view->SetOnClick([this](toolkit::Control* sender) { ListViewClick(sender); });
    view->SetOnDblClick([this](toolkit::Control* sender) { ListViewDblClick(sender); });
    view->SetOnChange([this](toolkit::Control* sender) { UpdateCount(sender); });
    view->SetOnMouseMove([this](toolkit::Control* sender, int x, int y) { ShowItemHint(sender, x, y); });
    view->installEventFilter(this);

    CtrlBtnPanel->RefreshBtn->SetOnClick([this](toolkit::Control* sender) { RefreshTable(sender); });
    CtrlBtnPanel->EditBtn->SetOnClick([this](toolkit::Control* sender) {
        if (toolkit::NotifyEvent before = OnBeforeEdit)
            before(sender);
        EditEntry(sender);
        if (toolkit::NotifyEvent after = OnAfterEdit)
            after(sender);
    });
    CtrlBtnPanel->AddBtn->SetOnClick([this](toolkit::Control* sender) {
        Controller->Request.Active = 1;
        if (toolkit::NotifyEvent before = OnBeforeAdd)
            before(sender);
        AddEntry(sender);
        if (toolkit::NotifyEvent after = OnAfterAdd)
            after(sender);
    });
    CtrlBtnPanel->StopBtn->SetOnClick([this](toolkit::Control* sender) { StopClick(sender); });
    CtrlBtnPanel->DeleteBtn->SetOnClick([this](toolkit::Control* sender) { DeleteEntry(sender); });

    ListViewPanel->ArrangeCtrlBtn(CtrlBtnPanel);
    if (EditsPanel->NothingEditable()) {
        CtrlBtnPanel->EditBtn->SetVisible(false);
        CtrlBtnPanel->ArrangeButtons();
    }
    SetContent(ListViewPanel);

    OnBeforeAdd = [this](toolkit::Control*) { EditsPanel->ClearValues(); };
    OnAfterAdd = nullptr;
    OnBeforeEdit = nullptr;
    OnAfterEdit = nullptr;
    DisableRefreshAfterSet = false;
    InstallReadEnd();
    InstallAutoRefresh();
    InstallTableCommands();
}

TSNMPListViewPanel::~TSNMPListViewPanel()
{
    // The controller outlives the panel; its start and completion handlers
    // must not reach the panel any more.
    if (m_readEndInstalled) {
        Controller->OnGetComplete = m_previousReadEnd;
        Controller->OnGetStart = m_previousReadStart;
        Controller->OnRowRead = nullptr;
    }
}

void TSNMPListViewPanel::InstallReadEnd()
{
    m_previousReadStart = Controller->OnGetStart;
    QPointer<TSNMPListViewPanel> panel = this;
    Controller->OnGetStart = [panel, previous = m_previousReadStart] {
        if (panel)
            panel->ReadStarting();
        if (previous)
            previous();
    };
    m_previousReadEnd = Controller->OnGetComplete;
    Controller->OnGetComplete
        = [panel, previous = m_previousReadEnd](QvSNMPRequest2Controls* requester, QvSNMPError* result) {
              // A round keeps the columns as they are.
              if (panel && !panel->AutoRefresh->RoundRunning())
                  panel->ListViewPanel->FitColumnsToContents();
              if (panel && panel->AutoRefresh->RoundRunning())
                  panel->m_roundSucceeded = result && result->Code == 0;
              if (previous)
                  previous(requester, result);
              else if (result && result->Code != 0)
                  // A completion handler takes over the error display of a failed
                  // read; without one of the caller's the error goes where it would
                  // have gone.
                  requester->ShowErrorText(result->Text);
              // The outcome is in the status line now.
              if (panel)
                  panel->m_progress->Ended();
          };
    m_readEndInstalled = true;
}

void TSNMPListViewPanel::ReadEnded()
{
    if (AutoRefresh->RoundRunning())
        FinishRound();
    AutoRefresh->ReadEnded();
    if (!m_reselectKey)
        return;
    const std::vector<std::string> key = std::move(*m_reselectKey);
    m_reselectKey.reset();
    toolkit::ListView* view = ListViewPanel->View;
    // The rows may come in another order, or more of them, than before.
    for (int i = 0; i < view->ItemCount(); ++i) {
        const toolkit::ListItem item = view->Item(i);
        if (RowKey(item) != key)
            continue;
        view->SetSelected(item);
        SetRowButtonsEnabled(true);
        return;
    }
}

std::vector<std::string> TSNMPListViewPanel::RowKey(const toolkit::ListItem& item) const
{
    const QvSNMPVarList& vars = Controller->Request.VarList;
    const std::vector<int> order = Controller->ColumnOrder();
    std::vector<std::string> key;
    for (std::size_t column = 0; column < order.size(); ++column) {
        // A list without index columns knows its rows by all their texts.
        if (vars.KeyCount > 0 && order[column] >= vars.KeyCount)
            continue;
        key.push_back(column == 0 ? item.Caption() : item.SubItem(static_cast<int>(column) - 1));
    }
    return key;
}

int TSNMPListViewPanel::FindOption(int index, const std::string& value) const
{
    if (index < 0 || index >= EditsPanel->RowCount())
        return -1;
    auto* combo = dynamic_cast<toolkit::ComboBox*>(EditsPanel->Ctrls[static_cast<std::size_t>(index)].Editor);
    if (!combo)
        return -1;
    const std::vector<std::string> items = combo->Items();
    const auto found = std::find(items.begin(), items.end(), value);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void TSNMPListViewPanel::SetAddStatus(int index, const std::string& value)
{
    if (FindOption(index, value) < 0)
        throw platform::Exception("TSNMPListViewPanel::SetAddStatus - Wrong AddStatusValue:" + value);
    ListViewPanel->AddStatusIndex = index;
    ListViewPanel->AddStatusValue = value;
    ShowButton(CtrlBtnPanel->AddBtn);
}

void TSNMPListViewPanel::SetDeleteStatus(int index, const std::string& value)
{
    if (FindOption(index, value) < 0)
        throw platform::Exception("TSNMPListViewPanel::SetDeleteStatus - Wrong DeleteStatusValue:" + value);
    ListViewPanel->DeleteStatusIndex = index;
    ListViewPanel->DeleteStatusValue = value;
    ShowButton(CtrlBtnPanel->DeleteBtn);
}

void TSNMPListViewPanel::ShowButton(toolkit::BitBtn* button)
{
    button->SetVisible(true);
    CtrlBtnPanel->ArrangeButtons();
}

void TSNMPListViewPanel::SetRowButtonsEnabled(bool enabled)
{
    CtrlBtnPanel->EditBtn->SetEnabled(enabled);
    CtrlBtnPanel->DeleteBtn->SetEnabled(enabled);
}

void TSNMPListViewPanel::RefreshTable(toolkit::Control* sender)
{
    if (Controller->Mode == 1 && Controller->Busy != 0)
        return;
    SetRowButtonsEnabled(false);
    RefreshClick(sender);
    UpdateCount(sender);
}

std::vector<int> TSNMPListViewPanel::KeyColumns() const
{
    const QvSNMPVarList& vars = Controller->Request.VarList;
    const std::vector<int> order = Controller->ColumnOrder();
    std::vector<int> columns;
    if (vars.KeyCount > 0)
        for (std::size_t column = 0; column < order.size(); ++column)
            if (order[column] < vars.KeyCount)
                columns.push_back(static_cast<int>(column));
    return columns;
}

void TSNMPListViewPanel::UpdateCount(toolkit::Control*)
{
    // While rows stream in the count follows them on the progress's tick.
    if (m_progress->Running())
        return;
    try {
        CtrlBtnPanel->CountText->SetCaption(std::to_string(ListViewPanel->View->ItemCount()));
    } catch (const std::exception&) {
        // The count is a courtesy; a failure to show it changes nothing.
    }
}

void TSNMPListViewPanel::ListViewClick(toolkit::Control*)
{
    try {
        // Choosing a row stops a read that is still running; a round
        // leaves the rows in place and runs on.
        if (!AutoRefresh->RoundRunning())
            Controller->Request.Active = 0;
        if (ListViewPanel->View->Selected()) {
            SetRowButtonsEnabled(true);
        } else {
            SetRowButtonsEnabled(false);
            EditsPanel->ClearValues();
        }
    } catch (const std::exception&) {
        toolkit::ShowMessage(
            "Please select a entry ", {}, toolkit::MessageKind::Plain, toolkit::MessageButtons::Ok, this);
    }
}

void TSNMPListViewPanel::ListViewDblClick(toolkit::Control*)
{
    if (!ListViewPanel->View->Selected())
        return;
    // The Edit button's handler also where the button is hidden: a table
    // that cannot be edited shows the row in the dialog all the same.
    toolkit::BitBtn* edit = CtrlBtnPanel->EditBtn;
    try {
        if (toolkit::NotifyEvent handler = edit->OnClick())
            handler(edit);
    } catch (const std::exception&) {
        // As a double click on a row that cannot be opened: nothing happens.
    }
}

bool TSNMPListViewPanel::eventFilter(QObject* watched, QEvent* event)
{
    // By keyboard: Enter on a row is the double click, and choosing a row
    // with the arrow keys enables Edit and Delete as a click does.
    if (watched == ListViewPanel->View && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ListViewDblClick(ListViewPanel->View);
            return true;
        }
    }
    if (watched == ListViewPanel->View && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp
            || key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Home || key->key() == Qt::Key_End)
            SetRowButtonsEnabled(static_cast<bool>(ListViewPanel->View->Selected()));
    }
    return TSNMPEditorPanel::eventFilter(watched, event);
}

void TSNMPListViewPanel::ShowItemHint(toolkit::Control*, int x, int y)
{
    toolkit::ListView* view = ListViewPanel->View;
    // The point is in the list's own coordinates, header included.
    const toolkit::ListItem item = view->ItemAt(x, y);
    if (!item) {
        view->SetShowHint(false);
        return;
    }
    // Captions and values in two aligned columns, one line per column of the
    // list; the cells keep their blanks and never wrap.
    std::string hint = "<table cellspacing=\"0\" cellpadding=\"0\">";
    for (int column = 0; column < view->ColumnCount(); ++column) {
        const std::string cell = column == 0   ? item.Caption()
            : column - 1 < item.SubItemCount() ? item.SubItem(column - 1)
                                               : std::string();
        // Shown as the list shows it: a value's line break or escape would
        // break the hint's lines.
        hint += "<tr><td style=\"white-space:pre\">" + HintText(view->ColumnCaption(column))
            + "</td><td style=\"white-space:pre\">  " + HintText(platform::displayText(cell)) + "</td></tr>";
    }
    hint += "</table>";
    view->SetHint(hint);
    view->SetShowHint(true);
}

void TSNMPListViewPanel::DeleteEntry(toolkit::Control* sender)
{
    PauseRounds();
    if (toolkit::ShowMessage("Are you sure to delete it?", {}, toolkit::MessageKind::Confirmation,
            toolkit::MessageButtons::OkCancel, this)
        != toolkit::ModalResult::Ok) {
        ResumeRounds();
        return;
    }
    QvSNMPRequest2Edits& controller = *Controller;
    QvSNMPVarList& vars = controller.Request.VarList;
    const int statusIndex = ListViewPanel->DeleteStatusIndex;
    const std::uint8_t savedMode = controller.Mode;
    controller.Mode = 0;
    controller.Request.Active = 1;

    // Only the index (loaded from the selected row) and the status go out.
    std::vector<int> leftOut;
    for (int i = vars.KeyCount; i < vars.Count(); ++i) {
        if (i != statusIndex && (vars.Var(i).Access & AccessInvalid) == 0) {
            vars.Var(i).Access |= AccessInvalid;
            leftOut.push_back(i);
        }
    }
    try {
        controller.RunCollectForSet();
        if (statusIndex >= 0 && statusIndex < vars.Count())
            vars.Var(statusIndex).Value = ListViewPanel->DeleteStatusValue;
        controller.Set(false, false, "", nullptr);
    } catch (const std::exception& error) {
        controller.ShowErrorText(error.what());
    }
    for (int i : leftOut)
        vars.Var(i).Access &= ~AccessInvalid;

    RefreshTable(sender);
    controller.Mode = savedMode;
    ResumeRounds();
}
