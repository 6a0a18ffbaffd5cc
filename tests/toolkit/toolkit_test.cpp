/*
 * Tests toolkit parts beyond the list: scripted message boxes, menu lookup by name, main-window
 * client sizing, and how Application::Run ends when the window factory throws, calls Terminate or
 * the window closes. With ScopedRecordingMessages in place, boxes and beeps are recorded and
 * answered from a queue instead of being shown, and the tests read them back.
 */
#include "toolkit/application.h"
#include "toolkit/main_window.h"
#include "toolkit/message_service.h"

#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using toolkit::ModalResult;

TEST(MessageService, RecordsBoxesAndAnswersAsScripted)
{
    toolkit::ScopedRecordingMessages messages;
    // Only one answer is queued, so only the first box uses it.
    messages->QueueAnswer(ModalResult::Cancel);

    EXPECT_EQ(toolkit::ShowMessage("Sure?", "Title", toolkit::MessageKind::Confirmation,
                                   toolkit::MessageButtons::OkCancel),
              ModalResult::Cancel);
    // With no scripted answer left, the first button answers.
    EXPECT_EQ(toolkit::ShowMessage("Again?", {}, toolkit::MessageKind::Confirmation,
                                   toolkit::MessageButtons::YesNo),
              ModalResult::Yes);
    toolkit::CurrentMessageService().Beep();

    // The beep is counted apart from the boxes, so only two boxes are recorded.
    ASSERT_EQ(messages->Shown().size(), 2u);
    EXPECT_EQ(messages->Shown()[0].text, "Sure?");
    EXPECT_EQ(messages->Shown()[0].caption, "Title");
    EXPECT_EQ(messages->Beeps(), 1);
}

TEST(MenuBar, ItemsAreFoundByNameAndKeepCaptionVisibilityAndHandler)
{
    toolkit::MainWindow window;
    int clicks = 0;
    toolkit::MenuItem* top = window.Menu().Add("Top", "Device Information");
    // The last argument false makes the item start hidden, as the Visible() check below shows.
    top->Add("Cmd", "Disk Information Table", [&] { ++clicks; }, false);
    top->Add("N1", "-");
    window.Menu().Add("Refresh", "Refresh", [&] { clicks += 10; });

    toolkit::MenuItem* command = window.Menu().Find("Cmd");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Caption(), "Disk Information Table");
    EXPECT_FALSE(command->Visible());
    command->SetVisible(true);
    EXPECT_TRUE(command->Visible());
    command->Click();
    window.Menu().Find("Refresh")->Action()->trigger();
    // Click adds 1 and trigger adds 10, so 11 means each handler ran exactly once.
    EXPECT_EQ(clicks, 11);
    // The caption "-" makes the item a separator.
    EXPECT_TRUE(window.Menu().Find("N1")->IsSeparator());
    EXPECT_EQ(window.Menu().Find("missing"), nullptr);
}

// The client area is where the central widget sits: the menu bar and a
// shown status bar are outside it.
TEST(MainWindow, ClientSizeIsTheCentralWidgetsSize)
{
    toolkit::MainWindow window;
    window.Menu().Add("Top", "Device Information");
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    window.setStatusBar(new QStatusBar(&window));
    window.statusBar()->hide();
    window.SetClientSize(200, 150);
    window.show();
    auto laidOut = [&] {
        // Activating the layout applies the sizes now, so they can be read without waiting for
        // events.
        window.layout()->activate();
        return std::pair { central->width(), central->height() };
    };
    EXPECT_EQ(laidOut(), std::pair(200, 150));
    EXPECT_EQ(std::pair(window.ClientWidth(), window.ClientHeight()), std::pair(200, 150));

    window.statusBar()->show();
    // Showing the status bar takes room from the client area, so setting the height again must
    // grow the window to keep the central widget at 150.
    window.SetClientHeight(150);
    EXPECT_EQ(laidOut(), std::pair(200, 150));
    // A new width keeps the client height.
    window.SetClientWidth(260);
    EXPECT_EQ(laidOut(), std::pair(260, 150));
}

TEST(Application, ExceptionDuringCreationIsShownAndEndsWithFailure)
{
    toolkit::ScopedRecordingMessages messages;
    int argc = 1;
    char name[] = "test";
    char* argv[] = { name, nullptr };
    toolkit::Application application(argc, argv);
    application.SetTitle("ARX-7300-02Module");

    // The exception's text becomes an error box captioned with the application title, and Run
    // returns a nonzero status.
    const int status = application.Run([]() -> std::unique_ptr<QWidget> {
        throw std::runtime_error("'abc' is not a valid integer value");
    });

    EXPECT_NE(status, 0);
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "'abc' is not a valid integer value");
    EXPECT_EQ(messages->Shown()[0].caption, "ARX-7300-02Module");
    EXPECT_EQ(messages->Shown()[0].kind, toolkit::MessageKind::Error);
}

TEST(Application, TerminateDuringCreationEndsWithItsStatusWithoutLoop)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = { name, nullptr };
    toolkit::Application application(argc, argv);

    const int status = application.Run([&] {
        auto window = std::make_unique<toolkit::MainWindow>();
        // Terminate inside the factory makes Run return 3 without entering the event loop.
        application.Terminate(3);
        return window;
    });
    EXPECT_EQ(status, 3);
}

TEST(Application, ClosingTheMainWindowEndsTheLoop)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = { name, nullptr };
    toolkit::Application application(argc, argv);

    const int status = application.Run([] {
        auto window = std::make_unique<toolkit::MainWindow>();
        // The zero-delay timer closes the window once the loop runs, so the loop ends with status
        // 0.
        QTimer::singleShot(0, window.get(), [w = window.get()] { w->close(); });
        return window;
    });
    EXPECT_EQ(status, 0);
}

} // namespace
