// The editor panel: its rows, their states, the layout, the buttons it
// shows on the button column and the combo rules.

#include "catalogue/device_tables.h"
#include "panels/panels_fixture.h"
#include "platform/exception.h"
#include "snmplib/QvOptionList.h"
#include "snmplib/QvReporting.h"
#include "snmplib/QvSyntax.h"
#include "toolkit/bit_btn.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/message_service.h"
#include "toolkit/scroll_box.h"
#include "toolkit/static_text.h"

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using panelstest::EditorHolder;
using panelstest::ScalarVarList;
using panelstest::TestVar;

// Short aliases for the access values keep each row spec on one line; RW rows get editable editors
// and RO rows read-only ones in the tests below.
constexpr std::int32_t RW = ACCESS_READWRITE;
constexpr std::int32_t RO = ACCESS_READONLY;

const QvOptionList::IntPair ModeOptions[] = { { 1, "off" }, { 2, "on" }, { 3, "tunnel" }, { 0, nullptr } };

// Palette button colour, which the panel uses as the background of read-only or disabled editors
// and which tests compare against white for editable ones.
QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// Row is not bounds-checked, so it must lie within Ctrls; the dynamic_cast gives nullptr when the
// row's editor is another kind, such as a combo box, which is why callers assert the result first.
toolkit::Edit* EditOf(const TEditsPanel& panel, int row)
{
    return dynamic_cast<toolkit::Edit*>(panel.Ctrls[static_cast<std::size_t>(row)].Editor);
}

toolkit::ComboBox* ComboOf(const TEditsPanel& panel, int row)
{
    return dynamic_cast<toolkit::ComboBox*>(panel.Ctrls[static_cast<std::size_t>(row)].Editor);
}

toolkit::CheckBox* CheckOf(const TEditsPanel& panel, int row)
{
    // The check box needs no cast since every entry holds one directly.
    return panel.Ctrls[static_cast<std::size_t>(row)].CheckBox;
}

// Which controls of the button column are shown, in layout order.
std::vector<toolkit::Control*> ShownButtons(const TCtrlBtnPanel& buttons)
{
    // LayoutList order is kept, so comparing against an expected vector checks both which buttons
    // are visible and their order.
    std::vector<toolkit::Control*> shown;
    for (toolkit::Control* control : buttons.LayoutList)
        if (control->Visible())
            shown.push_back(control);
    return shown;
}

class EditsPanelTest : public ::testing::Test {
protected:
    // One option list shared by every row that takes options in this suite.
    QvOptionList modes { QvOptionList::IntegerValues, true, ModeOptions };
};

TEST_F(EditsPanelTest, RowsFollowTheVariablesKindsAndFormats)
{
    // Five variables cover each row kind: free text, IP address, writable options, read-only
    // options holding "3", and a read-only time value.
    EditorHolder editor(ScalarVarList({ { "Name", SYNTAX_DISPLAYSTR, RW },
        { "Address", SYNTAX_IPADDRESS, RW }, { "Mode", SYNTAX_INTEGER, RW, &modes },
        { "State", SYNTAX_INTEGER, RO, &modes, "3" }, { "Uptime", SYNTAX_TIMETICKS, RO } }));
    const TEditsPanel& panel = *editor.edits;

    ASSERT_EQ(panel.RowCount(), 5);
    // Ctrls holds one entry more than there are rows, the closing ckEnd entry checked next.
    ASSERT_EQ(panel.Ctrls.size(), 6u);
    EXPECT_EQ(panel.Ctrls.back().Kind, ckEnd);
    const int kinds[] = { ckWritable, ckWritable, ckWritableOptions, ckReadOnlyOptions, ckReadOnly };
    // Only the IP address row gets the "{I}" suffix on its format.
    const char* formats[] = { "%s", "%s{I}", "%s", "%s", "%s" };
    for (int i = 0; i < 5; ++i) {
        const TCtrlsEntry& row = panel.Ctrls[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.Kind, kinds[i]) << "row " << i;
        EXPECT_EQ(row.Format, formats[i]) << "row " << i;
        // Each caption is the variable's own caption, and both check box and caption carry the row
        // index as tag.
        EXPECT_EQ(row.Caption->Caption(), editor.controller.Request.VarList.Var(i).Caption);
        EXPECT_EQ(row.CheckBox->Tag(), i);
        EXPECT_EQ(row.Caption->Tag(), i);
        EXPECT_EQ(row.CheckBox->Width(), 20);
        EXPECT_FALSE(row.CheckBox->TabStop());
        EXPECT_EQ(row.Editor->Width(), 121);
        EXPECT_EQ(row.Editor->Widget()->parentWidget(), panel.ScrollBox->Content());
        EXPECT_FALSE(row.BitSetLayout);
    }
    // Options become a combo box tagged 0 when writable, an edit showing the word when read-only.
    ASSERT_NE(ComboOf(panel, 2), nullptr);
    // The writable combo box is tagged 0 rather than with its row index 2, unlike the edits (row
    // 1's edit is tagged 1 below).
    EXPECT_EQ(ComboOf(panel, 2)->Tag(), 0);
    EXPECT_EQ(ComboOf(panel, 2)->Items(), (std::vector<std::string> { "off", "on", "tunnel" }));
    ASSERT_NE(EditOf(panel, 3), nullptr);
    // Values reach the editors only after ShowValues; the read-only option row's stored "3" then
    // shows as "tunnel", the option whose integer is 3.
    editor.controller.ShowValues(-1);
    EXPECT_EQ(EditOf(panel, 3)->Text(), "tunnel");
    EXPECT_EQ(EditOf(panel, 1)->Tag(), 1);
    EXPECT_EQ(panel.EditorWidth, 121);
    EXPECT_EQ(panel.DisabledFontColor, QColor(Qt::black));
    EXPECT_EQ(panel.DisabledColor, ButtonFace());
    EXPECT_EQ(panel.ScrollBox->Align(), toolkit::Alignment::Client);
}

