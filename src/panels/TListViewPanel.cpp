#include "panels/TListViewPanel.h"

#include "panels/TCtrlBtnPanel.h"
#include "panels/table_layout_store.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/bit_btn.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/static_text.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScreen>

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

    View->SetColumnsMovable(true);
    QHeaderView* header = View->horizontalHeader();
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this](int column) { ColumnResized(column); });
    // The view fits the column to its contents on this double click.
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this,
        [this](int column) { SetWidthChosen(column, true); });
}

bool TListViewPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == View->horizontalHeader()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_headerPressed = true;
            break;
        case QEvent::MouseButtonRelease:
            m_headerPressed = false;
            break;
        default:
            break;
        }
    }
    return toolkit::Panel::eventFilter(watched, event);
}

void TListViewPanel::ColumnResized(int column)
{
    if (m_headerPressed && !m_sizing)
        SetWidthChosen(column, true);
}

void TListViewPanel::SetWidthChosen(int column, bool chosen)
{
    if (column < 0)
        return;
    if (static_cast<int>(m_widthChosen.size()) <= column)
        m_widthChosen.resize(static_cast<std::size_t>(column) + 1, false);
    m_widthChosen[static_cast<std::size_t>(column)] = chosen;
}

bool TListViewPanel::ColumnWidthChosen(int column) const
{
    return column >= 0 && column < static_cast<int>(m_widthChosen.size())
        && m_widthChosen[static_cast<std::size_t>(column)];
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
    const QScopedValueRollback sizing(m_sizing, true);
    // Hidden columns keep their width 0.
    for (int column = 0; column < View->ColumnCount(); ++column)
        if (View->ColumnWidth(column) > 0 && !ColumnWidthChosen(column))
            View->SetColumnWidth(column, toolkit::ListView::FitToHeader);
}

void TListViewPanel::FitColumnsToWindow()
{
    // Fitted widths follow the contents again at the end of the next read.
    m_widthChosen.clear();
    FitColumnsToContents();

    QWidget* window = this->window();
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The columns' whole width against the width the list shows them in
    // (inside its frame, beside a vertical scroll bar).
    const int missing = View->horizontalHeader()->length() - View->viewport()->width();
    if (missing > 0) {
        const int frameWidth = window->frameGeometry().width() - window->width();
        const int width = std::min(window->width() + missing, area.width() - frameWidth);
        if (auto* form = dynamic_cast<toolkit::Form*>(window))
            form->SetClientWidth(width);
        else
            window->resize(width, window->height());
    }
    // A window widened past the screen's right edge moves back onto it.
    QRect frame = window->frameGeometry();
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.topLeft() != window->frameGeometry().topLeft())
        window->move(frame.topLeft());
}

void TListViewPanel::ColumnLayout(TableLayout& layout) const
{
    layout.ColumnWidths.clear();
    for (int column = 0; column < View->ColumnCount(); ++column)
        layout.ColumnWidths.push_back(View->ColumnWidth(column));
    layout.ColumnOrder = View->ColumnOrder();
    layout.SortColumn = View->SortColumn();
    layout.SortDescending = View->SortDescending();
}

void TListViewPanel::ApplyColumnLayout(const TableLayout& layout)
{
    const QScopedValueRollback sizing(m_sizing, true);
    const int count = std::min(View->ColumnCount(), static_cast<int>(layout.ColumnWidths.size()));
    for (int column = 0; column < count; ++column) {
        const int width = layout.ColumnWidths[static_cast<std::size_t>(column)];
        // Hidden columns stay hidden, and a shown one never becomes one
        // that cannot be grasped again.
        if (View->ColumnWidth(column) == 0 || width <= 0)
            continue;
        View->SetColumnWidth(column, width);
        SetWidthChosen(column, true);
    }
    View->SetColumnOrder(layout.ColumnOrder);
    if (layout.SortColumn >= 0)
        View->SortBy(layout.SortColumn, layout.SortDescending);
}
