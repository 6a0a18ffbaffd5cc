#include "window_fixture.h"

#include "toolkit/bit_btn.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace toolkit;

// Runs the step once the modal display has started and its window is active.
void whenModal(Form& form, std::function<void()> step)
{
    QTimer::singleShot(0, &form, [&form, step = std::move(step)] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form)) << "the modal form never became active";
        step();
    });
}

TEST(Form, ButtonResultEndsTheModalDisplayAfterItsClick)
{
    Form form;
    BitBtn ok(&form);
    ok.SetCaption("OK");
    ok.SetModalResult(ModalResult::Ok);
    bool openDuringClick = false;
    ok.SetOnClick([&](Control*) { openDuringClick = form.isVisible(); });
    int shows = 0;
    form.SetOnShow([&](Control*) { ++shows; });
    int activations = 0;
    form.SetOnActivate([&](Control*) { ++activations; });

    whenModal(form, [&] { ok.click(); });
    EXPECT_EQ(form.ShowModal(), ModalResult::Ok);
    EXPECT_TRUE(openDuringClick);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(activations, 1);

    // A second display starts again without a result.
    whenModal(form, [&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), ModalResult::Cancel);
}

TEST(Form, CloseActionNoneKeepsTheModalDisplayRunning)
{
    Form form;
    int asked = 0;
    form.SetOnClose([&](Control*, CloseAction& action) {
        ++asked;
        if (asked == 1)
            action = CloseAction::None;
    });
    BitBtn yes(&form);
    yes.SetModalResult(ModalResult::Yes);

    whenModal(form, [&] {
        yes.click();
        // The refused close leaves the form up, without a result.
        QTest::qWait(20);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Result(), ModalResult::None);
        yes.click();
    });
    EXPECT_EQ(form.ShowModal(), ModalResult::Yes);
    EXPECT_EQ(asked, 2);
}

TEST(Form, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    const std::vector<std::pair<Qt::Key, ModalResult>> cases = {
        { Qt::Key_Return, ModalResult::Ok },
        { Qt::Key_Escape, ModalResult::Cancel },
    };
    for (const auto& [key, expected] : cases) {
        Form form;
        form.resize(300, 100);
        Edit edit(&form);
        BitBtn ok(&form);
        ok.SetModalResult(ModalResult::Ok);
        ok.SetDefault(true);
        BitBtn cancel(&form);
        cancel.SetModalResult(ModalResult::Cancel);
        cancel.SetCancel(true);

        // The key reaches the form through the focused edit, which does not want it.
        whenModal(form, [&, key = key] {
            edit.SetFocus();
            QTest::keyClick(&edit, key);
        });
        EXPECT_EQ(form.ShowModal(), expected) << "key " << key;
    }
}

TEST(Form, EscapeWithoutCancelButtonLeavesTheFormOpen)
{
    Form form;
    BitBtn ok(&form);
    ok.SetModalResult(ModalResult::Ok);
    bool openAfterEscape = false;
    whenModal(form, [&] {
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::qWait(20);
        openAfterEscape = form.isVisible();
        ok.click();
    });
    EXPECT_EQ(form.ShowModal(), ModalResult::Ok);
    EXPECT_TRUE(openAfterEscape);
}

TEST(Form, CentredOnItsOwner)
{
    QWidget owner;
    owner.setGeometry(100, 80, 600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    Form form(&owner);
    form.SetCaption("Edit row");
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    form.SetPosition(FormPosition::OwnerFormCenter);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The frame is placed before the window system has drawn it, so the
    // centre may be off by the width of a frame border.
    const QPoint offset = form.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(std::abs(offset.x()), 4) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 4) << offset.y();
    EXPECT_EQ(form.ClientWidth(), 200);
    EXPECT_EQ(form.accessibleName(), "Edit row");
}

// A form centred on a main window in a corner of the screen stays on the
// screen, wholly inside its available area.
TEST(Form, CentredOnAMainWindowInACornerStaysOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize mainSize(300, 200);
    for (const QPoint corner :
        { area.topLeft(), area.bottomRight() - QPoint(mainSize.width(), mainSize.height()) }) {
        SCOPED_TRACE("main window at " + std::to_string(corner.x()) + ", " + std::to_string(corner.y()));
        QMainWindow main;
        main.setGeometry(QRect(corner, mainSize));
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

        Form form(&main);
        form.SetClientWidth(500);
        form.SetClientHeight(400);
        form.SetPosition(FormPosition::MainFormCenter);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

        const QRect frame = form.frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << "frame " << frame.x() << ", " << frame.y() << " " << frame.width() << " x " << frame.height()
            << " outside " << area.width() << " x " << area.height();
    }
}

TEST(BitBtn, GlyphLoadsFromABitmapAndAMissingFileKeepsTheCaption)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Get.bmp");
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    image.setPixelColor(4, 4, Qt::black);
    ASSERT_TRUE(image.save(path, "BMP"));

    QWidget parent;
    BitBtn refresh(&parent);
    refresh.SetCaption("Refresh");
    EXPECT_EQ(refresh.accessibleName(), "Refresh");
    ASSERT_TRUE(refresh.LoadGlyph(path.toStdString()));
    EXPECT_TRUE(refresh.HasGlyph());
    EXPECT_EQ(refresh.iconSize(), QSize(16, 16));
    // A glyph-only button still has a name for the screen reader.
    refresh.SetCaption("");
    EXPECT_EQ(refresh.accessibleName(), "Refresh");

    BitBtn stop(&parent);
    stop.SetCaption("Stop");
    EXPECT_FALSE(stop.LoadGlyph(dir.filePath("Stop.bmp").toStdString()));
    EXPECT_FALSE(stop.HasGlyph());
    EXPECT_EQ(stop.Caption(), "Stop");
}

TEST(Timer, FiresAtItsIntervalAndNeverWithIntervalZero)
{
    Timer ticking;
    int ticks = 0;
    ticking.SetInterval(5);
    ticking.SetOnTimer([&](Timer* sender) {
        if (++ticks == 3)
            sender->SetEnabled(false);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
    EXPECT_FALSE(ticking.Running());

    Timer idle;
    int idleTicks = 0;
    idle.SetOnTimer([&](Timer*) { ++idleTicks; });
    idle.SetInterval(0);
    idle.SetEnabled(true);
    EXPECT_FALSE(idle.Running());
    QTest::qWait(50);
    EXPECT_EQ(idleTicks, 0);
    EXPECT_EQ(ticks, 3);
}

} // namespace
