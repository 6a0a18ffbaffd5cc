#include "window_fixture.h"

#include "toolkit/list_view.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>

#include <cstdio>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace toolkit;
using Texts = std::vector<std::string>;

// The captions of the rows in the order the list shows them.
Texts shownCaptions(const ListView& list)
{
    Texts captions;
    for (int position = 0; position < list.ShownCount(); ++position)
        captions.push_back(list.ShownItem(position).Caption());
    return captions;
}

struct OrderCase {
    const char* what;
    Texts added;
    Texts ascending;
};

// Each case lists cells in the order the agent gave them and the order an
// ascending sort shows them in; a descending sort shows them the other way
// round, empty cells still last.
const OrderCase orderCases[] = {
    { "integers by value", { "10", "-3", "2", "0", "-20", "+7" }, { "-20", "-3", "0", "2", "+7", "10" } },
    { "64-bit counters to the last unit",
        { "18446744073709551615", "9007199254740993", "18446744073709551614", "9007199254740992" },
        { "9007199254740992", "9007199254740993", "18446744073709551614", "18446744073709551615" } },
    { "decimals by value", { "1.9", "10", "1.10", "-0.5" }, { "-0.5", "1.10", "1.9", "10" } },
    { "time ticks by duration",
        { "1 day 0:00:00.00", "0:00:59.99", "23:59:59.99", "2 days 1:00:00.00", "0:01:00.00",
            "10 days 0:00:00" },
        { "0:00:59.99", "0:01:00.00", "23:59:59.99", "1 day 0:00:00.00", "2 days 1:00:00.00",
            "10 days 0:00:00" } },
    { "sizes scaled by their prefix", { "1.8 TB", "2048 MB", "100 GB", "512 KB", "1.0 TB", "750 GB", "3 B" },
        { "3 B", "512 KB", "2048 MB", "100 GB", "750 GB", "1.0 TB", "1.8 TB" } },
    { "other units grouped by unit, then by value",
        { "41 C", "2400 RPM", "35 C", "2350 rpm", "100 %", "87 %" },
        { "87 %", "100 %", "35 C", "41 C", "2350 rpm", "2400 RPM" } },
    { "addresses by their octets", { "192.168.10.100", "192.168.10.9", "10.0.0.1", "192.168.2.200" },
        { "10.0.0.1", "192.168.2.200", "192.168.10.9", "192.168.10.100" } },
    { "texts in natural order, any case",
        { "Disk 10", "disk 2", "Disk 1", "PC-0010", "PC-0009", "apple", "Zeta" },
        { "apple", "Disk 1", "disk 2", "Disk 10", "PC-0009", "PC-0010", "Zeta" } },
    { "date and time stamps", { "2026-12-12 10:00:03", "2026-12-12 09:15:02", "2025-01-31 23:59:59" },
        { "2025-01-31 23:59:59", "2026-12-12 09:15:02", "2026-12-12 10:00:03" } },
    { "numbers before addresses before texts", { "text", "192.168.1.1", "5", "2.3.1 build 20261101" },
        { "5", "192.168.1.1", "2.3.1 build 20261101", "text" } },
    { "empty cells last", { "", "b", " ", "a" }, { "a", "b", "", " " } },
};

std::vector<std::string> descendingOf(const Texts& ascending)
{
    Texts filled;
    Texts empty;
    for (const std::string& text : ascending)
        (text.find_first_not_of(' ') == std::string::npos ? empty : filled).push_back(text);
    std::reverse(filled.begin(), filled.end());
    filled.insert(filled.end(), empty.begin(), empty.end());
    return filled;
}

TEST(ListSort, OrdersCellsByWhatTheyHold)
{
    for (const OrderCase& order : orderCases) {
        SCOPED_TRACE(order.what);
        ListView list(nullptr);
        list.AddColumn("Value", 80);
        for (const std::string& text : order.added)
            list.AddItem(text);

        list.SortBy(0);
        EXPECT_EQ(shownCaptions(list), order.ascending);
        list.SortBy(0, true);
        EXPECT_EQ(shownCaptions(list), descendingOf(order.ascending));
        list.SortBy(-1);
        EXPECT_EQ(shownCaptions(list), order.added);
        EXPECT_EQ(list.ItemCount(), static_cast<int>(order.added.size()));
    }
}

