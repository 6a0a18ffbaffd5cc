/*
 * Starts a program as a forked child with its own arguments, environment, working directory and
 * redirected standard streams, and tracks it by pid until it is reaped. The constructor builds
 * every string and pointer array before the fork, so the child only opens files, duplicates
 * descriptors, changes folder and calls execve. m_pid is -1 when nothing was started, positive
 * while the child may run, and 0 once wait() or ended() has reaped it and stored the raw status in
 * m_status. The destructor kills and reaps a child that has not ended yet, and runToEnd reduces a
 * run to its exit code.
 */
#include "support/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

// The test's environment with the child's own variables replacing or added.
std::vector<std::string> childEnvironment(const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Without an '=' the whole entry counts as the name.
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        // An entry is dropped when any change has its name: with changes {("HOME","/x")},
        // "HOME=/old" is skipped and "HOME=/x" is appended below.
        for (const auto& change : changes)
            replaced = replaced || change.first == name;
        if (!replaced)
            result.push_back(text);
    }
    for (const auto& [name, value] : changes)
        result.push_back(name + "=" + value);
    return result;
}

// In the child between fork and exec only async-signal-safe calls are made.
void redirect(const char* path, int target)
{
    // An empty path discards the stream; if open fails, the stream stays as inherited.
    const int fd = path[0] ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600) : ::open("/dev/null", O_WRONLY);
    if (fd >= 0) {
        ::dup2(fd, target);
        ::close(fd);
    }
}

} // namespace

ChildProcess::ChildProcess(const ChildOptions& options)
{
    // With no arguments there is no fork: m_pid stays -1, so started() is false and the destructor
    // does nothing.
    if (options.arguments.empty())
        return;
    // Everything the child needs is prepared before the fork.
    std::vector<std::string> environmentText = childEnvironment(options.environment);
    std::vector<char*> argv;
    for (const std::string& argument : options.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environmentText)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string directory = options.workingDirectory.string();
    const std::string out = options.standardOutput.string();
    const std::string err = options.standardError.string();

    // A failed fork returns -1, which reads as not started.
    m_pid = ::fork();
    if (m_pid == 0) {
        redirect(out.c_str(), STDOUT_FILENO);
        redirect(err.c_str(), STDERR_FILENO);
        const int input = ::open("/dev/null", O_RDONLY);
        if (input >= 0) {
            ::dup2(input, STDIN_FILENO);
            ::close(input);
        }
        // A failed chdir exits with 127, the same code as a failed execve, so runToEnd reports 127
        // for both.
        if (!directory.empty() && ::chdir(directory.c_str()) != 0)
            ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !ended()) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
}

bool ChildProcess::signal(int number)
{
    // ended() first reaps a child that has already exited, so such a child gets no signal.
    return m_pid > 0 && !ended() && ::kill(m_pid, number) == 0;
}

int ChildProcess::wait()
{
    if (m_pid <= 0)
        return m_status;
    int status = 0;
    // Retries only after EINTR; any other error returns -1 and keeps m_pid, so a later wait() can
    // try again.
    while (::waitpid(m_pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    m_pid = 0;
    m_status = status;
    return m_status;
}

bool ChildProcess::ended()
{
    if (m_pid == 0)
        return true;
    if (m_pid < 0)
        return false;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs.
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
        return false;
    m_pid = 0;
    m_status = status;
    return true;
}

int runToEnd(const ChildOptions& options)
{
    ChildProcess child(options);
    if (!child.started())
        return -1;
    const int status = child.wait();
    // exit(3) gives 3; a child killed by a signal fails WIFEXITED and gives -1.
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testsupport
