#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace toolkit {

// The rows of a report list: a header of column captions over rows whose
// first cell is the caption and whose further cells are the sub-items. Each
// row is one record, its texts one after another in a single buffer, so that
// a long table costs little more than its texts.
//
// Rows are only appended or cleared all at once, so a row is named by a
// serial number that no later row reuses: a row's position is its serial
// less the serial of the first row, and a row that has been cleared away
// is simply out of range.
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

    // Appends a row holding only its caption and returns its serial.
    RowId AppendRow(const QString& caption);
    // The row's position, or -1 for a row that no longer exists.
    int RowOf(RowId id) const;
    RowId IdOf(int row) const { return m_firstId + static_cast<RowId>(row); }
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

    void SetEditable(bool editable) { m_editable = editable; }

private:
    // ends[i] is where cell i ends in texts; cell 0 is the caption.
    struct Row {
        QString texts;
        std::vector<int> ends;
    };

    bool holds(int row) const { return row >= 0 && row < static_cast<int>(m_rows.size()); }
    // Gives back the room a finished row was given to grow into.
    static void squeeze(Row& row);

    QStringList m_captions;
    std::vector<Row> m_rows;
    RowId m_firstId = 0;
    bool m_editable = false;
};

} // namespace toolkit