TEST(ListSort, EqualCellsKeepTheAgentsOrderInBothDirections)
{
    ListView list(nullptr);
    list.AddColumn("Name", 80);
    for (const char* name : { "b", "A", "a", "B", "c" })
        list.AddItem(name);
    // Sorted by another column first, so that no earlier order lingers.
    list.SortBy(0, true);
    list.SortBy(0);
    EXPECT_EQ(shownCaptions(list), (Texts { "A", "a", "b", "B", "c" }));
    list.SortBy(0, true);
    EXPECT_EQ(shownCaptions(list), (Texts { "c", "b", "B", "A", "a" }));
}

// A sortable list of disks: index, name, size, and the rows' handles.
class SortedListTest : public ShownWindow {
protected:
    SortedListTest()
        : list(&window)
    {
        list.SetReadOnly(true);
        list.SetRowSelect(true);
        list.SetSortable(true);
        list.AddColumn("Index", 50);
        list.AddColumn("Name", 80);
        list.AddColumn("Size", 80);
        for (const auto& [index, name, size] :
            { std::tuple { "1", "Disk 10", "1.8 TB" }, std::tuple { "2", "Disk 2", "2048 MB" },
                std::tuple { "3", "Disk 1", "" }, std::tuple { "4", "Spare", "4.0 TB" } })
            add(index, name, size);
        list.SetBounds(0, 0, 300, 200);
        list.SetOnSortChange([this](Control*) { ++sortChanges; });
        list.SetOnSelectItem([this](Control*, ListItem item, bool selected) {
            selections.emplace_back(item.Caption(), selected);
        });
    }

    ListItem add(const char* index, const char* name, const char* size)
    {
        ListItem item = list.AddItem(index);
        item.AddSubItem(name);
        item.AddSubItem(size);
        return item;
    }

