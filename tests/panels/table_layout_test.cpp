// A table window's layout kept in the person's settings file between
// openings, the widths a person chose kept over a Refresh, and Fit Columns.
// The settings file is this test's own (see support/own_config_home.h).

#include "catalogue/device_tables.h"
#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "panels/table_context_menu.h"
#include "panels/table_layout_store.h"
#include "simulator_window_test.h"
#include "support/temp_dir.h"
#include "toolkit/bit_btn.h"
#include "toolkit/list_view.h"
#include "window_driver.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace panelstest;

const char* const DiskTable = "Disk Information Table";

QRect ScreenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// What a table window shows of its layout.
struct Shown {
    QSize WindowSize;
    std::vector<int> ColumnWidths;
    std::vector<int> ColumnOrder;
    int SortColumn = -1;
    bool SortDescending = false;
    QSize SizeBeforeShowing;
};

Shown ShownBy(const TConfigForm& form, const toolkit::ListView& list)
{
    Shown shown;
    shown.WindowSize = form.size();
    for (int column = 0; column < list.ColumnCount(); ++column)
        shown.ColumnWidths.push_back(list.ColumnWidth(column));
    shown.ColumnOrder = list.ColumnOrder();
    shown.SortColumn = list.SortColumn();
    shown.SortDescending = list.SortDescending();
    return shown;
}

// The width a column has when it is fitted to its header and its cells.
int FittedWidth(const toolkit::ListView& list, int column)
{
    const QAbstractItemView& view = list;
    return std::max(list.horizontalHeader()->sectionSizeHint(column), view.sizeHintForColumn(column));
}

// Drags the right edge of the column's header by dx pixels, as a person does
// with the mouse.
void DragColumnEdge(toolkit::ListView& list, int column, int dx)
{
    QHeaderView* header = list.horizontalHeader();
    QWidget* surface = header->viewport();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(surface, QPoint(edge + dx, y));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(edge + dx, y));
}

// Opens the table's window with the caption the module gives it, waits for
// the first read, lets `work` change the window (it returns true once done;
// it runs every 20 ms until then), and closes it with Close.
Shown OpenTable(const char* table, const std::string& address,
    const std::function<bool(TConfigForm&, TSNMPListViewPanel&)>& work = {})
{
    const TableDefinition* definition = FindTableByCaption(table);
    EXPECT_NE(definition, nullptr) << table;
    ConfigWindow window(BuildVarList(*definition));
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    window.form->SetCaption(std::string(table) + ": " + address);
    const QSize beforeShowing = window.form->size();
    Shown shown;
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        if (work && !work(*window.form, *panel))
            return false;
        shown = ShownBy(*window.form, *panel->ListViewPanel->View);
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    EXPECT_FALSE(window.form->isVisible());
    shown.SizeBeforeShowing = beforeShowing;
    return shown;
}

TableLayout LayoutOf(const Shown& shown)
{
    return TableLayout { shown.WindowSize, shown.ColumnWidths, shown.ColumnOrder, shown.SortColumn,
        shown.SortDescending };
}

std::optional<TableLayout> Kept(const char* table, int columnCount)
{
    return TableLayoutStore().Load(table, columnCount, ScreenArea().size());
}

void ExpectDesignedLayout(const Shown& shown, const Shown& designed)
{
    EXPECT_EQ(shown.WindowSize, designed.WindowSize);
    EXPECT_EQ(shown.ColumnWidths, designed.ColumnWidths);
    std::vector<int> identity(shown.ColumnWidths.size());
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(shown.ColumnOrder, identity);
    EXPECT_EQ(shown.SortColumn, -1);
}

class TableLayoutTest : public SimulatorWindowTest { };

TEST_F(TableLayoutTest, FirstOpeningIsTheDesignedLayoutAndIsKeptAtClose)
{
    const QString file = TableLayoutStore().FileName();
    ASSERT_FALSE(QFile::exists(file)) << file.toStdString();

    std::vector<int> fitted;
    const Shown first = OpenTable(DiskTable, "127.0.0.1", [&](TConfigForm&, TSNMPListViewPanel& panel) {
        const toolkit::ListView& list = *panel.ListViewPanel->View;
        for (int column = 0; column < list.ColumnCount(); ++column)
            fitted.push_back(list.ColumnWidth(column) == 0 ? 0 : FittedWidth(list, column));
        return true;
    });
    // The size the window was built with, the columns fitted to what they
    // show, in the table's order, unsorted.
    EXPECT_EQ(first.WindowSize, first.SizeBeforeShowing);
    EXPECT_EQ(first.ColumnWidths, fitted);
    ExpectDesignedLayout(first, first);

    EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    EXPECT_EQ(Kept(DiskTable, static_cast<int>(first.ColumnWidths.size())), LayoutOf(first));
}

