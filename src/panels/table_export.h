#pragma once

#include "tableformat/table_content.h"

class TSNMPListViewPanel;

// Copying and saving a table window's rows. The columns and texts are those
// the command-line reader prints for the table: the list's columns that the
// window shows, in the order of the table's variables (the hidden key
// columns are left out, and a column dragged elsewhere keeps its place),
// and only the rows the list shows, in the order it shows them.

// The shown rows under the columns' captions.
TTableContent ShownTable(const TSNMPListViewPanel& panel);

// Copy to the clipboard as tab-separated text and as an HTML table.
// Copying a cell or a row is false, and leaves the clipboard alone, when no
// row is selected.
//
// The selected row's cell in the current column, as its text alone; in the
// first shown column when the current column is none of them.
bool CopyCurrentCell(const TSNMPListViewPanel& panel);
// The selected row under the header line of the captions.
bool CopySelectedRow(const TSNMPListViewPanel& panel);
// Every shown row, in the shown order, under the header line.
void CopyShownRows(const TSNMPListViewPanel& panel);

// "Save As": asks for a file name and a type, CSV or JSON, and writes the
// shown rows there (a name ending in ".csv" or ".json" decides the type).
// True when the file was written; false when the person cancelled or the
// file could not be written, which a message box has then said.
bool SaveShownRowsAs(const TSNMPListViewPanel& panel);
