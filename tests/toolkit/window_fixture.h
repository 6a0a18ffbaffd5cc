#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// A shown, active window for controls that need the focus or the keyboard.
class ShownWindow : public ::testing::Test {
protected:
    void show()
    {
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window never became active";
    }

    QWidget window;
};