TEST_F(TableLayoutTest, ChangedLayoutComesBackPerTableForEveryAddress)
{
    const Shown designed = OpenTable(DiskTable, "127.0.0.1");
    const Shown designedOther = OpenTable("Volume Information Table", "127.0.0.1");

    // A person widens the window, drags two columns' edges, moves a column
    // and sorts by another.
    const Shown changed = OpenTable(DiskTable, "127.0.0.1", [](TConfigForm& form, TSNMPListViewPanel& panel) {
        toolkit::ListView& list = *panel.ListViewPanel->View;
        form.resize(form.size() + QSize(120, 60));
        DragColumnEdge(list, ColumnNamed(list, "Model"), -25);
        DragColumnEdge(list, ColumnNamed(list, "State"), 40);
        list.horizontalHeader()->moveSection(
            list.horizontalHeader()->visualIndex(ColumnNamed(list, "Capacity")), 1);
        list.SortBy(ColumnNamed(list, "Temperature"), true);
        return true;
    });
    EXPECT_EQ(changed.WindowSize, designed.WindowSize + QSize(120, 60));
    EXPECT_NE(changed.ColumnWidths, designed.ColumnWidths);
    EXPECT_NE(changed.ColumnOrder, designed.ColumnOrder);

    // Another table keeps its own layout, and its save keeps the first's.
    const Shown other = OpenTable("Volume Information Table", "127.0.0.1");
    ExpectDesignedLayout(other, designedOther);

    // The same table of another device comes back as it was left, and stays
    // so after its read.
    const Shown reopened = OpenTable(DiskTable, "10.0.0.9");
    EXPECT_EQ(reopened.WindowSize, changed.WindowSize);
    EXPECT_EQ(reopened.ColumnWidths, changed.ColumnWidths);
    EXPECT_EQ(reopened.ColumnOrder, changed.ColumnOrder);
    EXPECT_EQ(reopened.SortColumn, changed.SortColumn);
    EXPECT_TRUE(reopened.SortDescending);
}

TEST_F(TableLayoutTest, DamagedSettingsOpenTheDesignedLayoutAndAreReplacedAtClose)
{
    const Shown designed = OpenTable(DiskTable, "127.0.0.1");
    const int columns = static_cast<int>(designed.ColumnWidths.size());
    ASSERT_EQ(columns, 6);
    const QString file = TableLayoutStore().FileName();

    // A sound entry of a table of six columns, with keys replaced (an empty
    // value leaves the key out).
    const auto entry = [](const std::string& table, const std::map<std::string, std::string>& changes = {}) {
        std::map<std::string, std::string> keys
            = { { "windowSize", "500 300" }, { "columnWidths", "0 50 60 70 80 90" },
                  { "columnOrder", "0 1 2 3 4 5" }, { "sortColumn", "-1" }, { "sortDescending", "false" } };
        for (const auto& [key, value] : changes)
            keys[key] = value;
        std::string text = "[" + table + "]\n";
        for (const auto& [key, value] : keys)
            if (!value.empty())
                text += key + "=" + value + "\n";
        return text;
    };
    const auto entryWith = [&](const std::string& key, const std::string& value) {
        return entry("Disk%20Information%20Table", { { key, value } });
    };
    struct Case {
        const char* name;
        std::string text;
        // What must be gone after the close (a missing key is back then).
        std::string damage;
        // A sound entry of another table that the close keeps.
        bool keepsOther = false;
    };
    const std::vector<Case> cases = {
        { "bytes that are no settings", std::string("\x01\x02\xff\xfe[[[\n==\n\0\0garbage", 20), "garbage" },
        { "a binary value", entryWith("windowSize", "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10garbage)"),
            "Variant" },
        { "a list", entryWith("columnWidths", "0, 50, 60, 70, 80, 90"), "0, 50" },
        { "text for a number", entryWith("sortColumn", "Temperature"), "Temperature" },
        { "a number too big for its kind", entryWith("windowSize", "99999999999999999999 300"), "9999999" },
        { "a window larger than the screen", entryWith("windowSize", "100000 300"), "100000" },
        { "a window of no size", entryWith("windowSize", "0 -20"), "-20" },
        { "a column wider than the screen", entryWith("columnWidths", "0 50 60 70 80 90000"), "90000" },
        { "a negative width", entryWith("columnWidths", "0 50 -60 70 80 90"), "-60" },
        { "fewer columns than the table's",
            entry(
                "Disk%20Information%20Table", { { "columnWidths", "0 50 60" }, { "columnOrder", "0 1 2" } }),
            "=0 50 60\n" },
        { "an order that repeats a column", entryWith("columnOrder", "0 1 1 3 4 5"), "1 1 3" },
        { "a sort column beyond the table", entryWith("sortColumn", "6"), "sortColumn=6" },
        { "a direction that is neither", entryWith("sortDescending", "maybe"), "maybe" },
        { "a missing key", entryWith("columnOrder", ""), "" },
        { "a stray key beside a sound entry",
            "stray=1\n" + entry("Other%20Table") + entryWith("sortDescending", "yes"), "stray", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write(c.text.data(), static_cast<qint64>(c.text.size()));
        }
        const Shown shown = OpenTable(DiskTable, "127.0.0.1");
        ExpectDesignedLayout(shown, designed);

        // The close wrote a sound file in its place.
        QSettings settings(file, QSettings::IniFormat);
        EXPECT_EQ(settings.status(), QSettings::NoError);
        EXPECT_TRUE(settings.childKeys().isEmpty()) << settings.childKeys().join(' ').toStdString();
        EXPECT_EQ(Kept(DiskTable, columns), LayoutOf(shown));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const std::string text = written.readAll().toStdString();
        if (!c.damage.empty()) {
            EXPECT_EQ(text.find(c.damage), std::string::npos) << text;
        }
        EXPECT_EQ(Kept("Other Table", 6).has_value(), c.keepsOther) << text;
    }
}

