#pragma once

#include "toolkit/control.h"

#include <QProgressBar>

namespace toolkit {

// A bar filled from Min to Position of Max, without a percentage text.
class ProgressBar : public QProgressBar, public Control {
public:
    explicit ProgressBar(QWidget* parent, QWidget* owner = nullptr);

    ControlKind Kind() const override { return ControlKind::ProgressBar; }
    QWidget* Widget() override { return this; }

    int Min() const { return minimum(); }
    void SetMin(int min) { setMinimum(min); }
    int Max() const { return maximum(); }
    void SetMax(int max) { setMaximum(max); }
    // Kept within Min and Max.
    int Position() const { return value(); }
    void SetPosition(int position);

    int Step() const { return m_step; }
    void SetStep(int step) { m_step = step; }
    void StepIt() { SetPosition(Position() + m_step); }

private:
    int m_step = 10;
};

} // namespace toolkit
