// The table window's commands beyond its buttons, on the simulator's disk
// table: the find field, the list's context menu and sorting by keyboard.

#include "catalogue/device_tables.h"
#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "panels/table_context_menu.h"
#include "panels/table_export.h"
#include "panels/table_find_bar.h"
#include "simulator_window_test.h"
#include "toolkit/bit_btn.h"
#include "toolkit/edit.h"
#include "toolkit/list_view.h"
#include "toolkit/static_text.h"
#include "window_driver.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace panelstest;

class TableCommandsTest : public SimulatorWindowTest {
protected:
    // The window is made once the agent's settings are in place.
    void SetUp() override
    {
        SimulatorWindowTest::SetUp();
        window = std::make_unique<ConfigWindow>(BuildVarList(*FindTableByCaption("Disk Information Table")));
        panel = window->form->CreateListViewPanel(window->controller.get());
        list = panel->ListViewPanel->View;
    }

    // Shows the window, waits for the read, runs the steps (each may wait
    // by returning false) and closes the window.
    void Run(const std::function<bool()>& steps)
    {
        RunModal(*window->form, [&] {
            if (!ReadEnded(*panel) || !steps())
                return false;
            if (window->form->isVisible())
                panel->CtrlBtnPanel->CloseBtn->click();
            return true;
        });
    }

    std::vector<std::string> ShownNames() const
    {
        std::vector<std::string> names;
        for (int position = 0; position < list->ShownCount(); ++position)
            names.push_back(list->ShownItem(position).SubItem(0));
        return names;
    }

    static std::vector<std::string> MenuTexts(const QMenu& menu)
    {
        std::vector<std::string> texts;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                texts.push_back(QString(action->text()).remove('&').toStdString());
        return texts;
    }

    std::unique_ptr<ConfigWindow> window;
    TSNMPListViewPanel* panel;
    toolkit::ListView* list;
};

TEST_F(TableCommandsTest, FindFieldShowsTheMatchingRowsAndEscapeClosesItThenTheWindow)
{
    bool fieldFocusedOnOpen = false;
    std::vector<std::string> found;
    std::string countLabel;
    int samplesWhileFound = 0;
    bool closedAfterFirstEscape = false;
    bool windowOpenAfterFirstEscape = false;
    std::string fieldName;
    RunModal(*window->form, [&] {
        if (!ReadEnded(*panel))
            return false;
        EXPECT_FALSE(panel->FindBar->IsOpen()) << "the window opens as it always has";
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
        fieldFocusedOnOpen = panel->FindBar->IsOpen() && panel->FindBar->Field()->hasFocus();
        fieldName = panel->FindBar->Field()->AccessibleName();
        if (const auto* caption = panel->FindBar->findChild<QLabel*>()) {
            EXPECT_EQ(caption->accessibleName().toStdString(), "Find:");
        }
        QTest::keyClicks(panel->FindBar->Field(), "DISK 7");
        found = ShownNames();
        countLabel = panel->FindBar->CountText();
        samplesWhileFound = std::stoi(panel->CtrlBtnPanel->CountText->Caption());
        QTest::keyClick(panel->FindBar->Field(), Qt::Key_Escape);
        closedAfterFirstEscape = !panel->FindBar->IsOpen() && list->ShownCount() == 8;
        windowOpenAfterFirstEscape = window->form->isVisible();
        QTest::keyClick(list, Qt::Key_Escape);
        return true;
    });
    EXPECT_TRUE(fieldFocusedOnOpen);
    EXPECT_EQ(fieldName, "Find");
    EXPECT_EQ(found, std::vector<std::string> { "Disk 7" });
    EXPECT_EQ(countLabel, "1 of 8 rows shown");
    EXPECT_EQ(samplesWhileFound, 8) << "the count stays the table's";
    EXPECT_TRUE(closedAfterFirstEscape);
    EXPECT_TRUE(windowOpenAfterFirstEscape);
    EXPECT_FALSE(window->form->isVisible()) << "a second Escape closes the window";
}

