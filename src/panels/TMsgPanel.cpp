#include "panels/TMsgPanel.h"

#include "toolkit/status_bar.h"

namespace {
constexpr int BarHeight = 20;
} // namespace

TMsgPanel::TMsgPanel(QWidget* owner)
    : toolkit::Panel(owner, owner)
{
    // No bevel: the status bar fills the panel exactly instead of losing a
    // pixel line to the frame.
    SetBevelOuter(toolkit::Bevel::None);
    SetHeight(BarHeight);
    MsgBar = new toolkit::StatusBar(this, owner);
    MsgBar->SetHeight(BarHeight);
    MsgBar->SetAlign(toolkit::Alignment::Bottom);
}
