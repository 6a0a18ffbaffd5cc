// Table windows and the agent version group read from the simulator.

#include "catalogue/device_tables.h"
#include "support/engine_fixture.h"
#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TEditsPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TMsgPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "platform/exception.h"
#include "snmplib/QvSession.h"
#include "support/sim_agent.h"
#include "toolkit/bit_btn.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"
#include "toolkit/static_text.h"
#include "toolkit/status_bar.h"
#include "read_only_field.h"
#include "simulator_window_test.h"
#include "window_driver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace panelstest;

QvSNMPVarList CatalogueList(const char* caption)
{
    const TableDefinition* table = FindTableByCaption(caption);
    EXPECT_NE(table, nullptr) << caption;
    return BuildVarList(*table);
}

std::vector<const toolkit::BitBtn*> VisibleButtons(const TCtrlBtnPanel& buttons)
{
    std::vector<const toolkit::BitBtn*> visible;
    for (const toolkit::BitBtn* button :
        { buttons.RefreshBtn, buttons.EditBtn, buttons.SetBtn, buttons.AddBtn, buttons.DeleteBtn,
            buttons.CheckAllBtn, buttons.ClearChecksBtn, buttons.StopBtn, buttons.CloseBtn })
        if (button->Visible())
            visible.push_back(button);
    return visible;
}

class TableWindowTest : public SimulatorWindowTest { };

TEST_F(TableWindowTest, TableWindowListsTheRowsWithTheirCountAndTheOutcome)
{
    ConfigWindow window(CatalogueList("Disk Information Table"));
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    window.form->SetCaption("Disk Information Table: 127.0.0.1");
    toolkit::ListView* list = panel->ListViewPanel->View;
    const int columnsBeforeRead = list->ColumnCount();
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });

    EXPECT_EQ(list->ItemCount(), 8);
    EXPECT_EQ(list->ColumnCount(), columnsBeforeRead);
    EXPECT_EQ(panel->CtrlBtnPanel->CountText->Caption(), "8");
    EXPECT_EQ(StatusText(*panel).rfind("Get: Ok! Receive at ", 0), 0u) << StatusText(*panel);
    // Every column of the catalogue is read-only: Refresh and Close only.
    const std::vector<const toolkit::BitBtn*> expected
        = { panel->CtrlBtnPanel->RefreshBtn, panel->CtrlBtnPanel->CloseBtn };
    EXPECT_EQ(VisibleButtons(*panel->CtrlBtnPanel), expected);
    EXPECT_TRUE(panel->CtrlBtnPanel->SamplesLabel->Visible());

    // The columns were sized to their headers before the rows came; once the
    // read has ended no cell is cut off.
    const QFontMetrics metrics(list->font());
    for (int column = 0; column < list->ColumnCount(); ++column) {
        if (list->ColumnWidth(column) == 0)
            continue;
        int widest = 0;
        for (int row = 0; row < list->ItemCount(); ++row)
            widest = std::max(
                widest, metrics.horizontalAdvance(list->model()->index(row, column).data().toString()));
        EXPECT_GE(list->ColumnWidth(column), widest) << list->ColumnCaption(column);
    }

    // What a screen reader announces.
    EXPECT_EQ(list->AccessibleName(), "Disk Information Table: 127.0.0.1");
    EXPECT_EQ(panel->CtrlBtnPanel->RefreshBtn->AccessibleName(), "Refresh");
    EXPECT_EQ(panel->MsgPanel->MsgBar->AccessibleName(), "Status");
}

TEST_F(TableWindowTest, ListIsReachedByTabAndEscapeClosesTheWindow)
{
    ConfigWindow window(CatalogueList("Disk Information Table"));
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    toolkit::ListView* list = panel->ListViewPanel->View;
    window.form->SetCaption("Disks: 127.0.0.1");
    bool listTakesFocus = false;
    std::string dialogCaption;
    const int shownMs = RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        listTakesFocus = list->focusPolicy() & Qt::TabFocus;
        // Enter on a row opens it in the Edit dialog, Escape closes that.
        list->SetSelected(list->Item(2));
        WhenModalShown([&](QWidget* modal) {
            dialogCaption = modal->windowTitle().toStdString();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(modal, &escape);
        });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(list, &enter);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window.form.get(), &escape);
        return true;
    });
    EXPECT_TRUE(listTakesFocus);
    EXPECT_EQ(dialogCaption, "Disks: 127.0.0.1 (Edit)");
    EXPECT_FALSE(window.form->isVisible());
    EXPECT_LT(shownMs, 30000);
}

