#include "toolkit/list_sort_filter.h"

#include "toolkit/list_model.h"
#include "toolkit/shown_text.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace toolkit {

ListSortFilter::ListSortFilter(ListModel* rows, QObject* parent)
    : QAbstractProxyModel(parent)
    , m_rows(rows)
    , m_search(rows)
{
    // The order is kept up to date as the model changes, before the base
    // class or any view hears of the change.
    connect(rows, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) { rowsAppended(first, last); });
    connect(rows, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
            if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))
                lookChanged(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column(), roles);
            else
                cellsChanged(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
        });
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { rowsAboutToGo(first, last); });
    connect(rows, &QAbstractItemModel::rowsRemoved, this, [this] { rowsGone(); });
    connect(rows, &QAbstractItemModel::columnsAboutToBeInserted, this,
        [this](const QModelIndex&, int first, int last) { beginInsertColumns({}, first, last); });
    connect(rows, &QAbstractItemModel::columnsInserted, this, [this] { endInsertColumns(); });
    connect(rows, &QAbstractItemModel::columnsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { beginRemoveColumns({}, first, last); });
    connect(rows, &QAbstractItemModel::columnsRemoved, this, [this] {
        m_keys.clear();
        m_search.Clear();
        if (m_sortColumn >= m_rows->columnCount())
            m_sortColumn = -1;
        endRemoveColumns();
    });
    connect(rows, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    // The model appends rows, puts rows in between, removes them and
    // changes cells; any other change starts the order again from the model.
    const auto beginReset = [this] { beginResetModel(); };
    const auto endReset = [this] {
        rebuild();
        endResetModel();
    };
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, beginReset);
    connect(rows, &QAbstractItemModel::modelReset, this, endReset);
    connect(rows, &QAbstractItemModel::layoutAboutToBeChanged, this, beginReset);
    connect(rows, &QAbstractItemModel::layoutChanged, this, endReset);
    connect(rows, &QAbstractItemModel::rowsAboutToBeMoved, this, beginReset);
    connect(rows, &QAbstractItemModel::rowsMoved, this, endReset);
    QAbstractProxyModel::setSourceModel(rows);
    rebuild();
}

QModelIndex ListSortFilter::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex ListSortFilter::parent(const QModelIndex&) const
{
    return {};
}

int ListSortFilter::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int ListSortFilter::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows->columnCount();
}

bool ListSortFilter::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_shown.empty();
}

QModelIndex ListSortFilter::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.row() >= rowCount())
        return {};
    return m_rows->index(m_shown[proxyIndex.row()], proxyIndex.column());
}

QModelIndex ListSortFilter::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != m_rows)
        return {};
    const int position = PositionOf(sourceIndex.row());
    return position < 0 ? QModelIndex() : createIndex(position, sourceIndex.column());
}

QVariant ListSortFilter::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The columns are the model's, whichever rows are shown.
    if (orientation == Qt::Horizontal)
        return m_rows->headerData(section, orientation, role);
    return QAbstractProxyModel::headerData(section, orientation, role);
}

int ListSortFilter::RowAt(int position) const
{
    return position >= 0 && position < rowCount() ? m_shown[position] : -1;
}

int ListSortFilter::PositionOf(int row) const
{
    return row >= 0 && row < static_cast<int>(m_position.size()) ? m_position[row] : -1;
}

void ListSortFilter::Sort(int column, bool descending)
{
    m_sortColumn = column >= 0 && column < columnCount() ? column : -1;
    m_descending = m_sortColumn >= 0 && descending;
    if (m_sortColumn < 0) {
        std::sort(m_order.begin(), m_order.end());
    } else {
        // Each key is worked out once, not at every comparison, and taken
        // once the keys are all there.
        for (const int row : m_order)
            keyOf(row);
        std::vector<std::pair<const SortKey*, int>> keyed;
        keyed.reserve(m_order.size());
        for (const int row : m_order)
            keyed.emplace_back(&keyOf(row), row);
        std::sort(keyed.begin(), keyed.end(),
            [this](const auto& a, const auto& b) { return inOrder(*a.first, a.second, *b.first, b.second); });
        std::transform(keyed.begin(), keyed.end(), m_order.begin(),
            [](const auto& keyedRow) { return keyedRow.second; });
    }
    std::vector<int> shown;
    shown.reserve(m_shown.size());
    for (const int row : m_order)
        if (m_position[row] >= 0)
            shown.push_back(row);
    relayout(std::move(shown));
}

void ListSortFilter::SetFilter(const QString& text)
{
    const QString filter = ListSearchText::Folded(text);
    if (filter == m_filter)
        return;
    // A longer text that holds the last one can only hide more rows, so
    // only the rows shown now need a look.
    const bool narrower = !m_filter.isEmpty() && filter.contains(m_filter);
    m_filter = filter;
    const std::vector<int>& candidates = narrower ? m_shown : m_order;
    std::vector<int> shown;
    shown.reserve(candidates.size());
    for (const int row : candidates)
        if (accepts(row))
            shown.push_back(row);
    relayout(std::move(shown));
}

