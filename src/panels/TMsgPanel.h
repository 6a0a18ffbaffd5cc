#pragma once

#include "toolkit/panel.h"

namespace toolkit {
class StatusBar;
}

// The one-line status area at the bottom of an SNMP panel; the panel
// controller writes its status and error texts into MsgBar.
class TMsgPanel : public toolkit::Panel {
public:
    // The owner is also the parent.
    explicit TMsgPanel(QWidget* owner);

    toolkit::StatusBar* MsgBar = nullptr;
};
