#include "modal_step.h"

#include "dialogs/Guiwaitingformunit.h"
#include "toolkit/progress_bar.h"
#include "toolkit/timer.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <vector>

namespace {

// The form's close event switches the timer off: that is how a test that
// drives the ticks itself sees the dialog end.
bool closed(const TGUIWaitingForm& form)
{
    return !form.Timer1->Enabled();
}

// Ticks until the dialog closes; returns the number of the closing tick, or
// 0 when it was still open after `limit` ticks.
int ticksUntilClosed(TGUIWaitingForm& form, int limit)
{
    for (int tick = 1; tick <= limit; ++tick) {
        form.Timer1Timer(form.Timer1);
        if (closed(form))
            return tick;
    }
    return 0;
}

TEST(WaitingForm, TimerStaysOffUntilActivation)
{
    TGUIWaitingForm form(nullptr);
    EXPECT_EQ(form.duration, 2000);
    EXPECT_EQ(form.remaining, 0);
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_EQ(form.Caption(), "Please Wait...");
    EXPECT_EQ(form.ClientWidth(), 396);
    EXPECT_EQ(form.ClientHeight(), 24);
}

TEST(WaitingForm, ActivationSetsTheBarAndIntervalFromTheDuration)
{
    struct Case {
        int duration;
        int maximum;
        int interval;
        int closingTick;
    };
    // Under 400 ms the interval would be 0, a timer that never ticks; the
    // shortest interval is 10 ms, so such a dialog closes all the same.
    const std::vector<Case> cases = {
        { 2000, 200, 50, 40 },
        { 5000, 500, 120, 42 },
        { 400, 40, 10, 40 },
        { 300, 30, 10, 30 },
        { 1, 0, 10, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration));
        TGUIWaitingForm form(nullptr);
        form.duration = c.duration;
        form.FormActivate(&form);
        EXPECT_TRUE(form.Timer1->Enabled());
        EXPECT_EQ(form.ProgressBar1->Max(), c.maximum);
        EXPECT_EQ(form.Timer1->Interval(), c.interval);
        EXPECT_EQ(ticksUntilClosed(form, 1000), c.closingTick);
    }
}

TEST(WaitingForm, BarCyclesInStepsOfTwentyAndResetsOnTheTickThatFillsIt)
{
    TGUIWaitingForm form(nullptr);
    form.FormActivate(&form);

    std::vector<int> positions;
    for (int tick = 1; tick <= 39; ++tick) {
        form.Timer1Timer(form.Timer1);
        ASSERT_FALSE(closed(form)) << "closed on tick " << tick;
        positions.push_back(form.ProgressBar1->Position());
    }
    const std::vector<int> cycle = { 20, 40, 60, 80, 100, 120, 140, 160, 180, 0 };
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(positions[i], cycle[i % cycle.size()]) << "tick " << i + 1;
    EXPECT_EQ(form.remaining, 50);

    form.Timer1Timer(form.Timer1);
    EXPECT_TRUE(closed(form)) << "still open after 40 ticks (2000 ms)";
}

TEST(WaitingForm, ActivatedAgainKeepsTheTimeAlreadyCounted)
{
    TGUIWaitingForm form(nullptr);
    form.FormActivate(&form);
    for (int tick = 0; tick < 30; ++tick)
        form.Timer1Timer(form.Timer1);
    form.FormActivate(&form);
    EXPECT_EQ(form.remaining, 500);
    EXPECT_EQ(ticksUntilClosed(form, 100), 10);
}

// The real modal display, with short durations: the user's close request is
// refused and the timer alone ends it.
TEST(WaitingForm, ModalDisplayRefusesTheUserAndEndsByItsTimer)
{
    for (int duration : { 300, 1 }) {
        SCOPED_TRACE("duration " + std::to_string(duration));
        TGUIWaitingForm form(nullptr);
        form.duration = duration;
        bool openAfterClose = false;
        whenModal(form, [&] {
            form.Close();
            openAfterClose = form.isVisible();
        });
        // A dialog whose timer never ends it would hold the test for good;
        // the dialog refuses every close, so the display is ended past it.
        bool stuck = false;
        QTimer::singleShot(5000, &form, [&] {
            stuck = true;
            form.done(QDialog::Rejected);
        });
        QElapsedTimer clock;
        clock.start();
        form.ShowModal();
        const qint64 elapsed = clock.elapsed();

        ASSERT_FALSE(stuck) << "the timer did not end the dialog within 5 s";
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.Timer1->Enabled());
        if (duration >= 300) {
            EXPECT_TRUE(openAfterClose) << "close() ended the wait";
            EXPECT_GE(elapsed, duration - 20);
        }
    }
}

// Stands for a window manager that never activates a new window: the form
// never learns that it was activated.
class NoActivation : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ActivationChange; }
};

TEST(WaitingForm, EndsByItsTimerWhenNeverActivated)
{
    TGUIWaitingForm form(nullptr);
    form.duration = 300;
    NoActivation noActivation;
    form.installEventFilter(&noActivation);
    bool stuck = false;
    QTimer::singleShot(5000, &form, [&] {
        stuck = true;
        form.done(QDialog::Rejected);
    });
    form.ShowModal();

    ASSERT_FALSE(stuck) << "the timer did not end the dialog within 5 s";
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Timer1->Enabled());
}

} // namespace
