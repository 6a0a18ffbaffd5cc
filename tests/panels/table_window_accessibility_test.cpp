// What a screen reader finds in a table window read from the simulator:
// every text a sighted person reads there, through Qt's accessibility
// interfaces (the ones the AT-SPI bridge serves). Qt passes change events on
// only to a platform bridge; scripts/atspi-read hears them on the bus.

#include "catalogue/device_tables.h"
#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TMsgPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "support/engine_fixture.h"
#include "support/sim_agent.h"
#include "toolkit/bit_btn.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"
#include "toolkit/static_text.h"
#include "toolkit/status_bar.h"
#include "simulator_window_test.h"
#include "window_driver.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHelpEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace panelstest;

std::string AccessibleText(QObject* object, QAccessible::Text kind)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(kind).toStdString() : std::string();
}

// Every name, description and value in the accessible tree below root.
void CollectTexts(QAccessibleInterface* node, std::vector<std::string>& texts, int depth = 0)
{
    if (!node || depth > 30)
        return;
    for (QAccessible::Text kind : { QAccessible::Name, QAccessible::Description, QAccessible::Value })
        if (const QString text = node->text(kind); !text.isEmpty())
            texts.push_back(text.toStdString());
    for (int i = 0; i < node->childCount(); ++i)
        CollectTexts(node->child(i), texts, depth + 1);
}

bool Contains(const std::vector<std::string>& texts, const std::string& wanted)
{
    for (const std::string& text : texts)
        if (text.find(wanted) != std::string::npos)
            return true;
    return false;
}

class TableWindowAccessibilityTest : public SimulatorWindowTest { };

TEST_F(TableWindowAccessibilityTest, StatusLineCountAndRowHintAreReadThroughTheAccessibilityInterfaces)
{
    const TableDefinition* table = FindTableByCaption("Disk Information Table");
    ASSERT_NE(table, nullptr);
    ConfigWindow window(BuildVarList(*table));
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    window.form->SetCaption("Disk Information Table: 127.0.0.1");
    toolkit::StatusBar* bar = panel->MsgPanel->MsgBar;
    auto* label = FindChild<QLabel>(bar);
    ASSERT_NE(label, nullptr);
    toolkit::ListView* list = panel->ListViewPanel->View;

    std::vector<std::string> windowTexts;
    std::string hint;
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        const QRect cell = list->visualRect(list->model()->index(1, 1));
        // The mouse handler's coordinates are the list's own, header included.
        const QPoint pointer = list->viewport()->mapTo(list, cell.center());
        panel->ShowItemHint(list, pointer.x(), pointer.y());
        // The hint appears where the pointer rests, as a tool tip window
        // that a screen reader reads by its text.
        QHelpEvent rest(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list->viewport(), &rest);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                hint = AccessibleText(top, QAccessible::Name);
        CollectTexts(QAccessible::queryAccessibleInterface(window.form.get()), windowTexts);
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });

    // The status line: the bar by its name, what it says as its description,
    // and the label inside it named by that text.
    const std::string status = bar->SimpleText();
    ASSERT_EQ(status.rfind("Get: Ok! Receive at ", 0), 0u) << status;
    QAccessibleInterface* barInterface = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(barInterface, nullptr);
    EXPECT_EQ(barInterface->role(), QAccessible::StatusBar);
    EXPECT_EQ(AccessibleText(bar, QAccessible::Name), "Status");
    EXPECT_EQ(AccessibleText(bar, QAccessible::Description), status);
    EXPECT_EQ(AccessibleText(label, QAccessible::Name), status);

    // Read from the window down, as a screen reader walks it.
    EXPECT_TRUE(Contains(windowTexts, status)) << status;
    EXPECT_TRUE(Contains(windowTexts, "Samples"));
    EXPECT_EQ(AccessibleText(panel->CtrlBtnPanel->CountText, QAccessible::Name), "8");

    // The row hint under the pointer names the row's values.
    EXPECT_NE(hint.find("Disk 2"), std::string::npos) << hint;
}

} // namespace
