#pragma once

#include "toolkit/list_search_text.h"
#include "toolkit/sort_key.h"

#include <QAbstractProxyModel>

#include <cstdint>
#include <optional>
#include <vector>

namespace toolkit {

class ListModel;

// The rows of a list model as a list view shows them: sorted by one column
// and narrowed to the rows that hold a text, or all of them in the order
// they were added. The rows themselves stay in the model; this holds only
// the order they are shown in.
//
// Rows added to the model go straight into their place, an appended row of
// an unsorted, unfiltered list at the end in constant time; rows removed
// leave the others where they are. A change of
// order or of the filter is one change of the layout, so that views keep
// their selection and their columns through it. Ties keep the order the
// rows were added in, in either direction, and empty cells come last.
class ListSortFilter : public QAbstractProxyModel {
public:
    explicit ListSortFilter(ListModel* rows, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Column -1 shows the rows in the order they were added in.
    void Sort(int column, bool descending);
    // Only rows that hold the text in one of their cells as shown, in any
    // case, are shown; an empty text shows all rows.
    void SetFilter(const QString& text);
    // Whether the model's row holds the text as the filter looks for it.
    bool Matches(int row, const QString& text) const;

    // The model's row at a shown position, and the shown position of a
    // model's row (-1 for a row the filter hides).
    int RowAt(int position) const;
    int PositionOf(int row) const;

private:
    void rowsAppended(int first, int last);
    void cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn);
    // Only the look of the cells changed (their colours, font or description).
    void lookChanged(int firstRow, int lastRow, int firstColumn, int lastColumn, const QList<int>& roles);
    void rowsAboutToGo(int first, int last);
    void rowsGone();
    void rebuild();

    bool accepts(int row) const { return m_filter.isEmpty() || holds(row, m_filter); }
    bool holds(int row, const QString& folded) const;
    const SortKey& keyOf(int row) const;
    // Whether the model's row a is shown before row b in the current order.
    bool precedes(int a, int b) const;
    bool inOrder(const SortKey& first, int a, const SortKey& second, int b) const;
    // Where the model's row goes among rows in the current order.
    std::size_t placeIn(const std::vector<int>& rows, int row) const;
    // Moves a row whose sort cell changed to its new place, if it has one.
    void placeAgain(int row);
    // Replaces the shown rows in one change of the layout.
    void relayout(std::vector<int> shown);
    // Sets the positions of the shown rows from one position up to another.
    void renumber(std::size_t from, std::size_t to = SIZE_MAX);
    void insertShown(int row);
    void removeShown(int position);

    ListModel* m_rows;
    // Every model row in the current order, those of them shown, and each
    // model row's shown position or -1: a change of the filter is one pass
    // over rows already in order, never a sort.
    std::vector<int> m_order;
    std::vector<int> m_shown;
    std::vector<int> m_position;
    bool m_clearing = false;
    // The model's rows about to be removed, while some stay.
    int m_goingFirst = 0;
    int m_goingLast = -1;

    int m_sortColumn = -1;
    bool m_descending = false;
    // The sort keys of the sort column's cells, worked out when first
    // compared; an emptied optional is a cell that changed since.
    mutable std::vector<std::vector<std::optional<SortKey>>> m_keys;

    // The filter, folded as the rows are for the search.
    QString m_filter;
    mutable ListSearchText m_search;
};

} // namespace toolkit
