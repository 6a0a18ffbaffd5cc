#include "toolkit/list_model.h"

#include "toolkit/shown_text.h"

namespace toolkit {

ListModel::ListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        if (!index.isValid() || !holds(index.row()) || !m_rows[index.row()].marks)
            return {};
        return MarkData(*m_rows[index.row()].marks, index.column(), role);
    }
    if (!index.isValid() || index.column() >= CellCount(index.row()))
        return {};
    // A cell is shown without control characters; an edit of it starts
    // from the value as it is.
    if (role == Qt::DisplayRole)
        return shownText(Cell(index.row(), index.column()));
    return Cell(index.row(), index.column());
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= CellCount(index.row()))
        return false;
    SetCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Only a cell the row holds can be edited: an edit of an empty cell
    // beyond the row's sub-items would have nowhere to go.
    if (m_editable && index.column() < CellCount(index.row()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_captions.size())
        return {};
    return m_captions.at(section);
}

void ListModel::AppendColumn(const QString& caption)
{
    const int column = static_cast<int>(m_captions.size());
    beginInsertColumns({}, column, column);
    m_captions.append(caption);
    endInsertColumns();
}

QString ListModel::ColumnCaption(int column) const
{
    return column >= 0 && column < m_captions.size() ? m_captions.at(column) : QString();
}

void ListModel::ClearColumns()
{
    ClearRows();
    if (m_captions.isEmpty())
        return;
    beginRemoveColumns({}, 0, static_cast<int>(m_captions.size()) - 1);
    m_captions.clear();
    endRemoveColumns();
}

ListModel::RowId ListModel::AppendRow(const QString& caption)
{
    return InsertRow(static_cast<int>(m_rows.size()), caption);
}

ListModel::RowId ListModel::InsertRow(int row, const QString& caption)
{
    if (m_captions.isEmpty())
        AppendColumn({});
    const int count = static_cast<int>(m_rows.size());
    row = row < 0 || row > count ? count : row;
    // The row before is complete once the next one starts.
    if (row == count && row > 0)
        squeeze(m_rows.back());
    const RowId id = m_nextId++;
    // A row put in between, or after rows whose last one was removed,
    // breaks the run of serials.
    if (row < count || (m_consecutive && count > 0 && m_rows.back().id + 1 != id)) {
        m_consecutive = false;
        m_positionsStale = true;
    } else if (!m_consecutive && !m_positionsStale) {
        m_positions.emplace(id, row);
    }
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, Row { caption, { static_cast<int>(caption.size()) }, id, nullptr });
    endInsertRows();
    return id;
}

void ListModel::RemoveRow(int row)
{
    if (!holds(row))
        return;
    beginRemoveRows({}, row, row);
    if (row + 1 < static_cast<int>(m_rows.size()))
        m_consecutive = false;
    m_positionsStale = true;
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

int ListModel::RowOf(RowId id) const
{
    if (m_rows.empty() || id == NoRow)
        return -1;
    if (m_consecutive) {
        const RowId first = m_rows.front().id;
        if (id < first || id - first >= m_rows.size())
            return -1;
        return static_cast<int>(id - first);
    }
    if (m_positionsStale) {
        m_positions.clear();
        for (std::size_t row = 0; row < m_rows.size(); ++row)
            m_positions.emplace(m_rows[row].id, static_cast<int>(row));
        m_positionsStale = false;
    }
    const auto found = m_positions.find(id);
    return found == m_positions.end() ? -1 : found->second;
}

int ListModel::CellCount(int row) const
{
    return holds(row) ? static_cast<int>(m_rows[row].ends.size()) : 0;
}

QString ListModel::Cell(int row, int cell) const
{
    if (cell < 0 || cell >= CellCount(row))
        return {};
    const Row& record = m_rows[row];
    const int start = cell == 0 ? 0 : record.ends[cell - 1];
    return record.texts.mid(start, record.ends[cell] - start);
}

QStringView ListModel::RowTexts(int row) const
{
    return holds(row) ? QStringView(m_rows[row].texts) : QStringView();
}

const std::vector<int>& ListModel::CellEnds(int row) const
{
    static const std::vector<int> none;
    return holds(row) ? m_rows[row].ends : none;
}

void ListModel::SetCell(int row, int cell, const QString& text)
{
    if (cell < 0 || cell >= CellCount(row))
        return;
    Row& record = m_rows[row];
    const int start = cell == 0 ? 0 : record.ends[cell - 1];
    const int shift = static_cast<int>(text.size()) - (record.ends[cell] - start);
    record.texts.replace(start, record.ends[cell] - start, text);
    for (std::size_t later = cell; later < record.ends.size(); ++later)
        record.ends[later] += shift;
    const QModelIndex changed = index(row, cell);
    emit dataChanged(changed, changed, { Qt::DisplayRole, Qt::EditRole });
}

void ListModel::AppendCell(int row, const QString& text)
{
    if (!holds(row))
        return;
    Row& record = m_rows[row];
    const int cell = static_cast<int>(record.ends.size());
    while (cell >= m_captions.size())
        AppendColumn({});
    record.texts.append(text);
    record.ends.push_back(static_cast<int>(record.texts.size()));
    const QModelIndex changed = index(row, cell);
    emit dataChanged(changed, changed, { Qt::DisplayRole, Qt::EditRole });
}

void ListModel::ClearRows()
{
    if (m_rows.empty())
        return;
    // Rows are removed rather than the model reset, so that a selected row
    // is deselected while it still exists and can be told of.
    beginRemoveRows({}, 0, static_cast<int>(m_rows.size()) - 1);
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_consecutive = true;
    m_positions.clear();
    m_positionsStale = true;
    endRemoveRows();
}

RowMark ListModel::MarkOf(int row) const
{
    return holds(row) && m_rows[row].marks ? m_rows[row].marks->Row : RowMark::None;
}

const QString* ListModel::ChangedFrom(int row, int cell) const
{
    return holds(row) && m_rows[row].marks ? m_rows[row].marks->Before(cell) : nullptr;
}

RowMarks& ListModel::marksOf(int row)
{
    std::unique_ptr<RowMarks>& marks = m_rows[row].marks;
    if (!marks)
        marks = std::make_unique<RowMarks>();
    return *marks;
}

void ListModel::SetMark(int row, RowMark mark)
{
    if (!holds(row) || MarkOf(row) == mark)
        return;
    marksOf(row).Row = mark;
    marksChanged(row, row);
}

void ListModel::MarkChanged(int row, int cell, const QString& before)
{
    if (!holds(row) || cell < 0)
        return;
    RowMarks& marks = marksOf(row);
    // A cell that changed twice was still changed from what it showed first.
    if (!marks.Before(cell))
        marks.ChangedCells.emplace_back(cell, shownText(before));
    marksChanged(row, row);
}

void ListModel::ClearMarks()
{
    int first = -1;
    int last = -1;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (!m_rows[row].marks)
            continue;
        m_rows[row].marks.reset();
        first = first < 0 ? static_cast<int>(row) : first;
        last = static_cast<int>(row);
    }
    if (first >= 0)
        marksChanged(first, last);
}

void ListModel::marksChanged(int firstRow, int lastRow)
{
    if (m_captions.isEmpty())
        return;
    emit dataChanged(index(firstRow, 0), index(lastRow, static_cast<int>(m_captions.size()) - 1),
        { Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole, Qt::AccessibleDescriptionRole });
}

void ListModel::squeeze(Row& row)
{
    row.texts.squeeze();
    row.ends.shrink_to_fit();
}

} // namespace toolkit
