#include "toolkit/window_fixture.h"

#include "platform/exception.h"
#include "snmplib/QvReporting.h"
#include "snmplib/controls/QvEditConstraint.h"
#include "snmplib/controls/QvStatusControls.h"
#include "toolkit/edit.h"
#include "toolkit/message_service.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using toolkit::Control;
using toolkit::Edit;

// Three edits in a shown window, the first one focused; the library's boxes
// go to a recording message service.
class EditConstraint : public ShownWindow {
protected:
    void SetUp() override
    {
        QApplication::setApplicationName("ARX-7300-02Module");
        QvUseToolkitMessageBoxes();
        show();
        first.SetFocus();
    }
    void TearDown() override { QvSetMessageBoxHook({}); }

    // Leaves the edit with Tab, as the user does.
    static void leave(Edit& edit) { QTest::keyClick(&edit, Qt::Key_Tab); }

    toolkit::ScopedRecordingMessages messages;
    Edit first { &window };
    Edit second { &window };
    Edit third { &window };
    QvEditConstraint constraint { &window, true };
};

TEST_F(EditConstraint, RefusedCharactersAreRemovedWithABeepEach)
{
    constraint.Register("%u", &first);

    QTest::keyClicks(&first, "1a2b3");
    EXPECT_EQ(first.Text(), "123");
    EXPECT_EQ(messages->Beeps(), 2);

    // A character typed in the middle goes, and the caret stays where it was.
    first.SetSelStart(1);
    QTest::keyClicks(&first, "x");
    EXPECT_EQ(first.Text(), "123");
    EXPECT_EQ(first.SelStart(), 1);
    EXPECT_EQ(messages->Beeps(), 3);

    // A text set by the program runs the handler again for every removed
    // character until nothing refused is left.
    first.SetText("4c5d6e");
    EXPECT_EQ(first.Text(), "456");
    EXPECT_EQ(messages->Beeps(), 6);
    EXPECT_TRUE(messages->Shown().empty());
}

// The focus moves on once the handler has returned to the message loop,
// to the next control of the owner window, or of the edit's own window when
// there is no owner.
TEST_F(EditConstraint, NextFieldCharacterAndFullLengthMoveTheFocusOn)
{
    struct Case {
        const char* format;
        bool withOwner;
        const char* before; // typed without moving on
        const char* last; // typed last, moves on
        const char* text; // the edit's text in the end
    };
    const std::vector<Case> cases = {
        { "%u{e.}", true, "12", ".", "12" },
        { "%s{e/}", false, "ab", "/", "ab" },
        { "%u{l3a}", true, "12", "3", "123" },
        { "%h{l4a}", false, "aB1", "f", "aB1f" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        constraint.SetOwner(c.withOwner ? &window : nullptr);
        first.SetOnChange({});
        first.SetText("");
        constraint.Register(c.format, &first);
        first.SetFocus();

        QTest::keyClicks(&first, c.before);
        QApplication::processEvents();
        EXPECT_TRUE(first.Focused());

        QTest::keyClicks(&first, c.last);
        EXPECT_TRUE(first.Focused()) << "the focus moved inside the handler";
        QApplication::processEvents();
        EXPECT_TRUE(second.Focused());
        EXPECT_EQ(first.Text(), c.text);
        EXPECT_EQ(messages->Beeps(), 0);
        constraint.Unregister(&first);
    }
}

TEST_F(EditConstraint, LeavingWithAValueOutOfRangeShowsTheMessageAndGoesBack)
{
    constraint.Register("%u{n1x10}", &first);
    QTest::keyClicks(&first, "5");
    leave(first);
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_TRUE(second.Focused());

    first.SetFocus();
    QTest::keyClicks(&first, "1");
    EXPECT_EQ(first.Text(), "51");
    leave(first);

    ASSERT_EQ(messages->Shown().size(), 1u);
    const toolkit::MessageRequest& box = messages->Shown()[0];
    EXPECT_EQ(box.text, " Please enter a number between 1 and 10!");
    EXPECT_EQ(box.caption, "ARX-7300-02Module");
    EXPECT_EQ(box.owner, &window);
    EXPECT_EQ(first.Text(), "5");
    EXPECT_TRUE(first.Focused());
    EXPECT_EQ(QApplication::focusWidget(), &first);
}

// The put-back text has the full length of an advancing edit: it must not
// move the focus on again after the refusal took it back.
TEST_F(EditConstraint, PutBackTextOfFullLengthKeepsTheFocus)
{
    constraint.Register("%u{n1x500l3a}", &first);
    QTest::keyClicks(&first, "123");
    QApplication::processEvents();
    ASSERT_TRUE(second.Focused());

    first.SetFocus();
    first.SetText("");
    QTest::keyClicks(&first, "999");
    QApplication::processEvents();
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, " Please enter a number between 1 and 500!");
    EXPECT_EQ(first.Text(), "123");
    QApplication::processEvents();
    EXPECT_TRUE(first.Focused());
}

TEST_F(EditConstraint, AddressEditAcceptsAValidAddressAndRefusesAnother)
{
    constraint.Register("%s{I}", &first);
    QTest::keyClicks(&first, "10.0.0.1");
    leave(first);
    EXPECT_TRUE(messages->Shown().empty());

    first.SetFocus();
    first.SetText("10.0.0.256");
    leave(first);
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, " Please enter a valid IP address!");
    EXPECT_EQ(first.Text(), "10.0.0.1");
    EXPECT_TRUE(first.Focused());
}