TEST_F(EditsPanelTest, AllReadOnlyGroupShowsRefreshAndCloseWithDisabledRows)
{
    // Relies on the first catalogue table producing at least one row, all read-only, which the
    // next two checks confirm.
    EditorHolder editor(BuildVarList(DeviceTables().front()));
    const TEditsPanel& panel = *editor.edits;
    ASSERT_GT(panel.RowCount(), 0);

    EXPECT_TRUE(panel.NothingEditable());
    // With nothing to send, only Refresh and Close show; Set, Check All and Clear Checks stay
    // hidden.
    EXPECT_EQ(ShownButtons(*editor.buttons),
        (std::vector<toolkit::Control*> { editor.buttons->RefreshBtn, editor.buttons->CloseBtn }));
    for (int i = 0; i < panel.RowCount(); ++i) {
        toolkit::Edit* edit = EditOf(panel, i);
        ASSERT_NE(edit, nullptr);
        // Read-only, yet enabled so that its value can be selected and copied.
        EXPECT_TRUE(edit->ReadOnly());
        EXPECT_TRUE(edit->Enabled());
        EXPECT_FALSE(edit->TabStop());
        EXPECT_EQ(edit->Color(), ButtonFace());
        EXPECT_EQ(edit->FontColor(), QColor(Qt::black));
        // Check boxes are hidden and unticked when no row can be sent.
        EXPECT_FALSE(CheckOf(panel, i)->Visible());
        EXPECT_FALSE(CheckOf(panel, i)->Checked());
    }
}

TEST_F(EditsPanelTest, OneEditableRowGetsAPlainSetThatSendsIt)
{
    EditorHolder editor(ScalarVarList({ { "Version", SYNTAX_DISPLAYSTR, RO },
        { "Contact", SYNTAX_DISPLAYSTR, RW }, { "Uptime", SYNTAX_TIMETICKS, RO } }));
    const TEditsPanel& panel = *editor.edits;
    const TCtrlBtnPanel& buttons = *editor.buttons;

    // A single editable row adds Set between Refresh and Close but no Check All or Clear Checks.
    EXPECT_EQ(ShownButtons(buttons),
        (std::vector<toolkit::Control*> { buttons.RefreshBtn, buttons.SetBtn, buttons.CloseBtn }));
    EXPECT_EQ(buttons.SetBtn->Caption(), "Set");
    EXPECT_TRUE(buttons.SetBtn->Enabled());
    // Even the editable row's check box is hidden, its tick being set for the user.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(CheckOf(panel, i)->Visible()) << "row " << i;
    // The one editable row is ticked, so Set sends it.
    EXPECT_TRUE(CheckOf(panel, 1)->Checked());
    EXPECT_TRUE(EditOf(panel, 1)->Enabled());
    EXPECT_FALSE(EditOf(panel, 1)->ReadOnly());
    // Editable editors are white, against the button face used for read-only ones.
    EXPECT_EQ(EditOf(panel, 1)->Color(), QColor(Qt::white));
}

