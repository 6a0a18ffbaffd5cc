#pragma once

#include "toolkit/panel.h"

#include <string>
#include <vector>

class QvSNMPRequest2Edits;
class TCtrlBtnPanel;
struct TableLayout;

namespace toolkit {
class ListView;
}

// The holder of a table's list view: one column per variable, attached to
// the panel controller that fills it. It also knows which of the Add and
// Delete commands the table offers.
class TListViewPanel : public toolkit::Panel {
public:
    // The owner is also the parent.
    TListViewPanel(QWidget* owner, QvSNMPRequest2Edits* controller);

    toolkit::ListView* View = nullptr;
    // The variable written to delete or create a row, -1 when that is off,
    // and the option text written into it.
    int DeleteStatusIndex = -1;
    int AddStatusIndex = -1;
    std::string AddStatusValue;
    std::string DeleteStatusValue;

    // Shows the buttons a table needs and re-stacks the column.
    virtual void ArrangeCtrlBtn(TCtrlBtnPanel* buttons);

    // Widens every shown column to its header or its widest cell, whichever
    // is wider; the columns start at their header's width before rows arrive.
    // A column whose width the person chose keeps it.
    void FitColumnsToContents();
    // Fits every shown column to its contents, chosen widths too, and widens
    // the window so that every column shows whole, as far as the screen's
    // available area allows; the window stays on the screen.
    void FitColumnsToWindow();

    // Whether the person chose the column's width: by dragging its header's
    // edge, by a double click on that edge, or in a layout put back.
    bool ColumnWidthChosen(int column) const;

    // The columns' widths and order and the sort, into a layout.
    void ColumnLayout(TableLayout& layout) const;
    // Puts the columns' part of a layout back; the widths given count as
    // chosen. The layout must have a width for every column.
    void ApplyColumnLayout(const TableLayout& layout);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ColumnResized(int column);
    void SetWidthChosen(int column, bool chosen);

    std::vector<bool> m_widthChosen;
    // A width changes by the person's hand only while a button is down on
    // the header.
    bool m_headerPressed = false;
    // Set while the panel sizes the columns itself.
    bool m_sizing = false;
};
