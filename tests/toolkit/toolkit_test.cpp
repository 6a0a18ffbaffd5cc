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
    messages->queueAnswer(ModalResult::Cancel);

    EXPECT_EQ(toolkit::showMessage("Sure?", "Title", toolkit::MessageKind::Confirmation,
                                   toolkit::MessageButtons::OkCancel),
              ModalResult::Cancel);
    // With no scripted answer left, the first button answers.
    EXPECT_EQ(toolkit::showMessage("Again?", {}, toolkit::MessageKind::Confirmation,
                                   toolkit::MessageButtons::YesNo),
              ModalResult::Yes);
    toolkit::messageService().beep();

    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].text, "Sure?");
    EXPECT_EQ(messages->shown()[0].caption, "Title");
    EXPECT_EQ(messages->beeps(), 1);
}

TEST(MenuBar, ItemsAreFoundByNameAndKeepCaptionVisibilityAndHandler)
{
    toolkit::MainWindow window;
    int clicks = 0;
    toolkit::MenuItem* top = window.Menu().add("Top", "Device Information");
    top->add("Cmd", "Disk Information Table", [&] { ++clicks; }, false);
    top->add("N1", "-");
    window.Menu().add("Refresh", "Refresh", [&] { clicks += 10; });

    toolkit::MenuItem* command = window.Menu().find("Cmd");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->caption(), "Disk Information Table");
    EXPECT_FALSE(command->visible());
    command->setVisible(true);
    EXPECT_TRUE(command->visible());
    command->click();
    window.Menu().find("Refresh")->action()->trigger();
    EXPECT_EQ(clicks, 11);
    EXPECT_TRUE(window.Menu().find("N1")->isSeparator());
    EXPECT_EQ(window.Menu().find("missing"), nullptr);
}

// The client area is where the central widget sits: the menu bar and a
// shown status bar are outside it.
TEST(MainWindow, ClientSizeIsTheCentralWidgetsSize)
{
    toolkit::MainWindow window;
    window.Menu().add("Top", "Device Information");
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    window.setStatusBar(new QStatusBar(&window));
    window.statusBar()->hide();
    window.SetClientSize(200, 150);
    window.show();
    auto laidOut = [&] {
        window.layout()->activate();
        return std::pair { central->width(), central->height() };
    };
    EXPECT_EQ(laidOut(), std::pair(200, 150));
    EXPECT_EQ(std::pair(window.ClientWidth(), window.ClientHeight()), std::pair(200, 150));

    window.statusBar()->show();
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
    application.setTitle("ARX-7300-02Module");

    const int status = application.run([]() -> std::unique_ptr<QWidget> {
        throw std::runtime_error("'abc' is not a valid integer value");
    });

    EXPECT_NE(status, 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "'abc' is not a valid integer value");
    EXPECT_EQ(messages->shown()[0].caption, "ARX-7300-02Module");
    EXPECT_EQ(messages->shown()[0].kind, toolkit::MessageKind::Error);
}

TEST(Application, TerminateDuringCreationEndsWithItsStatusWithoutLoop)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = { name, nullptr };
    toolkit::Application application(argc, argv);

    const int status = application.run([&] {
        auto window = std::make_unique<toolkit::MainWindow>();
        application.terminate(3);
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

    const int status = application.run([] {
        auto window = std::make_unique<toolkit::MainWindow>();
        QTimer::singleShot(0, window.get(), [w = window.get()] { w->close(); });
        return window;
    });
    EXPECT_EQ(status, 0);
}

} // namespace