TEST_F(EditsPanelTest, SetCheckedIsEnabledOnlyWhileARowIsTicked)
{
    EditorHolder editor(
        ScalarVarList({ { "Version", SYNTAX_DISPLAYSTR, RO }, { "Contact", SYNTAX_DISPLAYSTR, RW },
            { "Location", SYNTAX_DISPLAYSTR, RW }, { "Mode", SYNTAX_INTEGER, RW, &modes } }));
    TEditsPanel& panel = *editor.edits;
    const TCtrlBtnPanel& buttons = *editor.buttons;

    EXPECT_EQ(ShownButtons(buttons),
        (std::vector<toolkit::Control*> { buttons.RefreshBtn, buttons.SetBtn, buttons.CheckAllBtn,
            buttons.ClearChecksBtn, buttons.CloseBtn }));
    EXPECT_EQ(buttons.SetBtn->Caption(), "Set Checked");
    // Three writable rows give three enabled check boxes, none ticked at first, so Set Checked
    // starts disabled.
    EXPECT_EQ(panel.CountEnabledChecks(), 3);
    EXPECT_EQ(panel.CountChecked(), 0);
    EXPECT_FALSE(buttons.SetBtn->Enabled());

    // A real mouse click near the box's left edge goes through the click handling, not only
    // SetChecked.
    QTest::mouseClick(CheckOf(panel, 1), Qt::LeftButton, {}, QPoint(8, CheckOf(panel, 1)->Height() / 2));
    EXPECT_TRUE(CheckOf(panel, 1)->Checked());
    EXPECT_TRUE(buttons.SetBtn->Enabled());
    // Set Checked follows the count of ticked rows: tick row 3, untick row 1 and one row remains,
    // so it stays enabled; unticking row 3 leaves none and disables it.
    CheckOf(panel, 3)->SetChecked(true);
    CheckOf(panel, 1)->SetChecked(false);
    EXPECT_TRUE(buttons.SetBtn->Enabled());
    CheckOf(panel, 3)->SetChecked(false);
    EXPECT_FALSE(buttons.SetBtn->Enabled());

    // Ticking by default: every editable row ticked, the read-only one not.
    panel.SetRowsMode(true);
    EXPECT_EQ(panel.CountChecked(), 3);
    EXPECT_FALSE(CheckOf(panel, 0)->Checked());
}

TEST_F(EditsPanelTest, IndexRowsOfATableAreNotEditable)
{
    QvSNMPVarList list
        = ScalarVarList({ { "Index", SYNTAX_INTEGER, ACCESS_NOTACCESS }, { "Name", SYNTAX_DISPLAYSTR, RW } });
    // Item type MVT_FMV with KeyCount 1 makes the first variable a table index, so IsIndexVar
    // holds only for row 0.
    list.ItemType = MVT_FMV;
    list.KeyCount = 1;
    EditorHolder editor(list);
    EXPECT_TRUE(editor.edits->IsIndexVar(0));
    EXPECT_FALSE(editor.edits->IsIndexVar(1));
    EXPECT_FALSE(editor.edits->NothingEditable());
    // The index row is read-only while the writable row keeps an enabled, editable editor.
    EXPECT_TRUE(EditOf(*editor.edits, 0)->ReadOnly());
    EXPECT_FALSE(EditOf(*editor.edits, 1)->ReadOnly());
    EXPECT_TRUE(EditOf(*editor.edits, 1)->Enabled());
}

