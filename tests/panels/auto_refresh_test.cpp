// A table window that reads its table again by itself: the rows updated in
// place with what changed marked, against an agent whose data changes
// between the rounds; failures, a slow agent, Stop, Close and the Edit
// dialog during the rounds.
//
// The rounds are started by the test (StartRoundNow) where it changes the
// agent between them, and come by themselves (a wait of a few milliseconds
// instead of the interval) where the test watches them go on.

#include "catalogue/device_tables.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "panels/table_auto_refresh.h"
#include "snmplib/QvSession.h"
#include "support/engine_fixture.h"
#include "support/fault_agent.h"
#include "support/sim_agent.h"
#include "support/temp_dir.h"
#include "toolkit/bit_btn.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"
#include "toolkit/static_text.h"
#include "window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace panelstest;
using testsupport::SimAgent;

const std::string Entry = std::string(enginetest::Root) + ".3.1.";

QvSNMPVarList DiskTable()
{
    const TableDefinition* table = FindTableByCaption("Disk Information Table");
    EXPECT_NE(table, nullptr);
    return BuildVarList(*table);
}

// Runs the steps one after the other from inside the window's loop: each
// runs every 20 ms until it returns true, then the next one starts. The
// last step closes the window.
void RunSteps(ConfigWindow& window, std::vector<std::function<bool()>> steps, int timeoutMs = 30000)
{
    std::size_t next = 0;
    RunModal(
        *window.form,
        [&] {
            while (next < steps.size() && steps[next]())
                ++next;
            return next == steps.size();
        },
        timeoutMs);
}

// The row whose Number is the text, or a null item.
toolkit::ListItem RowNumbered(const toolkit::ListView& list, const std::string& number)
{
    const int column = ColumnNamed(list, "Number");
    for (int i = 0; i < list.ItemCount(); ++i) {
        const toolkit::ListItem item = list.Item(i);
        if ((column == 0 ? item.Caption() : item.SubItem(column - 1)) == number)
            return item;
    }
    return {};
}

std::string CellText(const toolkit::ListItem& item, int column)
{
    return column == 0 ? item.Caption() : item.SubItem(column - 1);
}

// What a screen reader is told of a cell: its description, through the
// list's accessible table.
std::string HeardDescription(toolkit::ListView& list, const toolkit::ListItem& item, int column)
{
    int position = -1;
    for (int shown = 0; shown < list.ShownCount(); ++shown)
        if (list.ShownItem(shown) == item)
            position = shown;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list);
    if (position < 0 || !table || !table->tableInterface())
        return "(not shown)";
    QAccessibleInterface* cell = table->tableInterface()->cellAt(position, column);
    return cell ? cell->text(QAccessible::Description).toStdString() : "(no cell)";
}

std::vector<std::vector<std::string>> AllCells(const toolkit::ListView& list)
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < list.ItemCount(); ++i) {
        std::vector<std::string> cells { list.Item(i).Caption() };
        for (const std::string& sub : list.Item(i).SubItems())
            cells.push_back(sub);
        rows.push_back(cells);
    }
    return rows;
}

bool AnyMarked(const toolkit::ListView& list)
{
    for (int i = 0; i < list.ItemCount(); ++i) {
        const toolkit::ListItem item = list.Item(i);
        if (item.Mark() != toolkit::RowMark::None)
            return true;
        for (int column = 0; column < list.ColumnCount(); ++column)
            if (item.Changed(column))
                return true;
    }
    return false;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class AutoRefreshTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const auto& shown : messages->Shown())
            ADD_FAILURE() << "message box: " << shown.text;
    }

    toolkit::ScopedRecordingMessages messages;
};

