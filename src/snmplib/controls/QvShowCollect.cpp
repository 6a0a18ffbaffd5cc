// Copying values between the variables and their bound controls.
#include "snmplib/QvMessages.h"
#include "snmplib/QvOptionList.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/binding/QvBindingImage.h"
#include "snmplib/binding/QvBitList.h"
#include "snmplib/binding/QvControlTexts.h"
#include "snmplib/binding/QvMultiEditForms.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/radio_group.h"
#include "toolkit/static_text.h"

#include <optional>

namespace {

constexpr int BadControl = -521;

using toolkit::ControlKind;

toolkit::Control* ControlAt(const ControlBinding& binding, int i)
{
    return binding.Controls[static_cast<std::size_t>(i)];
}

// The edits of a multi-edit binding; any other control among them is a
// control the form cannot use.
std::vector<toolkit::Edit*> EditsOf(const ControlBinding& binding)
{
    std::vector<toolkit::Edit*> edits;
    for (toolkit::Control* control : binding.Controls) {
        if (control->Kind() != ControlKind::Edit)
            QvRaise(BadControl);
        edits.push_back(static_cast<toolkit::Edit*>(control));
    }
    return edits;
}

int SelectIndex(const QvOptionList* options, const std::vector<std::string>& items, const std::string& text)
{
    if (options != nullptr)
        return options->SelectIndex(text);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text)
            return static_cast<int>(i);
    return -1;
}

void ShowBinding(const ControlBinding& binding, const UISnmpVar& variable)
{
    const QvShownPart shown = QvShowPart(variable, binding.PartSelector, binding.Syntax, binding.OptionList);
    const std::string& text = shown.Text;
    toolkit::Control* first = ControlAt(binding, 0);
    switch (first->Kind()) {
    case ControlKind::Label:
        static_cast<toolkit::Label*>(first)->SetCaption(text);
        break;
    case ControlKind::StaticText:
        static_cast<toolkit::StaticText*>(first)->SetCaption(text);
        break;
    case ControlKind::CheckBox:
        if (!binding.BitNumbers.empty()) {
            for (int i = 0; i < binding.ControlCount(); ++i) {
                const bool ticked = QvImageBit(shown.Image, binding.BitNumbers[static_cast<std::size_t>(i)]);
                static_cast<toolkit::CheckBox*>(ControlAt(binding, i))->SetChecked(ticked);
            }
        } else if (shown.OptionList != nullptr) {
            static_cast<toolkit::CheckBox*>(first)->SetChecked(QvOptionTicked(*shown.OptionList, text));
        } else {
            static_cast<toolkit::CheckBox*>(first)->SetChecked(QvBooleanTicked(binding.Syntax, text));
        }
        break;
    case ControlKind::ComboBox: {
        auto* comboBox = static_cast<toolkit::ComboBox*>(first);
        const int index = SelectIndex(shown.OptionList, comboBox->Items(), text);
        comboBox->SetItemIndex(index);
        if (binding.ControlCount() == 2 && shown.OptionList != nullptr) {
            toolkit::Control* companion = ControlAt(binding, 1);
            if (companion->Kind() != ControlKind::Edit)
                QvRaise(BadControl);
            static_cast<toolkit::Edit*>(companion)->SetText(
                QvCompanionText(binding.Syntax, text, index, *shown.OptionList));
        }
        break;
    }
    case ControlKind::RadioGroup: {
        auto* group = static_cast<toolkit::RadioGroup*>(first);
        group->SetItemIndex(SelectIndex(shown.OptionList, group->Items(), text));
        break;
    }
    case ControlKind::Edit:
        if (binding.ControlCount() == 1) {
            static_cast<toolkit::Edit*>(first)->SetText(
                variable.Syntax == SYNTAX_BITLIST ? BitListToText(variable.Value, false) : text);
        } else {
            const std::vector<toolkit::Edit*> edits = EditsOf(binding);
            const std::vector<std::string> texts
                = QvMultiEditTexts(binding.Syntax, text, shown.Image, binding.ControlCount());
            for (std::size_t i = 0; i < texts.size() && i < edits.size(); ++i)
                edits[i]->SetText(texts[i]);
        }
        break;
    default:
        QvRaise(BadControl);
    }
}

