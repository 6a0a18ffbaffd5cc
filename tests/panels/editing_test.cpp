// Writes through the editor panel and the table's Add, Edit and Delete
// dialogs, against the simulator's writable data, checked with snmpget.

#include "dialogs/Guiwaitingformunit.h"
#include "dialogs/panel_waiting_dialog.h"
#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TEditsPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "platform/exception.h"
#include "read_only_field.h"
#include "snmplib/QvOptionList.h"
#include "snmplib/QvSyntax.h"
#include "support/engine_fixture.h"
#include "support/sim_agent.h"
#include "toolkit/bit_btn.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"
#include "window_driver.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace panelstest;
using testsupport::SimAgent;

constexpr const char* GroupOid = "1.3.6.1.4.1.64999.50.1.1.1.1.99.2";
constexpr const char* EntryOid = "1.3.6.1.4.1.64999.50.1.1.1.1.99.3.1";

const QvOptionList::IntPair RowStatusPairs[] = {
    { 1, "active" },
    { 2, "notInService" },
    { 3, "notReady" },
    { 4, "createAndGo" },
    { 5, "createAndWait" },
    { 6, "destroy" },
    { 0, nullptr },
};
QvOptionList RowStatusOptions(QvOptionList::IntegerValues, false, RowStatusPairs);

// The scalar group .99.2: three writable values, then two read-only ones.
QvSNMPVarList ScalarGroup()
{
    static const UISnmpVarDef defs[] = {
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.2.1", "Host Name", SYNTAX_DISPLAYSTR, ACCESS_READWRITE },
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.2.2", "Quota", SYNTAX_INTEGER, ACCESS_READWRITE },
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.2.3", "Gateway", SYNTAX_IPADDRESS, ACCESS_READWRITE },
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.2.4", "Model", SYNTAX_DISPLAYSTR, ACCESS_READONLY },
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.2.5", "Capacity", SYNTAX_INTEGER, ACCESS_READONLY },
        {},
    };
    return QvSNMPVarList(defs, SVT_SV, 0);
}

// The table .99.3: the index, three writable columns and the RowStatus.
constexpr int StatusColumn = 4;
QvSNMPVarList ShareTable()
{
    static const UISnmpVarDef defs[] = {
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.3.1.1", "Number", SYNTAX_INTEGER, ACCESS_NOTACCESS },
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.3.1.2", "Name", SYNTAX_DISPLAYSTR, ACCESS_READWRITE },
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.3.1.3", "Quota", SYNTAX_INTEGER, ACCESS_READWRITE },
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.3.1.4", "Address", SYNTAX_IPADDRESS, ACCESS_READWRITE },
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.3.1.5", "Status", SYNTAX_INTEGER, ACCESS_READWRITE,
            &RowStatusOptions },
        {},
    };
    return QvSNMPVarList(defs, MVT_FMV, 1);
}

std::string Cell(int column, int row)
{
    return std::string(EntryOid) + "." + std::to_string(column) + "." + std::to_string(row);
}

toolkit::Edit* EditOf(TEditsPanel& edits, int row)
{
    return dynamic_cast<toolkit::Edit*>(edits.Ctrls[static_cast<std::size_t>(row)].Editor);
}

// A fresh agent on the writable data for every test: the tests change it.
class EditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        agent = std::make_unique<SimAgent>((SimAgent::sourceDirectory() / "sim/data/writable.txt").string());
        ASSERT_TRUE(agent->running()) << agent->startError();
        enginetest::UseCommunityAgent(agent->port());
    }

    std::uint16_t port() const { return agent->port(); }

    std::unique_ptr<SimAgent> agent;
    toolkit::ScopedRecordingMessages messages;
};

