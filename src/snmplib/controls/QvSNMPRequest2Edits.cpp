#include "snmplib/controls/QvSNMPRequest2Edits.h"

#include "snmplib/QvMessages.h"
#include "snmplib/QvNumList.h"
#include "snmplib/QvOptionList.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/binding/QvBitList.h"
#include "toolkit/application.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/radio_group.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

constexpr int NoOptionList = -520;
constexpr int TooFewControls = -522;
constexpr int BadControl = -521;

// The number of edits a constraint format takes: its "%" fields.
int EditFieldCount(const std::string& format)
{
    int count = 0;
    for (std::size_t i = 0; i + 1 < format.size(); ++i)
        if (format[i] == '%' && std::strchr("shiufn", format[i + 1]) != nullptr)
            ++count;
    return count;
}

// The change handler of a combo box, the click handler of a radio group or
// check box: the handlers the controller lays its own over. False for the
// other kinds, whose handlers stay.
bool TakeReplaceableHandler(toolkit::Control* control, toolkit::NotifyEvent& handler)
{
    switch (control->Kind()) {
    case toolkit::ControlKind::ComboBox:
        handler = static_cast<toolkit::ComboBox*>(control)->OnChange();
        return true;
    case toolkit::ControlKind::RadioGroup:
        handler = static_cast<toolkit::RadioGroup*>(control)->OnClick();
        return true;
    case toolkit::ControlKind::CheckBox:
        handler = static_cast<toolkit::CheckBox*>(control)->OnClick();
        return true;
    default:
        return false;
    }
}

void PutHandler(toolkit::Control* control, toolkit::NotifyEvent handler)
{
    switch (control->Kind()) {
    case toolkit::ControlKind::ComboBox:
        static_cast<toolkit::ComboBox*>(control)->SetOnChange(std::move(handler));
        break;
    case toolkit::ControlKind::RadioGroup:
        static_cast<toolkit::RadioGroup*>(control)->SetOnClick(std::move(handler));
        break;
    case toolkit::ControlKind::CheckBox:
        static_cast<toolkit::CheckBox*>(control)->SetOnClick(std::move(handler));
        break;
    default:
        break;
    }
}

bool IsOptionControl(const toolkit::Control* control)
{
    return control->Kind() == toolkit::ControlKind::ComboBox
        || control->Kind() == toolkit::ControlKind::RadioGroup;
}

} // namespace

QvSNMPRequest2Edits::QvSNMPRequest2Edits(QWidget* owner)
    : Constraints(std::make_unique<QvEditConstraint>(owner, true))
    , m_self(std::make_shared<QvSNMPRequest2Edits*>(this))
{
    Owner = owner;
}

QvSNMPRequest2Edits::~QvSNMPRequest2Edits()
{
    // Answers still on their way must reach a whole controller.
    Request.WaitForPendingAnswers();
    m_self.reset();
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it)
        ReleaseControls(**it);
    Bindings.clear();
    Constraints.reset();
    Destroying = 1;
    RestoreListView();
}

void QvSNMPRequest2Edits::AttachListView(toolkit::ListView* listView, bool enableOnSelect)
{
    // The list's own handler goes back first, so that attaching the same
    // list again never saves the controller's handler as the list's own.
    RestoreListView();
    ListView = listView;
    m_listViewGuard = listView;
    if (listView != nullptr) {
        listView->SetReadOnly(true);
        listView->SetRowSelect(true);
        listView->SetHideSelection(false);
        listView->SetGridLines(true);
        SavedOnSelectItem = listView->OnSelectItem();
        std::weak_ptr<QvSNMPRequest2Edits*> self = m_self;
        listView->SetOnSelectItem([self](toolkit::Control* sender, toolkit::ListItem item, bool selected) {
            const auto controller = self.lock();
            if (!controller)
                return;
            // A selection comes from the event loop: what the copying raises
            // is shown as the controller's error, never thrown through Qt.
            try {
                (*controller)->ListViewSelectItem(sender, item, selected);
            } catch (const std::exception& error) {
                (*controller)->ShowErrorText(error.what());
            }
        });
    }
    EnableOnSelect = enableOnSelect ? 1 : 0;
    BuildColumns();
}

