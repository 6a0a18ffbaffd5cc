// The button column and the message panel of the SNMP panels.

#include "panels/TCtrlBtnPanel.h"
#include "panels/TMsgPanel.h"
#include "support/temp_dir.h"
#include "toolkit/bit_btn.h"
#include "toolkit/label.h"
#include "toolkit/static_text.h"
#include "toolkit/status_bar.h"

#include <QDir>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ScopedWorkingDir;
using testsupport::TempDir;

// Writes a small bitmap of button size.
void WriteGlyph(const TempDir& dir, const char* name)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(dir.file(name).string()), "BMP")) << name;
}

class CtrlBtnPanelTest : public ::testing::Test {
protected:
    void SetUp() override { owner.resize(500, 400); }

    QWidget owner;
};

TEST_F(CtrlBtnPanelTest, ColumnStartsWithTheCommonButtonsStackedFromTheTop)
{
    TempDir empty;
    ScopedWorkingDir cwd(empty.path());
    TCtrlBtnPanel column(&owner);

    EXPECT_EQ(column.Widget()->parentWidget(), &owner);
    EXPECT_EQ(column.Align(), toolkit::Alignment::Right);
    EXPECT_EQ(column.Width(), 116);
    EXPECT_EQ(column.CountText->Caption(), "0");
    EXPECT_EQ(column.CountText->Border(), toolkit::BorderStyle::Sunken);
    EXPECT_EQ(column.SamplesLabel->Caption(), "Samples");

    const std::vector<toolkit::Control*> order = { column.CountText, column.SamplesLabel, column.RefreshBtn,
        column.EditBtn, column.SetBtn, column.AddBtn, column.DeleteBtn, column.CheckAllBtn,
        column.ClearChecksBtn, column.StopBtn, column.CloseBtn, column.SpareLabel };
    EXPECT_EQ(column.LayoutList, order);
    for (toolkit::BitBtn* hidden : { column.AddBtn, column.DeleteBtn, column.StopBtn })
        EXPECT_FALSE(hidden->Visible()) << hidden->Caption();
    EXPECT_FALSE(column.SpareLabel->Visible());

    // Visible controls follow each other 5 pixels apart, every one 96 wide at the margin.
    int y = 10;
    for (toolkit::Control* control : column.LayoutList) {
        EXPECT_EQ(control->Left(), 10);
        EXPECT_EQ(control->Width(), 96);
        EXPECT_EQ(control->Top(), y);
        if (control->Visible())
            y += control->Height() + 5;
    }
    EXPECT_EQ(column.ButtonsHeight, column.CloseBtn->Top() + column.CloseBtn->Height() + 10);
}

TEST_F(CtrlBtnPanelTest, HiddenControlLeavesNoGapAndTheHeightEndsBelowClose)
{
    TempDir empty;
    ScopedWorkingDir cwd(empty.path());
    TCtrlBtnPanel column(&owner);
    const int editTop = column.EditBtn->Top();
    const int setTop = column.SetBtn->Top();
    const int closeTop = column.CloseBtn->Top();

    column.EditBtn->SetVisible(false);
    column.ArrangeButtons();
    EXPECT_EQ(column.SetBtn->Top(), editTop);
    EXPECT_EQ(column.SetBtn->Top(), setTop - column.EditBtn->Height() - 5);
    EXPECT_EQ(column.CloseBtn->Top(), closeTop - column.EditBtn->Height() - 5);
    EXPECT_EQ(column.ButtonsHeight, column.CloseBtn->Top() + column.CloseBtn->Height() + 10);

    // Everything but Close hidden: Close sits at the top margin.
    for (toolkit::Control* control : column.LayoutList)
        if (control != column.CloseBtn)
            control->SetVisible(false);
    column.ArrangeButtons();
    EXPECT_EQ(column.CloseBtn->Top(), 10);
    EXPECT_EQ(column.ButtonsHeight, 10 + column.CloseBtn->Height() + 10);

    // Unaligned, the column's own height is the one the buttons need.
    column.SetAlign(toolkit::Alignment::None);
    column.ArrangeButtons();
    EXPECT_EQ(column.Height(), column.ButtonsHeight);
}

TEST_F(CtrlBtnPanelTest, GlyphFilesInTheWorkingDirectoryReplaceCaptions)
{
    const QString before = QDir::currentPath();
    TempDir dir;
    WriteGlyph(dir, "Get.bmp");
    WriteGlyph(dir, "Close.bmp");
    {
        ScopedWorkingDir cwd(dir.path());
        TCtrlBtnPanel column(&owner);

        for (toolkit::BitBtn* glyphed : { column.RefreshBtn, column.CloseBtn }) {
            EXPECT_TRUE(glyphed->HasGlyph());
            EXPECT_EQ(glyphed->Caption(), "");
        }
        // A button showing only its glyph is still read out by its caption.
        EXPECT_EQ(column.RefreshBtn->AccessibleName(), "Refresh");
        EXPECT_EQ(column.CloseBtn->AccessibleName(), "Close");

        const std::pair<toolkit::BitBtn*, const char*> plain[]
            = { { column.EditBtn, "Edit" }, { column.SetBtn, "Set Checked" }, { column.AddBtn, "Add" },
                  { column.DeleteBtn, "Delete" }, { column.CheckAllBtn, "Check All" },
                  { column.ClearChecksBtn, "Clear Checks" }, { column.StopBtn, "Stop" } };
        for (const auto& [btn, caption] : plain) {
            EXPECT_FALSE(btn->HasGlyph()) << caption;
            EXPECT_EQ(btn->Caption(), caption);
        }
    }
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(CtrlBtnPanelTest, UnreadableGlyphKeepsItsCaptionAndEndsTheLoading)
{
    TempDir dir;
    WriteGlyph(dir, "Get.bmp");
    dir.write("Set.bmp", "not a bitmap");
    WriteGlyph(dir, "Close.bmp");
    ScopedWorkingDir cwd(dir.path());
    TCtrlBtnPanel column(&owner);

    EXPECT_TRUE(column.RefreshBtn->HasGlyph());
    // The broken file leaves Edit readable rather than blank.
    EXPECT_FALSE(column.EditBtn->HasGlyph());
    EXPECT_EQ(column.EditBtn->Caption(), "Edit");
    // The loading ended there: Close keeps its caption.
    EXPECT_FALSE(column.CloseBtn->HasGlyph());
    EXPECT_EQ(column.CloseBtn->Caption(), "Close");
}

TEST(MsgPanelTest, StatusBarFillsTheBottomLine)
{
    QWidget owner;
    owner.resize(300, 200);
    TMsgPanel panel(&owner);

    EXPECT_EQ(panel.Widget()->parentWidget(), &owner);
    EXPECT_EQ(panel.Height(), 20);
    ASSERT_NE(panel.MsgBar, nullptr);
    EXPECT_EQ(panel.MsgBar->Widget()->parentWidget(), &panel);
    EXPECT_EQ(panel.MsgBar->Align(), toolkit::Alignment::Bottom);
    EXPECT_EQ(panel.MsgBar->Height(), 20);

    panel.SetAlign(toolkit::Alignment::Bottom);
    owner.show();
    EXPECT_EQ(panel.Top(), 180);
    EXPECT_EQ(panel.MsgBar->Top(), 0);
    EXPECT_EQ(panel.MsgBar->Width(), 300);
    panel.MsgBar->SetSimpleText("Get: Ok!");
    EXPECT_EQ(panel.MsgBar->SimpleText(), "Get: Ok!");
}

} // namespace