TEST_F(EditingTest, ScalarGroupSendsExactlyTheTickedRows)
{
    ConfigWindow window(ScalarGroup());
    TSNMPEditorPanel* panel = window.form->CreateEditorPanel(window.controller.get());
    TEditsPanel& edits = *panel->EditsPanel;
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        EXPECT_EQ(EditOf(edits, 0)->Text(), "arx-lab-01");
        EXPECT_FALSE(panel->CtrlBtnPanel->SetBtn->Enabled()) << "nothing is ticked yet";
        EditOf(edits, 0)->SetText("arx-lab-02");
        EditOf(edits, 1)->SetText("999");
        EditOf(edits, 2)->SetText("10.0.0.9");
        edits.Ctrls[0].CheckBox->SetChecked(true);
        edits.Ctrls[2].CheckBox->SetChecked(true);
        EXPECT_TRUE(panel->CtrlBtnPanel->SetBtn->Enabled());
        panel->CtrlBtnPanel->SetBtn->click();
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_EQ(enginetest::SnmpGetText(port(), std::string(GroupOid) + ".1.0"), "arx-lab-02");
    EXPECT_EQ(enginetest::SnmpGetText(port(), std::string(GroupOid) + ".2.0"), "300")
        << "an unticked row is not sent";
    EXPECT_EQ(enginetest::SnmpGetText(port(), std::string(GroupOid) + ".3.0"), "10.0.0.9");
    // The variables are whole again: none keeps the bit that left it out.
    for (int i = 0; i < window.controller->Request.VarList.Count(); ++i)
        EXPECT_EQ(window.controller->Request.VarList.Var(i).Access & AccessInvalid, 0) << i;
}

TEST_F(EditingTest, SetCanBeFollowedByTheWaitingDialogAndLeaveRefreshOff)
{
    ConfigWindow window(ScalarGroup());
    TSNMPEditorPanel* panel = window.form->CreateEditorPanel(window.controller.get());
    panel->WaitAfterSet = true;
    panel->WaitTime = 400;
    panel->DisableRefreshAfterSet = true;
    TEditsPanel& edits = *panel->EditsPanel;
    bool waitingShown = false;
    UseWaitingFormInPanels();
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        EditOf(edits, 1)->SetText("301");
        edits.Ctrls[1].CheckBox->SetChecked(true);
        WhenModalShown(
            [&](QWidget* modal) { waitingShown = dynamic_cast<TGUIWaitingForm*>(modal) != nullptr; });
        panel->CtrlBtnPanel->SetBtn->click();
        EXPECT_FALSE(panel->CtrlBtnPanel->RefreshBtn->Enabled());
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    EXPECT_TRUE(waitingShown);
    EXPECT_EQ(enginetest::SnmpGetText(port(), std::string(GroupOid) + ".2.0"), "301");
}

TEST_F(EditingTest, EmptyTickedEditorStopsTheSet)
{
    ConfigWindow window(ScalarGroup());
    TSNMPEditorPanel* panel = window.form->CreateEditorPanel(window.controller.get());
    TEditsPanel& edits = *panel->EditsPanel;
    RunModal(*window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        EditOf(edits, 0)->SetText("");
        EditOf(edits, 1)->SetText("777");
        edits.Ctrls[0].CheckBox->SetChecked(true);
        edits.Ctrls[1].CheckBox->SetChecked(true);
        panel->CtrlBtnPanel->SetBtn->click();
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "Some items are empty!");
    EXPECT_EQ(messages->Shown()[0].kind, toolkit::MessageKind::Warning);
    EXPECT_EQ(messages->Shown()[0].buttons, toolkit::MessageButtons::Ok);
    EXPECT_EQ(enginetest::SnmpGetText(port(), std::string(GroupOid) + ".2.0"), "300") << "nothing is sent";
}

// The first `rows` writable values of the scalar group.
QvSNMPVarList FirstRowsOfScalarGroup(int rows)
{
    static const UISnmpVarDef defs[] = {
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.2.1", "Host Name", SYNTAX_DISPLAYSTR, ACCESS_READWRITE },
        { "1.3.6.1.4.1.64999.50.1.1.1.1.99.2.2", "Quota", SYNTAX_INTEGER, ACCESS_READWRITE },
    };
    std::vector<UISnmpVarDef> chosen(defs, defs + rows);
    chosen.push_back({});
    return QvSNMPVarList(chosen.data(), SVT_SV, 0);
}

