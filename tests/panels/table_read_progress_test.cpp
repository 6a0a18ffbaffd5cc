// What a table window shows while it reads the simulator's 1000-row
// Connection Table, watched from inside the window's own loop, and the row
// that was open in the Edit dialog found again after the read that follows.

#include "catalogue/device_tables.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TMsgPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "simulator_window_test.h"
#include "toolkit/bit_btn.h"
#include "toolkit/list_view.h"
#include "toolkit/static_text.h"
#include "toolkit/status_bar.h"
#include "window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace panelstest;

constexpr int ConnectionRows = 1000;

QvSNMPVarList ConnectionTable()
{
    const TableDefinition* table = FindTableByCaption("Connection Table");
    EXPECT_NE(table, nullptr);
    return BuildVarList(*table);
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Whether the control shows anything on the screen: some pixels of the
// window where it stands are dark (its text), not only its background.
bool PaintedOnScreen(QWidget* control)
{
    QWidget* window = control->window();
    const QPoint at = control->mapTo(window, QPoint(0, 0));
    const QImage shot = window->screen()
                            ->grabWindow(window->winId(), at.x(), at.y(), control->width(), control->height())
                            .toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 100)
                return true;
    return false;
}

// What a screen reader reads in the status line: the label's name (its
// changes are announced) and the bar's description.
std::string HeardStatus(toolkit::StatusBar* bar)
{
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(FindChild<QLabel>(bar));
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(bar);
    return (label ? label->text(QAccessible::Name).toStdString() : std::string()) + " | "
        + (whole ? whole->text(QAccessible::Description).toStdString() : std::string());
}

struct ReadObservation {
    int count = -1;
    std::string status;
    std::string heard;
    bool stopShown = false;
    bool countPainted = false;
};

class TableReadProgressTest : public SimulatorWindowTest { };

TEST_F(TableReadProgressTest, LongReadShowsItsProgressAndStopEndsItWithTheRowsSoFar)
{
    for (const bool stop : { false, true }) {
        SCOPED_TRACE(stop ? "stopped" : "read to the end");
        ConfigWindow window(ConnectionTable());
        TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
        TCtrlBtnPanel* buttons = panel->CtrlBtnPanel;
        toolkit::ListView* list = panel->ListViewPanel->View;
        const int closeTopWithoutRead = buttons->CloseBtn->Top();

        std::vector<ReadObservation> during;
        bool stopClicked = false;
        RunModal(*window.form, [&] {
            if (window.controller->Busy != 0) {
                ReadObservation seen;
                seen.count = std::stoi(buttons->CountText->Caption());
                seen.status = StatusText(*panel);
                seen.heard = HeardStatus(panel->MsgPanel->MsgBar);
                seen.stopShown = buttons->StopBtn->isVisible();
                seen.countPainted = PaintedOnScreen(buttons->CountText);
                during.push_back(seen);
                if (stop && !stopClicked && seen.count > 0) {
                    stopClicked = true;
                    buttons->StopBtn->click();
                }
                return false;
            }
            if (during.empty() || !ReadEnded(*panel))
                return false;
            buttons->CloseBtn->click();
            return true;
        });

        ASSERT_FALSE(during.empty()) << "the read was never seen under way";
        // The first sight that differs from a read under way is the one told.
        for (const ReadObservation& seen : during) {
            const bool underWay = seen.count >= 0 && seen.count < ConnectionRows
                && StartsWith(seen.status, "Reading: ") && seen.stopShown;
            if (!underWay) {
                ADD_FAILURE() << "during the read: count " << seen.count << ", status \"" << seen.status
                              << "\", Stop " << (seen.stopShown ? "shown" : "hidden");
                break;
            }
        }
        // The count reaches the screen while the rows come (a sight may fall
        // between a new count and its paint, but not every one).
        EXPECT_TRUE(std::any_of(during.begin(), during.end(),
            [](const ReadObservation& seen) { return seen.count > 0 && seen.countPainted; }))
            << "the count was blank on the screen at every sight of the read";
        EXPECT_TRUE(std::any_of(during.begin(), during.end(), [](const ReadObservation& seen) {
            return seen.count > 0 && seen.status == "Reading: " + std::to_string(seen.count) + " rows";
        })) << "the count and the status line never followed the rows";
        // A screen reader hears the progress now and then, not at every
        // step: over a read of a few seconds at most once.
        std::set<std::string> shown;
        std::set<std::string> heard;
        for (const ReadObservation& seen : during) {
            shown.insert(seen.status);
            heard.insert(seen.heard);
        }
        EXPECT_LE(heard.size(), 2u) << shown.size() << " texts shown, " << heard.size()
                                    << " heard: " << *heard.begin() << " ... " << *heard.rbegin();

        // The end: the window as it is without a read, the outcome in the
        // status line and announced, every row that arrived counted.
        EXPECT_EQ(HeardStatus(panel->MsgPanel->MsgBar), StatusText(*panel) + " | " + StatusText(*panel));
        EXPECT_FALSE(buttons->StopBtn->Visible());
        EXPECT_EQ(buttons->CloseBtn->Top(), closeTopWithoutRead);
        EXPECT_EQ(buttons->CountText->Caption(), std::to_string(list->ItemCount()));
        if (stop) {
            EXPECT_GT(list->ItemCount(), 0);
            EXPECT_LT(list->ItemCount(), ConnectionRows);
            EXPECT_NE(StatusText(*panel).find("Stop, SNMP Request is not active."), std::string::npos)
                << StatusText(*panel);
        } else {
            EXPECT_EQ(list->ItemCount(), ConnectionRows);
            EXPECT_TRUE(StartsWith(StatusText(*panel), "Get: Ok! Receive at ")) << StatusText(*panel);
        }
    }
}

TEST_F(TableReadProgressTest, RowOpenInTheEditDialogIsChosenAgainAfterTheReadThatFollows)
{
    ConfigWindow window(ConnectionTable());
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    toolkit::ListView* list = panel->ListViewPanel->View;
    // The read after the dialog brings one row more in front of the others,
    // so that the row stands at another position than before.
    QvSNMPRequest2Edits& controller = *window.controller;
    int readsStarted = 0;
    controller.OnGetStart = [list, &readsStarted, own = controller.OnGetStart] {
        if (own)
            own();
        if (++readsStarted == 2)
            list->AddItem("new row");
    };

    constexpr int FarDown = 900;
    std::string openedNumber;
    bool dialogClosed = false;
    int selectedAfter = -1;
    std::string selectedNumber;
    bool inViewport = false;
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        if (!dialogClosed) {
            list->SetSelected(list->Item(FarDown));
            openedNumber = list->Item(FarDown).Caption();
            WhenModalShown([](QWidget* modal) { modal->close(); });
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(list, &enter);
            dialogClosed = true;
            return false;
        }
        const toolkit::ListItem selected = list->Selected();
        selectedAfter = selected ? selected.Index() : -1;
        selectedNumber = selected.Caption();
        if (selected) {
            const QRect row = list->visualRect(list->model()->index(selected.Index(), 0));
            inViewport = row.top() >= 0 && row.bottom() < list->viewport()->height();
        }
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });

    EXPECT_EQ(readsStarted, 2) << "no read followed the dialog";
    EXPECT_EQ(list->ItemCount(), ConnectionRows + 1);
    EXPECT_EQ(selectedNumber, openedNumber);
    EXPECT_EQ(selectedAfter, FarDown + 1) << "not the row that was open";
    EXPECT_TRUE(inViewport) << "the row is chosen but scrolled out of sight";
}

} // namespace
