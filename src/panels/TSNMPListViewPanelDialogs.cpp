// The Add and Edit dialogs of a table panel: a modal window that borrows
// the panel's hidden editor panel for its lifetime.
#include "panels/TCtrlBtnPanel.h"
#include "panels/TEditsPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "platform/clock.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/bit_btn.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/scroll_box.h"

#include <QApplication>
#include <QScrollBar>
#include <QThread>

#include <vector>

struct TSNMPListViewPanel::RowDialog {
    std::unique_ptr<toolkit::Form> Form;
    TSNMPPanel* Panel = nullptr; // owned by Form
};

namespace {

constexpr int EditWaitMs = 1000;

// An option taken out of a row's combo box while the Edit dialog is up.
struct RemovedOption {
    int Row = 0;
    int Position = 0;
    std::string Text;
    bool RowHidden = false; // the row was hidden for having no option left
};

toolkit::ComboBox* RowCombo(TEditsPanel& edits, int row)
{
    if (row < 0 || row >= edits.RowCount())
        return nullptr;
    return dynamic_cast<toolkit::ComboBox*>(edits.Ctrls[static_cast<std::size_t>(row)].Editor);
}

void RemoveOption(TEditsPanel& edits, int row, const std::string& text, std::vector<RemovedOption>& removed)
{
    toolkit::ComboBox* combo = RowCombo(edits, row);
    if (!combo)
        return;
    const std::vector<std::string> items = combo->Items();
    const auto found = std::find(items.begin(), items.end(), text);
    if (found == items.end())
        return;
    RemovedOption option { row, static_cast<int>(found - items.begin()), text, false };
    combo->removeItem(option.Position);
    if (combo->ItemCount() == 0) {
        edits.HideRow(row);
        option.RowHidden = true;
    }
    removed.push_back(option);
}

void PutOptionsBack(TEditsPanel& edits, std::vector<RemovedOption>& removed)
{
    // In reverse, so that every option returns to the position it had.
    for (auto option = removed.rbegin(); option != removed.rend(); ++option) {
        toolkit::ComboBox* combo = RowCombo(edits, option->Row);
        if (!combo)
            continue;
        if (option->RowHidden)
            edits.ShowRow(option->Row);
        combo->insertItem(option->Position, QString::fromStdString(option->Text));
    }
    removed.clear();
}

// A bit-set value is changed through its own dialog only.
void MakeBitSetEditsReadOnly(TEditsPanel& edits)
{
    for (int i = 0; i < edits.RowCount(); ++i) {
        const TCtrlsEntry& row = edits.Ctrls[static_cast<std::size_t>(i)];
        if (row.BitSetLayout)
            if (auto* edit = dynamic_cast<toolkit::Edit*>(row.Editor))
                edit->SetReadOnly(true);
    }
}

void SetRowShown(TCtrlsEntry& row, bool shown)
{
    for (toolkit::Control* control : { static_cast<toolkit::Control*>(row.CheckBox), row.Editor,
             static_cast<toolkit::Control*>(row.Caption) })
        if (control)
            control->SetVisible(shown);
}

} // namespace

std::string TSNMPListViewPanel::DialogCaption() const
{
    if (const auto* form = dynamic_cast<const toolkit::Form*>(parentWidget()))
        return form->Caption();
    return OwnerForm ? OwnerForm->Caption() : std::string();
}

std::unique_ptr<TSNMPListViewPanel::RowDialog> TSNMPListViewPanel::CreateRowDialog(
    const std::string& captionSuffix)
{
    // The automatic refresh rests while a dialog is open over the rows.
    PauseRounds();
    auto dialog = std::make_unique<RowDialog>();
    dialog->Form = std::make_unique<toolkit::Form>(window());
    dialog->Form->SetPosition(toolkit::FormPosition::OwnerFormCenter);
    dialog->Form->SetCaption(DialogCaption() + captionSuffix);
    Controller->SetConstraintOwner(dialog->Form.get());

    dialog->Panel = new TSNMPPanel(dialog->Form.get(), MsgPanel, Controller);
    TCtrlBtnPanel* buttons = dialog->Panel->CtrlBtnPanel;
    buttons->SetBtn->SetOnClick([this](toolkit::Control* sender) { SetClick(sender); });
    buttons->SetBtn->SetTag(1);
    buttons->CheckAllBtn->SetOnClick([this](toolkit::Control* sender) { CheckAllClick(sender); });
    buttons->ClearChecksBtn->SetOnClick([this](toolkit::Control* sender) { ClearChecksClick(sender); });
    return dialog;
}

