#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QWidget;

namespace toolkit {

// The application object: title, arguments, the main window, the message
// loop and the standard display of an exception that escapes start-up.
class Application {
public:
    // Creates the Qt application. Qt's own options (-platform ...) are taken
    // out of the arguments; everything else is the program's.
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Instance();

    void SetTitle(const std::string& title);
    std::string Title() const;

    // The command-line arguments after the program name, as the runtime split them.
    const std::vector<std::string>& Arguments() const { return m_arguments; }

    // Creates the main window with the factory and runs the message loop
    // until the window closes. An exception that leaves the factory is shown
    // by ShowException and the loop is never entered; the result is then 1.
    // When Terminate() was called during creation the loop ends at once with
    // the exit status given there.
    int Run(const std::function<std::unique_ptr<QWidget>()>& createMainWindow);

    // Asks the message loop to end (at once when it is already running,
    // else as soon as it starts).
    void Terminate(int exitStatus = 0);
    bool Terminated() const { return m_terminated; }

    // The standard exception display: an error box with the exception's text.
    void ShowException(const std::exception& error);

    // Lets pending window messages run.
    static void ProcessMessages();

private:
    std::unique_ptr<QApplication> m_qt;
    std::vector<std::string> m_arguments;
    bool m_terminated = false;
    int m_exitStatus = 0;
};

} // namespace toolkit
