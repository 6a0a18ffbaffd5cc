#include "dialogs/panel_waiting_dialog.h"

#include "dialogs/Guiwaitingformunit.h"
#include "panels/waiting_dialog_hook.h"

#include <memory>

void UseWaitingFormInPanels()
{
    SetWaitingDialogHook([](QWidget* owner, std::int32_t durationMs) {
        auto waiting = std::make_unique<TGUIWaitingForm>(owner);
        waiting->duration = durationMs;
        waiting->ShowModal();
    });
}
