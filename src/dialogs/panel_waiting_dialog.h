#pragma once

// Installs the waiting dialog as the one the panels show after a write.
// The module and every program that shows the panels' write dialogs call
// it once at start.
void UseWaitingFormInPanels();
