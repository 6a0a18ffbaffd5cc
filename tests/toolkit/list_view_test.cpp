/*
 * Exercises the toolkit ListView through a fixture that builds a read-only, row-selecting report
 * list with three columns and two rows on a ShownWindow. The tests check column widths, selection
 * callbacks, item handles that outlive clears, auto-sized columns, painting while rows stream in,
 * the accessibility table, refusal of editing and the mouse handlers. The fixture leaves the
 * window hidden, so tests that need focus, keys or painting call show() first. QTest drives the
 * keyboard and mouse, and a PaintCounter on the viewport counts paints.
 */
#include "paint_counter.h"
#include "window_fixture.h"

#include "toolkit/list_view.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace toolkit;

// A report list set up as the table panels use it: a hidden column, two
// visible ones fitted to their headers and two rows.
class ListViewTest : public ShownWindow {
protected:
    // Column 0 gets width 0 and so takes no space, while columns 1 and 2 are fitted to their
    // captions. Each row's first text becomes the item caption and the other two become sub-items,
    // so the second row reads "2" with sub-items "7" and "WD40".
    ListViewTest()
        : list(&window)
    {
        list.SetReadOnly(true);
        list.SetRowSelect(true);
        list.SetHideSelection(false);
        list.SetGridLines(true);
        list.SetAccessibleName("Disk Information Table");
        list.AddColumn("diskIndex", 0);
        list.AddColumn("Id", ListView::FitToHeader);
        list.AddColumn("diskDescriptionOfTheModel", ListView::FitToHeader);
        // The initializer list deduces tuples of three C strings, which the structured binding
        // splits into index, id and model.
        for (const auto& [index, id, model] :
            { std::tuple { "1", "2", "ST4000" }, std::tuple { "2", "7", "WD40" } }) {
            ListItem item = list.AddItem(index);
            item.AddSubItem(id);
            item.AddSubItem(model);
        }
        list.SetBounds(0, 0, 400, 200);
    }

    // As a member of the derived fixture, the list is built after the inherited window and
    // destroyed before it. Its parent therefore exists for its whole life, and the window never
    // deletes it a second time.
    ListView list;
};

TEST_F(ListViewTest, ColumnsFitTheirHeaderText)
{
    EXPECT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.ColumnCaption(2), "diskDescriptionOfTheModel");
    // The hidden column keeps width 0, while both fitted columns equal their header's size hint,
    // so the longer caption makes column 2 the wider.
    EXPECT_EQ(list.ColumnWidth(0), 0);
    EXPECT_EQ(list.ColumnWidth(1), list.horizontalHeader()->sectionSizeHint(1));
    EXPECT_EQ(list.ColumnWidth(2), list.horizontalHeader()->sectionSizeHint(2));
    EXPECT_GT(list.ColumnWidth(2), list.ColumnWidth(1));
    // FitToHeader sizes the column once; it does not switch on auto sizing.
    EXPECT_FALSE(list.ColumnAutoSize(1));

    list.ClearColumns();
    EXPECT_EQ(list.ColumnCount(), 0);
}

TEST_F(ListViewTest, SelectionEventsTellTheItemOnSelectAndDeselect)
{
    std::vector<std::tuple<std::string, bool>> events;
    list.SetOnSelectItem([&](Control* sender, ListItem item, bool selected) {
        EXPECT_EQ(sender, &list);
        events.emplace_back(item.Caption(), selected);
    });
    show();
    list.SetFocus();

    list.SetSelected(list.Item(0));
    // The down arrow selects the next row by keyboard.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.Selected().Caption(), "2");
    // An empty handle clears the selection.
    list.SetSelected({});

    // Selecting row 0 gives ("1", true). The down arrow deselects it and selects the next row,
    // giving ("1", false) then ("2", true). Clearing gives ("2", false).
    const std::vector<std::tuple<std::string, bool>> expected
        = { { "1", true }, { "1", false }, { "2", true }, { "2", false } };
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(list.Selected());
}

TEST_F(ListViewTest, ItemsKeepCaptionAndSubItems)
{
    ListItem second = list.Item(1);
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(second.Caption(), "2");
    EXPECT_EQ(second.SubItems(), (std::vector<std::string> { "7", "WD40" }));

    // A sub-item beyond the columns is kept, not lost.
    second.AddSubItem("extra");
    // Index 2 lies past the two sub-item columns yet reads back, and the first row still holds
    // only its own two sub-items.
    EXPECT_EQ(second.SubItem(2), "extra");
    EXPECT_EQ(list.Item(0).SubItemCount(), 2);

    // Clearing a list with a selected row leaves no selection behind and
    // tells only of items that still exist.
    list.SetSelected(second);
    // Replacing the handler means any event raised while clearing must name a live item with a
    // caption.
    list.SetOnSelectItem([](Control*, ListItem item, bool) { EXPECT_FALSE(item.Caption().empty()); });
    list.ClearItems();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_FALSE(list.Item(0));
    EXPECT_FALSE(list.Selected());
}

