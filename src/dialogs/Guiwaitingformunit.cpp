#include "dialogs/Guiwaitingformunit.h"

#include "toolkit/progress_bar.h"
#include "toolkit/timer.h"

#include <algorithm>

namespace {

// A timer needs an interval of at least this to tick at all.
constexpr int ShortestInterval = 10;

} // namespace

TGUIWaitingForm::TGUIWaitingForm(QWidget* owner)
    : toolkit::Form(owner)
    , Timer1(new toolkit::Timer)
{
    SetCaption("Please Wait...");
    SetBorderStyle(toolkit::FormBorder::Dialog);
    // No close box: only the timer ends the dialog.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    SetPosition(toolkit::FormPosition::MainFormCenter);
    SetClientWidth(396);
    SetClientHeight(24);

    ProgressBar1 = new toolkit::ProgressBar(this, this);
    ProgressBar1->SetAlign(toolkit::Alignment::Client);
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(600);
    ProgressBar1->SetStep(20);
    ProgressBar1->SetAccessibleName("Please Wait...");

    Timer1->SetEnabled(false);
    Timer1->SetInterval(500);
    Timer1->SetOnTimer([this](toolkit::Timer* sender) { Timer1Timer(sender); });

    SetOnActivate([this](toolkit::Control* sender) { FormActivate(sender); });
    // Where the window manager does not activate a new window, activation
    // never comes: showing starts the wait as well.
    SetOnShow([this](toolkit::Control* sender) { FormActivate(sender); });
    SetOnClose([this](toolkit::Control* sender, toolkit::CloseAction& action) { FormClose(sender, action); });
    FormCreate(this);
}

TGUIWaitingForm::~TGUIWaitingForm()
{
    delete Timer1;
}

void TGUIWaitingForm::FormCreate(toolkit::Control*)
{
    Timer1->SetEnabled(false);
}

void TGUIWaitingForm::FormActivate(toolkit::Control*)
{
    // Showing and activation both start the wait, and activation comes again
    // when the dialog regains the focus; the bar and the time already counted
    // stay as they are then.
    if (Timer1->Enabled())
        return;
    ProgressBar1->SetMax(duration / 10);
    // An interval of 0 would never tick and the dialog would never close, so
    // a short duration ticks every 10 ms and closes on the first tick that
    // reaches it.
    Timer1->SetInterval(std::max(ShortestInterval, ProgressBar1->Max() / 40 * 10));
    Timer1->SetEnabled(true);
}

void TGUIWaitingForm::Timer1Timer(toolkit::Timer*)
{
    if (remaining == 0)
        remaining = duration;
    remaining -= Timer1->Interval();
    if (remaining <= 0) {
        m_timeIsUp = true;
        Close();
        return;
    }
    if (ProgressBar1->Position() < ProgressBar1->Max()) {
        ProgressBar1->StepIt();
        if (ProgressBar1->Position() >= ProgressBar1->Max())
            ProgressBar1->SetPosition(ProgressBar1->Min());
    }
}

void TGUIWaitingForm::FormClose(toolkit::Control*, toolkit::CloseAction& action)
{
    // The user cannot end the wait (Alt+F4 and the like); only the timer does.
    if (!m_timeIsUp) {
        action = toolkit::CloseAction::None;
        return;
    }
    Timer1->SetEnabled(false);
}