// A read-only edit can be clicked into to copy its value; leaving it never
// refuses what the program put there.
TEST_F(EditConstraint, ReadOnlyEditIsLeftWithoutACheck)
{
    constraint.Register("%s{I}", &first);
    first.SetText("10.0.0.256");
    first.SetReadOnly(true);
    first.SetFocus();
    leave(first);
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_EQ(first.Text(), "10.0.0.256");
    EXPECT_TRUE(second.Focused());
}

TEST_F(EditConstraint, SavedHandlersRunAfterTheConstraintAndComeBackOnUnregister)
{
    std::vector<std::string> changes;
    int exits = 0;
    first.SetOnChange([&](Control* sender) { changes.push_back(static_cast<Edit*>(sender)->Text()); });
    first.SetOnExit([&](Control*) { ++exits; });
    constraint.Register("%u", &first);

    // The saved handler never sees the refused character.
    QTest::keyClicks(&first, "1a");
    EXPECT_EQ(changes, (std::vector<std::string> { "1", "1" }));
    leave(first);
    EXPECT_EQ(exits, 1);

    constraint.Unregister(&first);
    EXPECT_FALSE(constraint.IsRegistered(&first));
    first.SetFocus();
    QTest::keyClicks(&first, "b");
    EXPECT_EQ(first.Text(), "1b");
    EXPECT_EQ(changes.back(), "1b");
    leave(first);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(messages->Beeps(), 1);
}

// A saved exit handler that sets the tag to -1 refuses the text: the last
// accepted text comes back, without a box and without taking the focus back.
TEST_F(EditConstraint, SavedExitHandlerCanRefuseThePassedText)
{
    bool refuse = false;
    first.SetOnExit([&](Control* sender) { sender->SetTag(refuse ? -1 : 0); });
    constraint.Register("%u", &first);
    QTest::keyClicks(&first, "7");
    leave(first);

    refuse = true;
    first.SetFocus();
    QTest::keyClicks(&first, "8");
    leave(first);
    EXPECT_EQ(first.Text(), "7");
    EXPECT_TRUE(second.Focused());
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(EditConstraint, ReRegisteringChangesTheRuleAndKeepsTheOriginalHandler)
{
    int originalChanges = 0;
    first.SetOnChange([&](Control*) { ++originalChanges; });
    constraint.Register("%u", &first);
    constraint.Register("%s{l4}", &first);
    EXPECT_EQ(first.MaxLength(), 4);

    QTest::keyClicks(&first, "ab");
    EXPECT_EQ(first.Text(), "ab");
    EXPECT_EQ(messages->Beeps(), 0);
    EXPECT_EQ(originalChanges, 2);

    constraint.Unregister(&first);
    first.SetText("x1");
    EXPECT_EQ(originalChanges, 3);
    EXPECT_EQ(first.Text(), "x1");
}

TEST_F(EditConstraint, RegisterSetsLengthAndWidthAndABadFormatLeavesTheEditAlone)
{
    constraint.RegisterAll("%s{l8w120}%n,{l3}", { &first, &second });
    EXPECT_EQ(first.MaxLength(), 8);
    EXPECT_EQ(first.Width(), 120);
    EXPECT_EQ(second.MaxLength(), 0); // a count of numbers, not of characters

    int changes = 0;
    third.SetOnChange([&](Control*) { ++changes; });
    third.SetMaxLength(5);
    EXPECT_THROW(constraint.Register("%s{x}", &third), platform::Exception);
    EXPECT_FALSE(constraint.IsRegistered(&third));
    EXPECT_EQ(third.MaxLength(), 5);
    third.SetText("abc");
    EXPECT_EQ(changes, 1);
}

// Edits can outlive the constraint: the handlers it left on them do nothing
// once it is gone.
TEST_F(EditConstraint, EditsStayUsableAfterTheConstraintIsDestroyed)
{
    int savedChanges = 0;
    first.SetOnChange([&](Control*) { ++savedChanges; });
    auto owned = std::make_unique<QvEditConstraint>(&window, true);
    owned->RegisterAll("%u{n1x10}%u{l3a}", { &first, &second });
    owned.reset();

    QTest::keyClicks(&first, "1a");
    EXPECT_EQ(first.Text(), "1a");
    first.SetText("99");
    leave(first);
    second.SetFocus();
    QTest::keyClicks(&second, "123");
    QApplication::processEvents();
    EXPECT_TRUE(second.Focused());
    EXPECT_EQ(messages->Beeps(), 0);
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_EQ(savedChanges, 0); // the saved handlers went with the constraint
}

// An edit destroyed while registered takes its record with it, so a new
// edit at the same address would not inherit its rule or saved handlers.
TEST_F(EditConstraint, DestroyedEditDropsItsRecord)
{
    auto doomed = std::make_unique<Edit>(&window);
    const Edit* address = doomed.get();
    constraint.Register("%u", doomed.get());
    ASSERT_TRUE(constraint.IsRegistered(address));
    doomed.reset();
    EXPECT_FALSE(constraint.IsRegistered(address));
}

} // namespace
