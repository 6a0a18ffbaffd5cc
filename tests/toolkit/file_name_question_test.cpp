// The question for a file name to save into: the real dialog and the
// recording service's answers.

#include "support/temp_dir.h"
#include "toolkit/message_service.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::vector<toolkit::FileType> Types = { { "CSV", "csv" }, { "JSON", "json" } };

// Asks the real dialog and runs the action on it once it is up; a dialog
// that never comes up fails the test and the question is closed.
toolkit::FileNameAnswer AskTheDialog(
    const std::string& proposed, const std::function<void(QFileDialog&)>& action)
{
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            poll.stop();
            action(*dialog);
        } else if (++polls > 250) {
            poll.stop();
            ADD_FAILURE() << "no file dialog came up";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll.start(20);
    toolkit::QtMessageService service;
    return service.AskSaveFileName({ nullptr, "Save As", proposed, Types });
}

TEST(FileNameQuestion, TheDialogGivesTheChosenTypeAndItsSuffix)
{
    testsupport::TempDir dir;
    QStringList filters;
    const toolkit::FileNameAnswer answer
        = AskTheDialog(dir.file("proposed.csv").string(), [&](QFileDialog& dialog) {
              filters = dialog.nameFilters();
              // The person picks JSON and types a name without a suffix.
              auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
              ASSERT_NE(types, nullptr);
              QTest::keyClick(types, Qt::Key_Down);
              dialog.findChild<QLineEdit*>("fileNameEdit")->setText("table");
              static_cast<QDialog&>(dialog).accept();
          });
    EXPECT_EQ(filters, QStringList({ "CSV (*.csv)", "JSON (*.json)" }));
    EXPECT_EQ(answer.fileName, dir.file("table.json").string());
    EXPECT_EQ(answer.type, 1);

    const toolkit::FileNameAnswer cancelled
        = AskTheDialog(dir.file("proposed.csv").string(), [](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(cancelled.fileName, "");
}

TEST(FileNameQuestion, RecordingServiceAnswersAsQueuedThenCancels)
{
    toolkit::ScopedRecordingMessages messages;
    messages->QueueFileName({ "/tmp/x.json", 1 });
    const toolkit::FileNameRequest request { nullptr, "Save As", "t.csv", Types };
    const toolkit::FileNameAnswer first = toolkit::AskSaveFileName(request);
    EXPECT_EQ(first.fileName, "/tmp/x.json");
    EXPECT_EQ(first.type, 1);
    EXPECT_EQ(toolkit::AskSaveFileName(request).fileName, "");
    ASSERT_EQ(messages->FileNamesAsked().size(), 2u);
    EXPECT_EQ(messages->FileNamesAsked()[0].fileName, "t.csv");
}

} // namespace