// Writes one binding's part into the image; a binding whose controls give
// no part (a control of another kind, an edit with an invalid bit list)
// writes nothing.
void CollectBinding(const ControlBinding& binding, const UISnmpVar& variable, QvCollectedImage& image)
{
    toolkit::Control* first = ControlAt(binding, 0);
    const QvOptionList* options
        = image.OptionListFor(binding.PartSelector, binding.Syntax, binding.OptionList);
    std::string part;
    switch (first->Kind()) {
    case ControlKind::Label:
        part = static_cast<toolkit::Label*>(first)->Caption();
        break;
    case ControlKind::StaticText:
        part = static_cast<toolkit::StaticText*>(first)->Caption();
        break;
    case ControlKind::CheckBox:
        if (!binding.BitNumbers.empty()) {
            std::string bits;
            for (int i = 0; i < binding.ControlCount(); ++i)
                QvSetImageBit(bits, binding.BitNumbers[static_cast<std::size_t>(i)],
                    static_cast<toolkit::CheckBox*>(ControlAt(binding, i))->Checked());
            image.WritePartImage(binding.PartSelector, bits);
            return;
        }
        part = options != nullptr
            ? QvOptionTickedText(*options, static_cast<toolkit::CheckBox*>(first)->Checked())
            : QvBooleanText(binding.Syntax, static_cast<toolkit::CheckBox*>(first)->Checked());
        break;
    case ControlKind::ComboBox: {
        const auto* comboBox = static_cast<const toolkit::ComboBox*>(first);
        const int index = comboBox->ItemIndex();
        const std::string selected = index >= 0 ? comboBox->Item(index) : std::string();
        if (binding.ControlCount() == 2) {
            toolkit::Control* companion = ControlAt(binding, 1);
            if (companion->Kind() != ControlKind::Edit)
                QvRaise(BadControl);
            part = QvComboPartText(binding.Syntax, selected, static_cast<toolkit::Edit*>(companion)->Text());
        } else {
            part = selected;
        }
        break;
    }
    case ControlKind::RadioGroup: {
        const auto* group = static_cast<const toolkit::RadioGroup*>(first);
        const int index = group->ItemIndex();
        part = index >= 0 ? group->Item(index) : std::string();
        break;
    }
    case ControlKind::Edit:
        if (binding.ControlCount() == 1) {
            part = static_cast<toolkit::Edit*>(first)->Text();
            // An edit whose bit list is no valid list gives no part, so the
            // value stays as it was rather than losing its bits.
            if (variable.Syntax == SYNTAX_BITLIST && !TextToBitList(part, variable.Value, part))
                return;
        } else {
            std::vector<std::string> texts;
            for (toolkit::Edit* edit : EditsOf(binding))
                texts.push_back(edit->Text());
            part = QvMultiEditPartText(binding.Syntax, texts);
        }
        break;
    default:
        return;
    }
    image.WritePartText(binding.PartSelector, binding.Syntax, binding.OptionList, part);
}

} // namespace

void QvSNMPRequest2Edits::ShowValues(int variableIndex)
{
    for (std::size_t b = 0; b < Bindings.size(); ++b) {
        const ControlBinding& binding = *Bindings[b];
        if (variableIndex != -1 && binding.VariableIndex != variableIndex)
            continue;
        const UISnmpVar& variable = Request.VarList.Var(binding.VariableIndex);
        if ((variable.Access & ACCESS_INVALID) != 0 || !binding.AllAlive())
            continue;
        ShowBinding(binding, variable);
    }
}

void QvSNMPRequest2Edits::CollectValues(int variableIndex)
{
    QvSNMPVarList& list = Request.VarList;
    for (int v = 0; v < list.Count(); ++v) {
        if ((variableIndex != -1 && v != variableIndex) || !list.IsWritable(v))
            continue;
        UISnmpVar& variable = list.Var(v);
        // Built at the first binding; the variable takes the new text only
        // when every binding of it has been collected.
        std::optional<QvCollectedImage> image;
        for (const auto& binding : Bindings) {
            if (binding->VariableIndex != v || !binding->AllAlive())
                continue;
            if (!image)
                image.emplace(variable);
            CollectBinding(*binding, variable, *image);
        }
        if (image)
            variable.Value = image->ValueText();
    }
}
