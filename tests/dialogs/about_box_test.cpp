/*
 * Drives the About box through its modal display with whenModal steps, checking captions and size
 * after activation, which box activation writes its caption to, the key combination on OK that
 * shows the longer release line, and the ways to close the box. HeldAboutForm sets the
 * process-wide AboutForm pointer for the scope of a test, because activation writes the caption to
 * the box that pointer holds.
 */
#include "modal_step.h"

#include "dialogs/About.h"
#include "toolkit/bit_btn.h"
#include "toolkit/label.h"

#include <vector>

namespace {

const char* const ShortVersion = "Release Version 1.02";
const char* const FullVersion = "Release Version 1.02R03(Build 2012/6/21)";

// Sets the process-wide reference for the life of a test, as the About
// command does while its box exists.
class HeldAboutForm {
public:
    // Declared after the box it refers to, so it is destroyed first and AboutForm is reset to null
    // before that box goes away.
    explicit HeldAboutForm(TAboutForm* box) { AboutForm = box; }
    ~HeldAboutForm() { AboutForm = nullptr; }
    HeldAboutForm(const HeldAboutForm&) = delete;
    HeldAboutForm& operator=(const HeldAboutForm&) = delete;
};

// Each label's right edge (left position plus the width its text asks for) and the OK button's
// right edge must lie within the client width.
void ExpectEveryLineFits(const TAboutForm& box)
{
    for (const toolkit::Label* label : { box.AboutLabel, box.VersionLabel, box.NoticeLabel })
        EXPECT_LE(label->Left() + label->sizeHint().width(), box.ClientWidth()) << label->Caption();
    EXPECT_LE(box.BT_Ok->Left() + box.BT_Ok->Width(), box.ClientWidth());
}

TEST(AboutBox, ActivationWritesTheProductLineAndTheCaption)
{
    // Runs once with AboutForm pointing at the shown box and once with it null; in both cases the
    // shown box must end up with the caption.
    for (bool held : { true, false }) {
        SCOPED_TRACE(held ? "held by AboutForm" : "AboutForm null");
        TAboutForm box(nullptr);
        HeldAboutForm reference(held ? &box : nullptr);
        whenModal(box, [&] { box.BT_Ok->click(); });
        box.ShowModal();

        EXPECT_EQ(box.Caption(), "About ARX-7300-02 Module");
        EXPECT_EQ(box.AboutLabel->Caption(), "Quillon ARX-7300-02 Tessera Module ");
        EXPECT_EQ(box.VersionLabel->Caption(), ShortVersion);
        EXPECT_EQ(box.BT_Ok->Caption(), "OK");
        // 323 wide unless the desktop's font needs more for a line.
        EXPECT_GE(box.ClientWidth(), 323);
        // Unlike the width, the height is fixed.
        EXPECT_EQ(box.ClientHeight(), 105);
        ExpectEveryLineFits(box);
    }
}

TEST(AboutBox, CaptionGoesToTheBoxTheReferenceHolds)
{
    TAboutForm held(nullptr);
    TAboutForm shown(nullptr);
    HeldAboutForm reference(&held);
    // Activating a box that AboutForm does not hold sets the held box's caption and leaves the
    // activated one's unchanged.
    shown.FormActivate(&shown);
    EXPECT_EQ(held.Caption(), "About ARX-7300-02 Module");
    EXPECT_NE(shown.Caption(), "About ARX-7300-02 Module");
}

TEST(AboutBox, OnlyShiftAltF3OnTheOkButtonShowsTheFullRelease)
{
    struct Case {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        const char* expected;
    };
    // Shift and Alt must both be present and the key must be F3; every other listed combination
    // keeps the short line.
    const std::vector<Case> cases = {
        { Qt::ShiftModifier | Qt::AltModifier, Qt::Key_F3, FullVersion },
        // Ctrl is not looked at.
        { Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, Qt::Key_F3, FullVersion },
        { Qt::ShiftModifier, Qt::Key_F3, ShortVersion },
        { Qt::AltModifier, Qt::Key_F3, ShortVersion },
        { Qt::NoModifier, Qt::Key_F3, ShortVersion },
        { Qt::ShiftModifier | Qt::AltModifier, Qt::Key_F4, ShortVersion },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("modifiers " + std::to_string(c.modifiers.toInt()) + " key " + std::to_string(c.key));
        TAboutForm box(nullptr);
        std::string version;
        bool openAfterKey = false;
        whenModal(box, [&] {
            QTest::keyClick(box.BT_Ok, c.key, c.modifiers);
            version = box.VersionLabel->Caption();
            // The box must still be open after the key, so the key only changes the label.
            openAfterKey = box.isVisible();
            ExpectEveryLineFits(box);
            box.BT_Ok->click();
        });
        box.ShowModal();
        EXPECT_EQ(version, c.expected);
        EXPECT_TRUE(openAfterKey);
    }
}

TEST(AboutBox, OkAndEnterCloseIt)
{
    const std::vector<std::pair<const char*, std::function<void(TAboutForm&)>>> ways = {
        { "OK clicked", [](TAboutForm& box) { box.BT_Ok->click(); } },
        { "Space on OK", [](TAboutForm& box) { QTest::keyClick(box.BT_Ok, Qt::Key_Space); } },
        { "Enter", [](TAboutForm& box) { QTest::keyClick(box.BT_Ok, Qt::Key_Return); } },
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        TAboutForm box(nullptr);
        bool okHasFocus = false;
        // The step runs later from the event loop, so it keeps its own copy of the close action.
        whenModal(box, [&, close = close] {
            okHasFocus = box.BT_Ok->hasFocus();
            close(box);
        });
        box.ShowModal();
        EXPECT_FALSE(box.isVisible());
        EXPECT_TRUE(okHasFocus) << "the OK button is first in tab order";
    }
}

} // namespace
