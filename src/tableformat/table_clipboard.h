#pragma once

#include "tableformat/table_content.h"

#include <string>

// The two forms in which rows of a table go to the clipboard: text that
// pastes into a ticket or a terminal, and an HTML table that spreadsheets
// and mail programs paste as a table.
//
// Both start with the captions as a header line (a header row); a table
// without captions has none.

// Tab-separated text, one line per row, each line ended by a line break.
// A tab or a line break inside a value becomes a space, so that every
// value stays in its column and every row on its line.
std::string TabSeparatedText(const TTableContent& table);

// A <table> with the captions as <th> cells and the values as <td> cells,
// every text escaped.
std::string HtmlTable(const TTableContent& table);