TEST_F(ListViewTest, HandlesLiveAsLongAsTheirRows)
{
    ListItem first = list.Item(0);
    ListItem added = list.AddItem("3");
    // These add 200 rows captioned 4 to 203 at indices 3 to 202. That gives 203 rows in all, so
    // Item(202) is "203" and Item(203) is an empty handle.
    for (int row = 0; row < 200; ++row)
        list.AddItem(std::to_string(row + 4)).AddSubItem("x");

    // Rows added later move neither the row a handle names nor its texts.
    EXPECT_EQ(first.Index(), 0);
    EXPECT_EQ(first.SubItems(), (std::vector<std::string> { "2", "ST4000" }));
    EXPECT_EQ(added, list.Item(2));
    added.SetCaption("three");
    added.AddSubItem("9");
    EXPECT_EQ(list.Item(2).Caption(), "three");
    // The added row had no sub-items before, so "9" is its only one.
    EXPECT_EQ(list.Item(2).SubItems(), (std::vector<std::string> { "9" }));
    EXPECT_EQ(list.Item(202).Caption(), "203");
    EXPECT_FALSE(list.Item(203));

    // A cleared row's handle names no item, not the row that takes its place.
    list.ClearItems();
    ListItem successor = list.AddItem("new");
    EXPECT_FALSE(first);
    // A dead handle reads an empty caption, and setting its caption below does not reach the new
    // row.
    EXPECT_EQ(first.Caption(), "");
    EXPECT_FALSE(first == successor);
    first.SetCaption("lost");
    EXPECT_EQ(successor.Caption(), "new");
}

TEST_F(ListViewTest, AutoSizedColumnGrowsWithItsWidestCell)
{
    // The third argument turns auto sizing on. No row has a cell in this column yet, so it starts
    // at its header width.
    const int column = list.AddColumn("Name", ListView::FitToContents, true);
    const int headerWidth = list.horizontalHeader()->sectionSizeHint(column);
    EXPECT_EQ(list.ColumnWidth(column), headerWidth);

    const std::string wide = "a name wider than the column's own header";
    list.Item(0).AddSubItem(wide);
    list.Item(1).AddSubItem("short");
    const int grown = list.ColumnWidth(column);
    // The column grows to at least the text advance of its widest cell.
    EXPECT_GE(grown, QFontMetrics(list.font()).horizontalAdvance(QString::fromStdString(wide)));
    // Measured cell by cell, the column is as wide as measured whole.
    list.SetColumnWidth(column, ListView::FitToHeader);
    EXPECT_EQ(list.ColumnWidth(column), grown);

    list.ClearItems();
    // With no rows left, the column shrinks back to its header width.
    EXPECT_EQ(list.ColumnWidth(column), headerWidth);
}

TEST_F(ListViewTest, RowsStreamingInArePaintedInTheEnd)
{
    int paints = 0;
    PaintCounter counter(list.viewport(), paints);
    show();
    // Waiting for the first paint means later counts come only from the added rows.
    QTRY_VERIFY(paints > 0);

    // Rows arrive as a read brings them, the events handled between them.
    for (int row = 0; row < 300; ++row) {
        list.AddItem(std::to_string(row)).AddSubItem("value");
        QApplication::processEvents();
    }
    // The newest row can be scrolled to at once, held paints or not.
    const QModelIndex last = list.model()->index(list.ItemCount() - 1, 1);
    list.scrollTo(last);
    const int paintsWhileAdding = paints;
    // Paints may be held while rows arrive, so the test waits until updates are enabled and a
    // paint follows the additions.
    QTRY_VERIFY(list.updatesEnabled() && paints > paintsWhileAdding);
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(last)));
}

TEST_F(ListViewTest, ScreenReaderReadsTheCells)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), "Disk Information Table");
    QAccessibleTableInterface* table = view->tableInterface();
    ASSERT_NE(table, nullptr);
    // The counts include the zero-width column 0, and cell (1, 2) is the second row's model text.
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 3);
    QAccessibleInterface* cell = table->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "WD40");
    EXPECT_EQ(table->columnDescription(1), "Id");
}

TEST_F(ListViewTest, ReadOnlyListRefusesEditing)
{
    show();
    list.SetSelected(list.Item(0));
    list.SetFocus();
    // F2 is the edit key, and a read-only list opens no QLineEdit editor in its viewport.
    QTest::keyClick(&list, Qt::Key_F2);
    EXPECT_EQ(list.viewport()->findChild<QLineEdit*>(), nullptr);

    list.SetReadOnly(false);
    // Once editing is allowed, the same key opens an editor on the current row.
    QTest::keyClick(&list, Qt::Key_F2);
    EXPECT_NE(list.viewport()->findChild<QLineEdit*>(), nullptr);
}

TEST_F(ListViewTest, MouseEventsReachTheirHandlers)
{
    int clicks = 0;
    int doubleClicks = 0;
    std::vector<int> moves;
    list.SetOnClick([&](Control*) { ++clicks; });
    list.SetOnDblClick([&](Control*) { ++doubleClicks; });
    list.SetOnMouseMove([&](Control*, int x, int) { moves.push_back(x); });
    show();

    // Clicks aim at column 1, because column 0 has no width to click on.
    const QRect firstRow = list.visualRect(list.model()->index(0, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, firstRow.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, firstRow.center());
    QTest::mouseMove(list.viewport(), firstRow.center() + QPoint(3, 0));

    // Clicks are only bounded from below, while the double click must be reported exactly once.
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(moves.empty());
    EXPECT_EQ(list.Selected().Caption(), "1");
}

} // namespace