// However few rows the editor has, the window is tall enough for the whole
// button column: no button is cut off or lies outside the window.
TEST_F(EditingTest, EveryButtonLiesInsideTheWindowOfAShortEditor)
{
    for (const int rows : { 1, 2 }) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        ConfigWindow window(FirstRowsOfScalarGroup(rows));
        TSNMPEditorPanel* panel = window.form->CreateEditorPanel(window.controller.get());
        TCtrlBtnPanel* column = panel->CtrlBtnPanel;
        RunModal(*window.form, [&] {
            if (!ReadEnded(*panel))
                return false;
            QWidget* form = window.form.get();
            const QRect columnInForm(column->mapTo(form, QPoint(0, 0)), column->size());
            EXPECT_TRUE(form->rect().contains(columnInForm));
            EXPECT_TRUE(column->CloseBtn->isVisible());
            for (const toolkit::Control* control : column->LayoutList) {
                const auto* button = dynamic_cast<const toolkit::BitBtn*>(control);
                if (!button || !button->isVisible())
                    continue;
                const QRect inForm(button->mapTo(form, QPoint(0, 0)), button->size());
                EXPECT_TRUE(columnInForm.contains(inForm))
                    << button->Caption() << " at y " << inForm.top() << ".." << inForm.bottom()
                    << ", the column ends at " << columnInForm.bottom();
            }
            column->CloseBtn->click();
            return true;
        });
    }
}