bool ListSortFilter::Matches(int row, const QString& text) const
{
    return text.isEmpty() || holds(row, ListSearchText::Folded(text));
}

bool ListSortFilter::holds(int row, const QString& folded) const
{
    return ListSearchText::Searchable(folded) && m_search.Row(row).contains(folded);
}

const SortKey& ListSortFilter::keyOf(int row) const
{
    if (m_keys.size() <= static_cast<std::size_t>(m_sortColumn))
        m_keys.resize(m_sortColumn + 1);
    std::vector<std::optional<SortKey>>& keys = m_keys[m_sortColumn];
    if (keys.size() <= static_cast<std::size_t>(row))
        keys.resize(m_position.size());
    std::optional<SortKey>& key = keys[row];
    if (!key)
        key = MakeSortKey(shownText(m_rows->Cell(row, m_sortColumn)));
    return *key;
}

bool ListSortFilter::precedes(int a, int b) const
{
    if (m_sortColumn < 0)
        return a < b;
    return inOrder(keyOf(a), a, keyOf(b), b);
}

bool ListSortFilter::inOrder(const SortKey& first, int a, const SortKey& second, int b) const
{
    const bool firstEmpty = first.kind == SortKey::Kind::Empty;
    const bool secondEmpty = second.kind == SortKey::Kind::Empty;
    if (firstEmpty != secondEmpty)
        return secondEmpty;
    if (!firstEmpty)
        if (const int order = CompareSortKeys(first, second))
            return m_descending ? order > 0 : order < 0;
    return a < b;
}

std::size_t ListSortFilter::placeIn(const std::vector<int>& rows, int row) const
{
    return static_cast<std::size_t>(std::lower_bound(rows.begin(), rows.end(), row, [this](int a, int b) {
        return precedes(a, b);
    }) - rows.begin());
}

void ListSortFilter::rowsAppended(int first, int last)
{
    if (first < static_cast<int>(m_position.size())) {
        // Rows put in between: the model's rows from there on move down,
        // while the shown positions stay until the new rows are placed.
        const int count = last - first + 1;
        for (std::vector<int>* rows : { &m_order, &m_shown })
            for (int& row : *rows)
                if (row >= first)
                    row += count;
        m_position.insert(m_position.begin() + first, static_cast<std::size_t>(count), -1);
        m_keys.clear();
        m_search.Clear();
        for (int row = first; row <= last; ++row) {
            m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(placeIn(m_order, row)), row);
            if (accepts(row))
                insertShown(row);
        }
        return;
    }
    m_position.resize(m_rows->rowCount(), -1);
    for (int row = first; row <= last; ++row) {
        // In the order rows were added, a new row is the last.
        if (m_sortColumn < 0)
            m_order.push_back(row);
        else
            m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(placeIn(m_order, row)), row);
        if (accepts(row))
            insertShown(row);
    }
}

void ListSortFilter::cellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    for (int row = firstRow; row <= lastRow && row < static_cast<int>(m_position.size()); ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            if (static_cast<std::size_t>(column) < m_keys.size()
                && static_cast<std::size_t>(row) < m_keys[column].size())
                m_keys[column][row].reset();
        m_search.RowChanged(row);

        if (m_sortColumn >= firstColumn && m_sortColumn <= lastColumn)
            placeAgain(row);
        const bool accepted = accepts(row);
        const int position = PositionOf(row);
        if (position < 0) {
            if (accepted)
                insertShown(row);
        } else if (!accepted) {
            removeShown(position);
        } else {
            emit dataChanged(index(position, firstColumn), index(position, lastColumn));
        }
    }
}

void ListSortFilter::placeAgain(int row)
{
    // Most changed cells leave their row where it is.
    const auto inPlace = [this, row](const std::vector<int>& rows, std::size_t at) {
        return (at == 0 || precedes(rows[at - 1], row))
            && (at + 1 == rows.size() || precedes(row, rows[at + 1]));
    };
    const auto at
        = static_cast<std::size_t>(std::find(m_order.begin(), m_order.end(), row) - m_order.begin());
    if (inPlace(m_order, at))
        return;
    m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(at));
    m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(placeIn(m_order, row)), row);
    const int from = PositionOf(row);
    if (from < 0)
        return;
    // The shown rows but this one are in order: its place is among those
    // before it or among those after it. A move, unlike a new layout,
    // renumbers only the rows it passes.
    const auto precedesRow = [this](int a, int b) { return precedes(a, b); };
    const auto shownAt = [this](int position) { return m_shown.begin() + position; };
    if (from > 0 && precedes(row, m_shown[from - 1])) {
        const auto to
            = static_cast<int>(std::lower_bound(shownAt(0), shownAt(from), row, precedesRow) - shownAt(0));
        beginMoveRows({}, from, from, {}, to);
        std::rotate(shownAt(to), shownAt(from), shownAt(from + 1));
        renumber(to, from + 1);
        endMoveRows();
    } else if (from + 1 < static_cast<int>(m_shown.size()) && precedes(m_shown[from + 1], row)) {
        const auto to = static_cast<int>(
            std::lower_bound(shownAt(from + 1), m_shown.end(), row, precedesRow) - shownAt(0));
        beginMoveRows({}, from, from, {}, to);
        std::rotate(shownAt(from), shownAt(from + 1), shownAt(to));
        renumber(from, to);
        endMoveRows();
    }
}

