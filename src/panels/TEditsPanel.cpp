/*
 * Shows the variables of a request controller as rows, each with a send check box, a caption and
 * an editor. BuildCtrls must fill the row table from the controller's variable list before
 * CreateEditors makes the controls and has the controller bind each editor to its variable.
 * SetRowsMode then enables or disables each row according to writability and key position, and
 * LayoutEditors places the rows inside the scroll area and sizes the panel. Row state is shared
 * with the variables through the AccessHidden bit and the check boxes' tags. ArrangeCtrlBtn adapts
 * the button column to how many rows can be sent.
 */
#include "panels/TEditsPanel.h"

#include "panels/TCtrlBtnPanel.h"
#include "panels/TEditsPanelEditors.h"
#include "platform/exception.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/bit_btn.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/message_service.h"
#include "toolkit/scroll_box.h"
#include "toolkit/static_text.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int CheckBoxWidth = 20;
constexpr int LayoutTop = 20;
constexpr int RowGap = 5;
constexpr int LowestEditor = 20;
constexpr int RaisedEditor = 21;
constexpr int ContentMargin = 20;
constexpr int PanelMargin = 40;

// Puts a control vertically centred on an editor; the division truncates
// toward zero as the row layout always has.
void CentreOn(toolkit::Control* control, const toolkit::Control* editor)
{
    // For example, a 17-pixel check box on an editor at top 20 with height 21 gets top 20 + (21 -
    // 17) / 2 = 22.
    control->SetTop(editor->Top() + (editor->Height() - control->Height()) / 2);
}

} // namespace

TEditsPanel::TEditsPanel(QWidget* owner, QvSNMPRequest2Edits* controller)
    : toolkit::Panel(owner, owner)
    , DisabledColor(QApplication::palette().color(QPalette::Button))
    , Controller(controller)
{
    ScrollBox = new toolkit::ScrollBox(this, owner);
    ScrollBox->SetAlign(toolkit::Alignment::Client);
    // The rows sit on one area inside the scroll box, so that it scrolls them together.
    m_rowArea = new QWidget;
    ScrollBox->SetContent(m_rowArea);
    ScrollBox->installEventFilter(this);
    if (!Controller)
        return;
    CreateEditors();
    for (int i = 0; i < RowCount(); ++i)
        if (IsReadOnlyVar(i))
            DisableRow(i);
}

TEditsPanel::~TEditsPanel() = default;

int TEditsPanel::RowCount() const
{
    // The table always ends with an extra end entry, so three variables give four entries and a
    // RowCount of 3.
    return Ctrls.empty() ? 0 : static_cast<int>(Ctrls.size()) - 1;
}

TCtrlsEntry* TEditsPanel::Row(int i)
{
    // The end entry's index, RowCount(), also yields null, as do negative indices.
    return i >= 0 && i < RowCount() ? &Ctrls[static_cast<std::size_t>(i)] : nullptr;
}

const TCtrlsEntry* TEditsPanel::Row(int i) const
{
    return const_cast<TEditsPanel*>(this)->Row(i);
}

UISnmpVar& TEditsPanel::Var(int i) const
{
    return Controller->Request.VarList.Var(i);
}

void TEditsPanel::BuildCtrls()
{
    Ctrls.clear();
    const int count = Controller->Request.VarList.Count();
    Ctrls.resize(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        TCtrlsEntry& entry = Ctrls[static_cast<std::size_t>(i)];
        const bool options = Var(i).OptionList != nullptr;
        if (IsReadOnlyVar(i))
            entry.Kind = options ? ckReadOnlyOptions : ckReadOnly;
        else
            entry.Kind = options ? ckWritableOptions : ckWritable;
        // IP address variables are bound with their own format; every other syntax uses the plain
        // "%s".
        entry.Format = Var(i).Syntax == SYNTAX_IPADDRESS ? "%s{I}" : "%s";
    }
    Ctrls.back().Kind = ckEnd;
}