TEST_F(AutoRefreshTest, TextsTheStatusLineAddsAfterARound)
{
    const struct {
        int seconds;
        int changes;
        const char* text;
    } cases[] = {
        { 5, 0, " Every 5 s: 0 changes." },
        { 10, 1, " Every 10 s: 1 change." },
        { 30, 3, " Every 30 s: 3 changes." },
        { 60, 2, " Every 1 min: 2 changes." },
        { 300, 12, " Every 5 min: 12 changes." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TableAutoRefresh::StatusSuffix(c.seconds, c.changes), c.text);
}

TEST_F(AutoRefreshTest, RoundsMarkChangedNewAndGoneRowsAndKeepSelectionSortAndFilter)
{
    testsupport::TempDir dir;
    SimAgent agent(enginetest::DiskTableData(dir, 4));
    ASSERT_TRUE(agent.running()) << agent.startError();
    enginetest::UseCommunityAgent(agent.port());
    ConfigWindow window(DiskTable());
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    toolkit::ListView* list = panel->ListViewPanel->View;
    const int temperature = ColumnNamed(*list, "Temperature");
    const int state = ColumnNamed(*list, "State");
    const int number = ColumnNamed(*list, "Number");

    int rounds = 0;
    const auto startRound = [&] {
        panel->AutoRefresh->StartRoundNow();
        ++rounds;
        return true;
    };
    const auto roundEnded = [&] { return panel->AutoRefreshRoundsDone() == rounds && ReadEnded(*panel); };
    std::string afterFirst;
    std::string afterSecond;
    RunSteps(window,
        {
            [&] { return ReadEnded(*panel) && list->ItemCount() == 4; },
            [&] {
                panel->SetAutoRefreshSeconds(10);
                // Sorted by temperature, hottest first, row 2 chosen, and a
                // filter that hides no row.
                list->SortBy(temperature, true);
                list->SetFilterText("c");
                list->SetSelected(RowNumbered(*list, "2"));
                // Three temperatures and a state changed, a row added and row 4 gone.
                EXPECT_EQ(agent.setObjects(
                              { { Entry + "4.1", "STRING", "30 C" }, { Entry + "4.2", "STRING", "40 C" },
                                  { Entry + "4.3", "STRING", "35 C" }, { Entry + "6.3", "STRING", "Failed" },
                                  { Entry + "1.5", "INTEGER", "5" }, { Entry + "2.5", "STRING", "r5c2" },
                                  { Entry + "3.5", "STRING", "r5c3" }, { Entry + "4.5", "STRING", "20 C" },
                                  { Entry + "5.5", "STRING", "r5c5" }, { Entry + "6.5", "STRING", "r5c6" } }),
                    "");
                std::vector<std::string> rowFour;
                for (int column = 1; column <= 6; ++column)
                    rowFour.push_back(Entry + std::to_string(column) + ".4");
                EXPECT_EQ(agent.removeObjects(rowFour), "");
                return true;
            },
            startRound,
            roundEnded,
            [&] {
                afterFirst = StatusText(*panel);
                const toolkit::ListItem two = RowNumbered(*list, "2");
                const toolkit::ListItem three = RowNumbered(*list, "3");
                const toolkit::ListItem five = RowNumbered(*list, "5");
                const toolkit::ListItem four = RowNumbered(*list, "4");
                EXPECT_EQ(list->ItemCount(), 5);
                EXPECT_EQ(CellText(two, temperature), "40 C");
                EXPECT_TRUE(two.Changed(temperature));
                EXPECT_FALSE(two.Changed(state));
                EXPECT_EQ(HeardDescription(*list, two, temperature), "changed from r2c4");
                EXPECT_EQ(HeardDescription(*list, two, state), "");
                EXPECT_EQ(HeardDescription(*list, three, state), "changed from r3c6");
                EXPECT_EQ(five.Mark(), toolkit::RowMark::New);
                EXPECT_EQ(HeardDescription(*list, five, 1), "new row");
                EXPECT_EQ(four.Mark(), toolkit::RowMark::Gone);
                EXPECT_EQ(HeardDescription(*list, four, 1), "row removed");
                EXPECT_EQ(CellText(four, temperature), "r4c4");
                // Sort, filter and the chosen row as they were, the rows in
                // the order of their new temperatures (a text before the
                // numbers, hottest first).
                EXPECT_EQ(list->SortColumn(), temperature);
                EXPECT_TRUE(list->SortDescending());
                EXPECT_EQ(list->FilterText(), "c");
                EXPECT_EQ(list->Selected(), two);
                std::vector<std::string> shownNumbers;
                for (int position = 0; position < list->ShownCount(); ++position)
                    shownNumbers.push_back(CellText(list->ShownItem(position), number));
                EXPECT_EQ(shownNumbers, (std::vector<std::string> { "4", "2", "3", "1", "5" }));
                EXPECT_EQ(panel->CtrlBtnPanel->CountText->Caption(), "5");
                // The row that is gone is chosen now, as a click chooses it.
                list->SetSelected(four);
                panel->ListViewClick(list);
                EXPECT_TRUE(panel->CtrlBtnPanel->EditBtn->Enabled());
                return true;
            },
            startRound,
            roundEnded,
            [&] {
                afterSecond = StatusText(*panel);
                // The row gone one round ago is removed now; no mark is left.
                EXPECT_FALSE(RowNumbered(*list, "4"));
                EXPECT_EQ(list->ItemCount(), 4);
                EXPECT_FALSE(AnyMarked(*list));
                EXPECT_EQ(HeardDescription(*list, RowNumbered(*list, "2"), temperature), "");
                // With the chosen row gone, no other row is chosen for Edit.
                EXPECT_FALSE(list->Selected());
                EXPECT_FALSE(panel->CtrlBtnPanel->EditBtn->Enabled());
                EXPECT_EQ(panel->CtrlBtnPanel->CountText->Caption(), "4");
                panel->CtrlBtnPanel->CloseBtn->click();
                return true;
            },
        });
    // Four cells, one new row, one row gone; then nothing.
    EXPECT_EQ(afterFirst.rfind("Get: Ok! ", 0), 0u) << afterFirst;
    EXPECT_TRUE(EndsWith(afterFirst, ". Every 10 s: 6 changes.")) << afterFirst;
    EXPECT_TRUE(EndsWith(afterSecond, ". Every 10 s: 0 changes.")) << afterSecond;
    // The rounds only read: the agent, which takes sets of the window's
    // write community, was sent none.
    EXPECT_EQ(agent.setsReceived(), 0);
}

TEST_F(AutoRefreshTest, FailedRoundKeepsTheRowsNotCurrentAndTheNextRecovers)
{
    testsupport::TempDir dir;
    SimAgent agent(enginetest::DiskTableData(dir, 3));
    ASSERT_TRUE(agent.running()) << agent.startError();
    enginetest::UseCommunityAgent(agent.port());
    QvSNMPSettings.Timeout = 30;
    QvSNMPSettings.Retries = 0;
    ConfigWindow window(DiskTable());
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    toolkit::ListView* list = panel->ListViewPanel->View;
    const int temperature = ColumnNamed(*list, "Temperature");

    int rounds = 0;
    const auto startRound = [&] {
        panel->AutoRefresh->StartRoundNow();
        ++rounds;
        return true;
    };
    const auto roundEnded = [&] { return panel->AutoRefreshRoundsDone() == rounds && ReadEnded(*panel); };
    std::vector<std::vector<std::string>> before;
    std::string failure;
    std::string recovered;
    RunSteps(window,
        {
            [&] { return ReadEnded(*panel) && list->ItemCount() == 3; },
            [&] {
                panel->SetAutoRefreshSeconds(5);
                before = AllCells(*list);
                EXPECT_TRUE(agent.kill());
                return true;
            },
            startRound,
            roundEnded,
            [&] {
                failure = StatusText(*panel);
                EXPECT_EQ(AllCells(*list), before);
                for (int i = 0; i < list->ItemCount(); ++i) {
                    EXPECT_EQ(list->Item(i).Mark(), toolkit::RowMark::NotCurrent);
                    EXPECT_EQ(HeardDescription(*list, list->Item(i), temperature), "not current");
                }
                EXPECT_TRUE(agent.restart());
                EXPECT_EQ(agent.setObjects({ { Entry + "4.1", "STRING", "41 C" } }), "");
                return true;
            },
            startRound,
            roundEnded,
            [&] {
                recovered = StatusText(*panel);
                const toolkit::ListItem one = RowNumbered(*list, "1");
                EXPECT_EQ(CellText(one, temperature), "41 C");
                EXPECT_EQ(HeardDescription(*list, one, temperature), "changed from r1c4");
                for (int i = 0; i < list->ItemCount(); ++i)
                    EXPECT_NE(list->Item(i).Mark(), toolkit::RowMark::NotCurrent);
                panel->CtrlBtnPanel->CloseBtn->click();
                return true;
            },
        });
    // The failure as a read shows it: the library's words, no change count.
    EXPECT_EQ(failure.rfind("Get: ", 0), 0u) << failure;
    EXPECT_EQ(failure.find("Ok!"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("Every"), std::string::npos) << failure;
    EXPECT_TRUE(EndsWith(recovered, ". Every 5 s: 1 change.")) << recovered;
}

TEST_F(AutoRefreshTest, RoundsComeOneAtATimeFromASlowAgentAndStopWhenOff)
{
    // Every answer leaves a fifth of a second after its request.
    faultstest::FaultAgent slow("none", 4, { "--delay", "0.2" });
    ASSERT_NE(slow.port(), 0) << slow.startError();
    enginetest::UseCommunityAgent(slow.port());
    ConfigWindow window(DiskTable());
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    TableAutoRefresh* rounds = panel->AutoRefresh;

    bool overlapped = false;
    bool refreshClicked = false;
    int doneWhenOff = -1;
    int stepsOff = 0;
    RunSteps(window,
        {
            [&] { return ReadEnded(*panel); },
            [&] {
                // A round as soon as the last read has ended.
                rounds->SetWaitForTesting(0);
                panel->SetAutoRefreshSeconds(5);
                return true;
            },
            [&] {
                overlapped = overlapped || rounds->RoundsStarted() - rounds->RoundsDone() > 1;
                // Refresh during a round starts no second read.
                if (rounds->RoundRunning() && window.controller->Busy != 0 && !refreshClicked) {
                    refreshClicked = true;
                    panel->CtrlBtnPanel->RefreshBtn->click();
                    EXPECT_TRUE(rounds->RoundRunning());
                }
                return rounds->RoundsDone() >= 3;
            },
            [&] {
                panel->SetAutoRefreshSeconds(0);
                return true;
            },
            [&] {
                // The round under way ends; no other follows it.
                if (window.controller->Busy != 0 || rounds->RoundRunning())
                    return false;
                if (doneWhenOff < 0)
                    doneWhenOff = rounds->RoundsDone();
                EXPECT_FALSE(rounds->Due());
                return ++stepsOff == 10;
            },
            [&] {
                panel->CtrlBtnPanel->CloseBtn->click();
                return true;
            },
        },
        60000);
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(refreshClicked);
    EXPECT_EQ(rounds->RoundsStarted(), doneWhenOff);
    EXPECT_EQ(rounds->RoundsDone(), doneWhenOff);
}

TEST_F(AutoRefreshTest, LongTableKeepsItsScrollPositionAndStopEndsARoundWithTheRowsAsTheyWere)
{
    // The Connection Table's thousand rows take a while to read.
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    enginetest::UseCommunityAgent(agent.port());
    const TableDefinition* table = FindTableByCaption("Connection Table");
    ASSERT_NE(table, nullptr);
    ConfigWindow window(BuildVarList(*table));
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    toolkit::ListView* list = panel->ListViewPanel->View;
    TableAutoRefresh* rounds = panel->AutoRefresh;

    // Every row's user changes.
    const auto changeEveryUser = [&](const std::string& user) {
        std::vector<SimAgent::Object> changes;
        const std::string connection = std::string(enginetest::Root) + ".16.1.5.";
        for (int row = 1; row <= 1000; ++row)
            changes.push_back({ connection + std::to_string(row), "STRING", user });
        EXPECT_EQ(agent.setObjects(changes), "");
    };
    int scrolledTo = -1;
    toolkit::ListItem chosen;
    std::string afterRound;
    std::vector<std::vector<std::string>> before;
    bool stopped = false;
    std::string stopStatus;
    int startedAtClose = -1;
    RunSteps(window,
        {
            [&] { return ReadEnded(*panel) && list->ItemCount() == 1000; },
            [&] {
                // Half way down, a row there chosen.
                panel->SetAutoRefreshSeconds(30);
                QScrollBar* bar = list->verticalScrollBar();
                bar->setValue(bar->maximum() / 2);
                scrolledTo = bar->value();
                chosen = list->ItemAt(10, list->height() / 2);
                list->SetSelected(chosen);
                changeEveryUser("someone else");
                rounds->StartRoundNow();
                return true;
            },
            [&] { return rounds->RoundsDone() == 1 && ReadEnded(*panel); },
            [&] {
                afterRound = StatusText(*panel);
                EXPECT_EQ(list->verticalScrollBar()->value(), scrolledTo);
                EXPECT_EQ(list->Selected(), chosen);
                EXPECT_EQ(chosen.SubItem(ColumnNamed(*list, "User") - 1), "someone else");
                EXPECT_TRUE(chosen.Changed(ColumnNamed(*list, "User")));
                // A round that ran to its end would mark every row again.
                before = AllCells(*list);
                changeEveryUser("a third one");
                rounds->StartRoundNow();
                return true;
            },
            [&] {
                if (window.controller->Busy == 0 && !rounds->RoundRunning()) {
                    ADD_FAILURE() << "the round ended before Stop";
                    return true;
                }
                stopped = true;
                panel->CtrlBtnPanel->StopBtn->click();
                return true;
            },
            [&] { return rounds->RoundsDone() == 2 && ReadEnded(*panel); },
            [&] {
                stopStatus = StatusText(*panel);
                EXPECT_EQ(AllCells(*list), before);
                EXPECT_EQ(list->verticalScrollBar()->value(), scrolledTo);
                // The next round is due as after any round.
                EXPECT_TRUE(rounds->Due());
                rounds->StartRoundNow();
                return true;
            },
            [&] {
                startedAtClose = rounds->RoundsStarted();
                EXPECT_TRUE(rounds->RoundRunning());
                panel->CtrlBtnPanel->CloseBtn->click();
                return true;
            },
        });
    EXPECT_TRUE(EndsWith(afterRound, ". Every 30 s: 1000 changes.")) << afterRound;
    EXPECT_TRUE(stopped);
    EXPECT_NE(stopStatus.find("Stop, SNMP Request is not active."), std::string::npos) << stopStatus;
    EXPECT_EQ(stopStatus.find("Every"), std::string::npos) << stopStatus;
    // The window closed with the round ended and none due after it.
    EXPECT_FALSE(window.form->isVisible());
    EXPECT_EQ(window.controller->Busy, 0);
    EXPECT_FALSE(rounds->RoundRunning());
    EXPECT_FALSE(rounds->Due());
    EXPECT_EQ(rounds->RoundsStarted(), startedAtClose);
}

TEST_F(AutoRefreshTest, EditDialogPausesTheRoundsUntilItCloses)
{
    testsupport::TempDir dir;
    SimAgent agent(enginetest::DiskTableData(dir, 3));
    ASSERT_TRUE(agent.running()) << agent.startError();
    enginetest::UseCommunityAgent(agent.port());
    ConfigWindow window(DiskTable());
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    toolkit::ListView* list = panel->ListViewPanel->View;
    TableAutoRefresh* rounds = panel->AutoRefresh;

    int startedAtOpen = -1;
    int startedWhileOpen = -1;
    int doneAtClose = -1;
    RunSteps(window,
        {
            [&] { return ReadEnded(*panel); },
            [&] {
                rounds->SetWaitForTesting(0);
                panel->SetAutoRefreshSeconds(5);
                return rounds->RoundsDone() >= 2;
            },
            [&] {
                // Between two rounds, Enter on a row opens the Edit dialog;
                // inside it, the rounds that would follow each other at once
                // do not come.
                if (window.controller->Busy != 0)
                    return false;
                WhenModalShown([&](QWidget* modal) {
                    startedAtOpen = rounds->RoundsStarted();
                    for (int turn = 0; turn < 20; ++turn) {
                        QApplication::processEvents();
                        QThread::msleep(5);
                    }
                    startedWhileOpen = rounds->RoundsStarted();
                    EXPECT_FALSE(rounds->Due());
                    modal->close();
                });
                list->SetSelected(list->Item(1));
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(list, &enter);
                doneAtClose = rounds->RoundsDone();
                return true;
            },
            // After it, they go on.
            [&] { return rounds->RoundsDone() >= doneAtClose + 2; },
            [&] {
                panel->CtrlBtnPanel->CloseBtn->click();
                return true;
            },
        });
    EXPECT_GE(startedAtOpen, 0) << "the dialog never opened";
    EXPECT_EQ(startedWhileOpen, startedAtOpen);
}

} // namespace