TEST_F(TableWindowTest, StopAndCloseDuringALongReadEndItWithTheRowsSoFar)
{
    struct Case {
        const char* name;
        bool close;
    };
    for (const Case& c : { Case { "Stop", false }, Case { "Close", true } }) {
        SCOPED_TRACE(c.name);
        ConfigWindow window(CatalogueList("Connection Table"));
        TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
        toolkit::ListView* list = panel->ListViewPanel->View;
        bool stopped = false;
        bool closedWhileBusy = false;
        // The click arrives while a row is being handled, as a person's does
        // among the messages each row lets through.
        list->SetOnChange([&, own = list->OnChange()](toolkit::Control* sender) {
            own(sender);
            if (stopped || list->ItemCount() < 50)
                return;
            stopped = true;
            if (c.close) {
                panel->CtrlBtnPanel->CloseBtn->click();
                closedWhileBusy = window.controller->Busy != 0 && !window.form->isVisible();
            } else {
                panel->StopClick(panel->CtrlBtnPanel->StopBtn);
            }
        });
        RunModal(*window.form, [&] {
            if (!stopped || window.controller->Busy != 0)
                return false;
            if (!c.close)
                panel->CtrlBtnPanel->CloseBtn->click();
            return true;
        });
        EXPECT_EQ(window.controller->Busy, 0);
        EXPECT_GE(list->ItemCount(), 50);
        EXPECT_LT(list->ItemCount(), 1000);
        if (c.close) {
            EXPECT_FALSE(closedWhileBusy) << "the window closed before the read had ended";
        } else {
            EXPECT_NE(StatusText(*panel).find("Stop, SNMP Request is not active."), std::string::npos)
                << StatusText(*panel);
        }
    }
}

// The row hint as the tooltip lays it out: the rows of its table, each as
// the texts of its two cells. Empty when the hint holds no two-column table.
std::vector<std::pair<std::string, std::string>> HintTable(const std::string& hint)
{
    QTextDocument document;
    document.setHtml(QString::fromStdString(hint));
    const auto cellText = [](const QTextTableCell& cell) {
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText().toStdString();
    };
    std::vector<std::pair<std::string, std::string>> rows;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->columns() != 2)
            continue;
        for (int row = 0; row < table->rows(); ++row)
            rows.emplace_back(cellText(table->cellAt(row, 0)), cellText(table->cellAt(row, 1)));
    }
    return rows;
}

TEST_F(TableWindowTest, HintDescribesTheRowUnderTheMouseInTwoColumns)
{
    ConfigWindow window(CatalogueList("Disk Information Table"));
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    toolkit::ListView* list = panel->ListViewPanel->View;
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        EXPECT_GE(list->ItemCount(), 2);
        // The mouse over the first and the last row, near their lower edge,
        // where a lookup that misses the header's height finds the next row
        // or none.
        for (const int row : { 0, list->ItemCount() - 1 }) {
            SCOPED_TRACE("row " + std::to_string(row));
            list->scrollTo(list->model()->index(row, 0));
            const QRect cell = list->visualRect(list->model()->index(row, 1));
            QTest::mouseMove(list->viewport(), QPoint(cell.center().x(), cell.bottom() - 2));
            EXPECT_TRUE(list->ShowHint()) << "no hint over the row";
            EXPECT_TRUE(Qt::mightBeRichText(QString::fromStdString(list->Hint()))) << list->Hint();
            EXPECT_EQ(list->Hint().find('\t'), std::string::npos) << list->Hint();
            const toolkit::ListItem item = list->Item(row);
            const std::vector<std::pair<std::string, std::string>> expected = {
                { "Number", "  " + item.Caption() },
                { "Name", "  " + item.SubItem(0) },
                { "Model", "  " + item.SubItem(1) },
                { "Temperature", "  " + item.SubItem(2) },
                { "Capacity", "  " + item.SubItem(3) },
                { "State", "  " + item.SubItem(4) },
            };
            EXPECT_EQ(HintTable(list->Hint()), expected) << list->Hint();
        }

        // Over the header there is no row.
        const QPoint header = list->horizontalHeader()->geometry().center();
        panel->ShowItemHint(list, header.x(), header.y());
        EXPECT_FALSE(list->ShowHint());
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
}

