#include "read_only_field.h"

#include "toolkit/edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace panelstest {

void ExpectReadAndCopiedWhole(toolkit::Edit& field, const std::string& value)
{
    EXPECT_TRUE(field.ReadOnly());
    QWidget* window = field.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(5, field.height() / 2));
    EXPECT_TRUE(field.hasFocus()) << "a click puts the focus into the field";
    // The caret goes to the end of a value longer than the field.
    QTest::keyClick(&field, Qt::Key_End);
    EXPECT_EQ(field.cursorPosition(), static_cast<int>(value.size()));
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field.selectedText().toStdString(), value);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), value);
    // Typing changes nothing.
    QTest::keyClicks(&field, "x");
    EXPECT_EQ(field.Text(), value);

    EXPECT_EQ(field.toolTip().toStdString(), value);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), value);
    EXPECT_FALSE(accessible->state().disabled);
    EXPECT_TRUE(accessible->state().readOnly);
}

void WidenWindow(QWidget& window, int pixels)
{
    window.resize(window.width() + pixels, window.height());
    QApplication::processEvents();
}

} // namespace panelstest
