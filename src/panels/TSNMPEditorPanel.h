#pragma once

#include "panels/TSNMPPanel.h"

#include <cstdint>

class TEditsPanel;

// An SNMP panel whose content is an editor panel: the ticked editors are
// checked and written to the agent through the controller.
class TSNMPEditorPanel : public TSNMPPanel {
public:
    TSNMPEditorPanel(QWidget* owner, QvSNMPRequest2Edits* controller);

    TEditsPanel* EditsPanel = nullptr;
    // After a set that went out, show the waiting dialog for WaitTime ms
    // (400 or more, or the dialog never closes).
    bool WaitAfterSet = false;
    std::int32_t WaitTime = 1;
    // After every set attempt, disable Refresh.
    bool DisableRefreshAfterSet = false;

    // Checks the ticked editors and sends them. A sender tagged 1 (the Set
    // button of an Add or Edit dialog) closes its window after a set that
    // was not stopped by an empty editor.
    void SetClick(toolkit::Control* sender);
    void CheckAllClick(toolkit::Control* sender);
    void ClearChecksClick(toolkit::Control* sender);

private:
    // The Set button of the panel that holds the editor panel just now: this
    // one, or the Add or Edit dialog's that borrowed it.
    void EnableHolderSetButton(bool enabled);
    // Whether the row's check box is ticked / shown.
    bool RowTicked(int i) const;
    bool RowCheckHidden(int i) const;
};