// The interval of the automatic refresh as the context menu shows it: the
// text of its checked entry, without the letter's mark.
std::string CheckedInterval(TSNMPListViewPanel& panel)
{
    const std::unique_ptr<QMenu> menu = panel.Commands->Build(QPoint(0, 0));
    for (QAction* action : menu->actions())
        if (action->menu() && action->text() == "Refresh &Automatically")
            for (QAction* interval : action->menu()->actions())
                if (interval->isChecked())
                    return interval->text().remove('&').toStdString();
    return "(none)";
}

TEST_F(TableLayoutTest, AutoRefreshIntervalIsChosenByKeyboardAndComesBackWithTheTable)
{
    std::string before;
    int chosen = -1;
    OpenTable(DiskTable, "127.0.0.1", [&](TConfigForm&, TSNMPListViewPanel& panel) {
        before = CheckedInterval(panel);
        toolkit::ListView& list = *panel.ListViewPanel->View;
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = panel.Commands->OpenMenu();
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return true;
        QTest::keyClick(menu, Qt::Key_A);
        QMenu* intervals = nullptr;
        for (QAction* action : menu->actions())
            if (action->menu())
                intervals = action->menu()->isVisible() ? action->menu() : intervals;
        EXPECT_NE(intervals, nullptr) << "no submenu opened by its letter";
        if (intervals)
            QTest::keyClick(intervals, Qt::Key_0);
        chosen = panel.AutoRefreshSeconds();
        if (menu->isVisible())
            menu->close();
        return true;
    });
    EXPECT_EQ(before, "Off");
    EXPECT_EQ(chosen, 10);
    const std::optional<TableLayout> kept = Kept(DiskTable, 6);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->AutoRefreshSeconds, 10);

    std::string reopened;
    int reopenedSeconds = -1;
    OpenTable(DiskTable, "127.0.0.1", [&](TConfigForm&, TSNMPListViewPanel& panel) {
        reopened = CheckedInterval(panel);
        reopenedSeconds = panel.AutoRefreshSeconds();
        panel.SetAutoRefreshSeconds(0);
        return true;
    });
    EXPECT_EQ(reopened, "10 s");
    EXPECT_EQ(reopenedSeconds, 10);
    EXPECT_EQ(Kept(DiskTable, 6)->AutoRefreshSeconds, 0);

    // A file from before the interval was kept, and values that are none
    // of those offered: the layout is used, the refresh is Off.
    const QString file = TableLayoutStore().FileName();
    const struct {
        const char* line;
        int seconds;
    } cases[] = {
        { "", 0 },
        { "autoRefreshSeconds=300\n", 300 },
        { "autoRefreshSeconds=60\n", 60 },
        { "autoRefreshSeconds=7\n", 0 },
        { "autoRefreshSeconds=-5\n", 0 },
        { "autoRefreshSeconds=ten\n", 0 },
        { "autoRefreshSeconds=5 5\n", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write((std::string("[Disk%20Information%20Table]\nwindowSize=500 300\n"
                                   "columnWidths=0 50 60 70 80 90\ncolumnOrder=0 1 2 3 4 5\n"
                                   "sortColumn=-1\nsortDescending=false\n")
                + c.line)
                          .c_str());
        }
        const std::optional<TableLayout> layout = Kept(DiskTable, 6);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->WindowSize, QSize(500, 300));
        EXPECT_EQ(layout->AutoRefreshSeconds, c.seconds);
    }
    // The old file opens its table with the layout it keeps, the refresh Off.
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("[Disk%20Information%20Table]\nwindowSize=500 300\ncolumnWidths=0 50 60 70 80 90\n"
                  "columnOrder=0 1 2 3 4 5\nsortColumn=-1\nsortDescending=false\n");
    }
    int oldSeconds = -1;
    const Shown fromOld = OpenTable(DiskTable, "127.0.0.1", [&](TConfigForm&, TSNMPListViewPanel& panel) {
        oldSeconds = panel.AutoRefreshSeconds();
        return true;
    });
    EXPECT_EQ(fromOld.WindowSize, QSize(500, 300));
    EXPECT_EQ(oldSeconds, 0);
}

