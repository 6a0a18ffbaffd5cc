#include "panels/waiting_dialog_hook.h"

#include <utility>

namespace {

WaitingDialogHook& installedHook()
{
    static WaitingDialogHook hook;
    return hook;
}

} // namespace

void SetWaitingDialogHook(WaitingDialogHook hook)
{
    installedHook() = std::move(hook);
}

void ShowWaitingDialog(QWidget* owner, std::int32_t durationMs)
{
    if (const auto& hook = installedHook())
        hook(owner, durationMs);
}
