#include "toolkit/application.h"

#include "toolkit/message_service.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace toolkit {

namespace {
Application* g_instance = nullptr;
}

Application::Application(int& argc, char** argv)
{
    // Tests create their Qt application first; the program lets us make it.
    if (!QApplication::instance())
        m_qt = std::make_unique<QApplication>(argc, argv);
    // QApplication has removed its own options from argv by now.
    for (int i = 1; i < argc; ++i)
        m_arguments.emplace_back(argv[i]);
    g_instance = this;
}

Application::~Application()
{
    g_instance = nullptr;
}

Application* Application::Instance()
{
    return g_instance;
}

void Application::SetTitle(const std::string& title)
{
    QApplication::setApplicationName(QString::fromStdString(title));
    QApplication::setApplicationDisplayName(QString::fromStdString(title));
}

std::string Application::Title() const
{
    return QApplication::applicationDisplayName().toStdString();
}

int Application::Run(const std::function<std::unique_ptr<QWidget>()>& createMainWindow)
{
    std::unique_ptr<QWidget> mainWindow;
    try {
        mainWindow = createMainWindow();
    } catch (const std::exception& error) {
        ShowException(error);
        return 1;
    }
    if (m_terminated || !mainWindow)
        return m_terminated ? m_exitStatus : 1;

    // The window may free itself when it closes; a guard tells whether it
    // is still there to be destroyed after the loop.
    QPointer<QWidget> window(mainWindow.release());
    window->show();
    const int loopStatus = QApplication::exec();
    delete window.data();
    return m_terminated ? m_exitStatus : loopStatus;
}

void Application::Terminate(int exitStatus)
{
    m_terminated = true;
    m_exitStatus = exitStatus;
    QApplication::exit(exitStatus);
}

void Application::ShowException(const std::exception& error)
{
    ShowMessage(error.what(), Title(), MessageKind::Error, MessageButtons::Ok);
}

void Application::ProcessMessages()
{
    QApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace toolkit
