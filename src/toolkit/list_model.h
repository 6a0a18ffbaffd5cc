#pragma once

#include "toolkit/list_marks.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace toolkit {

// The rows of a report list: a header of column captions over rows whose
// first cell is the caption and whose further cells are the sub-items. Each
// row is one record, its texts one after another in a single buffer, so that
// a long table costs little more than its texts.
//
// A row is named by a serial number that no later row reuses, so that a
// row that has gone is simply not found. Rows are mostly appended or
// cleared all at once, and then a row's position is its serial less the
// serial of the first row; once a row has been put in between or taken
// out, positions are looked up.
//
// A row may carry marks of the last refresh (list_marks.h), which the
// model gives as the cells' colours, font and accessible description.
class ListModel : public QAbstractTableModel {
public:
    using RowId = std::uint64_t;

    explicit ListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void AppendColumn(const QString& caption);
    QString ColumnCaption(int column) const;
    // Removes the columns and, with them, every row's cells.
    void ClearColumns();

    // The serial of no row.
    static constexpr RowId NoRow = UINT64_MAX;

    // Appends a row holding only its caption and returns its serial.
    RowId AppendRow(const QString& caption);
    // Puts a row holding only its caption at the position (the end for a
    // position beyond it) and returns its serial.
    RowId InsertRow(int row, const QString& caption);
    void RemoveRow(int row);
    // The row's position, or -1 for a row that no longer exists.
    int RowOf(RowId id) const;
    RowId IdOf(int row) const { return holds(row) ? m_rows[row].id : NoRow; }
    // The cells a row holds: its caption and its sub-items.
    int CellCount(int row) const;
    QString Cell(int row, int cell) const;
    void SetCell(int row, int cell, const QString& text);
    // A row's cells one after another, and where each of them ends in that
    // text: a whole row searched in one pass.
    QStringView RowTexts(int row) const;
    const std::vector<int>& CellEnds(int row) const;
    // Appends a cell to the row; a cell beyond the last column adds a column.
    void AppendCell(int row, const QString& text);
    void ClearRows();

    // The marks of a row; a row without any has RowMark::None.
    RowMark MarkOf(int row) const;
    const QString* ChangedFrom(int row, int cell) const;
    void SetMark(int row, RowMark mark);
    // Marks the cell as changed from the text before.
    void MarkChanged(int row, int cell, const QString& before);
    // Takes every mark off every row.
    void ClearMarks();

    void SetEditable(bool editable) { m_editable = editable; }

private:
    // ends[i] is where cell i ends in texts; cell 0 is the caption.
    struct Row {
        QString texts;
        std::vector<int> ends;
        RowId id = NoRow;
        // Null for a row without marks, as most rows are.
        std::unique_ptr<RowMarks> marks;
    };

    bool holds(int row) const { return row >= 0 && row < static_cast<int>(m_rows.size()); }
    // Gives back the room a finished row was given to grow into.
    static void squeeze(Row& row);
    RowMarks& marksOf(int row);
    // Tells the views that the look of a row's cells changed.
    void marksChanged(int firstRow, int lastRow);

    QStringList m_captions;
    std::vector<Row> m_rows;
    RowId m_nextId = 0;
    // Whether the rows' serials follow each other from the first row on.
    bool m_consecutive = true;
    // The position of each serial, once they do not; rebuilt when stale.
    mutable std::unordered_map<RowId, int> m_positions;
    mutable bool m_positionsStale = true;
    bool m_editable = false;
};

} // namespace toolkit