// The range rule takes only a text that is one whole number within it.
TEST_F(EditingTest, RangeRuleRefusesTextThatIsNotOneNumber)
{
    struct Case {
        const char* text;
        bool sent;
    };
    const Case cases[] = { { "12abc", false }, { "12 13", false }, { "5000", false }, { "450", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages->Clear();
        ConfigWindow window(ScalarGroup());
        TSNMPEditorPanel* panel = window.form->CreateEditorPanel(window.controller.get());
        TEditsPanel& edits = *panel->EditsPanel;
        edits.RangeCheck = true;
        edits.RangeRule = std::make_unique<TRangeRule>(TRangeRule { 1, 0, 1000, "Quota" });
        RunModal(*window.form, [&] {
            if (!ReadEnded(*panel))
                return false;
            EditOf(edits, 1)->SetText(c.text);
            edits.Ctrls[1].CheckBox->SetChecked(true);
            panel->CtrlBtnPanel->SetBtn->click();
            panel->CtrlBtnPanel->CloseBtn->click();
            return true;
        });
        if (c.sent) {
            EXPECT_TRUE(messages->Shown().empty());
            EXPECT_EQ(enginetest::SnmpGetText(port(), std::string(GroupOid) + ".2.0"), c.text);
        } else {
            ASSERT_EQ(messages->Shown().size(), 1u);
            EXPECT_EQ(messages->Shown()[0].text, "Quota must be between 0 and 1000!");
            EXPECT_EQ(messages->Shown()[0].caption, "Error");
            EXPECT_EQ(enginetest::SnmpGetText(port(), std::string(GroupOid) + ".2.0"), "300")
                << "nothing is sent";
        }
    }
}

// A table window with Add and Delete offered.
struct ShareWindow {
    ShareWindow()
        : window(ShareTable())
    {
        panel = window.form->CreateListViewPanel(
            window.controller.get(), StatusColumn, "createAndGo", StatusColumn, "destroy");
        list = panel->ListViewPanel->View;
    }
    void SelectRow(int row)
    {
        list->SetSelected(list->Item(row));
        panel->ListViewClick(list);
    }

    ConfigWindow window;
    TSNMPListViewPanel* panel = nullptr;
    toolkit::ListView* list = nullptr;
};

TEST_F(EditingTest, WrongStatusOptionIsRefused)
{
    ShareWindow share;
    try {
        share.panel->SetAddStatus(StatusColumn, "create");
        ADD_FAILURE() << "an unknown option was taken";
    } catch (const platform::Exception& error) {
        EXPECT_STREQ(error.what(), "TSNMPListViewPanel::SetAddStatus - Wrong AddStatusValue:create");
    }
    try {
        share.panel->SetDeleteStatus(1, "destroy");
        ADD_FAILURE() << "a column without options was taken";
    } catch (const platform::Exception& error) {
        EXPECT_STREQ(error.what(), "TSNMPListViewPanel::SetDeleteStatus - Wrong DeleteStatusValue:destroy");
    }
    EXPECT_EQ(share.panel->ListViewPanel->AddStatusValue, "createAndGo");
    EXPECT_EQ(share.panel->ListViewPanel->DeleteStatusIndex, StatusColumn);
}

TEST_F(EditingTest, AddDialogSendsTheNewRowWithTheHiddenCreatingStatus)
{
    ShareWindow share;
    TSNMPListViewPanel* panel = share.panel;
    bool statusRowHidden = false;
    std::string dialogCaption;
    RunModal(*share.window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        EXPECT_EQ(share.list->ItemCount(), 3);
        EXPECT_TRUE(panel->CtrlBtnPanel->AddBtn->Visible());
        WhenModalShown([&](QWidget* modal) {
            dialogCaption = modal->windowTitle().toStdString();
            auto* dialogPanel = FindChild<TSNMPPanel>(modal);
            TEditsPanel& edits = *panel->EditsPanel;
            statusRowHidden = !edits.Ctrls[StatusColumn].Editor->Visible()
                && !edits.Ctrls[StatusColumn].Caption->Visible()
                && edits.Ctrls[StatusColumn].CheckBox->Checked();
            EditOf(edits, 0)->SetText("7");
            EditOf(edits, 1)->SetText("archive");
            EditOf(edits, 2)->SetText("50");
            EditOf(edits, 3)->SetText("192.168.10.37");
            for (int row : { 1, 2, 3 })
                edits.Ctrls[static_cast<std::size_t>(row)].CheckBox->SetChecked(true);
            dialogPanel->CtrlBtnPanel->SetBtn->click();
        });
        share.window.form->SetCaption("Shares: 127.0.0.1");
        panel->CtrlBtnPanel->AddBtn->click();
        EXPECT_TRUE(enginetest::WaitUntil([&] { return ReadEnded(*panel); }));
        EXPECT_EQ(share.list->ItemCount(), 4) << "the table is read again after the dialog";
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    EXPECT_EQ(dialogCaption, "Shares: 127.0.0.1 (Add)");
    EXPECT_TRUE(statusRowHidden);
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(5, 7)), "1") << "created with createAndGo, now active";
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(2, 7)), "archive");
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(3, 7)), "50");
}