void TSNMPListViewPanel::ArrangeRowDialog(RowDialog& dialog)
{
    TCtrlBtnPanel* buttons = dialog.Panel->CtrlBtnPanel;
    EditsPanel->ArrangeCtrlBtn(buttons);
    buttons->RefreshBtn->SetVisible(false);
    buttons->ArrangeButtons();
    EditsPanel->LayoutEditors(lmVertical, true);
    dialog.Panel->SetContent(EditsPanel);
    dialog.Panel->AttachToForm(dialog.Form.get());
}

void TSNMPListViewPanel::ReleaseRowDialog(std::unique_ptr<RowDialog> dialog)
{
    EditsPanel->SetVisible(false);
    EditsPanel->SetAlign(toolkit::Alignment::None);
    EditsPanel->SetParent(ClientPanel);
    EditsPanel->ScrollBox->verticalScrollBar()->setValue(0);
    dialog.reset();
    Controller->SetConstraintOwner(OwnerForm);
    ResumeRounds();
    RefreshTable(CtrlBtnPanel->RefreshBtn);
}

void TSNMPListViewPanel::AddEntry(toolkit::Control*)
{
    std::unique_ptr<RowDialog> dialog = CreateRowDialog(" (Add)");

    // The key of a new row is always entered and always sent.
    const QvSNMPVarList& vars = Controller->Request.VarList;
    for (int i = 0; i < vars.KeyCount && i < EditsPanel->RowCount(); ++i) {
        TCtrlsEntry& row = EditsPanel->Ctrls[static_cast<std::size_t>(i)];
        EditsPanel->EnableRow(i);
        row.CheckBox->SetChecked(true);
        row.CheckBox->SetVisible(true);
        row.CheckBox->SetEnabled(false);
        row.Editor->SetEnabled(true);
    }
    MakeBitSetEditsReadOnly(*EditsPanel);

    // The creating status goes out with every add without being shown.
    const int addIndex = ListViewPanel->AddStatusIndex;
    if (addIndex >= 0 && addIndex < EditsPanel->RowCount()) {
        TCtrlsEntry& row = EditsPanel->Ctrls[static_cast<std::size_t>(addIndex)];
        row.Editor->SetEnabled(false);
        row.CheckBox->SetEnabled(false);
        row.CheckBox->SetChecked(true);
        SetRowShown(row, false);
        if (toolkit::ComboBox* combo = RowCombo(*EditsPanel, addIndex))
            combo->SetText(ListViewPanel->AddStatusValue);
    }

    ArrangeRowDialog(*dialog);
    ListViewPanel->View->SetSelected({});
    SetRowButtonsEnabled(false);
    dialog->Form->ShowModal();
    ReleaseRowDialog(std::move(dialog));
}

void TSNMPListViewPanel::EditEntry(toolkit::Control*)
{
    // The read after the dialog empties the list; the row is chosen again
    // when that read has ended.
    std::optional<std::vector<std::string>> openRow;
    if (const toolkit::ListItem selected = ListViewPanel->View->Selected())
        openRow = RowKey(selected);

    if (Controller->Mode == 1) {
        // A read still running ends first, within a second.
        Controller->Request.Active = 0;
        const std::uint32_t start = platform::tickCountMs();
        // Not a blocking wait: inside a request's own answer handling no
        // event would come to end it.
        while (Controller->Busy != 0 && platform::tickCountMs() - start < EditWaitMs) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
        Controller->Request.Active = 1;
    }

    std::unique_ptr<RowDialog> dialog = CreateRowDialog(" (Edit)");
    // Enabled once a row check box is ticked.
    dialog->Panel->CtrlBtnPanel->SetBtn->SetEnabled(false);
    EditsPanel->SetRowsMode(false);
    EditsPanel->ReapplyComboRules();
    MakeBitSetEditsReadOnly(*EditsPanel);

    const int addIndex = ListViewPanel->AddStatusIndex;
    if (addIndex >= 1 && addIndex < EditsPanel->RowCount()) {
        TCtrlsEntry& row = EditsPanel->Ctrls[static_cast<std::size_t>(addIndex)];
        SetRowShown(row, row.Editor && row.Editor->Tag() == RowStatusTag);
    }

    // A row can neither be created again nor deleted through Edit.
    std::vector<RemovedOption> removed;
    if (addIndex >= 0)
        RemoveOption(*EditsPanel, addIndex, ListViewPanel->AddStatusValue, removed);
    if (ListViewPanel->DeleteStatusIndex >= 0)
        RemoveOption(
            *EditsPanel, ListViewPanel->DeleteStatusIndex, ListViewPanel->DeleteStatusValue, removed);

    ArrangeRowDialog(*dialog);
    dialog->Form->ShowModal();
    PutOptionsBack(*EditsPanel, removed);
    m_reselectKey = std::move(openRow);
    ReleaseRowDialog(std::move(dialog));
}