TEST_F(TableLayoutTest, RefreshKeepsTheWidthsAPersonChose)
{
    bool refreshed = false;
    int model = 0;
    int state = 0;
    int narrowed = 0;
    int widened = 0;
    std::vector<int> expected;
    const Shown shown = OpenTable(DiskTable, "127.0.0.1", [&](TConfigForm&, TSNMPListViewPanel& panel) {
        TListViewPanel& table = *panel.ListViewPanel;
        toolkit::ListView& list = *table.View;
        if (!refreshed) {
            model = ColumnNamed(list, "Model");
            state = ColumnNamed(list, "State");
            // Narrower than the models it shows, and wider than any state.
            DragColumnEdge(list, model, -30);
            DragColumnEdge(list, state, 45);
            narrowed = list.ColumnWidth(model);
            widened = list.ColumnWidth(state);
            EXPECT_LT(narrowed, FittedWidth(list, model));
            EXPECT_GT(widened, FittedWidth(list, state));
            EXPECT_TRUE(table.ColumnWidthChosen(model));
            EXPECT_FALSE(table.ColumnWidthChosen(ColumnNamed(list, "Name")));
            panel.CtrlBtnPanel->RefreshBtn->click();
            refreshed = true;
            return false;
        }
        // The second read has ended.
        if (panel.Controller->Busy != 0 || list.ItemCount() != 8)
            return false;
        for (int column = 0; column < list.ColumnCount(); ++column)
            expected.push_back(list.ColumnWidth(column) == 0 ? 0 : FittedWidth(list, column));
        return true;
    });
    ASSERT_TRUE(refreshed);
    ASSERT_FALSE(expected.empty());
    // The chosen widths stay; every other column still fits its contents.
    expected[static_cast<std::size_t>(model)] = narrowed;
    expected[static_cast<std::size_t>(state)] = widened;
    EXPECT_EQ(shown.ColumnWidths, expected);
}

TEST_F(TableLayoutTest, FitColumnsShowsEveryColumnWholeWithinTheScreen)
{
    struct Case {
        const char* table;
        // Whether all the columns are wider than the screen holds.
        bool widerThanScreen;
    };
    for (const Case& c : { Case { DiskTable, false }, Case { "System Information Table", true } }) {
        SCOPED_TRACE(c.table);
        const QRect area = ScreenArea();
        bool checked = false;
        OpenTable(c.table, "127.0.0.1", [&](TConfigForm& form, TSNMPListViewPanel& panel) {
            TListViewPanel& table = *panel.ListViewPanel;
            toolkit::ListView& list = *table.View;
            // Near the screen's right edge, with a column a person narrowed.
            form.move(area.right() - form.frameGeometry().width() - 10, area.top() + 20);
            DragColumnEdge(list, ColumnNamed(list, "Name"), -30);
            int needed = 0;
            for (int column = 0; column < list.ColumnCount(); ++column)
                needed += list.ColumnWidth(column) == 0 ? 0 : FittedWidth(list, column);
            EXPECT_GT(needed, list.viewport()->width()) << "the columns show whole already";

            table.FitColumnsToWindow();
            QApplication::processEvents();

            for (int column = 0; column < list.ColumnCount(); ++column)
                if (list.ColumnWidth(column) != 0) {
                    EXPECT_EQ(list.ColumnWidth(column), FittedWidth(list, column))
                        << list.ColumnCaption(column);
                }
            const QRect frame = form.frameGeometry();
            EXPECT_TRUE(area.contains(frame)) << "window " << frame.x() << "," << frame.y() << " "
                                              << frame.width() << "x" << frame.height();
            if (c.widerThanScreen)
                EXPECT_EQ(frame.width(), area.width());
            else
                EXPECT_LE(list.horizontalHeader()->length(), list.viewport()->width());
            checked = true;
            return true;
        });
        EXPECT_TRUE(checked);
    }
}

} // namespace
