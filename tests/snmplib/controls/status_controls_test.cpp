/*
 * Checks that each status display wrapper shows the log lines handed to ShowLogLine, and that
 * message boxes raised by the library go through the toolkit's message service with the
 * application name as caption.
 */
#include "snmplib/controls/QvStatusControls.h"
#include "toolkit/message_service.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

TEST(StatusControls, EachKindShowsTheLogLine)
{
    QPlainTextEdit memo;
    QvMemoStatus memoStatus(&memo);
    memoStatus.ShowLogLine("Get: Ok! Receive at 12:00:01.");
    memoStatus.ShowLogLine("Get: (SNMPClass) SNMP request timed out! Receive at 12:00:03.");
    // The memo keeps both lines, joined by a single newline and with no trailing one.
    EXPECT_EQ(memo.toPlainText().toStdString(),
              "Get: Ok! Receive at 12:00:01.\nGet: (SNMPClass) SNMP request timed out! Receive at 12:00:03.");

    QStatusBar bar;
    QvStatusBarStatus barStatus(&bar);
    barStatus.ShowLogLine("Set: Ok! Receive at 12:00:02.");
    EXPECT_EQ(bar.currentMessage().toStdString(), "Set: Ok! Receive at 12:00:02.");

    QLabel panel;
    QvStatusPanelStatus panelStatus(&panel);
    panelStatus.ShowLogLine("Get: Ok! Receive at 12:00:04.");
    EXPECT_EQ(panel.text().toStdString(), "Get: Ok! Receive at 12:00:04.");
}

TEST(StatusControls, LibraryMessageBoxesGoThroughTheToolkit)
{
    toolkit::ScopedRecordingMessages messages;
    QApplication::setApplicationName("ARX-7300-02Module");
    QvUseToolkitMessageBoxes();
    QvShowMessageBox(nullptr, "(SNMP) Cannot modify object, Read Only!");
    // The hook is cleared before the assertions, so a failing ASSERT cannot leave later tests
    // sending boxes to this recorder.
    QvSetMessageBoxHook({});
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "(SNMP) Cannot modify object, Read Only!");
    EXPECT_EQ(messages->Shown()[0].caption, "ARX-7300-02Module");
}

} // namespace