TEST_F(EditingTest, EditDialogOffersNeitherCreatingNorDeletingAndPutsThemBack)
{
    ShareWindow share;
    TSNMPListViewPanel* panel = share.panel;
    auto* statusCombo = dynamic_cast<toolkit::ComboBox*>(panel->EditsPanel->Ctrls[StatusColumn].Editor);
    ASSERT_NE(statusCombo, nullptr);
    const std::vector<std::string> allOptions = statusCombo->Items();
    std::vector<std::string> optionsInDialog;
    bool openAfterEmptySet = false;
    bool edited = false;
    int selectedAfterRead = -1;
    bool editEnabledAfterRead = false;
    RunModal(*share.window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        if (edited) {
            // The table is read again after the dialog; the edited row is
            // the chosen one once more.
            const toolkit::ListItem selected = share.list->Selected();
            selectedAfterRead = selected ? selected.Index() : -1;
            editEnabledAfterRead = panel->CtrlBtnPanel->EditBtn->Enabled();
            panel->CtrlBtnPanel->CloseBtn->click();
            return true;
        }
        share.SelectRow(1);
        EXPECT_TRUE(panel->CtrlBtnPanel->EditBtn->Enabled());
        WhenModalShown([&](QWidget* modal) {
            optionsInDialog = statusCombo->Items();
            auto* dialogPanel = FindChild<TSNMPPanel>(modal);
            TEditsPanel& edits = *panel->EditsPanel;
            EXPECT_EQ(EditOf(edits, 1)->Text(), "backup") << "the selected row is in the editors";
            EXPECT_FALSE(dialogPanel->CtrlBtnPanel->SetBtn->Enabled());
            // An empty ticked editor keeps the dialog open.
            EditOf(edits, 1)->SetText("");
            edits.Ctrls[1].CheckBox->SetChecked(true);
            EXPECT_TRUE(dialogPanel->CtrlBtnPanel->SetBtn->Enabled());
            dialogPanel->CtrlBtnPanel->SetBtn->click();
            QApplication::processEvents();
            openAfterEmptySet = modal->isVisible();
            EditOf(edits, 1)->SetText("backup-old");
            EditOf(edits, 2)->SetText("1");
            dialogPanel->CtrlBtnPanel->SetBtn->click();
        });
        panel->CtrlBtnPanel->EditBtn->click();
        edited = true;
        return false;
    });
    EXPECT_TRUE(openAfterEmptySet);
    EXPECT_EQ(selectedAfterRead, 1);
    EXPECT_TRUE(editEnabledAfterRead);
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "Some items are empty!");
    const std::vector<std::string> withoutBoth = { "active", "notInService", "notReady", "createAndWait" };
    EXPECT_EQ(optionsInDialog, withoutBoth);
    EXPECT_EQ(statusCombo->Items(), allOptions);
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(2, 2)), "backup-old");
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(3, 2)), "500") << "an unticked column is not sent";
}

TEST_F(EditingTest, EditDialogsKeyIsReadWholeAndItsFieldsFollowTheDialogsWidth)
{
    ShareWindow share;
    TSNMPListViewPanel* panel = share.panel;
    TEditsPanel& edits = *panel->EditsPanel;
    std::string key;
    std::vector<int> firstWidths;
    std::vector<int> widenedWidths;
    RunModal(*share.window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        share.SelectRow(1);
        key = share.list->model()->index(1, 0).data().toString().toStdString();
        WhenModalShown([&](QWidget* modal) {
            for (int i : { 0, 1, 3 })
                firstWidths.push_back(EditOf(edits, i)->Width());
            ExpectReadAndCopiedWhole(*EditOf(edits, 0), key);
            WidenWindow(*modal, 120);
            for (int i : { 0, 1, 3 })
                widenedWidths.push_back(EditOf(edits, i)->Width());
            FindChild<TSNMPPanel>(modal)->CtrlBtnPanel->CloseBtn->click();
        });
        panel->CtrlBtnPanel->EditBtn->click();
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(firstWidths, (std::vector<int> { 121, 121, 121 }));
    EXPECT_EQ(widenedWidths, (std::vector<int> { 241, 241, 241 }));
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(EditingTest, DeleteAsksFirstAndThenSendsTheIndexAndTheDeletingStatus)
{
    ShareWindow share;
    TSNMPListViewPanel* panel = share.panel;
    int rowsAfterCancel = -1;
    RunModal(*share.window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        share.SelectRow(2);
        messages->QueueAnswer(toolkit::ModalResult::Cancel);
        panel->CtrlBtnPanel->DeleteBtn->click();
        EXPECT_TRUE(enginetest::WaitUntil([&] { return ReadEnded(*panel); }));
        rowsAfterCancel = share.list->ItemCount();
        EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(5, 3)), "1") << "Cancel sends nothing";

        share.SelectRow(2);
        messages->QueueAnswer(toolkit::ModalResult::Ok);
        panel->CtrlBtnPanel->DeleteBtn->click();
        EXPECT_TRUE(enginetest::WaitUntil([&] { return ReadEnded(*panel); }));
        panel->CtrlBtnPanel->CloseBtn->click();
        return true;
    });
    ASSERT_EQ(messages->Shown().size(), 2u);
    EXPECT_EQ(messages->Shown()[0].text, "Are you sure to delete it?");
    EXPECT_EQ(messages->Shown()[0].buttons, toolkit::MessageButtons::OkCancel);
    EXPECT_EQ(rowsAfterCancel, 3);
    EXPECT_EQ(share.list->ItemCount(), 2);
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(2, 3)).rfind("No Such Instance", 0), 0u);
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(2, 2)), "backup") << "the other rows stay";
}