TEST_F(EditsPanelTest, VerticalLayoutSkipsHiddenRowsAndSizesThePanel)
{
    EditorHolder editor(
        ScalarVarList({ { "A", SYNTAX_DISPLAYSTR, RW }, { "Longer caption", SYNTAX_DISPLAYSTR, RW },
            { "Mode", SYNTAX_INTEGER, RW, &modes }, { "D", SYNTAX_DISPLAYSTR, RW } }));
    TEditsPanel& panel = *editor.edits;

    // Recomputes where every laid-out row should sit: editors stack from y = 20 with 5 pixels
    // between rows, check boxes at x = 20, captions at x = 45, and the editor column 5 pixels past
    // the widest caption; e.g. an editor 24 high with a caption 16 high puts the caption at y + 4.
    const auto checkLayout = [&](const std::vector<int>& laidOut) {
        int widestCaption = 0;
        // The widest caption is taken over all rows, hidden ones included, so hiding a row does
        // not move the editor column.
        for (int i = 0; i < panel.RowCount(); ++i)
            widestCaption
                = std::max(widestCaption, panel.Ctrls[static_cast<std::size_t>(i)].Caption->Width());
        int y = 20;
        int right = 0;
        int bottom = 0;
        for (int i : laidOut) {
            const TCtrlsEntry& row = panel.Ctrls[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.Editor->Top(), y) << "row " << i;
            EXPECT_EQ(row.CheckBox->Left(), 20);
            EXPECT_EQ(row.Caption->Left(), 45);
            EXPECT_EQ(row.Editor->Left(), 45 + widestCaption + 5);
            EXPECT_EQ(row.Caption->Top(), y + (row.Editor->Height() - row.Caption->Height()) / 2);
            EXPECT_EQ(row.CheckBox->Top(), y + (row.Editor->Height() - row.CheckBox->Height()) / 2);
            y += row.Editor->Height() + 5;
            right = std::max(right, row.Editor->Left() + row.Editor->Width());
            bottom = std::max(bottom, row.Editor->Top() + row.Editor->Height());
        }
        // The panel size is the furthest editor right and bottom edges plus a 40-pixel margin, and
        // the panel is not aligned to its parent.
        EXPECT_EQ(panel.Width(), right + 40);
        EXPECT_EQ(panel.Height(), bottom + 40);
        EXPECT_EQ(panel.Align(), toolkit::Alignment::None);
    };
    checkLayout({ 0, 1, 2, 3 });

    // A hidden first row leaves no gap at the top, a hidden middle row none between.
    panel.HideRow(0);
    panel.HideRow(2);
    // Hiding alone does not move the other rows; LayoutEditors must be called again to close the
    // gaps.
    panel.LayoutEditors(lmVertical, true);
    checkLayout({ 1, 3 });

    panel.ShowRow(0);
    // A row shown again comes back into the stack only after another layout, taking its place in
    // row order.
    panel.LayoutEditors(lmVertical, true);
    checkLayout({ 0, 1, 3 });
}

TEST_F(EditsPanelTest, HorizontalLayoutPutsTheRowsOnOneLine)
{
    EditorHolder editor(ScalarVarList({ { "A", SYNTAX_DISPLAYSTR, RW }, { "Hidden", SYNTAX_DISPLAYSTR, RW },
        { "Mode", SYNTAX_INTEGER, RW, &modes } }));
    TEditsPanel& panel = *editor.edits;
    panel.HideRow(1);
    // Row 1 is hidden, so only rows 0 and 2 are placed along the line.
    panel.LayoutEditors(lmHorizontal, true);

    // Rows run left to right: check box 5 past the previous editor's right edge, caption 30 past
    // it, editor 5 past the caption; e.g. a first editor ending at x = 200 puts the next check box
    // at 205 and caption at 230.
    int x = 0;
    for (int i : { 0, 2 }) {
        const TCtrlsEntry& row = panel.Ctrls[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.Editor->Top(), 20);
        EXPECT_EQ(row.CheckBox->Left(), x + 5);
        EXPECT_EQ(row.Caption->Left(), x + 30);
        EXPECT_EQ(row.Editor->Left(), row.Caption->Left() + row.Caption->Width() + 5);
        x = row.Editor->Left() + row.Editor->Width();
    }
    // Panel width is the last editor's right edge plus 40.
    EXPECT_EQ(panel.Width(), x + 40);
}

