#include "shell/front_panel_picture.h"
#include "shell/Mainunit.h"
#include "shell/Panelarx730002formunit.h"
#include "snmplib/QvSession.h"
#include "support/temp_dir.h"
#include "toolkit/image.h"
#include "toolkit/message_service.h"
#include "toolkit/scroll_box.h"

#include <QFile>
#include <QLayout>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Sizes and colours in failure messages as a person reads them.
static void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}
static void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << colour.name().toStdString();
}

namespace {

using testsupport::TempDir;

const QColor PanelBackground(193, 201, 202);
const QString ReadFailure = "The front-panel picture could not be read: ";

QByteArray builtInPictureBytes()
{
    QFile resource(FrontPanelPictureResource);
    EXPECT_TRUE(resource.open(QIODevice::ReadOnly)) << "no picture at " << FrontPanelPictureResource;
    return resource.readAll();
}

// The built-in picture with the size its frame header claims replaced.
QByteArray withClaimedSize(QByteArray jpeg, int width, int height)
{
    const int frame = jpeg.indexOf("\xFF\xC0");
    EXPECT_GT(frame, 0) << "the picture has no baseline frame header";
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

void activate(QWidget& window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window never became active";
}

// A main window started with an address in a directory of its own; the
// SNMP session it creates ends with the test.
class FrontPanelView : public ::testing::Test {
protected:
    FrontPanelView()
        : m_workingDir(m_dir.path())
    {
    }
    ~FrontPanelView() override { QvDestroySNMPSession(); }

    std::unique_ptr<TMainForm> mainForm()
    {
        return std::make_unique<TMainForm>(std::vector<std::string> { "/I127.0.0.1", "/Rpublic" },
            platform::RegistryStore(m_dir.file("registry.reg")));
    }

    std::unique_ptr<TMainForm> activatedMainForm()
    {
        auto form = mainForm();
        form->show();
        activate(*form);
        form->layout()->activate();
        return form;
    }

    TempDir m_dir;
    testsupport::ScopedWorkingDir m_workingDir;
    toolkit::ScopedRecordingMessages m_messages;
};

TEST_F(FrontPanelView, ClientAreaIsThePicturePlusThreeByFour)
{
    auto main = activatedMainForm();
    TPanelARX730002Form* panel = main->FrontPanelForm();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->PictureError(), "");
    EXPECT_EQ(QSize(panel->ClientWidth(), panel->ClientHeight()), QSize(236, 381));
    EXPECT_EQ(QSize(main->ClientWidth(), main->ClientHeight()), QSize(239, 385));
    // The area the window's layout really gives the scroll box.
    EXPECT_EQ(main->ScrollBox1->geometry().size(), QSize(239, 385));
    EXPECT_EQ(main->ScrollBox1->Content(), panel);
    EXPECT_FALSE(panel->isWindow());
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(main->StatusBar->isHidden());

    // The picture is what the form shows, outside the display and the bays'
    // edges and latches, where the disks' state is drawn over it.
    const QImage shown = panel->grab().toImage();
    const QImage& picture = panel->Image7300_02->Picture();
    ASSERT_EQ(picture.size(), QSize(236, 381));
    for (const QPoint point :
        { QPoint(1, 1), QPoint(60, 20), QPoint(41, 114), QPoint(118, 200), QPoint(235, 380) })
        EXPECT_EQ(shown.pixelColor(point), picture.pixelColor(point)) << point.x() << "," << point.y();
}

TEST_F(FrontPanelView, LaterActivationsChangeNothing)
{
    auto main = activatedMainForm();
    TPanelARX730002Form* panel = main->FrontPanelForm();
    const QSize size = main->size();

    QWidget other;
    other.show();
    for (int round = 0; round < 2; ++round) {
        activate(other);
        activate(*main);
    }
    EXPECT_EQ(main->FrontPanelForm(), panel);
    EXPECT_EQ(main->findChildren<TPanelARX730002Form*>().size(), 1);
    EXPECT_EQ(main->size(), size);
    EXPECT_EQ(main->ScrollBox1->geometry().size(), QSize(239, 385));
}

// Without a window manager, or with one that keeps the focus from new
// windows, the window is shown but never activated: the panel does not
// wait for the activation, which comes later from the window system if at all.
TEST_F(FrontPanelView, BuiltWhenFirstShownBeforeAnyActivation)
{
    auto main = mainForm();
    EXPECT_EQ(main->FrontPanelForm(), nullptr);
    main->show();
    EXPECT_FALSE(main->isActiveWindow());
    ASSERT_NE(main->FrontPanelForm(), nullptr);
    main->layout()->activate();
    EXPECT_EQ(main->ScrollBox1->geometry().size(), QSize(239, 385));
}

TEST_F(FrontPanelView, DamagedPictureGivesAnEmptyPanelAndSaysWhyInTheStatusBar)
{
    ScopedFrontPanelPictureBytes damaged(builtInPictureBytes().left(4000));
    auto main = activatedMainForm();
    TPanelARX730002Form* panel = main->FrontPanelForm();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Image7300_02->Picture().isNull());
    EXPECT_EQ(panel->size(), QSize(236, 381));
    // The status bar shows below the client area, which keeps its size.
    EXPECT_EQ(main->ScrollBox1->geometry().size(), QSize(239, 385));
    EXPECT_FALSE(main->StatusBar->isHidden());
    EXPECT_EQ(QString::fromStdString(main->StatusText()), ReadFailure + "Premature end of JPEG file");
}

