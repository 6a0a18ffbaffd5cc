#pragma once

#include "toolkit/control.h"

#include "toolkit/list_model.h"

#include <QTableView>

#include <vector>

namespace toolkit {

class ListSortFilter;
class ListView;
class RepaintThrottle;

// One row of a list view, by handle: its caption is the first column, its
// sub-items the further ones. A handle stays valid while its row exists;
// a null handle stands for "no item".
class ListItem {
public:
    ListItem() = default;

    // A handle whose row has been cleared away counts as no item.
    explicit operator bool() const { return Index() >= 0; }
    bool operator==(const ListItem& other) const { return m_list == other.m_list && m_row == other.m_row; }

    // The row's position in the list, or -1 once the row is cleared away.
    int Index() const;
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    int SubItemCount() const;
    std::string SubItem(int index) const;
    std::vector<std::string> SubItems() const;
    // Appends a sub-item; a sub-item beyond the last column adds a column.
    void AddSubItem(const std::string& text);
    void SetSubItem(int index, const std::string& text);

    // The marks of the last refresh: how it found the row, and the cells
    // (0 the caption, 1 the first sub-item) it changed, with their texts
    // before. The list shows them; ListView::ClearMarks takes them all off.
    RowMark Mark() const;
    void SetMark(RowMark mark);
    void MarkChanged(int cell, const std::string& before);
    bool Changed(int cell) const;

    bool Selected() const;

private:
    friend class ListView;
    ListItem(ListView* list, ListModel::RowId row)
        : m_list(list)
        , m_row(row)
    {
    }

    ListModel* model() const;

    ListView* m_list = nullptr;
    ListModel::RowId m_row = 0;
};

// The item-selection event: the item whose selection changed and whether it
// is now selected. It runs on deselection too, for the item that lost it.
using SelectItemEvent = std::function<void(Control* sender, ListItem item, bool selected)>;
// Mouse position in the control's own coordinates.
using MouseMoveEvent = std::function<void(Control* sender, int x, int y)>;

// A report list: a header of columns over rows of items. A screen reader
// reads each row's cells; the arrow keys move the selection from row to row
// and Tab leaves the list. While rows stream in, the list paints at most
// every few tens of milliseconds, and always shows the last row added.
class ListView : public QTableView, public Control {
public:
    // The column widths that are measured, not given.
    static constexpr int FitToContents = -1;
    static constexpr int FitToHeader = -2;

    explicit ListView(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::ListView; }
    QWidget* Widget() override { return this; }

    // Columns. A width of FitToHeader makes the column as wide as its header
    // text (or its widest cell, if wider); FitToContents as its widest cell.
    // An automatically sized column follows its contents as they change.
    int AddColumn(const std::string& caption, int width, bool autoSize = false);
    int ColumnCount() const { return m_model->columnCount(); }
    std::string ColumnCaption(int column) const;
    int ColumnWidth(int column) const { return columnWidth(column); }
    void SetColumnWidth(int column, int width);
    bool ColumnAutoSize(int column) const;
    void SetColumnAutoSize(int column, bool autoSize);
    void ClearColumns();

    // Items.
    ListItem AddItem(const std::string& caption = {});
    // Puts an item at the index (the agent's order), or at the end for an
    // index beyond it; the list's sort and filter place it where it belongs.
    ListItem InsertItem(int index, const std::string& caption = {});
    // Removes the item; the selection and the other rows stay.
    void RemoveItem(ListItem item);
    void ClearMarks();
    int ItemCount() const { return m_model->rowCount(); }
    ListItem Item(int index) const;
    void ClearItems();
    // The selected item, or a null item.
    ListItem Selected() const;
    // The item under a point in the control's own coordinates (those of
    // OnMouseMove), or a null item over the header or empty space.
    ListItem ItemAt(int x, int y) const;
    // Selects the item; a null item clears the selection.
    void SetSelected(ListItem item);

