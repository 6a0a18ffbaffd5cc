#pragma once

#include "toolkit/form.h"

#include <cstdint>

namespace toolkit {
class ProgressBar;
class Timer;
} // namespace toolkit

// The self-closing "Please Wait..." dialog with an endlessly cycling bar,
// shown for a fixed time after a write so that the device can apply it
// before anything is read again. It has no close box and no button: only
// its timer ends it.
class TGUIWaitingForm : public toolkit::Form {
public:
    explicit TGUIWaitingForm(QWidget* owner);
    ~TGUIWaitingForm() override;

    // How long the dialog stays, in milliseconds; set before showing it.
    std::int32_t duration = 2000;
    // Time left; 0 until the first tick.
    std::int32_t remaining = 0;

    toolkit::ProgressBar* ProgressBar1 = nullptr;
    toolkit::Timer* Timer1 = nullptr;

    void FormCreate(toolkit::Control* sender);
    void FormActivate(toolkit::Control* sender);
    void FormClose(toolkit::Control* sender, toolkit::CloseAction& action);
    void Timer1Timer(toolkit::Timer* sender);

private:
    bool m_timeIsUp = false;
};
