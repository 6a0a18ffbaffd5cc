#pragma once

#include <string>
#include <vector>

namespace toolkit {
class ListView;
}

// The rows of one read of a table, each as the list's cells in column order.
using ReadRows = std::vector<std::vector<std::string>>;

// Brings the list's rows up to date with the rows just read, in place, so
// that the selection, the sort and the filter stay. Rows are matched by
// the texts of their index columns (keyColumns: the list's columns that
// hold the index; none: all of them). The marks of the refresh before go;
// then a cell whose text changed is marked with its text before, a row
// that was not there before is put after the row read before it and marked
// new, a row that is missing is marked gone, and a row that was already
// gone at the refresh before is removed. Returns the changes: one for
// every changed cell, every new row and every row that went.
int ApplyReadRows(toolkit::ListView& list, const ReadRows& rows, const std::vector<int>& keyColumns);

// After a refresh that failed: the rows stay as they were last read and
// are all marked not current, but for those already gone.
void MarkRowsNotCurrent(toolkit::ListView& list);