    // Sorting is a view of the rows: items keep their handles and their
    // indices (the agent's order) whatever order the list shows them in.
    // A sortable list sorts by a click on a column's header: ascending, then
    // descending, then back to the order the rows were added in.
    bool Sortable() const { return m_sortable; }
    void SetSortable(bool sortable);
    // The column the rows are shown sorted by, or -1 for the order they
    // were added in.
    int SortColumn() const { return m_sortColumn; }
    bool SortDescending() const { return m_sortDescending; }
    // Column -1 shows the rows in the order they were added in.
    void SortBy(int column, bool descending = false);
    // Runs when the sort column or direction changes, by click or by program.
    const NotifyEvent& OnSortChange() const { return m_onSortChange; }
    void SetOnSortChange(NotifyEvent handler) { m_onSortChange = std::move(handler); }

    // Finding: only rows that hold the text in some cell (case-insensitive)
    // are shown; an empty text shows every row. ItemCount stays the count
    // of all rows.
    std::string FilterText() const { return m_filterText; }
    void SetFilterText(const std::string& text);
    // The rows shown, and the item at a position of the shown order.
    int ShownCount() const;
    ListItem ShownItem(int position) const;

    // The columns in the order they are shown, by their indices; the user
    // may drag a column's header elsewhere where columns are movable.
    std::vector<int> ColumnOrder() const;
    void SetColumnOrder(const std::vector<int>& order);
    void SetColumnsMovable(bool movable);

    // Whether the user may edit the captions in place.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // Whether a click selects the whole row rather than the first cell.
    bool RowSelect() const { return selectionBehavior() == QAbstractItemView::SelectRows; }
    void SetRowSelect(bool rowSelect);
    // Whether the selection disappears while the list has no focus.
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool hide);
    bool GridLines() const { return showGrid(); }
    void SetGridLines(bool gridLines) { setShowGrid(gridLines); }

    const SelectItemEvent& OnSelectItem() const { return m_onSelectItem; }
    void SetOnSelectItem(SelectItemEvent handler) { m_onSelectItem = std::move(handler); }
    const NotifyEvent& OnClick() const { return m_onClick; }
    void SetOnClick(NotifyEvent handler) { m_onClick = std::move(handler); }
    const NotifyEvent& OnDblClick() const { return m_onDblClick; }
    void SetOnDblClick(NotifyEvent handler) { m_onDblClick = std::move(handler); }
    // Runs when an item's selection or text changes.
    const NotifyEvent& OnChange() const { return m_onChange; }
    void SetOnChange(NotifyEvent handler) { m_onChange = std::move(handler); }
    const MouseMoveEvent& OnMouseMove() const { return m_onMouseMove; }
    void SetOnMouseMove(MouseMoveEvent handler) { m_onMouseMove = std::move(handler); }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool viewportEvent(QEvent* event) override;
    void updateGeometries() override;

private:
    friend class ListItem;

    void selectionChangedRows(const QItemSelection& selected, const QItemSelection& deselected);
    // The item at a position of the shown order.
    ListItem itemShownAt(int position) const;
    // A click on a column's header steps through ascending, descending and
    // the order the rows were added in.
    void headerClicked(int column);
    void showSortIndicator();
    void scrollToSelected();
    void applyColumnWidth(int column, int width);
    // The width the cell asks for, as the view measures a column's contents.
    int cellWidthHint(int row, int column) const;
    // An automatically sized column grows to a cell that is wider than it;
    // only the changed cell is measured, not the whole column again.
    void fitAutoSizedColumn(int row, int column);
    void contentsChanged();
    void releaseGeometries();

    ListModel* m_model;
    // The rows as shown: the view's model, over m_model.
    ListSortFilter* m_rows;
    RepaintThrottle* m_repaints;
    bool m_geometriesPending = false;
    bool m_readOnly = false;
    bool m_hideSelection = true;
    std::vector<bool> m_autoSize;
    SelectItemEvent m_onSelectItem;
    NotifyEvent m_onClick;
    NotifyEvent m_onDblClick;
    NotifyEvent m_onChange;
    MouseMoveEvent m_onMouseMove;
    NotifyEvent m_onSortChange;
    bool m_sortable = false;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    std::string m_filterText;
};

} // namespace toolkit
