#pragma once

#include "toolkit/panel.h"

#include <string>

class QTimer;

namespace toolkit {
class Edit;
class Label;
class ListView;
class StaticText;
} // namespace toolkit

// The find field under a table's list: as the text is typed, only the rows
// that hold it in some cell stay shown, and a label beside the field says
// how many ("12 of 1000 rows shown"). Hidden until it is opened, so a
// window that never finds anything looks as it always has.
//
// Escape in the field or the list clears the text and closes the field; the
// focus goes back to the list, where a further Escape closes the window as
// before.
class TableFindBar : public toolkit::Panel {
public:
    TableFindBar(QWidget* parent, toolkit::ListView* list);

    // Shows the field with the focus in it and its text selected.
    void Open();
    // Clears the text (every row shows again), hides the field and gives
    // the focus back to the list.
    void Close();
    bool IsOpen() const { return Visible(); }

    // Says again how many rows are shown; runs as rows arrive.
    void UpdateCount();
    std::string CountText() const;
    toolkit::Edit* Field() const { return m_field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Counts again a little later: rows arrive one by one during a read.
    void countSoon();

    toolkit::ListView* m_list;
    QTimer* m_countTimer;
    toolkit::Label* m_caption;
    toolkit::Edit* m_field;
    toolkit::StaticText* m_count;
};