TEST_F(EditsPanelTest, HiddenRowsAndTheirMarks)
{
    EditorHolder editor(ScalarVarList({ { "A", SYNTAX_DISPLAYSTR, RW }, { "B", SYNTAX_DISPLAYSTR, RW } }));
    TEditsPanel& panel = *editor.edits;
    UISnmpVar& variable = editor.controller.Request.VarList.Var(0);

    // An untouched, shown row with a visible check box and no text counts as empty.
    EXPECT_TRUE(panel.IsEditorEmpty(0));
    panel.HideRow(0);
    // HideRow marks the variable itself with the AccessHidden bit and gives the check box
    // HiddenRowTag in place of its row index.
    EXPECT_NE(variable.Access & AccessHidden, 0);
    EXPECT_EQ(CheckOf(panel, 0)->Tag(), HiddenRowTag);
    for (const toolkit::Control* control : { static_cast<const toolkit::Control*>(panel.Ctrls[0].Editor),
             static_cast<const toolkit::Control*>(panel.Ctrls[0].CheckBox),
             static_cast<const toolkit::Control*>(panel.Ctrls[0].Caption) })
        EXPECT_FALSE(control->Visible());
    // A row without a visible check box is never empty.
    EXPECT_FALSE(panel.IsEditorEmpty(0));

    panel.ShowRow(0);
    // ShowRow clears the bit and restores the row index, 0, as the check box tag.
    EXPECT_EQ(variable.Access & AccessHidden, 0);
    EXPECT_EQ(CheckOf(panel, 0)->Tag(), 0);
    EXPECT_TRUE(panel.Ctrls[0].Editor->Visible());
    EXPECT_TRUE(panel.IsEditorEmpty(0));
    EditOf(panel, 0)->SetText("x");
    EXPECT_FALSE(panel.IsEditorEmpty(0));
    EXPECT_EQ(panel.GetEditorText(0), "x");
    // NeverEmptyTag on an editor makes IsEditorEmpty false even while the edit holds no text.
    EditOf(panel, 1)->SetTag(NeverEmptyTag);
    EXPECT_FALSE(panel.IsEditorEmpty(1));
}

