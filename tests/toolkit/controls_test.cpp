#include "window_fixture.h"

#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/focus.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"
#include "toolkit/radio_group.h"
#include "toolkit/static_text.h"
#include "toolkit/status_bar.h"

#include <QRadioButton>

#include <memory>
#include <vector>

namespace {

using namespace toolkit;

TEST(Controls, KindsTellTheControlsApartAndOwnerIsNotParent)
{
    QWidget parent;
    QWidget owner;
    const std::vector<std::pair<Control*, ControlKind>> cases = {
        { new Label(&parent, &owner), ControlKind::Label },
        { new StaticText(&parent, &owner), ControlKind::StaticText },
        { new Edit(&parent, &owner), ControlKind::Edit },
        { new ComboBox(&parent, &owner), ControlKind::ComboBox },
        { new RadioGroup(&parent, &owner), ControlKind::RadioGroup },
        { new CheckBox(&parent, &owner), ControlKind::CheckBox },
        { new ListView(&parent, &owner), ControlKind::ListView },
        { new StatusBar(&parent, &owner), ControlKind::StatusBar },
    };
    for (const auto& [control, kind] : cases) {
        EXPECT_EQ(control->Kind(), kind);
        EXPECT_EQ(control->Widget()->parentWidget(), &parent);
        EXPECT_EQ(control->Owner(), &owner);
    }
    EXPECT_NE(dynamic_cast<Edit*>(cases[2].first), nullptr);
    EXPECT_EQ(dynamic_cast<Edit*>(cases[3].first), nullptr);

    // Without an owner the parent answers for the control.
    Edit edit(&parent);
    EXPECT_EQ(edit.Owner(), &parent);
}

TEST(Controls, CommonPropertiesReachTheWidget)
{
    QWidget parent;
    CheckBox box(&parent);
    box.SetCaption("Enabled");
    box.SetTag(-1);
    box.SetBounds(5, 6, 70, 20);
    box.SetEnabled(false);
    box.SetVisible(false);
    box.SetTabStop(false);
    box.SetHint("Ticks the row");
    box.SetColor(Qt::yellow);

    EXPECT_EQ(box.Tag(), -1);
    EXPECT_EQ((std::vector<int> { box.Left(), box.Top(), box.Width(), box.Height() }),
        (std::vector<int> { 5, 6, 70, 20 }));
    EXPECT_FALSE(box.isEnabled());
    EXPECT_FALSE(box.Visible());
    EXPECT_FALSE(box.TabStop());
    EXPECT_EQ(box.Color(), QColor(Qt::yellow));
    EXPECT_EQ(box.AccessibleName(), "Enabled");
    // The hint shows only while hint display is on.
    EXPECT_TRUE(box.toolTip().isEmpty());
    box.SetShowHint(true);
    EXPECT_EQ(box.toolTip(), "Ticks the row");
}

// The controller's way with a handler: copy the control's out, lay its own
// over it, call the saved one from there, and put it back later.
TEST_F(ShownWindow, ComboBoxHandlerIsSavedReplacedAndRestored)
{
    ComboBox combo(&window);
    combo.SetStyle(ComboStyle::DropDownList);
    combo.SetItems({ "off", "on" });
    show();
    combo.setFocus();

    std::vector<std::string> calls;
    combo.SetOnChange(
        [&](Control* sender) { calls.push_back("own " + static_cast<ComboBox*>(sender)->Text()); });

    const NotifyEvent saved = combo.OnChange();
    ASSERT_TRUE(saved);
    combo.SetOnChange([&, saved](Control* sender) {
        calls.push_back("controller");
        saved(sender);
    });
    QTest::keyClick(&combo, Qt::Key_Down);
    combo.SetOnChange(saved);
    QTest::keyClick(&combo, Qt::Key_Down);

    EXPECT_EQ(calls, (std::vector<std::string> { "controller", "own off", "own on" }));

    // The program's own choice runs no handler.
    combo.SetItemIndex(0);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(Controls, HandlerMayRemoveItselfWhileItRuns)
{
    QWidget parent;
    CheckBox box(&parent);
    int runs = 0;
    box.SetOnClick([&](Control*) {
        box.SetOnClick({});
        ++runs;
    });
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(box.OnClick());
}

TEST(ComboBox, DropDownListChoosesOnlyItemsAndDropDownTakesAnyText)
{
    QWidget parent;
    ComboBox list(&parent);
    list.SetStyle(ComboStyle::DropDownList);
    list.SetItems({ "none", "read", "write" });
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetText("write");
    EXPECT_EQ(list.ItemIndex(), 2);
    list.SetText("other");
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Text(), "");

    ComboBox free(&parent);
    free.SetStyle(ComboStyle::DropDown);
    free.SetItems({ "Standard" });
    int changes = 0;
    free.SetOnChange([&](Control*) { ++changes; });
    QTest::keyClicks(free.lineEdit(), "1.2");
    EXPECT_EQ(free.Text(), "1.2");
    EXPECT_EQ(free.ItemCount(), 1);
    EXPECT_EQ(changes, 3);
}

TEST_F(ShownWindow, EditRunsOnChangeWhileTypingAndOnExitWhenLeft)
{
    Edit first(&window);
    Edit second(&window);
    first.SetAccessibleName("Community");
    first.SetMaxLength(4);
    show();
    first.SetFocus();

    std::vector<std::string> seen;
    int exits = 0;
    first.SetOnChange([&](Control* sender) { seen.push_back(static_cast<Edit*>(sender)->Text()); });
    first.SetOnExit([&](Control*) { ++exits; });
    QTest::keyClicks(&first, "public");

    EXPECT_EQ(seen, (std::vector<std::string> { "p", "pu", "pub", "publ" }));
    EXPECT_EQ(first.Text(), "publ");
    EXPECT_EQ(first.SelStart(), 4);
    EXPECT_EQ(first.AccessibleName(), "Community");
    EXPECT_EQ(exits, 0);

    second.SetFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(second.Focused());

    first.SetMaxLength(0);
    first.SetText(std::string(100, 'x'));
    EXPECT_EQ(first.Text().size(), 100u);
    // A value the program puts in is shown from its beginning, even in a
    // narrow edit that holds the focus.
    first.SetFocus();
    first.SetText("ARX-7300-02 Agent V2.3.1 and more text than fits");
    EXPECT_EQ(first.SelStart(), 0);
}

// A read-only edit's tip is its whole value, kept up with the value; a
// writable edit has none, and a hint the program shows goes first.
TEST(Controls, ReadOnlyEditsTipHoldsItsWholeValue)
{
    QWidget parent;
    Edit edit(&parent);
    edit.SetText("ARX-7300-02 Agent V2.3.1");
    EXPECT_TRUE(edit.toolTip().isEmpty());
    edit.SetReadOnly(true);
    EXPECT_EQ(edit.toolTip(), "ARX-7300-02 Agent V2.3.1");
    edit.SetText(std::string("a\x01", 2));
    EXPECT_EQ(edit.toolTip(), edit.text()) << "the value as it is shown";
    edit.SetHint("Agent's own version");
    edit.SetShowHint(true);
    EXPECT_EQ(edit.toolTip(), "Agent's own version");
    edit.SetShowHint(false);
    EXPECT_EQ(edit.toolTip(), edit.text());
    edit.SetReadOnly(false);
    EXPECT_TRUE(edit.toolTip().isEmpty());
}

// An exit check that refuses the text puts the focus back on the edit from
// inside the exit handler; the control being left to keeps nothing of it.
TEST_F(ShownWindow, ExitHandlerCanTakeTheFocusBack)
{
    Edit checked(&window);
    Edit other(&window);
    show();
    checked.SetFocus();
    int exits = 0;
    checked.SetOnExit([&](Control* sender) {
        ++exits;
        sender->SetFocus();
    });

    QTest::keyClick(&checked, Qt::Key_Tab);

    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(checked.Focused());
    EXPECT_FALSE(other.Focused());
    EXPECT_EQ(QApplication::focusWidget(), &checked);
}

TEST_F(ShownWindow, PostedFocusNextMovesOnAfterTheHandlerReturns)
{
    Edit first(&window);
    Label between(&window);
    Edit disabled(&window);
    Edit last(&window);
    disabled.SetEnabled(false);
    show();
    first.SetFocus();

    QWidget* focusInHandler = nullptr;
    first.SetOnChange([&](Control*) {
        PostFocusNext(&window);
        focusInHandler = window.focusWidget();
    });
    QTest::keyClick(&first, Qt::Key_A);
    EXPECT_EQ(focusInHandler, &first);
    EXPECT_TRUE(first.Focused());

    QApplication::processEvents();
    EXPECT_TRUE(last.Focused()) << "focus is on "
                                << (window.focusWidget() ? window.focusWidget()->metaObject()->className()
                                                         : "nothing");
}

TEST_F(ShownWindow, RadioGroupChoosesItemsAndRunsOnClick)
{
    RadioGroup group(&window);
    group.SetCaption("Security level");
    group.SetItems({ "noAuthNoPriv", "authNoPriv", "authPriv" });
    std::vector<int> clicks;
    group.SetOnClick(
        [&](Control* sender) { clicks.push_back(static_cast<RadioGroup*>(sender)->ItemIndex()); });
    show();

    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    group.SetItemIndex(1);
    auto buttons = group.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    QTest::mouseClick(buttons[2], Qt::LeftButton, {}, QPoint(5, buttons[2]->height() / 2));
    // Up from the chosen button chooses the one above.
    QTest::keyClick(buttons[2], Qt::Key_Up);

    EXPECT_EQ(clicks, (std::vector<int> { 1, 2, 1 }));
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.Item(2), "authPriv");
    EXPECT_EQ(group.AccessibleName(), "Security level");