toolkit::ListView* QvSNMPRequest2Edits::AttachedListView() const
{
    return m_listViewGuard.isNull() ? nullptr : ListView;
}

void QvSNMPRequest2Edits::RestoreListView()
{
    if (ListView != nullptr && !m_listViewGuard.isNull())
        ListView->SetOnSelectItem(SavedOnSelectItem);
    SavedOnSelectItem = nullptr;
    ListView = nullptr;
    m_listViewGuard = nullptr;
}

int QvSNMPRequest2Edits::BindComboBox(int variableIndex, toolkit::ComboBox* comboBox)
{
    comboBox->SetStyle(toolkit::ComboStyle::DropDownList);
    return BindOptionControl(
        variableIndex, 0, Request.VarList.Var(variableIndex).Syntax, nullptr, comboBox, nullptr);
}

int QvSNMPRequest2Edits::BindOptionControl(int variableIndex, int partSelector, std::int32_t syntax,
    const QvOptionList* optionList, toolkit::Control* control, toolkit::Control* companion)
{
    if (control == nullptr)
        QvRaise(BadControl);
    const UISnmpVar& variable = Request.VarList.Var(variableIndex);
    if (optionList == nullptr && partSelector == 0 && syntax == variable.Syntax)
        optionList = variable.OptionList;
    if (IsOptionControl(control) && optionList == nullptr)
        QvRaise(NoOptionList);
    if (control->Kind() == toolkit::ControlKind::ComboBox && optionList->Kind() == QvOptionList::TextPrefixes
        && companion == nullptr)
        QvRaise(TooFewControls);
    if (control->Kind() == toolkit::ControlKind::ComboBox)
        static_cast<toolkit::ComboBox*>(control)->SetItems(optionList->DisplayTexts());
    else if (control->Kind() == toolkit::ControlKind::RadioGroup)
        static_cast<toolkit::RadioGroup*>(control)->SetItems(optionList->DisplayTexts());

    auto binding = std::make_unique<ControlBinding>();
    binding->VariableIndex = variableIndex;
    binding->PartSelector = partSelector;
    binding->Syntax = syntax;
    binding->OptionList = optionList;
    binding->Controls.push_back(control);
    if (companion != nullptr)
        binding->Controls.push_back(companion);
    return AddBinding(std::move(binding));
}

int QvSNMPRequest2Edits::BindEdits(
    int variableIndex, const std::string& format, std::initializer_list<toolkit::Edit*> edits)
{
    const int count = EditFieldCount(format);
    if (count == 0 || static_cast<int>(edits.size()) < count
        || std::any_of(
            edits.begin(), edits.begin() + count, [](const toolkit::Edit* edit) { return edit == nullptr; }))
        QvRaise(TooFewControls);
    const std::vector<toolkit::Edit*> taken(edits.begin(), edits.begin() + count);

    // A format that fails part-way leaves no edit under rules it did not have.
    std::vector<toolkit::Edit*> added;
    for (toolkit::Edit* edit : taken)
        if (!Constraints->IsRegistered(edit))
            added.push_back(edit);
    try {
        if (count == 1)
            Constraints->Register(format, taken.front());
        else
            Constraints->RegisterAll(format, taken);
    } catch (...) {
        for (toolkit::Edit* edit : added)
            Constraints->Unregister(edit);
        throw;
    }

    auto binding = std::make_unique<ControlBinding>();
    binding->VariableIndex = variableIndex;
    binding->Syntax = Request.VarList.Var(variableIndex).Syntax;
    binding->Controls.assign(taken.begin(), taken.end());
    return AddBinding(std::move(binding));
}

