#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// How a program under test is started: its arguments (the first is the
// program's path), its working directory, variables added to or replacing
// the test's environment, and the files its standard output and standard
// error go to (discarded when empty).
struct ChildOptions {
    std::vector<std::string> arguments;
    std::filesystem::path workingDirectory;
    std::vector<std::pair<std::string, std::string>> environment;
    std::filesystem::path standardOutput;
    std::filesystem::path standardError;
};

// A program running as a child of the test, ended with SIGKILL and reaped
// when the object goes out of scope if nobody waited for it.
class ChildProcess {
public:
    explicit ChildProcess(const ChildOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // Sends a signal; false when the child is no longer there to get it.
    bool signal(int number);
    // Waits for the end; the raw wait status, or -1 when there is no child.
    int wait();
    // True once the child has ended (it is reaped then).
    bool ended();

private:
    pid_t m_pid = -1;
    int m_status = -1;
};

// Runs a program to its end: its exit status, or -1 when it did not exit
// normally (a signal) or could not be started.
int runToEnd(const ChildOptions& options);

} // namespace testsupport