std::string TEditsPanel::EditFormat(int i) const
{
    // An option text is shown as it is, whatever the variable's syntax.
    const TCtrlsEntry* row = Row(i);
    // A missing row also falls back to the plain format.
    return !row || row->Kind == ckReadOnlyOptions ? "%s" : row->Format;
}

void TEditsPanel::CreateEditors()
{
    BuildCtrls();
    for (int i = 0; i < RowCount(); ++i) {
        TCtrlsEntry& row = Ctrls[static_cast<std::size_t>(i)];
        const std::string& caption = Var(i).Caption;

        row.CheckBox = new toolkit::CheckBox(m_rowArea, this);
        row.CheckBox->SetBounds(0, 0, CheckBoxWidth, row.CheckBox->sizeHint().height());
        // The tag holds the row index; SetRowShown swaps it for HiddenRowTag while the row is
        // hidden, and ArrangeCtrlBtn reads it back.
        row.CheckBox->SetTag(i);
        row.CheckBox->SetTabStop(false);
        row.CheckBox->SetAccessibleName("Send " + caption);
        row.CheckBox->SetOnClick([this](toolkit::Control* sender) { RowCheckClick(sender); });

        row.Caption = new toolkit::Label(m_rowArea, this);
        row.Caption->SetCaption(caption);
        row.Caption->SetTag(i);
        row.Caption->adjustSize();

        if (row.Kind == ckWritableOptions) {
            auto* combo = new toolkit::ComboBox(m_rowArea, this);
            combo->SetTag(0);
            combo->SetOnChange([this](toolkit::Control* sender) { ComboChanged(sender); });
            row.Editor = combo;
            Controller->BindComboBox(i, combo);
        } else {
            auto* edit = new toolkit::Edit(m_rowArea, this);
            edit->SetTag(i);
            row.Editor = edit;
            Controller->BindEdits(i, EditFormat(i), edit);
        }
        row.Editor->SetHeight(row.Editor->Widget()->sizeHint().height());
        row.Editor->SetAccessibleName(caption);
        // Clicking or using the caption's accelerator moves focus to the row's editor.
        row.Caption->SetFocusControl(row.Editor);
    }
    // Rows are laid out only after their enabled state is set, because LayoutEditors skips editors
    // that are not visible.
    SetRowsMode(false);
    LayoutEditors(lmVertical, true);
}

void TEditsPanel::EnableRow(int i)
{
    TCtrlsEntry* row = Row(i);
    if (!row)
        return;
    row->CheckBox->SetEnabled(true);
    row->CheckBox->SetVisible(true);
    // With DefaultChecked true, as SetRowsMode(true) sets it, every row that is enabled again
    // starts ticked.
    row->CheckBox->SetChecked(DefaultChecked);
    if (toolkit::Edit* edit = AsEdit(row->Editor)) {
        edit->SetReadOnly(false);
        EnableField(i);
        edit->SetTabStop(true);
    } else if (toolkit::ComboBox* combo = AsCombo(row->Editor)) {
        combo->SetEnabled(true);
        EnableField(i);
    }
}

void TEditsPanel::DisableRow(int i)
{
    TCtrlsEntry* row = Row(i);
    if (!row) {
        // An out-of-range index only produces a message and leaves every row as it was.
        toolkit::ShowMessage("aIdx is overtop!\n you may define < " + std::to_string(RowCount()), {},
            toolkit::MessageKind::Plain, toolkit::MessageButtons::Ok, this);
        return;
    }
    row->CheckBox->SetEnabled(false);
    row->CheckBox->SetVisible(false);
    row->CheckBox->SetChecked(false);
    if (toolkit::Edit* edit = AsEdit(row->Editor)) {
        // The edit is made read-only before DisableField is called, because SetFieldState keeps a
        // read-only edit enabled and would otherwise disable it entirely.
        edit->SetReadOnly(true);
        edit->SetTabStop(false);
        DisableField(i);
    } else if (toolkit::ComboBox* combo = AsCombo(row->Editor)) {
        combo->SetEnabled(false);
        DisableField(i);
    }
}

