#include "toolkit/progress_bar.h"

#include <algorithm>

namespace toolkit {

ProgressBar::ProgressBar(QWidget* parent, QWidget* owner)
    : QProgressBar(parent)
    , Control(owner ? owner : parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::SetPosition(int position)
{
    // QProgressBar ignores a value out of range; the bar stops at its ends instead.
    setValue(std::clamp(position, minimum(), std::max(minimum(), maximum())));
}

} // namespace toolkit
