#include "window_fixture.h"

#include "toolkit/form.h"
#include "toolkit/panel.h"
#include "toolkit/progress_bar.h"
#include "toolkit/scroll_box.h"
#include "toolkit/splitter.h"

#include <QScrollBar>

namespace {

using namespace toolkit;

// A shown window holding one borderless panel with aligned children.
class AlignedPanels : public ShownWindow {
protected:
    void SetUp() override
    {
        host = new Panel(&window);
        host->SetBevelOuter(Bevel::None);
        host->SetBounds(0, 0, 400, 300);
        show();
    }

    Panel* child(Alignment align, int width, int height)
    {
        auto* panel = new Panel(host);
        panel->resize(width, height);
        panel->SetAlign(align);
        // Created in a window already on screen, so shown explicitly.
        panel->SetVisible(true);
        return panel;
    }

    Panel* host = nullptr;
};

TEST_F(AlignedPanels, EdgesAreTakenInCreationOrderAndFollowTheParent)
{
    Panel* top = child(Alignment::Top, 10, 30);
    Panel* bottom = child(Alignment::Bottom, 10, 20);
    Panel* left = child(Alignment::Left, 50, 10);
    Panel* client = child(Alignment::Client, 10, 10);
    Panel* right = child(Alignment::Right, 40, 10); // created after the client, still takes its edge
    Panel* loose = child(Alignment::None, 25, 15);
    loose->move(7, 9);

    struct Case {
        QSize parent;
        QRect top, bottom, left, right, client;
    };
    const std::vector<Case> cases = {
        { { 400, 300 }, { 0, 0, 400, 30 }, { 0, 280, 400, 20 }, { 0, 30, 50, 250 }, { 360, 30, 40, 250 },
            { 50, 30, 310, 250 } },
        { { 500, 200 }, { 0, 0, 500, 30 }, { 0, 180, 500, 20 }, { 0, 30, 50, 150 }, { 460, 30, 40, 150 },
            { 50, 30, 410, 150 } },
    };
    for (const Case& c : cases) {
        host->resize(c.parent);
        EXPECT_EQ(top->geometry(), c.top) << c.parent.width();
        EXPECT_EQ(bottom->geometry(), c.bottom) << c.parent.width();
        EXPECT_EQ(left->geometry(), c.left) << c.parent.width();
        EXPECT_EQ(right->geometry(), c.right) << c.parent.width();
        EXPECT_EQ(client->geometry(), c.client) << c.parent.width();
        EXPECT_EQ(loose->geometry(), QRect(7, 9, 25, 15));
    }

    // A hidden control gives its edge back; a wider one takes more.
    top->SetVisible(false);
    left->SetWidth(80);
    EXPECT_EQ(client->geometry(), QRect(80, 0, 380, 180));

    // The bevel is inside the parent; children stay within it.
    host->SetBevelOuter(Bevel::Raised);
    EXPECT_EQ(bottom->geometry(), QRect(1, 179, 498, 20));
}

TEST_F(AlignedPanels, ControlsMovedIntoTheParentTakeTheirPlace)
{
    Panel* client = child(Alignment::Client, 10, 10);
    Panel side(nullptr);
    side.resize(60, 10);
    side.SetAlign(Alignment::Right);
    side.SetParent(host);
    EXPECT_TRUE(side.isVisible());
    EXPECT_EQ(side.geometry(), QRect(340, 0, 60, 300));
    EXPECT_EQ(client->geometry(), QRect(0, 0, 340, 300));

    // A borderless form becomes a child form; a dialog stays a window.
    Form picture;
    picture.SetBorderStyle(FormBorder::None);
    picture.SetParent(client);
    picture.SetBounds(0, 0, 120, 90);
    EXPECT_FALSE(picture.isWindow());
    EXPECT_EQ(picture.parentWidget(), client);
    Form dialog;
    dialog.SetParent(client);
    EXPECT_TRUE(dialog.isWindow());
    side.SetParent(nullptr);
}

TEST_F(AlignedPanels, SplitterResizesTheNeighbourOnItsSide)
{
    Panel* left = child(Alignment::Left, 100, 10);
    Splitter* leftSplitter = new Splitter(host);
    leftSplitter->SetVisible(true);
    Panel* right = child(Alignment::Right, 80, 10);
    Splitter* rightSplitter = new Splitter(host);
    rightSplitter->SetAlign(Alignment::Right);
    rightSplitter->SetVisible(true);
    Panel* client = child(Alignment::Client, 10, 10);

    ASSERT_EQ(leftSplitter->Neighbour(), left);
    ASSERT_EQ(rightSplitter->Neighbour(), right);
    EXPECT_EQ(leftSplitter->geometry(), QRect(100, 0, 3, 300));
    EXPECT_EQ(rightSplitter->geometry(), QRect(317, 0, 3, 300));

    leftSplitter->MoveBy(20);
    rightSplitter->MoveBy(-30);
    EXPECT_EQ(left->Width(), 120);
    EXPECT_EQ(right->Width(), 110);
    EXPECT_EQ(client->geometry(), QRect(123, 0, 164, 300));

    // Never below the smallest size.
    leftSplitter->MoveBy(-500);
    EXPECT_EQ(left->Width(), leftSplitter->MinSize());

    // Dragged with the mouse.
    const int before = left->Width();
    QTest::mousePress(leftSplitter, Qt::LeftButton, {}, QPoint(1, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(16, 50), leftSplitter->mapToGlobal(QPointF(16, 50)),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(leftSplitter, &move);
    QTest::mouseRelease(leftSplitter, Qt::LeftButton, {}, QPoint(16, 50));
    EXPECT_EQ(left->Width(), before + 15);
}

TEST_F(AlignedPanels, ScrollBoxHoldsABorderlessChildFormAtItsOwnSize)
{
    auto* box = new ScrollBox(host);
    box->SetAlign(Alignment::Client);
    box->SetAutoScroll(false);
    box->SetVisible(true);
    auto* content = new Form(host);
    content->SetBorderStyle(FormBorder::None);
    content->resize(900, 700);
    box->SetContent(content);
    EXPECT_FALSE(content->isWindow());

    EXPECT_EQ(box->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(box->Content(), content);
    EXPECT_EQ(content->size(), QSize(900, 700));
    EXPECT_TRUE(content->isVisible());
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
}

TEST(ProgressBar, PositionStopsAtTheEnds)
{
    ProgressBar bar(nullptr);
    bar.SetMax(200);
    bar.SetStep(20);
    for (int i = 0; i < 9; ++i)
        bar.StepIt();
    EXPECT_EQ(bar.Position(), 180);
    bar.SetPosition(500);
    EXPECT_EQ(bar.Position(), 200);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.Kind(), ControlKind::ProgressBar);
}

} // namespace