void TEditsPanel::EnableField(int i)
{
    SetFieldState(i, true, Qt::black, Qt::white);
}

void TEditsPanel::DisableField(int i)
{
    SetFieldState(i, false, DisabledFontColor, DisabledColor);
}

void TEditsPanel::SetFieldState(int i, bool enabled, const QColor& font, const QColor& background)
{
    TCtrlsEntry* row = Row(i);
    if (!row)
        return;
    // A read-only edit field stays enabled: its colours mark it, and it can
    // still be clicked into, scrolled, selected and copied.
    const toolkit::Edit* edit = AsEdit(row->Editor);
    // A disabled combo box, or an edit that is not read-only, is fully disabled; the check box
    // always follows the enabled flag.
    row->Editor->SetEnabled(enabled || (edit && edit->ReadOnly()));
    row->CheckBox->SetEnabled(enabled);
    if (edit || AsCombo(row->Editor)) {
        row->Editor->SetFontColor(font);
        row->Editor->SetColor(background);
    }
}

void TEditsPanel::SetRowsMode(bool state)
{
    DefaultChecked = state;
    for (int i = 0; i < RowCount(); ++i) {
        // Key variables, the first KeyCount variables, stay disabled even when writable. With
        // KeyCount 2, rows 0 and 1 are never editable here.
        if (IsReadOnlyVar(i) || IsIndexVar(i))
            DisableRow(i);
        else
            EnableRow(i);
    }
}

void TEditsPanel::HideRow(int i)
{
    SetRowShown(i, false);
}

void TEditsPanel::ShowRow(int i)
{
    SetRowShown(i, true);
}

void TEditsPanel::SetRowShown(int i, bool shown)
{
    TCtrlsEntry* row = Row(i);
    if (!row)
        return;
    if (shown)
        Var(i).Access &= ~static_cast<std::int32_t>(AccessHidden);
    else
        Var(i).Access |= AccessHidden;
    row->Editor->SetVisible(shown);
    row->CheckBox->SetVisible(shown);
    row->Caption->SetVisible(shown);
    // A shown row is no longer one that HideRow hid.
    row->CheckBox->SetTag(shown ? i : HiddenRowTag);
}

void TEditsPanel::ClearValue(int i)
{
    TCtrlsEntry* row = Row(i);
    if (!row)
        return;
    if (toolkit::Edit* edit = AsEdit(row->Editor))
        edit->SetText({});
    else if (toolkit::ComboBox* combo = AsCombo(row->Editor))
        combo->SetItemIndex(-1);
    // The variable's stored value is cleared as well as the editor's text.
    Var(i).Value.clear();
}

void TEditsPanel::ClearValues()
{
    for (int i = 0; i < RowCount(); ++i)
        ClearValue(i);
}

std::string TEditsPanel::GetEditorText(int i) const
{
    const TCtrlsEntry* row = Row(i);
    if (!row || !row->Editor)
        return {};
    switch (row->Editor->Kind()) {
    case toolkit::ControlKind::Edit:
        return static_cast<const toolkit::Edit*>(row->Editor)->Text();
    case toolkit::ControlKind::ComboBox:
        return static_cast<const toolkit::ComboBox*>(row->Editor)->Text();
    case toolkit::ControlKind::Panel:
        // A panel used as an editor reports its caption as its text.
        return static_cast<const toolkit::Panel*>(row->Editor)->Caption();
    default:
        return {};
    }
}

bool TEditsPanel::IsEditorEmpty(int i) const
{
    const TCtrlsEntry* row = Row(i);
    if (!row)
        return true;
    // An editor tagged NeverEmptyTag never counts as empty. Neither does a row whose check box is
    // hidden, which includes read-only, key and hidden rows.
    if (row->Editor->Tag() == NeverEmptyTag || !row->CheckBox->Visible())
        return false;
    switch (row->Editor->Kind()) {
    case toolkit::ControlKind::Edit:
    case toolkit::ControlKind::ComboBox:
    case toolkit::ControlKind::Panel:
        return GetEditorText(i).empty();
    default:
        // Out-of-range rows and editors of any other kind count as empty.
        return true;
    }
}