TEST(EditorPanelChecks, CheckAllAndClearChecksSwitchTheSetButton)
{
    ConfigWindow window(ScalarGroup());
    TSNMPEditorPanel* panel = window.form->CreateEditorPanel(window.controller.get());
    TEditsPanel& edits = *panel->EditsPanel;
    toolkit::BitBtn* set = panel->CtrlBtnPanel->SetBtn;
    EXPECT_FALSE(set->Enabled());
    panel->CtrlBtnPanel->CheckAllBtn->click();
    EXPECT_EQ(edits.CountChecked(), 3) << "the read-only rows stay unticked";
    EXPECT_TRUE(set->Enabled());
    panel->CtrlBtnPanel->ClearChecksBtn->click();
    EXPECT_EQ(edits.CountChecked(), 0);
    EXPECT_FALSE(set->Enabled());
}

} // namespace

namespace {

// Sorting is a view: a row chosen by a click on its shown place is the row
// that the Edit dialog shows and that the Set writes, and the read that
// follows keeps the sort and the chosen row.
TEST_F(EditingTest, SetOnASortedListWritesTheRowThatWasClicked)
{
    ShareWindow share;
    TSNMPListViewPanel* panel = share.panel;
    toolkit::ListView* list = share.list;
    std::string nameInDialog;
    std::vector<std::string> orderAfterRead;
    std::string selectedAfterRead;
    bool edited = false;
    const auto shownNames = [&] {
        std::vector<std::string> names;
        for (int position = 0; position < list->ShownCount(); ++position)
            names.push_back(list->ShownItem(position).SubItem(0));
        return names;
    };
    RunModal(*share.window.form, [&] {
        if (!ReadEnded(*panel))
            return false;
        if (edited) {
            orderAfterRead = shownNames();
            selectedAfterRead = list->Selected() ? list->Selected().SubItem(0) : "";
            panel->CtrlBtnPanel->CloseBtn->click();
            return true;
        }
        // Quota, largest first: two clicks on its header.
        QHeaderView* header = list->horizontalHeader();
        int quota = -1;
        for (int column = 0; column < list->ColumnCount(); ++column)
            if (list->ColumnCaption(column) == "Quota")
                quota = column;
        const QPoint onQuota(header->sectionViewportPosition(quota) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onQuota);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onQuota);
        EXPECT_EQ(shownNames(), (std::vector<std::string> { "backup", "media", "public" }));
        // The second shown row, clicked where it is shown.
        const QRect second = list->visualRect(list->model()->index(1, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        WhenModalShown([&](QWidget* modal) {
            auto* dialogPanel = FindChild<TSNMPPanel>(modal);
            TEditsPanel& edits = *panel->EditsPanel;
            nameInDialog = EditOf(edits, 1)->Text();
            EditOf(edits, 1)->SetText("media-new");
            edits.Ctrls[1].CheckBox->SetChecked(true);
            dialogPanel->CtrlBtnPanel->SetBtn->click();
        });
        panel->CtrlBtnPanel->EditBtn->click();
        edited = true;
        return false;
    });
    EXPECT_EQ(nameInDialog, "media");
    // The agent's own count of the sets that reached it: the one Set.
    EXPECT_EQ(agent->setsReceived(), 1);
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(2, 3)), "media-new");
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(2, 1)), "public");
    EXPECT_EQ(enginetest::SnmpGetText(port(), Cell(2, 2)), "backup");
    EXPECT_EQ(orderAfterRead, (std::vector<std::string> { "backup", "media-new", "public" }));
    EXPECT_EQ(selectedAfterRead, "media-new");
}

} // namespace