TEST_F(TableWindowTest, AgentVersionGroupShowsItsValueWithRefreshAndCloseOnly)
{
    ConfigWindow window(BuildVarList(DeviceTables().front()));
    TSNMPEditorPanel* panel = window.form->CreateEditorPanel(window.controller.get());
    auto* version = dynamic_cast<toolkit::Edit*>(panel->EditsPanel->Ctrls[0].Editor);
    ASSERT_NE(version, nullptr);
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    EXPECT_EQ(version->Text(), "ARX-7300-02 Agent V2.3.1");
    const std::vector<const toolkit::BitBtn*> expected
        = { panel->CtrlBtnPanel->RefreshBtn, panel->CtrlBtnPanel->CloseBtn };
    EXPECT_EQ(VisibleButtons(*panel->CtrlBtnPanel), expected);
    EXPECT_FALSE(panel->CtrlBtnPanel->SamplesLabel->Visible());
}

TEST_F(TableWindowTest, AgentVersionIsReadWholeAndFollowsTheWindowsWidth)
{
    ConfigWindow window(BuildVarList(DeviceTables().front()));
    TSNMPEditorPanel* panel = window.form->CreateEditorPanel(window.controller.get());
    auto* version = dynamic_cast<toolkit::Edit*>(panel->EditsPanel->Ctrls[0].Editor);
    ASSERT_NE(version, nullptr);
    int firstWidth = 0;
    int widenedWidth = 0;
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        firstWidth = version->Width();
        ExpectReadAndCopiedWhole(*version, "ARX-7300-02 Agent V2.3.1");
        WidenWindow(*window.form, 150);
        widenedWidth = version->Width();
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    // The first opening keeps the laid-out width; a wider window widens the field.
    EXPECT_EQ(firstWidth, panel->EditsPanel->EditorWidth);
    EXPECT_EQ(widenedWidth, firstWidth + 150);
    EXPECT_EQ(version->Color(), QApplication::palette().color(QPalette::Button)) << "still marked read-only";
}

// A port with nothing behind it and a short time-out.
class DeadAgentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        enginetest::UseCommunityAgent(testsupport::freeUdpPort());
        QvSNMPSettings.Timeout = 30;
    }

    toolkit::ScopedRecordingMessages messages;
};

TEST_F(DeadAgentTest, TimeOutIsShownInTheStatusLineAndTheWindowStaysOpen)
{
    ConfigWindow window(CatalogueList("Disk Information Table"));
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    bool openAfterTimeOut = false;
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        openAfterTimeOut = window.form->isVisible();
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    EXPECT_TRUE(openAfterTimeOut);
    for (const auto& shown : messages->Shown())
        ADD_FAILURE() << "message box: " << shown.text;
    EXPECT_NE(StatusText(*panel).find("timed out"), std::string::npos) << StatusText(*panel);
    EXPECT_EQ(panel->ListViewPanel->View->ItemCount(), 0);
    EXPECT_EQ(panel->CtrlBtnPanel->CountText->Caption(), "0");
}