struct DamagedPicture {
    const char* name;
    QByteArray bytes;
    QString reason;
};

TEST(FrontPanelForm, DamagedPicturesLeaveTheFormEmptyAtItsSize)
{
    const QByteArray good = builtInPictureBytes();
    QByteArray scrambled = good;
    for (qsizetype i = 2000; i < 2400; ++i)
        scrambled[i] = char(0xFF);
    const DamagedPicture cases[] = {
        { "empty", QByteArray(), "Empty input file" },
        { "not a picture", QByteArray("GIF89a not a JPEG at all"), "Not a JPEG file: starts with 0x47 0x49" },
        { "cut short", good.left(good.size() / 2), "Premature end of JPEG file" },
        { "scrambled data", scrambled, "Corrupt JPEG data" },
        { "header claims a huge picture", withClaimedSize(good, 65000, 65000),
            "Picture too large (65000 x 65000 pixels)" },
    };
    for (const DamagedPicture& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        ScopedFrontPanelPictureBytes bytes(damaged.bytes);
        TPanelARX730002Form panel(nullptr);
        EXPECT_TRUE(QString::fromStdString(panel.PictureError()).startsWith(ReadFailure + damaged.reason))
            << panel.PictureError();
        EXPECT_TRUE(panel.Image7300_02->Picture().isNull());
        EXPECT_EQ(QSize(panel.ClientWidth(), panel.ClientHeight()), QSize(236, 381));
        const QImage shown = panel.grab().toImage();
        for (const QPoint point : { QPoint(0, 0), QPoint(118, 190), QPoint(235, 380) })
            EXPECT_EQ(shown.pixelColor(point), PanelBackground);
    }
}

TEST(FrontPanelPicture, BuiltInPictureIs236By381OnThePanelGrey)
{
    const JpegDecoding picture = LoadFrontPanelPicture();
    ASSERT_EQ(picture.Error, "");
    EXPECT_EQ(picture.Image.size(), QSize(236, 381));
    // The margin is the form's grey, as near as JPEG keeps it; the chassis is dark.
    const QColor margin = picture.Image.pixelColor(3, 190);
    EXPECT_NEAR(margin.red(), 193, 4);
    EXPECT_NEAR(margin.green(), 201, 4);
    EXPECT_NEAR(margin.blue(), 202, 4);
    EXPECT_LT(picture.Image.pixelColor(118, 330).lightness(), 100);
}

} // namespace
