#include "panels/TSNMPEditorPanel.h"

#include "panels/TCtrlBtnPanel.h"
#include "panels/TEditsPanel.h"
#include "panels/waiting_dialog_hook.h"
#include "platform/number_scan.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/bit_btn.h"
#include "toolkit/check_box.h"
#include "toolkit/message_service.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace {

// The variable at this position is never reported as empty.
constexpr int NeverEmptyVariable = 17;
constexpr const char* RowActive = "active";

} // namespace

TSNMPEditorPanel::TSNMPEditorPanel(QWidget* owner, QvSNMPRequest2Edits* controller)
    : TSNMPPanel(owner, nullptr, controller)
{
    EditsPanel = new TEditsPanel(ClientPanel, controller);
    CtrlBtnPanel->SetBtn->SetOnClick([this](toolkit::Control* sender) { SetClick(sender); });
    CtrlBtnPanel->SetBtn->SetEnabled(false);
    CtrlBtnPanel->CheckAllBtn->SetOnClick([this](toolkit::Control* sender) { CheckAllClick(sender); });
    CtrlBtnPanel->ClearChecksBtn->SetOnClick([this](toolkit::Control* sender) { ClearChecksClick(sender); });
    EditsPanel->ArrangeCtrlBtn(CtrlBtnPanel);
    SetContent(EditsPanel);
}

bool TSNMPEditorPanel::RowTicked(int i) const
{
    const toolkit::CheckBox* box = EditsPanel->Ctrls[static_cast<std::size_t>(i)].CheckBox;
    return box && box->Checked();
}

bool TSNMPEditorPanel::RowCheckHidden(int i) const
{
    const toolkit::CheckBox* box = EditsPanel->Ctrls[static_cast<std::size_t>(i)].CheckBox;
    return !box || !box->Visible();
}

void TSNMPEditorPanel::SetClick(toolkit::Control* sender)
{
    QvSNMPRequest2Edits& controller = *Controller;
    QvSNMPVarList& vars = controller.Request.VarList;
    const int count = std::min(vars.Count(), EditsPanel->RowCount());

    const std::uint8_t savedMode = controller.Mode;
    controller.Mode = 0;
    bool empty = false;
    for (int i = vars.KeyCount; i < count; ++i) {
        UISnmpVar& var = vars.Var(i);
        const toolkit::Control* editor = EditsPanel->Ctrls[static_cast<std::size_t>(i)].Editor;
        const bool rowStatusEditor = editor && editor->Tag() == RowStatusTag;
        if (!RowTicked(i) || (!rowStatusEditor && var.Value == RowActive && RowCheckHidden(i)))
            var.Access |= AccessInvalid;
        if ((var.Access & AccessInvalid) == 0 && EditsPanel->IsEditorEmpty(i) && i != NeverEmptyVariable)
            empty = true;
    }

    // Every way out of the handler takes the invalid bits off again and
    // puts the request mode back.
    const auto restore = [&] {
        for (int i = 0; i < count; ++i) {
            UISnmpVar& var = vars.Var(i);
            if (!RowTicked(i) || RowCheckHidden(i) || var.Value == RowActive)
                var.Access &= ~AccessInvalid;
        }
        controller.Mode = savedMode;
    };

    if (EditsPanel->RequiredCheck) {
        for (int required : EditsPanel->RequiredList) {
            if (required >= 0 && required < count && EditsPanel->IsEditorEmpty(required)) {
                toolkit::ShowMessage("Some items are empty!", {}, toolkit::MessageKind::Warning,
                    toolkit::MessageButtons::Ok, this);
                restore();
                return;
            }
        }
    }

    bool sent = false;
    try {
        // Collecting can fail on a text that does not fit the variable; that
        // is reported like a failing write, not let out of the handler.
        controller.RunCollectForSet();
        const TRangeRule* rule = EditsPanel->RangeCheck ? EditsPanel->RangeRule.get() : nullptr;
        const std::string ruleText = rule ? EditsPanel->GetEditorText(rule->VarIndex) : std::string();
        if (rule && !ruleText.empty()) {
            // A text that is not one whole number is as wrong as one out of range.
            int value = 0;
            if (!platform::scanWholeInteger(ruleText, value) || value < rule->Min || value > rule->Max) {
                toolkit::ShowMessage(rule->DisplayName + " must be between " + std::to_string(rule->Min)
                        + " and " + std::to_string(rule->Max) + "!",
                    "Error", toolkit::MessageKind::Error, toolkit::MessageButtons::Ok, this);
                restore();
                return;
            }
        }
        if (empty)
            toolkit::ShowMessage("Some items are empty!", {}, toolkit::MessageKind::Warning,
                toolkit::MessageButtons::Ok, this);
        else
            sent = controller.Set(false, false, "", nullptr);
    } catch (const std::exception& error) {
        sent = false;
        controller.ShowErrorText(error.what());
    }
    restore();

    if (WaitAfterSet && sent)
        ShowWaitingDialog(window(), WaitTime);
    if (DisableRefreshAfterSet)
        CtrlBtnPanel->RefreshBtn->SetEnabled(false);
    if (empty)
        return;
    // The Set button of an Add or Edit dialog: its window is the dialog.
    if (sender && sender->Tag() == 1)
        sender->Widget()->window()->close();
}

void TSNMPEditorPanel::EnableHolderSetButton(bool enabled)
{
    // The editor panel sits in a panel's client area: its parent's parent.
    QWidget* client = EditsPanel->parentWidget();
    auto* holder = client ? dynamic_cast<TSNMPPanel*>(client->parentWidget()) : nullptr;
    if (holder)
        holder->CtrlBtnPanel->SetBtn->SetEnabled(enabled);
}

void TSNMPEditorPanel::CheckAllClick(toolkit::Control*)
{
    for (int i = 0; i < EditsPanel->RowCount(); ++i) {
        toolkit::CheckBox* box = EditsPanel->Ctrls[static_cast<std::size_t>(i)].CheckBox;
        if (box && box->Enabled())
            box->SetChecked(true);
    }
    if (EditsPanel->CountChecked() > 0)
        EnableHolderSetButton(true);
}

void TSNMPEditorPanel::ClearChecksClick(toolkit::Control*)
{
    for (int i = 0; i < EditsPanel->RowCount(); ++i) {
        toolkit::CheckBox* box = EditsPanel->Ctrls[static_cast<std::size_t>(i)].CheckBox;
        if (box && box->Enabled())
            box->SetChecked(false);
    }
    if (EditsPanel->CountChecked() == 0)
        EnableHolderSetButton(false);
}