TEST_F(DeadAgentTest, CloseWhileARequestWaitsForTheDeadAgentEndsAtItsTimeOut)
{
    ConfigWindow window(CatalogueList("Disk Information Table"));
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    bool closedWhileBusy = false;
    const int shownMs = RunModal(*window.form, [&] {
        if (window.controller->Busy == 0)
            return false;
        closedWhileBusy = true;
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    EXPECT_TRUE(closedWhileBusy);
    EXPECT_EQ(window.controller->Busy, 0);
    EXPECT_LT(shownMs, 10000);
}

// The window's own rules, without an agent.
class ConfigFormTest : public ::testing::Test { };

TEST_F(ConfigFormTest, KindOfWindowIsChosenOnce)
{
    toolkit::ScopedRecordingMessages messages;
    ConfigWindow window(BuildVarList(DeviceTables().front()));
    QvSNMPRequest2Edits other(window.form.get());
    other.Request.VarList = CatalogueList("Disk Information Table");
    TSNMPEditorPanel* first = window.form->CreateEditorPanel(window.controller.get());
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (attempt == 0)
                window.form->CreateListViewPanel(&other);
            else
                window.form->CreateEditorPanel(&other);
            ADD_FAILURE() << "a second panel was built";
        } catch (const platform::Exception& error) {
            EXPECT_STREQ(error.what(), "Can not change Type of a Config Form!");
        }
    }
    EXPECT_EQ(window.form->FormType, ftEditor);
    EXPECT_EQ(window.form->Controllers, std::vector<QvSNMPRequest2Edits*> { window.controller.get() });
    EXPECT_EQ(FindChild<TSNMPPanel>(window.form.get()), first);
}

TEST_F(ConfigFormTest, WindowWithoutPanelIgnoresTheRefreshMessage)
{
    toolkit::ScopedRecordingMessages messages;
    TConfigForm form;
    QApplication::sendPostedEvents(&form);
    QEvent refresh(static_cast<QEvent::Type>(WM_REFRESHFORM));
    EXPECT_TRUE(QApplication::sendEvent(&form, &refresh));
    EXPECT_EQ(form.FormType, ftNone);
    EXPECT_EQ(form.ActiveController, nullptr);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ConfigFormTest, ClientAreaIsHeldBetweenItsLimits)
{
    struct Case {
        const char* name;
        int contentWidth;
        int contentHeight;
        int expectedWidth; // 0: the panel's own width
        int expectedHeight; // 0: the panel's own height
    };
    const Case cases[] = {
        { "narrow content", 60, 200, 350, 0 },
        { "content of ordinary size", 300, 300, 0, 0 },
        { "very wide content", 2000, 200, 800, 0 },
        { "very tall content", 200, 1500, 350, 550 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvSNMPRequest2Edits controller(nullptr);
        toolkit::Form form;
        form.resize(159, 105);
        auto* panel = new TSNMPPanel(&form, nullptr, &controller);
        auto* content = new toolkit::Panel(&form);
        content->SetWidth(c.contentWidth);
        content->SetHeight(c.contentHeight);
        panel->SetContent(content);
        const int panelWidth = panel->Width();
        const int panelHeight = panel->Height();
        panel->AttachToForm(&form);
        EXPECT_EQ(form.ClientWidth(), c.expectedWidth ? c.expectedWidth : panelWidth);
        EXPECT_EQ(form.ClientHeight(), c.expectedHeight ? c.expectedHeight : panelHeight);
        EXPECT_EQ(panel->Align(), toolkit::Alignment::Client);
        EXPECT_EQ(form.Position(), toolkit::FormPosition::MainFormCenter);
    }
}

TEST_F(ConfigFormTest, TablePanelIsSizedByItsCaptionsUpTo450Pixels)
{
    struct Case {
        const char* table;
        int captionChars; // 0: so many that the width is capped
    };
    // Disk: Number Name Model Temperature Capacity State.
    for (const Case& c : { Case { "Disk Information Table", 6 + 4 + 5 + 11 + 8 + 5 },
             Case { "System Information Table", 0 } }) {
        SCOPED_TRACE(c.table);
        QvSNMPRequest2Edits controller(nullptr);
        controller.Request.VarList = CatalogueList(c.table);
        QWidget owner;
        TListViewPanel panel(&owner, &controller);
        const int border = 2 * panel.View->frameWidth();
        EXPECT_EQ(panel.Width(), c.captionChars ? border + 8 * c.captionChars : 450);
        EXPECT_EQ(panel.Height(), 350);
    }
}

} // namespace