    void clickHeader(int column)
    {
        QHeaderView* header = list.horizontalHeader();
        const QPoint at(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // Where a row's middle is, in the list's own coordinates.
    QPoint pointOf(ListItem item) const
    {
        const Texts order = shown();
        const auto position
            = static_cast<int>(std::find(order.begin(), order.end(), item.Caption()) - order.begin());
        const QRect cell = list.visualRect(list.model()->index(position, 1));
        return list.viewport()->mapTo(&list, cell.center());
    }

    Texts shown() const { return shownCaptions(list); }

    ListView list;
    int sortChanges = 0;
    std::vector<std::tuple<std::string, bool>> selections;
};

TEST_F(SortedListTest, HeaderClicksStepThroughAscendingDescendingAndTheAgentsOrder)
{
    show();
    QHeaderView* header = list.horizontalHeader();
    const std::tuple<int, bool, Texts> steps[] = {
        { 2, false, { "2", "1", "4", "3" } },
        { 2, true, { "4", "1", "2", "3" } },
        { -1, false, { "1", "2", "3", "4" } },
    };
    int changes = 0;
    for (const auto& [column, descending, order] : steps) {
        clickHeader(2);
        EXPECT_EQ(list.SortColumn(), column);
        EXPECT_EQ(list.SortDescending(), descending);
        EXPECT_EQ(shown(), order);
        EXPECT_EQ(sortChanges, ++changes);
        EXPECT_EQ(header->sortIndicatorSection(), column);
        if (column >= 0) {
            EXPECT_EQ(header->sortIndicatorOrder(), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        }
    }

    // A click on another column starts that one ascending.
    clickHeader(2);
    clickHeader(1);
    EXPECT_EQ(list.SortColumn(), 1);
    EXPECT_FALSE(list.SortDescending());
    EXPECT_EQ(shown(), (Texts { "3", "2", "1", "4" }));

    // A list that is not sortable ignores the clicks.
    list.SetSortable(false);
    clickHeader(2);
    EXPECT_EQ(list.SortColumn(), 1);
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(SortedListTest, SelectionAndPointsFollowTheRowNotThePosition)
{
    show();
    ListItem disk2 = list.Item(1);
    list.SetSelected(disk2);
    list.SortBy(2, true);
    ASSERT_EQ(shown(), (Texts { "4", "1", "2", "3" }));

    // The same row stays selected, at its new place.
    EXPECT_EQ(list.Selected(), disk2);
    EXPECT_EQ(list.Selected().Index(), 1);
    EXPECT_TRUE(disk2.Selected());
    EXPECT_FALSE(list.Item(2).Selected());
    EXPECT_TRUE(list.selectionModel()->isRowSelected(2, {}));
    for (int index = 0; index < list.ItemCount(); ++index)
        EXPECT_EQ(
            list.ItemAt(pointOf(list.Item(index)).x(), pointOf(list.Item(index)).y()), list.Item(index));

    // Selecting by handle selects that row wherever it is shown.
    list.SetSelected(list.Item(3));
    EXPECT_EQ(list.Selected().Caption(), "4");
    EXPECT_TRUE(list.selectionModel()->isRowSelected(0, {}));

    // A click selects the row under the pointer.
    QTest::mouseClick(
        list.viewport(), Qt::LeftButton, {}, list.viewport()->mapFrom(&list, pointOf(list.Item(0))));
    EXPECT_EQ(list.Selected(), list.Item(0));

    // The filter narrows the rows; handles and points still name the rows.
    list.SetFilterText("DISK 1");
    ASSERT_EQ(shown(), (Texts { "1", "3" }));
    EXPECT_EQ(list.Selected(), list.Item(0));
    EXPECT_EQ(list.ItemAt(pointOf(list.Item(2)).x(), pointOf(list.Item(2)).y()), list.Item(2));
    // A row the filter hides cannot be selected.
    list.SetSelected(list.Item(1));
    EXPECT_FALSE(list.Selected());

    const std::vector<std::tuple<std::string, bool>> expected
        = { { "2", true }, { "2", false }, { "4", true }, { "4", false }, { "1", true }, { "1", false } };
    EXPECT_EQ(selections, expected);
}

TEST_F(SortedListTest, SelectingARowScrollsItIntoView)
{
    for (int row = 5; row < 200; ++row)
        add(std::to_string(row).c_str(), "Disk", "1 TB");
    show();
    list.SortBy(0, true);
    // The first row added is shown last, far below the list's height.
    list.SetSelected(list.Item(0));
    const QRect shownAt = list.visualRect(list.selectionModel()->selectedIndexes().value(0));
    EXPECT_TRUE(list.viewport()->rect().contains(shownAt)) << "the row is not in view";
}

TEST_F(SortedListTest, ASelectedRowTheFilterHidesLosesTheSelection)
{
    list.SortBy(1);
    list.SetSelected(list.Item(3));
    list.SetFilterText("disk");
    EXPECT_FALSE(list.Selected());
    EXPECT_EQ(selections, (std::vector<std::tuple<std::string, bool>> { { "4", true }, { "4", false } }));
    EXPECT_EQ(list.ShownCount(), 3);

    // A row that stays shown keeps its selection as the filter changes.
    list.SetSelected(list.Item(0));
    list.SetFilterText("disk 1");
    list.SetFilterText("");
    EXPECT_EQ(list.Selected(), list.Item(0));
    EXPECT_EQ(list.ShownCount(), 4);
}

TEST_F(SortedListTest, RowsAddedWhileSortedGoToTheirPlace)
{
    list.SortBy(2, true);
    // Cells arrive one by one, as a read brings them.
    add("5", "Disk 5", "3 TB");
    add("6", "Disk 6", "1 KB");
    ListItem late = list.AddItem("7");
    list.SetSelected(list.Item(1));
    EXPECT_EQ(shown(), (Texts { "4", "5", "1", "2", "6", "3", "7" }));
    late.AddSubItem("Disk 7");
    late.AddSubItem("2.0 TB");
    EXPECT_EQ(shown(), (Texts { "4", "5", "7", "1", "2", "6", "3" }));
    EXPECT_EQ(list.Selected(), list.Item(1));

    // A changed cell moves its row.
    late.SetCaption("seven");
    list.SortBy(0);
    EXPECT_EQ(shown(), (Texts { "1", "2", "3", "4", "5", "6", "seven" }));
    list.SetSelected(list.Item(0));
    list.Item(0).SetCaption("8");
    EXPECT_EQ(shown(), (Texts { "2", "3", "4", "5", "6", "8", "seven" }));
    EXPECT_EQ(list.Selected(), list.Item(0));
    EXPECT_TRUE(list.selectionModel()->isRowSelected(5, {}));

    // Rows added while a filter is on are shown once they hold its text.
    list.SetFilterText("tb");
    EXPECT_EQ(shown(), (Texts { "4", "5", "8", "seven" }));
    ListItem spare = list.AddItem("9");
    spare.AddSubItem("Spare");
    EXPECT_EQ(list.ShownCount(), 4);
    spare.AddSubItem("6 TB");
    EXPECT_EQ(shown(), (Texts { "4", "5", "8", "9", "seven" }));
    EXPECT_EQ(list.ItemCount(), 8);
    // A changed cell of an earlier row shows or hides it as it now reads
    // (a number with a unit sorts after the plain numbers).
    ListItem third = list.Item(2);
    third.SetCaption("3 TB");
    EXPECT_EQ(shown(), (Texts { "4", "5", "8", "9", "3 TB", "seven" }));
    third.SetCaption("3");
    list.Item(3).SetCaption("4 tb");
    EXPECT_EQ(shown(), (Texts { "5", "8", "9", "4 tb", "seven" }));
}

TEST_F(SortedListTest, FilterMatchesWithinOneCellInAnyCase)
{
    const std::tuple<std::string, Texts> cases[] = {
        { "", { "1", "2", "3", "4" } },
        { "disk", { "1", "2", "3" } },
        { "DISK 1", { "1", "3" } },
        { "tb", { "1", "4" } },
        { "2048 mb", { "2" } },
        // Texts that run from one cell into the next match no row.
        { "1Disk", {} },
        { "10 1.8", {} },
        { "nothing like it", {} },
    };
    for (const auto& [text, rows] : cases) {
        list.SetFilterText(text);
        EXPECT_EQ(list.FilterText(), text);
        EXPECT_EQ(shown(), rows) << "filter \"" << text << "\"";
        EXPECT_EQ(list.ShownCount(), static_cast<int>(rows.size()));
        EXPECT_EQ(list.ItemCount(), 4);
    }
    // A cell is searched as it is shown: a text with a control character
    // is shown as the hex form of its octets.
    add("5", "line\nbreak", "1 TB");
    for (const char* text : { "line\nbreak", "line" }) {
        list.SetFilterText(text);
        EXPECT_EQ(list.ShownCount(), 0) << text;
    }
    list.SetFilterText("65 0a 62");
    EXPECT_EQ(shown(), (Texts { "5" }));
    // No text reaches from one cell into the next through what joins them.
    list.SetFilterText(std::string("1\0Disk 10", 9));
    EXPECT_EQ(list.ShownCount(), 0);
}

TEST_F(SortedListTest, ColumnsKeepTheirWidthsAndPlacesThroughSortAndFilter)
{
    show();
    list.SetColumnsMovable(true);
    list.SetColumnWidth(0, 0);
    list.SetColumnWidth(1, 37);
    list.SetColumnOrder({ 2, 0, 1 });
    list.SortBy(2, true);
    // The filter hides the first row, whose cells the header might have
    // kept its sections by.
    list.SetFilterText("spare");
    list.SetFilterText("nothing");
    list.SortBy(-1);
    list.SetFilterText("");
    QApplication::processEvents();
    EXPECT_EQ(list.ColumnWidth(0), 0);
    EXPECT_EQ(list.ColumnWidth(1), 37);
    EXPECT_EQ(list.ColumnWidth(2), 80);
    EXPECT_EQ(list.ColumnOrder(), (std::vector<int> { 2, 0, 1 }));
}

TEST_F(SortedListTest, ClearingKeepsTheSortAndClearingColumnsEndsIt)
{
    list.SortBy(1, true);
    list.SetFilterText("disk");
    list.ClearItems();
    EXPECT_EQ(list.ShownCount(), 0);
    add("1", "Disk 1", "");
    add("2", "Disk 2", "");
    add("3", "Other", "");
    EXPECT_EQ(shown(), (Texts { "2", "1" }));
    EXPECT_EQ(list.SortColumn(), 1);

    const int changes = sortChanges;
    list.ClearColumns();
    EXPECT_EQ(list.SortColumn(), -1);
    EXPECT_EQ(sortChanges, changes + 1);
    EXPECT_EQ(list.horizontalHeader()->sortIndicatorSection(), -1);
    // Sorting by a column that does not exist is the agent's order.
    list.SortBy(4);
    EXPECT_EQ(list.SortColumn(), -1);
    EXPECT_EQ(sortChanges, changes + 1);
}

TEST_F(SortedListTest, RowsPutInBetweenOrRemovedLeaveSortFilterSelectionAndHandlesAsTheyWere)
{
    for (const bool sorted : { false, true }) {
        SCOPED_TRACE(sorted ? "sorted by size, descending" : "in the agent's order");
        list.ClearItems();
        for (const auto& [index, name, size] :
            { std::tuple { "1", "Disk 10", "1.8 TB" }, std::tuple { "2", "Disk 2", "2048 MB" },
                std::tuple { "3", "Disk 1", "" }, std::tuple { "4", "Spare", "4.0 TB" } })
            add(index, name, size);
        // A row added after the last one was removed is found by its handle.
        list.RemoveItem(list.Item(3));
        ListItem late = add("4", "Spare", "4.0 TB");
        EXPECT_EQ(late.Index(), 3);
        EXPECT_EQ(list.Item(3), late);
        list.SortBy(sorted ? 2 : -1, sorted);
        list.SetFilterText("");
        show();
        ListItem disk2 = list.Item(1);
        ListItem spare = list.Item(3);
        list.SetSelected(disk2);
        selections.clear();

        // A row put in at index 1: the rows behind it move down, their
        // handles still name them.
        ListItem added = list.InsertItem(1, "1a");
        added.AddSubItem("Disk 1a");
        added.AddSubItem("3 TB");
        EXPECT_EQ(
            shown(), (sorted ? Texts { "4", "1a", "1", "2", "3" } : Texts { "1", "1a", "2", "3", "4" }));
        EXPECT_EQ(added.Index(), 1);
        EXPECT_EQ(disk2.Index(), 2);
        EXPECT_EQ(spare.Caption(), "4");
        EXPECT_EQ(list.Selected(), disk2);

        // Removing a row that is not selected keeps the selection; its handle
        // counts as no item.
        ListItem first = list.Item(0);
        list.RemoveItem(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(shown(), (sorted ? Texts { "4", "1a", "2", "3" } : Texts { "1a", "2", "3", "4" }));
        EXPECT_EQ(list.Selected(), disk2);
        EXPECT_EQ(disk2.Index(), 1);
        EXPECT_TRUE(selections.empty());

        // The filter and the sort see the rows as they now are.
        list.SetFilterText("disk");
        EXPECT_EQ(shown(), (Texts { "1a", "2", "3" }));
        list.SetFilterText("");
        added.SetSubItem(1, "5 TB");
        EXPECT_EQ(shown(), (sorted ? Texts { "1a", "4", "2", "3" } : Texts { "1a", "2", "3", "4" }));

        // The selected row removed: it is told deselected, and nothing else is selected.
        list.RemoveItem(disk2);
        EXPECT_FALSE(list.Selected());
        EXPECT_EQ(selections, (std::vector<std::tuple<std::string, bool>> { { "2", false } }));
        EXPECT_EQ(list.ItemCount(), 3);
        EXPECT_EQ(list.ShownCount(), 3);
    }
}

TEST_F(SortedListTest, MarksShowAsLookAndDescriptionAndFollowTheirRow)
{
    list.SortBy(2, true);
    ListItem disk10 = list.Item(0);
    disk10.SetSubItem(1, "1.9 TB");
    disk10.MarkChanged(2, "1.8 TB");
    list.Item(1).SetMark(RowMark::New);
    list.Item(2).SetMark(RowMark::Gone);
    list.Item(3).SetMark(RowMark::NotCurrent);

    // What a view shows of a cell of a row, wherever the sort puts the row.
    const auto shownData = [this](ListItem item, int column, int role) {
        for (int position = 0; position < list.ShownCount(); ++position)
            if (list.ShownItem(position) == item)
                return list.model()->index(position, column).data(role);
        return QVariant();
    };
    struct MarkCase {
        const char* what;
        ListItem item;
        int column;
        const char* description;
        bool coloured;
        bool bold;
    };
    const MarkCase cases[] = {
        { "changed cell", disk10, 2, "changed from 1.8 TB", true, true },
        { "unchanged cell of that row", disk10, 1, "", false, false },
        { "new row", list.Item(1), 0, "new row", true, false },
        { "gone row", list.Item(2), 1, "row removed", true, false },
        { "row not current", list.Item(3), 2, "not current", true, false },
    };
    for (const MarkCase& mark : cases) {
        SCOPED_TRACE(mark.what);
        EXPECT_EQ(shownData(mark.item, mark.column, Qt::AccessibleDescriptionRole).toString().toStdString(),
            mark.description);
        EXPECT_EQ(shownData(mark.item, mark.column, Qt::BackgroundRole).isValid(), mark.coloured);
        EXPECT_EQ(shownData(mark.item, mark.column, Qt::FontRole).value<QFont>().bold(), mark.bold);
    }
    EXPECT_TRUE(disk10.Changed(2));
    EXPECT_EQ(list.Item(2).Mark(), RowMark::Gone);

    list.ClearMarks();
    for (const MarkCase& mark : cases) {
        SCOPED_TRACE(mark.what);
        EXPECT_FALSE(shownData(mark.item, mark.column, Qt::AccessibleDescriptionRole).isValid());
        EXPECT_FALSE(shownData(mark.item, mark.column, Qt::BackgroundRole).isValid());
    }
    EXPECT_FALSE(disk10.Changed(2));
}

} // namespace

namespace {

// Not a test: how long a big table takes to sort and to filter, printed
// for a person to read (--gtest_also_run_disabled_tests). Rows like the
// Connection Table's, 100,000 of them.
TEST_F(SortedListTest, DISABLED_BigTableTimings)
{
    constexpr int rows = 100000;
    list.ClearColumns();
    for (const char* caption : { "Index", "Time", "Service", "Address", "User", "Computer", "Resource" })
        list.AddColumn(caption, 80);
    list.SetBounds(0, 0, 390, 290);
    show();
    const char* services[] = { "CIFS", "FTP", "AFP", "NFS", "HTTP", "WebDAV", "iSCSI", "SSH" };
    QElapsedTimer timer;
    const auto report = [&timer](const char* what) {
        const qint64 done = timer.nsecsElapsed();
        QApplication::processEvents();
        std::printf("%-36s %8.1f ms, shown %8.1f ms\n", what, done / 1e6, timer.nsecsElapsed() / 1e6);
        timer.start();
    };
    timer.start();
    for (int n = 0; n < rows; ++n) {
        const int seconds = 9 * 3600 + 15 * 60 + 2 + n * 37 % 86400;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-12-%02d %02d:%02d:%02d", 12 + n * 37 / 86400 % 18,
            seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
        ListItem item = list.AddItem(std::to_string(n + 1));
        item.AddSubItem(stamp);
        item.AddSubItem(services[n % 8]);
        item.AddSubItem("192.168." + std::to_string(10 + n / 250 % 240) + "." + std::to_string(n % 250 + 2));
        item.AddSubItem(n % 17 == 0 ? "admin" : "user" + std::to_string(n % 120 + 1));
        item.AddSubItem("PC-" + std::to_string(n % 300 + 1));
        item.AddSubItem("/raid0/data/share" + std::to_string(n % 12 + 1));
    }
    report("append 100000 rows");
    list.SetSelected(list.Item(rows / 2));
    timer.start();
    list.SortBy(4);
    report("sort by a text column (User)");
    list.SortBy(4, true);
    report("again descending (keys kept)");
    list.SortBy(0, true);
    report("sort by a number column (Index)");
    list.SortBy(3);
    report("sort by addresses");
    list.SortBy(1);
    report("sort by time stamps");
    for (const char* text : { "u", "us", "use", "user", "user1", "user11", "user1", "user", "us", "u", "" }) {
        list.SetFilterText(text);
        report((std::string("filter \"") + text + "\"").c_str());
    }
    list.SortBy(-1);
    report("agent's order");
    list.SetFilterText("pc-12");
    report("filter \"pc-12\" unsorted");
    list.SetFilterText("");
    report("filter cleared unsorted");
    std::printf("shown %d of %d rows\n", list.ShownCount(), list.ItemCount());

    // A read into a sorted list: each row moves to its place as its cell
    // in the sort column arrives.
    list.SortBy(4);
    list.ClearItems();
    timer.start();
    for (int n = 0; n < rows / 5; ++n) {
        ListItem item = list.AddItem(std::to_string(n + 1));
        for (const std::string& text : { std::string("2026-12-12 09:15:02"), std::string(services[n % 8]),
                 std::string("192.168.10.2"), "user" + std::to_string(n * 7919 % 20000),
                 std::string("PC-0001"), std::string("/raid0/data/share01") })
            item.AddSubItem(text);
        if (n % 100 == 0)
            QApplication::processEvents();
    }
    report("append 20000 rows sorted by User");
}

} // namespace