TEST_F(EditsPanelTest, ClearValuesEmptiesEditorsAndVariables)
{
    EditorHolder editor(ScalarVarList({ { "Name", SYNTAX_DISPLAYSTR, RW, nullptr, "disk1" },
        { "Mode", SYNTAX_INTEGER, RW, &modes, "2" } }));
    TEditsPanel& panel = *editor.edits;
    editor.controller.ShowValues(-1);
    ASSERT_EQ(EditOf(panel, 0)->Text(), "disk1");
    // Stored value "2" selects item index 1, the option "on", and GetEditorText returns that word.
    ASSERT_EQ(ComboOf(panel, 1)->ItemIndex(), 1);
    EXPECT_EQ(panel.GetEditorText(1), "on");

    // ClearValues empties edits, drops combo selections to -1 and blanks the variables' values
    // too.
    panel.ClearValues();
    EXPECT_EQ(EditOf(panel, 0)->Text(), "");
    EXPECT_EQ(ComboOf(panel, 1)->ItemIndex(), -1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(editor.controller.Request.VarList.Var(i).Value, "");
    // A combo box with no selection counts as empty.
    EXPECT_TRUE(panel.IsEditorEmpty(1));
}

TEST_F(EditsPanelTest, RowIndexBeyondTheRowsIsReportedAndChangesNothing)
{
    EditorHolder editor(ScalarVarList({ { "A", SYNTAX_DISPLAYSTR, RW }, { "B", SYNTAX_DISPLAYSTR, RW } }));
    TEditsPanel& panel = *editor.edits;
    // Messages are recorded rather than shown, so the test can count them without a dialog.
    toolkit::ScopedRecordingMessages messages;

    // Both 2, equal to the row count, and -1 lie outside the rows, and DisableRow reports each
    // once; the message names the bound 2.
    for (int index : { 2, -1 })
        panel.DisableRow(index);
    ASSERT_EQ(messages->Shown().size(), 2u);
    for (const toolkit::MessageRequest& shown : messages->Shown())
        EXPECT_EQ(shown.text, "aIdx is overtop!\n you may define < 2");
    // The other row operations pass over a row that does not exist.
    for (int index : { 2, -1 }) {
        panel.EnableRow(index);
        panel.HideRow(index);
        panel.ShowRow(index);
        panel.ClearValue(index);
        panel.EnableField(index);
        panel.DisableField(index);
    }
    EXPECT_EQ(messages->Shown().size(), 2u);
    // No row was changed: both check boxes are still enabled.
    EXPECT_EQ(panel.CountEnabledChecks(), 2);
}

TEST_F(EditsPanelTest, PanelWithoutControllerStaysEmpty)
{
    QWidget owner;
    // Without a controller the panel builds no rows, and Ctrls is empty, with no closing ckEnd
    // entry either.
    TEditsPanel panel(&owner, nullptr);
    EXPECT_EQ(panel.RowCount(), 0);
    EXPECT_TRUE(panel.Ctrls.empty());
    EXPECT_EQ(panel.Widget()->parentWidget(), &owner);
    TCtrlBtnPanel buttons(&owner);
    // ArrangeCtrlBtn must throw platform::Exception here; ADD_FAILURE is reached only if the call
    // returns normally.
    try {
        panel.ArrangeCtrlBtn(&buttons);
        ADD_FAILURE() << "arranging buttons without a controller raised nothing";
    } catch (const platform::Exception& error) {
        EXPECT_STREQ(error.what(), "TEditsPanel:ArrangeCtrlBtn - EditCtrl is NULL!");
    }
}

TEST_F(EditsPanelTest, RowsAreNamedForScreenReadersAndTabMovesThroughEditors)
{
    EditorHolder editor(
        ScalarVarList({ { "Contact", SYNTAX_DISPLAYSTR, RW }, { "Version", SYNTAX_DISPLAYSTR, RO },
            { "Address", SYNTAX_IPADDRESS, RW }, { "Mode", SYNTAX_INTEGER, RW, &modes } }));
    TEditsPanel& panel = *editor.edits;
    for (int i = 0; i < panel.RowCount(); ++i) {
        const TCtrlsEntry& row = panel.Ctrls[static_cast<std::size_t>(i)];
        const std::string& caption = editor.controller.Request.VarList.Var(i).Caption;
        // Check boxes are named "Send " plus the caption, editors by the caption alone, and each
        // caption label has its editor as buddy.
        EXPECT_EQ(row.CheckBox->AccessibleName(), "Send " + caption);
        EXPECT_EQ(row.Editor->AccessibleName(), caption);
        EXPECT_EQ(row.Caption->buddy(), row.Editor->Widget());
    }

    // Focus and key clicks only act on an active window, so the test waits for activation before
    // sending keys.
    editor.window.show();
    editor.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor.window));
    std::vector<std::string> boxes;
    // Message box texts are recorded instead of shown, so a refused address can be counted without
    // blocking.
    QvSetMessageBoxHook(
        [&](QWidget*, const std::string& text, const std::string&) { boxes.push_back(text); });
    EditOf(panel, 0)->SetFocus();
    ASSERT_TRUE(EditOf(panel, 0)->Focused());
    // The read-only row is passed over.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(EditOf(panel, 2)->Focused());

    // The address row checks its text as an IP address when it is left: a
    // part address is refused and the focus comes back.
    QTest::keyClicks(EditOf(panel, 2), "1.2.3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The part address "1.2.3" raises one message box and keeps the focus on the address edit.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(EditOf(panel, 2)->Focused());
    // keyClicks appends to existing text, so the edit is cleared before typing the full address.
    EditOf(panel, 2)->SetText("");
    QTest::keyClicks(EditOf(panel, 2), "1.2.3.4");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QvSetMessageBoxHook({});
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(EditOf(panel, 2)->Text(), "1.2.3.4");
    // A valid address lets Tab move on to the combo box in row 3.
    EXPECT_TRUE(ComboOf(panel, 3)->Focused());
}

// A rule set of the combo rules and the state a target row ends in.
struct ComboRuleCase {
    // Used as the instantiated test's name suffix.
    const char* name;
    // Each rule reads as key tag, text, mode and target row; the cases here all target row 1.
    std::vector<TComboRule> rules;
    int selected; // item chosen in the combo box of row 0
    bool targetEnabled; // row 1's editor afterwards
};

// Derives from EditsPanelTest to reuse the shared option list.
class ComboRulesTest : public EditsPanelTest, public ::testing::WithParamInterface<ComboRuleCase> { };

