#pragma once

#include "toolkit/form.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Runs the step once the modal display of the form has started and its
// window is active.
inline void whenModal(toolkit::Form& form, std::function<void()> step)
{
    QTimer::singleShot(0, &form, [&form, step = std::move(step)] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form)) << "the modal form never became active";
        step();
    });
}
