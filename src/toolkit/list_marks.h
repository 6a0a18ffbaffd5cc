#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <utility>
#include <vector>

namespace toolkit {

// How the last refresh of a list found a row.
enum class RowMark : std::uint8_t {
    None,
    // The row was not there before.
    New,
    // The agent no longer has the row; it goes at the next refresh.
    Gone,
    // The last refresh failed: the row is as it was last read.
    NotCurrent,
};

// What a row of a list carries beyond its texts: how the last refresh found
// it, and the cells whose text that refresh changed, each with its text
// before.
struct RowMarks {
    RowMark Row = RowMark::None;
    std::vector<std::pair<int, QString>> ChangedCells;

    bool Empty() const { return Row == RowMark::None && ChangedCells.empty(); }
    // The cell's text before the change, or null when the cell did not change.
    const QString* Before(int cell) const;
};

// What a marked cell looks like and what a screen reader says of it, for
// the item roles a view asks for (background, foreground, font, accessible
// description); an invalid value for every other role. The colours are
// light backgrounds under dark text, so that they read alike in any theme.
QVariant MarkData(const RowMarks& marks, int cell, int role);

} // namespace toolkit