void ListSortFilter::insertShown(int row)
{
    const bool last = m_sortColumn < 0 && (m_shown.empty() || m_shown.back() < row);
    const auto position = static_cast<int>(last ? m_shown.size() : placeIn(m_shown, row));
    beginInsertRows({}, position, position);
    m_shown.insert(m_shown.begin() + position, row);
    renumber(position);
    endInsertRows();
}

void ListSortFilter::removeShown(int position)
{
    beginRemoveRows({}, position, position);
    m_position[m_shown[position]] = -1;
    m_shown.erase(m_shown.begin() + position);
    renumber(position);
    endRemoveRows();
}

void ListSortFilter::renumber(std::size_t from, std::size_t to)
{
    for (std::size_t position = from; position < std::min(to, m_shown.size()); ++position)
        m_position[m_shown[position]] = static_cast<int>(position);
}

void ListSortFilter::relayout(std::vector<int> shown)
{
    // Only the order of the rows and which rows are shown change: the
    // columns keep their widths and places.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList kept = persistentIndexList();
    std::vector<std::pair<int, int>> cells;
    cells.reserve(kept.size());
    for (const QModelIndex& index : kept)
        cells.emplace_back(RowAt(index.row()), index.column());

    for (const int row : m_shown)
        m_position[row] = -1;
    m_shown = std::move(shown);
    renumber(0);

    QModelIndexList after;
    after.reserve(kept.size());
    for (const auto& [row, column] : cells) {
        const int position = PositionOf(row);
        after.append(position < 0 ? QModelIndex() : createIndex(position, column));
    }
    changePersistentIndexList(kept, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListSortFilter::lookChanged(
    int firstRow, int lastRow, int firstColumn, int lastColumn, const QList<int>& roles)
{
    // Neither the order nor the filter depends on the look of a cell.
    if (firstRow == lastRow) {
        const int position = PositionOf(firstRow);
        if (position >= 0)
            emit dataChanged(index(position, firstColumn), index(position, lastColumn), roles);
    } else if (!m_shown.empty()) {
        emit dataChanged(index(0, firstColumn), index(rowCount() - 1, lastColumn), roles);
    }
}

void ListSortFilter::rowsAboutToGo(int first, int last)
{
    m_clearing = first == 0 && last == m_rows->rowCount() - 1;
    if (!m_clearing) {
        // The rows leave the shown ones while the model still holds them,
        // so that the views keep their selection and the rows around.
        m_goingFirst = first;
        m_goingLast = last;
        for (int row = first; row <= last; ++row)
            if (const int position = PositionOf(row); position >= 0)
                removeShown(position);
        return;
    }
    if (!m_shown.empty())
        beginRemoveRows({}, 0, rowCount() - 1);
}

void ListSortFilter::rowsGone()
{
    if (!std::exchange(m_clearing, false)) {
        const int count = m_goingLast - m_goingFirst + 1;
        const auto going = [this](int row) { return row >= m_goingFirst && row <= m_goingLast; };
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(), going), m_order.end());
        for (std::vector<int>* rows : { &m_order, &m_shown })
            for (int& row : *rows)
                if (row > m_goingLast)
                    row -= count;
        m_position.erase(m_position.begin() + m_goingFirst, m_position.begin() + m_goingLast + 1);
        m_keys.clear();
        m_search.Clear();
        return;
    }
    const bool anyShown = !m_shown.empty();
    m_order.clear();
    m_shown.clear();
    m_position.clear();
    m_keys.clear();
    m_search.Clear();
    if (anyShown)
        endRemoveRows();
}

void ListSortFilter::rebuild()
{
    m_keys.clear();
    m_search.Clear();
    const int count = m_rows->rowCount();
    m_position.assign(count, -1);
    m_order.resize(count);
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_sortColumn >= 0)
        std::sort(m_order.begin(), m_order.end(), [this](int a, int b) { return precedes(a, b); });
    m_shown.clear();
    for (const int row : m_order)
        if (accepts(row))
            m_shown.push_back(row);
    renumber(0);
}

} // namespace toolkit
