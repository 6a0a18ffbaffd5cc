#pragma once

#include "toolkit/panel.h"

#include <vector>

namespace toolkit {
class BitBtn;
class Label;
class StaticText;
} // namespace toolkit

// The column of command buttons on the right of every SNMP panel. It creates
// the same buttons for every window and stacks the visible ones; the content
// decides which are shown (its ArrangeCtrlBtn) and the SNMP panels bind the
// clicks. A button whose glyph file lies in the working directory shows only
// the glyph.
class TCtrlBtnPanel : public toolkit::Panel {
public:
    // The owner is also the parent; the column keeps to its right edge.
    explicit TCtrlBtnPanel(QWidget* owner);

    toolkit::Label* SpareLabel = nullptr;
    toolkit::Label* SamplesLabel = nullptr;
    toolkit::StaticText* CountText = nullptr;
    toolkit::BitBtn* RefreshBtn = nullptr;
    toolkit::BitBtn* EditBtn = nullptr;
    toolkit::BitBtn* SetBtn = nullptr;
    toolkit::BitBtn* AddBtn = nullptr;
    toolkit::BitBtn* DeleteBtn = nullptr;
    toolkit::BitBtn* CheckAllBtn = nullptr;
    toolkit::BitBtn* ClearChecksBtn = nullptr;
    toolkit::BitBtn* CloseBtn = nullptr;
    toolkit::BitBtn* StopBtn = nullptr;
    int LeftMargin = 10;
    int TopMargin = 10;
    // The controls from top to bottom.
    std::vector<toolkit::Control*> LayoutList;
    // The height the stacked controls need (10 pixels below Close), as the
    // last ArrangeButtons found it. The column's own height follows its
    // parent while it is aligned to the right; this one does not.
    int ButtonsHeight = 0;

    // Stacks the visible controls from the top margin, 5 pixels apart, and
    // ends the panel 10 pixels below the Close button. Hidden controls take
    // no room.
    void ArrangeButtons();

private:
    void LoadGlyphs();
};