int QvSNMPRequest2Edits::BindBitCheckBoxes(
    int variableIndex, const std::string& bitNumbers, const std::vector<toolkit::CheckBox*>& checkBoxes)
{
    const QvNumList<int> numbers(bitNumbers, ',');
    if (numbers.Count() == 0 || static_cast<int>(checkBoxes.size()) < numbers.Count())
        QvRaise(TooFewControls);
    auto binding = std::make_unique<ControlBinding>();
    binding->VariableIndex = variableIndex;
    binding->Syntax = Request.VarList.Var(variableIndex).Syntax;
    for (int i = 0; i < numbers.Count(); ++i) {
        toolkit::CheckBox* box = checkBoxes[static_cast<std::size_t>(i)];
        if (box == nullptr)
            QvRaise(TooFewControls);
        binding->BitNumbers.push_back(numbers[i]);
        binding->Controls.push_back(box);
    }
    return AddBinding(std::move(binding));
}

int QvSNMPRequest2Edits::AddBinding(std::unique_ptr<ControlBinding> binding)
{
    for (toolkit::Control* control : binding->Controls)
        binding->Guards.emplace_back(control->Widget());
    ReplaceHandlers(*binding);
    Bindings.push_back(std::move(binding));
    return static_cast<int>(Bindings.size()) - 1;
}

void QvSNMPRequest2Edits::ReplaceHandlers(ControlBinding& binding)
{
    binding.SavedHandlers.assign(binding.Controls.size(), nullptr);
    std::weak_ptr<QvSNMPRequest2Edits*> self = m_self;
    for (std::size_t i = 0; i < binding.Controls.size(); ++i) {
        toolkit::NotifyEvent current;
        if (!TakeReplaceableHandler(binding.Controls[i], current))
            continue;
        binding.SavedHandlers[i] = current;
        PutHandler(binding.Controls[i], [self](toolkit::Control* sender) {
            if (const auto controller = self.lock())
                (*controller)->OptionChanged(sender);
        });
    }
}

void QvSNMPRequest2Edits::ReleaseControls(ControlBinding& binding)
{
    for (int i = binding.ControlCount() - 1; i >= 0; --i) {
        if (!binding.IsAlive(i))
            continue;
        toolkit::Control* control = binding.Controls[static_cast<std::size_t>(i)];
        if (control->Kind() == toolkit::ControlKind::Edit) {
            auto* edit = static_cast<toolkit::Edit*>(control);
            if (Constraints && Constraints->IsRegistered(edit))
                Constraints->Unregister(edit);
        } else {
            PutHandler(control, binding.SavedHandlers[static_cast<std::size_t>(i)]);
        }
    }
}

void QvSNMPRequest2Edits::UnbindVariable(int variableIndex)
{
    // Handlers go back newest first, so that a control bound twice ends with
    // the handler it had before its first binding.
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it)
        if ((*it)->VariableIndex == variableIndex)
            ReleaseControls(**it);
    std::erase_if(
        Bindings, [variableIndex](const auto& binding) { return binding->VariableIndex == variableIndex; });
}

void QvSNMPRequest2Edits::SetConstraintOwner(QWidget* owner)
{
    Constraints->SetOwner(owner);
}

void QvSNMPRequest2Edits::EnableBoundControls(bool enabled)
{
    for (const auto& binding : Bindings)
        for (int i = 0; i < binding->ControlCount(); ++i)
            if (binding->IsAlive(i))
                binding->Controls[static_cast<std::size_t>(i)]->SetEnabled(enabled);
}

void QvSNMPRequest2Edits::OptionChanged(toolkit::Control* sender)
{
    // The handlers are gathered first: one of them may change the bindings.
    std::vector<toolkit::NotifyEvent> handlers;
    for (const auto& binding : Bindings)
        for (int i = 0; i < binding->ControlCount(); ++i)
            if (binding->Controls[static_cast<std::size_t>(i)] == sender
                && binding->SavedHandlers[static_cast<std::size_t>(i)])
                handlers.push_back(binding->SavedHandlers[static_cast<std::size_t>(i)]);
    for (const toolkit::NotifyEvent& handler : handlers)
        handler(sender);
}

std::vector<int> QvSNMPRequest2Edits::ColumnOrder() const
{
    const QvSNMPVarList& list = Request.VarList;
    std::vector<int> order;
    for (int i = 0; i < list.Count(); ++i)
        if (list.IsHiddenInTable(i))
            order.push_back(i);
    for (int i = 0; i < list.Count(); ++i)
        if (!list.IsHiddenInTable(i) && list.IsShown(i))
            order.push_back(i);
    return order;
}