bool TEditsPanel::IsReadOnlyVar(int i) const
{
    return !Controller->Request.VarList.IsWritable(i);
}

bool TEditsPanel::IsIndexVar(int i) const
{
    return i < Controller->Request.VarList.KeyCount;
}

bool TEditsPanel::NothingEditable() const
{
    // With no rows at all, nothing is editable and the result is true.
    for (int i = 0; i < RowCount(); ++i)
        if (!IsReadOnlyVar(i) && !IsIndexVar(i))
            return false;
    return true;
}

int TEditsPanel::CountEnabledChecks() const
{
    return static_cast<int>(std::count_if(Ctrls.begin(), Ctrls.end(), [](const TCtrlsEntry& row) {
        // The end entry has no check box, so the null test keeps it out of the count.
        return row.CheckBox && row.CheckBox->Visible() && row.CheckBox->Enabled();
    }));
}

int TEditsPanel::CountChecked() const
{
    return static_cast<int>(std::count_if(Ctrls.begin(), Ctrls.end(),
        [](const TCtrlsEntry& row) { return row.CheckBox && row.CheckBox->Checked(); }));
}

void TEditsPanel::LayoutEditors(int mode, bool resize)
{
    for (int i = 0; i < RowCount(); ++i)
        Ctrls[static_cast<std::size_t>(i)].Editor->SetWidth(EditorWidth);
    const auto laidOut = [this](int i) { return (Var(i).Access & AccessHidden) == 0; };

    if (mode == lmHorizontal) {
        int x = 0;
        for (int i = 0; i < RowCount(); ++i) {
            if (!laidOut(i))
                continue;
            TCtrlsEntry& row = Ctrls[static_cast<std::size_t>(i)];
            row.Editor->SetTop(LayoutTop);
            CentreOn(row.CheckBox, row.Editor);
            CentreOn(row.Caption, row.Editor);
            row.CheckBox->SetLeft(x + RowGap);
            // Each row starts 5 pixels right of the widest right edge so far, with the caption a
            // further 5 pixels past the check box.
            row.Caption->SetLeft(x + row.CheckBox->Width() + 2 * RowGap);
            row.Editor->SetLeft(row.Caption->Left() + row.Caption->Width() + RowGap);
            x = std::max(x, row.Editor->Left() + row.Editor->Width());
        }
    } else if (mode == lmVertical) {
        int widestCaption = 0;
        for (int i = 0; i < RowCount(); ++i)
            widestCaption = std::max(widestCaption, Ctrls[static_cast<std::size_t>(i)].Caption->Width());
        int y = LayoutTop;
        const toolkit::Control* previous = nullptr;
        for (int i = 0; i < RowCount(); ++i) {
            TCtrlsEntry& row = Ctrls[static_cast<std::size_t>(i)];
            if (!laidOut(i) || !row.Editor->Visible())
                continue;
            // An editor shorter than 20 pixels is raised to 21, so rows keep a minimum height.
            if (row.Editor->Height() < LowestEditor)
                row.Editor->SetHeight(RaisedEditor);
            // Each row starts below the one laid out before it, so a hidden
            // row (the first one too) leaves no gap and a tall editor never
            // overlaps the next row.
            if (previous)
                y += previous->Height() + RowGap;
            row.Editor->SetTop(y);
            CentreOn(row.CheckBox, row.Editor);
            CentreOn(row.Caption, row.Editor);
            row.CheckBox->SetLeft(LayoutTop);
            row.Caption->SetLeft(row.CheckBox->Left() + row.CheckBox->Width() + RowGap);
            // For example, a 20-pixel check box at left 20 puts the caption at 45. With a widest
            // caption of 80, the editor starts at 45 + 80 + 5 = 130 and ends at 130 + 121 = 251.
            row.Editor->SetLeft(row.Caption->Left() + widestCaption + RowGap);
            previous = row.Editor;
        }
    }

    int right = 0;
    int bottom = 0;
    for (int i = 0; i < RowCount(); ++i) {
        const TCtrlsEntry& row = Ctrls[static_cast<std::size_t>(i)];
        if (!laidOut(i) || !row.Editor->Visible())
            continue;
        right = std::max(right, row.Editor->Left() + row.Editor->Width());
        bottom = std::max(bottom, row.Editor->Top() + row.Editor->Height());
    }
    m_rowsRight = right;
    // Continuing that example, a single row with top 20 and height 21 gives an area of 271 by 61
    // and, when resize is set, a panel of 291 by 81.
    m_areaSize = QSize(right + ContentMargin, bottom + ContentMargin);
    // The stretch base is reset so a new layout does not inherit a stretch measured for the old
    // one.
    m_stretchBase = -1;
    m_rowArea->resize(m_areaSize);
    if (resize) {
        SetAlign(toolkit::Alignment::None);
        SetWidth(right + PanelMargin);
        SetHeight(bottom + PanelMargin);
    }
    // Laid out on a shown panel, the editors follow its width from now on.
    if (ScrollBox->isVisible())
        m_stretchBase = ScrollBox->width();
}

