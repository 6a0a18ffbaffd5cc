#pragma once

#include "snmplib/QvSNMPRequest2Controls.h"
#include "snmplib/controls/QvEditConstraint.h"
#include "toolkit/list_view.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QvOptionList;

namespace toolkit {
class CheckBox;
class ComboBox;
class Control;
class Edit;
} // namespace toolkit

// One bind call: the controls tied to (a part of) one variable.
struct ControlBinding {
    int VariableIndex = 0;
    // Octet offset of the bound part in the variable's octet image; 0 with
    // the variable's own syntax is the whole value.
    int PartSelector = 0;
    std::int32_t Syntax = 0;
    const QvOptionList* OptionList = nullptr; // not owned
    // One bit number per check box, only for check boxes bound to bits.
    std::vector<int> BitNumbers;
    std::vector<toolkit::Control*> Controls; // not owned
    // The change or click handler each control had before binding; empty
    // for controls whose handler is not replaced.
    std::vector<toolkit::NotifyEvent> SavedHandlers;
    // Tells whether each control still exists: a panel may release its
    // controls before the controller, which then must not touch them.
    std::vector<QPointer<QWidget>> Guards;

    int ControlCount() const { return static_cast<int>(Controls.size()); }
    bool IsAlive(int i) const { return !Guards[static_cast<std::size_t>(i)].isNull(); }
    // Whether every control still exists; values are copied only then.
    bool AllAlive() const
    {
        for (const QPointer<QWidget>& guard : Guards)
            if (guard.isNull())
                return false;
        return !Guards.empty();
    }
};

// The panel controller: ties the variable list of its request to a list
// view and to the controls of one panel, fills the list while a table is
// read, copies the selected row into the variables and the variables into
// the bound controls and back (QvShowCollect.cpp), and keeps the input
// rules of its edits.
//
// No control ever reaches a released controller: every handler it installs
// holds only a weak reference to it, and its destructor puts the list view's
// and the bound controls' own handlers back on the controls that still exist.
class QvSNMPRequest2Edits : public QvSNMPRequest2Controls {
public:
    using Procedure = void (*)();

    // owner: the window the controller's messages are shown over.
    explicit QvSNMPRequest2Edits(QWidget* owner);
    ~QvSNMPRequest2Edits() override;

    Procedure OnBeforeGet = nullptr;
    Procedure OnBeforeSet = nullptr;
    Procedure OnAfterGet = nullptr;
    Procedure OnAfterSet = nullptr;
    // Runs as every read begins, once the list view has been emptied: the
    // place for whoever shows that a read is under way.
    std::function<void()> OnGetStart;
    // While set, a read leaves the list view's rows as they are and hands
    // each row's cells here instead, in the list's column order: a read
    // that updates the rows in place rather than reading them anew.
    std::function<void(std::vector<std::string> cells)> OnRowRead;
    toolkit::SelectItemEvent SavedOnSelectItem;
    toolkit::ListView* ListView = nullptr;
    std::vector<std::unique_ptr<ControlBinding>> Bindings;
    std::unique_ptr<QvEditConstraint> Constraints;
    std::uint8_t EnableOnSelect = 1;
    std::uint8_t Destroying = 0;

    // Makes the list view the table display: read-only, whole rows selected,
    // selection kept visible, grid lines; its selection handler runs behind
    // the controller's own.
    void AttachListView(toolkit::ListView* listView, bool enableOnSelect);

    // Binds a combo box (made a drop-down list) to the variable's whole value
    // through the variable's option list.
    int BindComboBox(int variableIndex, toolkit::ComboBox* comboBox);
    // Binds a combo box, radio group or check box, with a companion edit for
    // an option list of text prefixes. A combo box or radio group without any
    // option list raises -520, a combo box over text prefixes without a
    // companion -522. Returns the position of the new binding.
    int BindOptionControl(int variableIndex, int partSelector, std::int32_t syntax,
        const QvOptionList* optionList, toolkit::Control* control, toolkit::Control* companion);
    // Binds one edit per field of the constraint format ("%" followed by one
    // of "shiufn"); fewer edits than fields raise -522 and bind nothing.
    int BindEdits(int variableIndex, const std::string& format, std::initializer_list<toolkit::Edit*> edits);
    template <typename... Edits>
    int BindEdits(int variableIndex, const std::string& format, toolkit::Edit* first, Edits*... further)
    {
        return BindEdits(variableIndex, format, { first, further... });
    }
    // Binds check boxes to bits of an octet-string value: the text lists the
    // bit numbers, "," between them, one per check box in order.
    int BindBitCheckBoxes(
        int variableIndex, const std::string& bitNumbers, const std::vector<toolkit::CheckBox*>& checkBoxes);
    // Removes every binding of the variable, puts the controls' own handlers
    // back and releases the edits from the input rules.
    void UnbindVariable(int variableIndex);

    void SetConstraintOwner(QWidget* owner);
    void EnableBoundControls(bool enabled);

    // Copy values into the bound controls and back; -1 for all variables.
    // A binding one of whose controls no longer exists is passed over.
    void ShowValues(int variableIndex);
    void CollectValues(int variableIndex);

    // The variable each column of the list view shows, by column: the
    // hidden ones first, then the visible ones, each in the list's order.
    std::vector<int> ColumnOrder() const;

    // Rebuilds the list view's columns when it has fewer than the variables:
    // the hidden columns first (width 0), then the visible ones.
    void BuildColumns();
    // Appends the variables' values as a list row.
    void AddRow();
    // The variables' values as the cells of a list row, in column order.
    std::vector<std::string> RowCells() const;
    // Copies the selected row back into the variables.
    void RowToVariables();

    // The handler the controller lays over the change or click handler of a
    // combo box, radio group or check box: runs the control's own handler.
    void OptionChanged(toolkit::Control* sender);

    // Runs the collect-for-set hook on its own, as the panels do before a
    // write or delete that they send with chosen variables left out.
    void RunCollectForSet() { CollectForSet(); }

protected:
    void BeforeGet() override;
    void BeforeSet() override;
    void RowReceived() override;
    void CollectForSet() override;
    void AfterGet() override;
    void AfterSet() override;
    // Slot 8: the list view's item selection.
    virtual void ListViewSelectItem(toolkit::Control* sender, toolkit::ListItem item, bool selected);

private:
    // The attached list view while it exists, else null.
    toolkit::ListView* AttachedListView() const;
    int AddBinding(std::unique_ptr<ControlBinding> binding);
    void ReplaceHandlers(ControlBinding& binding);
    // Releases a binding's controls: edits leave the input rules, the other
    // controls get their own handlers back (only controls that still exist).
    void ReleaseControls(ControlBinding& binding);
    void RestoreListView();

    // Reaches this controller from installed handlers while it lives.
    std::shared_ptr<QvSNMPRequest2Edits*> m_self;
    QPointer<QWidget> m_listViewGuard;
};
