#include "paint_counter.h"
#include "window_fixture.h"

#include "toolkit/repaint_throttle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using toolkit::RepaintThrottle;

class RepaintThrottleTest : public ShownWindow {
protected:
    RepaintThrottleTest()
        : counter(&window, paints)
    {
    }

    int paints = 0;
    PaintCounter counter;
};

TEST_F(RepaintThrottleTest, ChangeSoonAfterAPaintIsPaintedWhenTheIntervalEnds)
{
    int released = 0;
    RepaintThrottle throttle(&window, 200ms, [&] { ++released; });
    show();
    QTRY_VERIFY(paints > 0);

    // A change long after the last paint waits only for the rest of its
    // burst: it is painted at the next pass of the event loop.
    throttle.Changed();
    throttle.Changed();
    ASSERT_TRUE(throttle.Holding());
    window.update();
    int paintsWhenHeld = paints;
    QTRY_VERIFY(!throttle.Holding());
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_GT(paints, paintsWhenHeld) << "painted when let through";

    // A change right after that paint waits for the interval.
    throttle.Changed();
    ASSERT_TRUE(throttle.Holding());
    window.update();
    paintsWhenHeld = paints;
    QTRY_VERIFY(!throttle.Holding());
    EXPECT_EQ(released, 2);
    EXPECT_GT(paints, paintsWhenHeld);
}

TEST_F(RepaintThrottleTest, ChangesThatNeverPauseAreStillPaintedEveryInterval)
{
    // As during a long read: every pass of the event loop brings a change,
    // also the pass in which the held changes are let through.
    RepaintThrottle throttle(&window, 20ms);
    show();
    QTRY_VERIFY(paints > 0);
    const int paintsBefore = paints;
    QElapsedTimer running;
    running.start();
    for (int pass = 0; pass < 1000 && running.elapsed() < 300; ++pass) {
        QCoreApplication::processEvents();
        throttle.Changed();
        window.update();
        QThread::msleep(2);
    }
    EXPECT_GE(paints - paintsBefore, 3) << "over " << running.elapsed() << " ms of changes";
}

TEST_F(RepaintThrottleTest, UrgentChangeIsNotHeldForTheInterval)
{
    // A long interval: a change held for it would still be held below.
    RepaintThrottle throttle(&window, std::chrono::hours(1));
    show();
    QTRY_VERIFY(paints > 0);
    throttle.Changed();
    QTRY_VERIFY(!throttle.Holding());
    throttle.Changed();
    ASSERT_TRUE(throttle.Holding()) << "a change right after a paint waits";
    throttle.ChangedUrgently();
    QTRY_VERIFY(!throttle.Holding());
}

TEST_F(RepaintThrottleTest, HiddenWidgetIsNeverHeld)
{
    RepaintThrottle throttle(&window, 200ms);
    throttle.Changed();
    throttle.Changed();
    EXPECT_FALSE(throttle.Holding());
    EXPECT_TRUE(window.updatesEnabled());
}

} // namespace
