#include "panels/TEditsPanel.h"

#include "snmplib/controls/QvSNMPRequest2Edits.h"

TEditsPanel::TEditsPanel(QWidget* owner, QvSNMPRequest2Edits* controller)
    : toolkit::Panel(owner, owner)
    , Controller(controller)
{
}

TEditsPanel::~TEditsPanel() = default;
