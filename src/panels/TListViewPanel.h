#pragma once

#include "toolkit/panel.h"

#include <string>

class QvSNMPRequest2Edits;
class TCtrlBtnPanel;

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
    void FitColumnsToContents();
};