TEST_P(ComboRulesTest, SelectedIndexDecidesTheTargetRow)
{
    const ComboRuleCase& c = GetParam();
    EditorHolder editor(ScalarVarList({ { "Mode", SYNTAX_INTEGER, RW, &modes },
        { "Target", SYNTAX_DISPLAYSTR, RW }, { "Other", SYNTAX_INTEGER, RW, &modes } }));
    TEditsPanel& panel = *editor.edits;
    panel.ComboRules = c.rules;
    toolkit::ComboBox* combo = ComboOf(panel, 0);
    // The combo box gets tag 7, the key that most rules in the cases name.
    combo->SetTag(7);
    combo->SetItemIndex(c.selected);
    // ComboChanged is called directly, so only the rules decide the outcome.
    panel.ComboChanged(combo);
    EXPECT_EQ(panel.Ctrls[1].Editor->Enabled(), c.targetEnabled);
    EXPECT_EQ(CheckOf(panel, 1)->Enabled(), c.targetEnabled);
    // The target editor's colour follows its enabled state: white when enabled, button face when
    // disabled.
    EXPECT_EQ(panel.Ctrls[1].Editor->Color(), c.targetEnabled ? QColor(Qt::white) : ButtonFace());
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboRulesTest,
    ::testing::Values(ComboRuleCase { "Mode0MatchDisables", { { 7, "2", 0, 1 } }, 2, false },
        ComboRuleCase { "Mode0NoMatchEnables", { { 7, "2", 0, 1 } }, 1, true },
        ComboRuleCase { "Mode1MatchEnables", { { 7, "02", 1, 1 } }, 0, true },
        ComboRuleCase { "Mode1NoMatchDisables", { { 7, "02", 1, 1 } }, 1, false },
        ComboRuleCase { "NoSelectionReadsAsMinusOne", { { 7, "-", 0, 1 } }, -1, false },
        ComboRuleCase { "OtherKeyIsPassedOver", { { 8, "2", 0, 1 } }, 2, true },
        // Rules of another combo box ahead in the chain do not hide this one's.
        ComboRuleCase {
            "RuleBehindAnotherKeyStillApplies", { { 8, "1", 1, 1 }, { 7, "2", 0, 1 } }, 2, false },
        ComboRuleCase { "LastMatchingRuleWins", { { 7, "2", 0, 1 }, { 7, "2", 1, 1 } }, 2, true }),
    [](const ::testing::TestParamInfo<ComboRuleCase>& info) { return std::string(info.param.name); });

TEST_F(EditsPanelTest, ReapplyComboRulesReadsTheKeyRowsCombo)
{
    EditorHolder editor(
        ScalarVarList({ { "Mode", SYNTAX_INTEGER, RW, &modes }, { "Target", SYNTAX_DISPLAYSTR, RW } }));
    TEditsPanel& panel = *editor.edits;
    // Here a rule's key is read as a row index: rule one keys on row 0's combo box, while rule
    // two's key row 1 holds an edit, so it is skipped and row 0 stays enabled.
    panel.ComboRules = { { 0, "1", 0, 1 }, { 1, "1", 0, 0 } }; // the second has no combo box in its key row
    // Index 1 matches text "1" in mode 0, disabling row 1; index 2 does not match, so the next
    // reapply enables it again.
    ComboOf(panel, 0)->SetItemIndex(1);
    panel.ReapplyComboRules();
    EXPECT_FALSE(panel.Ctrls[1].Editor->Enabled());
    EXPECT_TRUE(panel.Ctrls[0].Editor->Enabled());
    ComboOf(panel, 0)->SetItemIndex(2);
    panel.ReapplyComboRules();
    EXPECT_TRUE(panel.Ctrls[1].Editor->Enabled());
}

// The tunnel rule: a combo box tagged M * 1000 + D steers the combo boxes of
// the rows named by the digits of D.
struct TunnelCase {
    const char* name;
    int changedIndex; // selection of the changed combo box (row 0)
    int masterIndex; // selection of the controlling combo box (row 1)
    // Read as M * 1000 + D; 23 gives no controlling row and dependents 2 and 3, 1023 gives row 1
    // as controller with the same dependents.
    int tag;
    bool dependentEnabled;
    // Rows 2 and 3 start with no selection (-1), so a -1 here means the rule left them untouched.
    int dependentIndex; // selection of rows 2 and 3 afterwards
};

class TunnelRuleTest : public EditsPanelTest, public ::testing::WithParamInterface<TunnelCase> { };

