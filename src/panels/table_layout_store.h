#pragma once

#include <QSize>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// What a person made of a table window: the window's size, each column's
// width (by column, in the list's own column order), the order the columns
// are shown in, the column the rows are sorted by (-1: the agent's order)
// and the interval of the automatic refresh in seconds (0: Off).
struct TableLayout {
    QSize WindowSize;
    std::vector<int> ColumnWidths;
    std::vector<int> ColumnOrder;
    int SortColumn = -1;
    bool SortDescending = false;
    int AutoRefreshSeconds = 0;

    bool operator==(const TableLayout&) const = default;
};

// Keeps each table window's layout in the person's own settings file, one
// group per table, named after the table:
//
//   [Disk Information Table]
//   windowSize=712 380
//   columnWidths=0 64 120 96 110 80 64
//   columnOrder=0 1 2 3 4 5 6
//   sortColumn=-1
//   sortDescending=false
//   autoRefreshSeconds=10
//
// A layout is taken whole or not at all: an entry with a missing key, a value
// of another kind, a count that differs from the table's columns or a size
// beyond the screen is left unused, and a file that does not parse counts as
// empty. The interval alone may be missing (a file from before it was kept)
// or other than one of those offered: the refresh is then Off. Saving
// replaces the table's own entry, and a damaged file whole.
class TableLayoutStore {
public:
    // The person's settings file: table-windows.ini in the folder
    // arx-7300-02 of their configuration folder ($XDG_CONFIG_HOME, else
    // ~/.config).
    TableLayoutStore();
    // Another settings file.
    explicit TableLayoutStore(QString fileName);

    const QString& FileName() const { return m_fileName; }

    // The layout kept for the table, when it fits a table of that many
    // columns on a screen area of that size.
    std::optional<TableLayout> Load(const std::string& table, int columnCount, const QSize& screenArea) const;
    // Keeps the table's layout; false when the file could not be written.
    bool Save(const std::string& table, const TableLayout& layout) const;

private:
    QString m_fileName;
};