TEST_F(TableCommandsTest, ContextMenuOpensByKeyboardWithEveryCommand)
{
    const std::vector<std::string> expected = { "Copy Cell", "Copy Row", "Copy Table", "Find…", "Save As…",
        "Sort by", "Fit Columns", "Refresh Automatically" };
    struct Opening {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Opening opening : { Opening { "Shift+F10", Qt::Key_F10, Qt::ShiftModifier },
             Opening { "menu key", Qt::Key_Menu, Qt::NoModifier } }) {
        SCOPED_TRACE(opening.name);
        std::vector<std::string> texts;
        bool rowCommandsOn = false;
        Run([&] {
            list->setFocus();
            list->SetSelected(list->Item(2));
            QTest::keyClick(list, opening.key, opening.modifiers);
            QMenu* menu = panel->Commands->OpenMenu();
            if (!menu)
                return true;
            texts = MenuTexts(*menu);
            rowCommandsOn = panel->Commands->CopyRowAction()->isEnabled();
            menu->close();
            return true;
        });
        EXPECT_EQ(texts, expected);
        EXPECT_TRUE(rowCommandsOn);
    }
}

TEST_F(TableCommandsTest, SortBySubmenuSortsTheRowsAndTheSelectionFollowsTheRow)
{
    std::vector<std::string> descending;
    std::vector<std::string> restored;
    std::string selectedAfterSort;
    Run([&] {
        list->SetSelected(list->Item(2)); // Disk 3
        // Each choice in a menu opened anew, as a person opens it.
        const auto choose = [&](const char* text) {
            std::unique_ptr<QMenu> menu = panel->Commands->Build(QPoint(0, 0));
            for (QAction* action : menu->actions())
                if (QMenu* sortMenu = action->menu())
                    for (QAction* choice : sortMenu->actions())
                        if (QString(choice->text()).remove('&') == text && choice->isEnabled())
                            return choice->trigger();
            ADD_FAILURE() << "no Sort by entry " << text;
        };
        choose("Name");
        choose("Descending");
        descending = ShownNames();
        selectedAfterSort = list->Selected().SubItem(0);
        choose("Agent's Order");
        restored = ShownNames();
        return true;
    });
    const std::vector<std::string> agentsOrder
        = { "Disk 1", "Disk 2", "Disk 3", "Disk 4", "Disk 5", "Disk 6", "Disk 7", "Disk 8" };
    EXPECT_EQ(descending, std::vector<std::string>(agentsOrder.rbegin(), agentsOrder.rend()));
    EXPECT_EQ(selectedAfterSort, "Disk 3");
    EXPECT_EQ(restored, agentsOrder);
}

} // namespace

namespace {

// What is copied and saved is what is shown: the sorted order, without the
// rows the find field hides.
TEST_F(TableCommandsTest, CopiedAndSavedRowsAreTheShownRowsInTheShownOrder)
{
    std::vector<std::string> names;
    Run([&] {
        list->SortBy(1, true); // Name, descending
        panel->FindBar->Open();
        QTest::keyClicks(panel->FindBar->Field(), "disk ");
        QTest::keyClick(panel->FindBar->Field(), Qt::Key_BracketLeft); // no disk has "[": nothing shown
        const bool nothingShown = ShownTable(*panel).Rows.empty();
        EXPECT_TRUE(nothingShown);
        QTest::keyClick(panel->FindBar->Field(), Qt::Key_Backspace);
        QTest::keyClicks(panel->FindBar->Field(), "5");
        // "disk 5": one row.
        for (const auto& row : ShownTable(*panel).Rows)
            names.push_back(row.at(1));
        // Closing the field shows every row again, still sorted.
        panel->FindBar->Close();
        return true;
    });
    EXPECT_EQ(names, std::vector<std::string> { "Disk 5" });
    const TTableContent all = ShownTable(*panel);
    ASSERT_EQ(all.Rows.size(), 8u);
    EXPECT_EQ(all.Rows.front().at(1), "Disk 8");
    EXPECT_EQ(all.Rows.back().at(1), "Disk 1");
}

} // namespace
