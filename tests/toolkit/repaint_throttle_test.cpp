#include "paint_counter.h"
#include "window_fixture.h"

#include "toolkit/repaint_throttle.h"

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

    // The first change shows at once; the next one, right after it, waits.
    throttle.Changed();
    EXPECT_FALSE(throttle.Holding());
    throttle.Changed();
    ASSERT_TRUE(throttle.Holding());
    window.update();

    const int paintsWhenHeld = paints;
    QTRY_VERIFY(!throttle.Holding());
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(window.updatesEnabled());
    QTRY_VERIFY(paints > paintsWhenHeld);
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