    group.SetItems({ "a", "b" });
    EXPECT_EQ(group.ItemCount(), 2);
    EXPECT_EQ(group.Items(), (std::vector<std::string> { "a", "b" }));
}

TEST_F(ShownWindow, CheckBoxTogglesByClickAndSpace)
{
    CheckBox box(&window);
    box.SetCaption("Hidden");
    int clicks = 0;
    box.SetOnClick([&](Control*) { ++clicks; });
    show();
    box.SetFocus();

    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, box.height() / 2));
    EXPECT_TRUE(box.Checked());
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
}

TEST(Controls, CaptionsAndStatusText)
{
    QWidget parent;
    StaticText text(&parent);
    text.SetCaption("10.0.0.1");
    text.SetBorder(BorderStyle::Sunken);
    EXPECT_EQ(text.Caption(), "10.0.0.1");
    EXPECT_EQ(text.AccessibleName(), "10.0.0.1");
    EXPECT_NE(text.frameStyle(), static_cast<int>(QFrame::NoFrame));

    Label label(&parent);
    Edit edit(&parent);
    label.SetCaption("&Address");
    EXPECT_EQ(label.AccessibleName(), "&Address") << "without a focus control \"&\" is a character";
    label.SetFocusControl(&edit);
    EXPECT_EQ(label.buddy(), &edit);
    // With one, the marked letter is read without its mark.
    EXPECT_EQ(label.AccessibleName(), "Address");
    label.SetCaption("Save && &Load");
    EXPECT_EQ(label.AccessibleName(), "Save & Load");

    StatusBar status(&parent);
    status.SetSimpleText("Get: Ok!");
    EXPECT_EQ(status.SimpleText(), "Get: Ok!");
}

} // namespace
