// The rules by which one combo box of the editor panel enables or disables
// other rows.

#include "panels/TEditsPanel.h"

#include "panels/TEditsPanelEditors.h"

#include <QApplication>
#include <QPalette>

#include <string>

namespace {

constexpr int RowStatusCombo = RowStatusTag;
// A combo box tag M * 1000 + D names a controlling row M and dependent rows,
// one per decimal digit of D.
constexpr int ControllingRowFactor = 1000;
constexpr const char* TunnelText = "tunnel";

// Whether the selected index, written in decimal, holds any character of the rule's text.
bool RuleMatches(const TComboRule& rule, int selectedIndex)
{
    return std::to_string(selectedIndex).find_first_of(rule.Text) != std::string::npos;
}

} // namespace

void TEditsPanel::ApplyComboRule(const TComboRule& rule, int selectedIndex)
{
    // Mode 0 disables the target on a match, mode 1 enables it.
    const bool disable = RuleMatches(rule, selectedIndex) == (rule.Mode == 0);
    if (disable)
        DisableField(rule.TargetRow);
    else
        EnableField(rule.TargetRow);
}

void TEditsPanel::ComboChanged(toolkit::Control* sender)
{
    toolkit::ComboBox* combo = AsCombo(sender);
    if (!combo)
        return;
    if (combo->Tag() > 0 && combo->Tag() != RowStatusCombo)
        ApplyComboRules(combo);
    // Every rule keyed to this combo box applies, wherever it stands in the chain.
    for (const TComboRule& rule : ComboRules)
        if (rule.Key == combo->Tag())
            ApplyComboRule(rule, combo->ItemIndex());
}

void TEditsPanel::ReapplyComboRules()
{
    for (const TComboRule& rule : ComboRules) {
        const TCtrlsEntry* keyRow = Row(rule.Key);
        if (toolkit::ComboBox* combo = keyRow ? AsCombo(keyRow->Editor) : nullptr)
            ApplyComboRule(rule, combo->ItemIndex());
    }
}

void TEditsPanel::ApplyComboRules(toolkit::Control* comboBox)
{
    toolkit::ComboBox* changed = AsCombo(comboBox);
    if (!changed || changed->Tag() < 0)
        return;
    const int controllingRow = changed->Tag() / ControllingRowFactor;
    const std::string dependents = std::to_string(changed->Tag() % ControllingRowFactor);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);

    const auto setDependent = [&](toolkit::ComboBox* dependent, bool enabled, int option) {
        dependent->SetEnabled(enabled);
        dependent->SetColor(enabled ? QColor(Qt::white) : buttonFace);
        if (option >= 0)
            dependent->SetItemIndex(option);
    };

    for (const char digit : dependents) {
        const TCtrlsEntry* row = Row(digit - '0');
        toolkit::ComboBox* dependent = row ? AsCombo(row->Editor) : nullptr;
        if (!dependent)
            continue;
        if (changed->ItemIndex() < 0) {
            const TCtrlsEntry* controlling = Row(controllingRow);
            toolkit::ComboBox* master = controlling ? AsCombo(controlling->Editor) : nullptr;
            if (controllingRow < 1 || !master || master->ItemIndex() < 1)
                setDependent(dependent, true, -1);
            else
                setDependent(dependent, false, 0);
        } else if (changed->Text() != TunnelText) {
            setDependent(dependent, false, 0);
        } else {
            setDependent(dependent, true, 1);
        }
    }
}
