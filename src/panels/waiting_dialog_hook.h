#pragma once

#include <cstdint>
#include <functional>

class QWidget;

// After a write the panels show a waiting dialog, so that the device can
// apply the write before anything is read again. The dialog belongs to the
// window layer above the panels, which installs how it is shown, as the
// library's message boxes are installed; without a hook nothing is shown
// and the panel goes on at once.
using WaitingDialogHook = std::function<void(QWidget* owner, std::int32_t durationMs)>;

void SetWaitingDialogHook(WaitingDialogHook hook);

// Shows the waiting dialog over owner for durationMs and returns when it
// has closed.
void ShowWaitingDialog(QWidget* owner, std::int32_t durationMs);
