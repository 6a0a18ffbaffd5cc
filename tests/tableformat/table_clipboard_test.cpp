// The clipboard's two forms of table rows.

#include "tableformat/table_clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(TableClipboard, TabSeparatedTextKeepsEveryValueInItsColumnAndRow)
{
    const TTableContent rows { { "Name", "Note" },
        { { "Disk 1", "two\tcolumns" }, { "Disk 2", "two\r\nlines" }, { "", "" } } };
    EXPECT_EQ(TabSeparatedText(rows), "Name\tNote\nDisk 1\ttwo columns\nDisk 2\ttwo  lines\n\t\n");
    EXPECT_EQ(TabSeparatedText({ {}, { { "a value" } } }), "a value\n");
}

TEST(TableClipboard, HtmlTableEscapesEveryText)
{
    const TTableContent rows { { "<Name>" }, { { "R&D \"lab\"" }, { "a\tb" } } };
    EXPECT_EQ(HtmlTable(rows),
        "<table>\n<tr><th>&lt;Name&gt;</th></tr>\n<tr><td>R&amp;D &quot;lab&quot;</td></tr>\n"
        "<tr><td>a\tb</td></tr>\n</table>\n");
    EXPECT_EQ(HtmlTable({ {}, { { "a value" } } }), "<table>\n<tr><td>a value</td></tr>\n</table>\n");
}

} // namespace
