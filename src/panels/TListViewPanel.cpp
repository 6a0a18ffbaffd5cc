#include "panels/TListViewPanel.h"

#include "panels/TCtrlBtnPanel.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/bit_btn.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/static_text.h"

#include <algorithm>

namespace {

// Columns are sized at 8 pixels a caption character, up to this width.
constexpr int PixelsPerCaptionChar = 8;
constexpr int MaxWidth = 450;
constexpr int PanelHeight = 350;

} // namespace

TListViewPanel::TListViewPanel(QWidget* owner, QvSNMPRequest2Edits* controller)
    : toolkit::Panel(owner, owner)
{
    SetBevelOuter(toolkit::Bevel::None);
    View = new toolkit::ListView(this);
    controller->AttachListView(View, false);

    int width = 2 * View->frameWidth();
    for (int column = 0; column < View->ColumnCount(); ++column)
        width += static_cast<int>(View->ColumnCaption(column).size()) * PixelsPerCaptionChar;
    SetWidth(std::min(width, MaxWidth));
    SetHeight(PanelHeight);
    View->SetAlign(toolkit::Alignment::Client);
}

void TListViewPanel::ArrangeCtrlBtn(TCtrlBtnPanel* buttons)
{
    buttons->CountText->SetVisible(true);
    buttons->SamplesLabel->SetVisible(true);
    buttons->RefreshBtn->SetVisible(true);
    buttons->EditBtn->SetVisible(true);
    buttons->EditBtn->SetEnabled(false);
    buttons->SetBtn->SetVisible(false);
    buttons->AddBtn->SetVisible(AddStatusIndex != -1);
    buttons->DeleteBtn->SetVisible(DeleteStatusIndex != -1);
    buttons->DeleteBtn->SetEnabled(false);
    buttons->CheckAllBtn->SetVisible(false);
    buttons->ClearChecksBtn->SetVisible(false);
    buttons->CloseBtn->SetVisible(true);
    buttons->StopBtn->SetVisible(false);
    buttons->ArrangeButtons();
}

void TListViewPanel::FitColumnsToContents()
{
    // Hidden columns keep their width 0.
    for (int column = 0; column < View->ColumnCount(); ++column)
        if (View->ColumnWidth(column) > 0)
            View->SetColumnWidth(column, toolkit::ListView::FitToHeader);
}
