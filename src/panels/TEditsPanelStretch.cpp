// The editors follow the panel's width: once the panel is shown at its
// first size, every pixel it is widened by widens the editors that reach the
// rows' right edge, so that a long value can be read whole.

#include "panels/TEditsPanel.h"

#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/scroll_box.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

bool TEditsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox && !Ctrls.empty()) {
        // The window lays its panels out once more after the scroll box is
        // shown: the first size is the one it has when showing has ended.
        if (event->type() == QEvent::Show && m_stretchBase < 0)
            QTimer::singleShot(0, this, [this] {
                if (m_stretchBase < 0 && ScrollBox->isVisible())
                    m_stretchBase = ScrollBox->width();
            });
        else if (event->type() == QEvent::Resize && m_stretchBase >= 0)
            StretchEditors(std::max(0, ScrollBox->width() - m_stretchBase));
    }
    return toolkit::Panel::eventFilter(watched, event);
}

void TEditsPanel::StretchEditors(int extra)
{
    for (int i = 0; i < RowCount(); ++i) {
        toolkit::Control* editor = Ctrls[static_cast<std::size_t>(i)].Editor;
        if ((Var(i).Access & AccessHidden) != 0 || !editor->Visible())
            continue;
        if (editor->Left() + EditorWidth == m_rowsRight)
            editor->SetWidth(EditorWidth + extra);
    }
    m_rowArea->resize(m_areaSize.width() + extra, m_areaSize.height());
}
