// The dialog that shows a bit-set variable as one check box per bit.

#include "panels/TEditsPanel.h"

#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/bit_btn.h"
#include "toolkit/check_box.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Margin = 10;
constexpr int BitBoxWidth = 20;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int RightSpace = 50;

// Runs a controller call whose failure leaves things as they are.
template <typename Call> void IgnoringErrors(Call&& call)
{
    try {
        call();
    } catch (const std::exception&) {
    }
}

} // namespace

void TEditsPanel::OpenBitSetDialog(toolkit::Control* edit)
{
    if (!Controller || !edit)
        return;
    int i = 0;
    while (i < RowCount() && Ctrls[static_cast<std::size_t>(i)].Editor != edit)
        ++i;
    TCtrlsEntry* row = Row(i);
    auto* field = dynamic_cast<toolkit::Edit*>(edit);
    if (!row || !row->BitSetLayout || !field)
        return;
    const int columns = std::max(1, row->BitSetLayout->Columns);
    const int bits = std::max(0, row->BitSetLayout->Bits);
    const bool readOnly = IsReadOnlyVar(i);

    auto dialog = std::make_unique<toolkit::Form>(window());
    dialog->SetPosition(toolkit::FormPosition::OwnerFormCenter);
    dialog->SetCaption(Var(i).Caption);
    dialog->SetBorderStyle(toolkit::FormBorder::Dialog);

    IgnoringErrors([&] { Controller->CollectValues(-1); });

    std::vector<toolkit::CheckBox*> boxes;
    std::string bitNumbers;
    for (int n = 0; n < bits; ++n) {
        auto* label = new toolkit::Label(dialog.get());
        label->SetCaption(std::to_string(n + 1));
        label->adjustSize();
        auto* box = new toolkit::CheckBox(dialog.get());
        box->SetBounds(0, 0, BitBoxWidth, box->sizeHint().height());
        box->SetTabStop(false);
        box->SetEnabled(!readOnly);
        box->SetAccessibleName("Bit " + std::to_string(n + 1));
        const int rowOffset = (n / columns) * (box->Height() + label->Height());
        label->SetTop(rowOffset + Margin);
        box->SetTop(label->Height() + rowOffset + Margin);
        label->SetLeft((n % columns) * box->Width() + Margin);
        box->SetLeft(label->Left());
        boxes.push_back(box);
        bitNumbers += (n ? "," : "") + std::to_string(n);
    }
    const auto tickAll = [&boxes](bool ticked) {
        for (toolkit::CheckBox* box : boxes)
            box->SetChecked(ticked);
    };
    if (!boxes.empty()) {
        try {
            Controller->BindBitCheckBoxes(i, bitNumbers, boxes);
            Controller->ShowValues(i);
        } catch (const std::exception&) {
            ClearValue(i);
            tickAll(false);
        }
    }

    int rightEdge = Margin;
    int buttonTop = Margin;
    if (!boxes.empty()) {
        const toolkit::CheckBox* edgeBox = boxes[static_cast<std::size_t>(std::min(bits, columns) - 1)];
        rightEdge = edgeBox->Left() + edgeBox->Width() + Margin;
        buttonTop = boxes.back()->Top() + boxes.back()->Height() + Margin;
    }
    int left = Margin;
    const auto addButton = [&](const char* caption, toolkit::ModalResult result) {
        auto* button = new toolkit::BitBtn(dialog.get());
        button->SetCaption(caption);
        button->SetModalResult(result);
        button->SetBounds(left, buttonTop, ButtonWidth, ButtonHeight);
        left += ButtonWidth + Margin;
        return button;
    };
    addButton("OK", toolkit::ModalResult::Ok);
    if (!readOnly) {
        addButton("Cancel", toolkit::ModalResult::Cancel);
        addButton("Check All", toolkit::ModalResult::None)->SetOnClick([&](toolkit::Control*) {
            tickAll(true);
        });
        addButton("Clear Checks", toolkit::ModalResult::None)->SetOnClick([&](toolkit::Control*) {
            tickAll(false);
        });
    }
    // The dialog is never narrower than its buttons, so none of them is cut off.
    dialog->SetClientWidth(std::max(rightEdge + RightSpace, left));
    dialog->SetClientHeight(buttonTop + ButtonHeight + Margin);

    if (dialog->ShowModal() == toolkit::ModalResult::Ok)
        IgnoringErrors([&] { Controller->CollectValues(-1); });

    Controller->UnbindVariable(i);
    Controller->BindEdits(i, EditFormat(i), field);
    IgnoringErrors([&] {
        Controller->ShowValues(i);
        Controller->CollectValues(-1);
    });
}
