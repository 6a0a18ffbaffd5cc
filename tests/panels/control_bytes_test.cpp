// A table window over an agent whose values hold control bytes: the list's
// cells, the row's hint and the editors show them without control
// characters, while the values themselves stay as the agent sent them.

#include "catalogue/device_tables.h"
#include "support/engine_fixture.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TEditsPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "support/sim_agent.h"
#include "support/temp_dir.h"
#include "toolkit/bit_btn.h"
#include "toolkit/edit.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"
#include "window_driver.h"

#include <gtest/gtest.h>

namespace {

using namespace panelstest;
using testsupport::SimAgent;

TEST(ControlBytesInWindows, CellsHintsAndEditorsShowHexAndKeepTheValue)
{
    // The disk table's first row is named with a colour escape and a line
    // break; the second with a plain UTF-8 name.
    const std::string disk = std::string(DeviceMibRoot) + ".3.1.";
    std::string data = std::string(DeviceMibRoot) + ".1.0 STRING agent\n";
    for (const std::string row : { "1", "2" }) {
        data += disk + "1." + row + " INTEGER " + row + "\n";
        data += disk + "2." + row
            + (row == "1" ? " OCTET 1b 5b 33 31 6d 52 65 64 0a 6c 69 6e 65\n"
                          : " OCTET 4d c3 bc 6c 6c 65 72\n");
        for (int column = 3; column <= 6; ++column)
            data += disk + std::to_string(column) + "." + row + " STRING c" + std::to_string(column) + "\n";
    }
    const testsupport::TempDir dir;
    SimAgent agent(dir.write("control.txt", data).string());
    ASSERT_TRUE(agent.running()) << agent.startError();
    enginetest::UseCommunityAgent(agent.port());
    toolkit::ScopedRecordingMessages messages;

    const std::string value = "\x1b[31mRed\nline";
    const QString hex = "1B 5B 33 31 6D 52 65 64 0A 6C 69 6E 65";
    ConfigWindow window(BuildVarList(*FindTableByCaption("Disk Information Table")));
    TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
    toolkit::ListView* list = panel->ListViewPanel->View;
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        const QModelIndex name = list->model()->index(0, 1);
        EXPECT_EQ(name.data(Qt::DisplayRole).toString(), hex);
        EXPECT_EQ(name.data(Qt::EditRole).toString().toStdString(), value) << "the list keeps the value";
        EXPECT_EQ(list->Item(0).SubItem(0), value);
        EXPECT_EQ(
            list->model()->index(1, 1).data(Qt::DisplayRole).toString(), QString::fromUtf8("M\xc3\xbcller"));

        const QRect cell = list->visualRect(name);
        const QPoint atCell = list->viewport()->mapTo(list, cell.center());
        panel->ShowItemHint(list, atCell.x(), atCell.y());
        EXPECT_NE(list->Hint().find("  " + hex.toStdString() + "</td>"), std::string::npos) << list->Hint();
        EXPECT_EQ(list->Hint().find('\x1b'), std::string::npos);

        // Selecting the row copies it into the editors: the edit shows the
        // hex form and still gives the value back, until someone types.
        list->SetSelected(list->Item(0));
        panel->ListViewClick(list);
        auto* edit = dynamic_cast<toolkit::Edit*>(panel->EditsPanel->Ctrls[1].Editor);
        EXPECT_NE(edit, nullptr);
        if (edit) {
            EXPECT_EQ(edit->text(), hex);
            EXPECT_EQ(edit->Text(), value);
            edit->setText("typed");
            EXPECT_EQ(edit->Text(), "typed");
        }
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    for (const auto& shown : messages->Shown())
        ADD_FAILURE() << "message box: " << shown.text;
}

} // namespace