TEST_P(TunnelRuleTest, ChangedComboSteersItsDependents)
{
    const TunnelCase& c = GetParam();
    EditorHolder editor(ScalarVarList(
        { { "Encapsulation", SYNTAX_INTEGER, RW, &modes }, { "Master", SYNTAX_INTEGER, RW, &modes },
            { "Peer", SYNTAX_INTEGER, RW, &modes }, { "Key", SYNTAX_INTEGER, RW, &modes } }));
    TEditsPanel& panel = *editor.edits;
    // The controlling row's selection is set first because the no-selection cases read it.
    ComboOf(panel, 1)->SetItemIndex(c.masterIndex);
    toolkit::ComboBox* changed = ComboOf(panel, 0);
    changed->SetTag(c.tag);
    changed->SetItemIndex(c.changedIndex);
    // Clearing the dependents lets each case tell whether the rule chose an option for them.
    for (int row : { 2, 3 })
        ComboOf(panel, row)->SetItemIndex(-1);

    panel.ComboChanged(changed);
    for (int row : { 2, 3 }) {
        EXPECT_EQ(ComboOf(panel, row)->Enabled(), c.dependentEnabled) << "row " << row;
        EXPECT_EQ(ComboOf(panel, row)->Color(), c.dependentEnabled ? QColor(Qt::white) : ButtonFace());
        EXPECT_EQ(ComboOf(panel, row)->ItemIndex(), c.dependentIndex) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TunnelRuleTest,
    ::testing::Values(TunnelCase { "TunnelEnablesWithSecondOption", 2, 0, 23, true, 1 },
        TunnelCase { "OtherTextDisablesWithFirstOption", 1, 0, 23, false, 0 },
        TunnelCase { "NoSelectionWithoutMasterEnables", -1, 2, 23, true, -1 },
        TunnelCase { "NoSelectionMasterBelowOneEnables", -1, 0, 1023, true, -1 },
        TunnelCase { "NoSelectionMasterChosenDisables", -1, 1, 1023, false, 0 },
        TunnelCase { "RowStatusTagAppliesNothing", 2, 0, 100, true, -1 }),
    [](const ::testing::TestParamInfo<TunnelCase>& info) { return std::string(info.param.name); });

TEST_F(EditsPanelTest, BitSetDialogTicksBitsAndWritesThemBack)
{
    EditorHolder editor(ScalarVarList({ { "Flags", SYNTAX_OCTETSTR, RW, nullptr, "" } }));
    TEditsPanel& panel = *editor.edits;
    // Layout { 4, 6 }: six bits shown four to a line, giving six check boxes in the dialog.
    panel.Ctrls[0].BitSetLayout = std::make_unique<TBitSetLayout>(TBitSetLayout { 4, 6 });
    editor.window.show();

    std::vector<std::string> captions;
    std::string title;
    int boxes = 0;
    int widestButtonRight = 0;
    int dialogWidth = 0;
    // OpenBitSetDialog does not return until the modal dialog closes, so this queued callback runs
    // inside the dialog's event loop to read it and press its buttons.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<toolkit::Form*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->Caption();
        // Client width is kept to check below that the dialog is wide enough for its rightmost
        // button.
        dialogWidth = dialog->ClientWidth();
        for (auto* button : dialog->findChildren<toolkit::BitBtn*>()) {
            captions.push_back(button->Caption());
            widestButtonRight = std::max(widestButtonRight, button->Left() + button->Width());
        }
        const auto checks = dialog->findChildren<toolkit::CheckBox*>();
        boxes = static_cast<int>(checks.size());
        // Check All is pressed before OK so every one of the six bits is ticked when the dialog
        // closes.
        for (auto* button : dialog->findChildren<toolkit::BitBtn*>())
            if (button->Caption() == "Check All")
                button->click();
        for (auto* button : dialog->findChildren<toolkit::BitBtn*>())
            if (button->Caption() == "OK")
                button->click();
    });
    panel.OpenBitSetDialog(panel.Ctrls[0].Editor);

    EXPECT_EQ(title, "Flags");
    EXPECT_EQ(captions, (std::vector<std::string> { "OK", "Cancel", "Check All", "Clear Checks" }));
    EXPECT_EQ(boxes, 6);
    // Four bits a line would leave the buttons cut off; the dialog holds them all.
    EXPECT_GE(dialogWidth, widestButtonRight);
    // Six ticked bits from the top of the first octet; the edit is bound again and shows them.
    EXPECT_FALSE(editor.controller.Request.VarList.Var(0).Value.empty());
    EXPECT_EQ(EditOf(panel, 0)->Text(), editor.controller.Request.VarList.Var(0).Value);
    // After the dialog the edit shows the new value and is registered with the controller's
    // constraints again.
    EXPECT_TRUE(editor.controller.Constraints->IsRegistered(EditOf(panel, 0)));
}

} // namespace
