#pragma once

#include "toolkit/panel.h"

#include <QColor>
#include <QSize>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QvSNMPRequest2Edits;
class TCtrlBtnPanel;
struct UISnmpVar;

namespace toolkit {
class CheckBox;
class Label;
class ScrollBox;
} // namespace toolkit

// How LayoutEditors places the rows.
enum TLayoutMode { lmHorizontal = 1, lmVertical = 2 };

// Row kinds of the editor panel; 0 ends the row table.
enum TCtrlKind {
    ckEnd = 0,
    ckReadOnly = 1,        // edit field, read-only value without options
    ckWritable = 2,        // edit field, writable value without options
    ckWritableOptions = 3, // combo box, writable value with options
    ckReadOnlyOptions = 4, // edit field showing the option text
};

// Tags with a meaning on the row controls.
constexpr int HiddenRowTag = 6666;   // on a check box: the row is hidden by HideRow
constexpr int NeverEmptyTag = 99;    // on an editor: never counts as empty
constexpr int RowStatusTag = 100;    // on an editor: sent even when hidden with "active"

// Bits the panels set in a variable's Access.
constexpr std::uint8_t AccessHidden = 0x10;  // the row is hidden and not laid out
constexpr std::uint8_t AccessInvalid = 0x20; // the variable is left out of a set

// Bits of a bit-set variable shown as check boxes.
struct TBitSetLayout {
    int Columns = 8;
    int Bits = 0;
};

// One row of the editor panel.
struct TCtrlsEntry {
    int Kind = ckEnd;
    std::string Format;
    toolkit::Control* Editor = nullptr;     // an Edit or a ComboBox
    toolkit::CheckBox* CheckBox = nullptr;  // ticked = send this value
    toolkit::Label* Caption = nullptr;
    std::unique_ptr<TBitSetLayout> BitSetLayout;
};

// A rule that enables or disables a row when a combo box changes: it applies
// to combo boxes tagged Key; it matches when the selected index, written in
// decimal, contains any character of Text. Mode 0 disables the target row's
// field on a match (and enables it otherwise), mode 1 the other way round.
struct TComboRule {
    int Key = 0;
    std::string Text;
    int Mode = 0;
    int TargetRow = 0;
};

// The numeric range of one variable, checked before a set.
struct TRangeRule {
    int VarIndex = 0;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::string DisplayName;
};

// The variables of one panel controller as a column of rows: a check box
// that marks the value for sending, the variable's caption and an editor.
// The panel creates the controls; the controller binds each editor to its
// variable.
class TEditsPanel : public toolkit::Panel {
public:
    // The owner is also the parent. Without a controller the panel stays empty.
    TEditsPanel(QWidget* owner, QvSNMPRequest2Edits* controller);
    ~TEditsPanel() override;

    std::vector<TComboRule> ComboRules;
    bool RequiredCheck = false;
    std::vector<int> RequiredList;
    bool RangeCheck = false;
    std::unique_ptr<TRangeRule> RangeRule;
    // One entry per variable, in variable order, then the end entry.
    std::vector<TCtrlsEntry> Ctrls;
    toolkit::ScrollBox* ScrollBox = nullptr;
    int EditorWidth = 121;
    QColor DisabledFontColor = Qt::black;
    QColor DisabledColor;
    QvSNMPRequest2Edits* Controller = nullptr; // not owned
    bool DefaultChecked = false;

    // Shows the buttons an editor needs on the button column and re-stacks it.
    virtual void ArrangeCtrlBtn(TCtrlBtnPanel* buttons);

    // Row state.
    void EnableRow(int i);
    void DisableRow(int i);
    void SetRowsMode(bool state);
    void HideRow(int i);
    void ShowRow(int i);
    void EnableField(int i);
    void DisableField(int i);

    // Values.
    void ClearValue(int i);
    void ClearValues();
    std::string GetEditorText(int i) const;
    bool IsEditorEmpty(int i) const;

    // Tests and counts.
    bool IsReadOnlyVar(int i) const;
    bool IsIndexVar(int i) const;
    bool NothingEditable() const;
    int CountEnabledChecks() const;
    int CountChecked() const;
    // The number of rows (without the end entry).
    int RowCount() const;

    void LayoutEditors(int mode, bool resize);

    // Handlers.
    void RowCheckClick(toolkit::Control* sender);
    void ComboChanged(toolkit::Control* sender);
    void ReapplyComboRules();
    void ApplyComboRules(toolkit::Control* comboBox);
    void OpenBitSetDialog(toolkit::Control* edit);

    // The button column of the panel that holds this editor panel (the
    // parent's parent), or null when it has none.
    TCtrlBtnPanel* HolderButtons() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCtrls();
    void CreateEditors();
    // The row i, or null when there is no such row.
    TCtrlsEntry* Row(int i);
    const TCtrlsEntry* Row(int i) const;
    UISnmpVar& Var(int i) const;
    // The format an edit field of row i is bound with.
    std::string EditFormat(int i) const;
    void ApplyComboRule(const TComboRule& rule, int selectedIndex);
    void SetFieldState(int i, bool enabled, const QColor& font, const QColor& background);
    void SetRowShown(int i, bool shown);

    // Widens the editors that reach the rows' right edge, and the area
    // under them, by extra pixels over their laid-out width.
    void StretchEditors(int extra);

    // The area inside the scroll box that holds the row controls.
    QWidget* m_rowArea = nullptr;
    // The rows' right edge and the area's size as LayoutEditors left them.
    int m_rowsRight = 0;
    QSize m_areaSize;
    // The scroll box's width when it was first shown after a layout; -1
    // until then. The editors follow any width beyond it.
    int m_stretchBase = -1;
};