void QvSNMPRequest2Edits::BuildColumns()
{
    toolkit::ListView* const listView = AttachedListView();
    if (listView == nullptr)
        return;
    const QvSNMPVarList& list = Request.VarList;
    if (listView->ColumnCount() >= list.HiddenInTableCount() + list.ShownCount())
        return;
    listView->ClearColumns();
    for (const int i : ColumnOrder())
        listView->AddColumn(
            list.Var(i).Caption, list.IsHiddenInTable(i) ? 0 : toolkit::ListView::FitToHeader, false);
}

std::vector<std::string> QvSNMPRequest2Edits::RowCells() const
{
    std::vector<std::string> cells;
    for (const int i : ColumnOrder()) {
        const UISnmpVar& variable = Request.VarList.Var(i);
        cells.push_back(
            variable.Syntax == SYNTAX_BITLIST ? BitListToText(variable.Value, true) : variable.Value);
    }
    return cells;
}

void QvSNMPRequest2Edits::AddRow()
{
    toolkit::ListView* const listView = AttachedListView();
    if (listView == nullptr)
        return;
    const std::vector<std::string> cells = RowCells();
    if (cells.empty()) {
        listView->AddItem();
        return;
    }
    toolkit::ListItem item = listView->AddItem(cells.front());
    for (std::size_t i = 1; i < cells.size(); ++i)
        item.AddSubItem(cells[i]);
}

void QvSNMPRequest2Edits::RowToVariables()
{
    toolkit::ListView* const listView = AttachedListView();
    if (listView == nullptr)
        return;
    const toolkit::ListItem item = listView->Selected();
    if (!item)
        return;
    const std::vector<int> order = ColumnOrder();
    for (std::size_t column = 0; column < order.size(); ++column) {
        if (column > 0 && static_cast<int>(column) - 1 >= item.SubItemCount())
            break;
        const std::string cell = column == 0 ? item.Caption() : item.SubItem(static_cast<int>(column) - 1);
        UISnmpVar& variable = Request.VarList.Var(order[column]);
        variable.Value = variable.Syntax == SYNTAX_BITLIST ? BracketedHex(cell) : cell;
    }
}

void QvSNMPRequest2Edits::BeforeGet()
{
    if (toolkit::ListView* const listView = AttachedListView()) {
        BuildColumns();
        if (!OnRowRead)
            listView->ClearItems();
    }
    if (OnGetStart)
        OnGetStart();
    if (OnBeforeGet != nullptr)
        OnBeforeGet();
}

void QvSNMPRequest2Edits::BeforeSet()
{
    if (OnBeforeSet != nullptr)
        OnBeforeSet();
}

void QvSNMPRequest2Edits::RowReceived()
{
    if (AttachedListView() != nullptr) {
        if (OnRowRead)
            OnRowRead(RowCells());
        else
            AddRow();
        // A long table stays responsive: the user may click or close between rows.
        toolkit::Application::ProcessMessages();
    } else {
        ShowValues(-1);
    }
}

void QvSNMPRequest2Edits::CollectForSet()
{
    for (int i = 0; i < Request.VarList.Count(); ++i)
        Request.VarList.Var(i).Value.clear();
    RowToVariables();
    CollectValues(-1);
}

void QvSNMPRequest2Edits::AfterGet()
{
    if (AttachedListView() != nullptr && EnableOnSelect != 0 && Request.VarList.ItemType == MVT_FMV)
        EnableBoundControls(false);
    if (OnAfterGet != nullptr)
        OnAfterGet();
}

void QvSNMPRequest2Edits::AfterSet()
{
    if (OnAfterSet != nullptr)
        OnAfterSet();
}

void QvSNMPRequest2Edits::ListViewSelectItem(toolkit::Control* sender, toolkit::ListItem item, bool selected)
{
    if (SavedOnSelectItem && Destroying == 0)
        SavedOnSelectItem(sender, item, selected);
    if (!selected)
        return;
    if (EnableOnSelect != 0)
        EnableBoundControls(true);
    RowToVariables();
    ShowValues(-1);
}