TCtrlBtnPanel* TEditsPanel::HolderButtons() const
{
    // The grandparent is searched because the editor panel's own parent is expected to be the
    // frame that holds it alongside the button column.
    const QWidget* holder = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (!holder)
        return nullptr;
    for (QObject* child : holder->children())
        if (auto* buttons = dynamic_cast<TCtrlBtnPanel*>(child))
            return buttons;
    return nullptr;
}

void TEditsPanel::RowCheckClick(toolkit::Control*)
{
    if (TCtrlBtnPanel* buttons = HolderButtons())
        buttons->SetBtn->SetEnabled(CountChecked() > 0);
}

void TEditsPanel::ArrangeCtrlBtn(TCtrlBtnPanel* buttons)
{
    // A panel without a controller cannot be arranged, so it throws rather than showing buttons
    // for no variables.
    if (!Controller)
        throw platform::Exception("TEditsPanel:ArrangeCtrlBtn - EditCtrl is NULL!");
    // Without a button column nothing is changed, and nothing is re-stacked either.
    if (!buttons)
        return;
    for (toolkit::Control* shown : std::initializer_list<toolkit::Control*> { buttons->RefreshBtn,
             buttons->SetBtn, buttons->CheckAllBtn, buttons->ClearChecksBtn, buttons->CloseBtn })
        shown->SetVisible(true);
    for (toolkit::Control* hidden : std::initializer_list<toolkit::Control*> { buttons->SamplesLabel,
             buttons->CountText, buttons->EditBtn, buttons->AddBtn, buttons->DeleteBtn, buttons->StopBtn })
        hidden->SetVisible(false);

    // When no row can be edited, only Refresh and Close remain visible.
    if (NothingEditable()) {
        buttons->SetBtn->SetVisible(false);
        buttons->CheckAllBtn->SetVisible(false);
        buttons->ClearChecksBtn->SetVisible(false);
    } else if (CountEnabledChecks() <= 1) {
        buttons->CheckAllBtn->SetVisible(false);
        buttons->ClearChecksBtn->SetVisible(false);
        buttons->SetBtn->SetCaption("Set");
        buttons->SetBtn->SetEnabled(true);
        if (CountChecked() <= 1)
            for (int i = 0; i < RowCount(); ++i)
                Ctrls[static_cast<std::size_t>(i)].CheckBox->SetVisible(false);
        // "Set" sends every editable value: the rows still offering a tick
        // and the hidden rows stay out, all others go.
        for (int i = 0; i < RowCount(); ++i) {
            toolkit::CheckBox* box = Ctrls[static_cast<std::size_t>(i)].CheckBox;
            const bool offered = box->Visible() && box->Enabled();
            box->SetChecked(!offered && box->Tag() != HiddenRowTag);
        }
    }
    // The column is re-stacked last, because the visibility changes above alter how much room each
    // control takes.
    buttons->ArrangeButtons();
}
