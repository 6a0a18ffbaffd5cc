/*
 * Spawns the foreign_key_agent program found beside the running test binary, passing it a port, a
 * user and an authentication password. Its standard input is a pipe the object keeps open, its
 * standard output a pipe read only until its first line, and its standard error is discarded. The
 * constructor marks the agent running when that line starts with "ready"; the destructor closes
 * the input pipe, which ends the agent, and then reaps it.
 */
#include "support/foreign_agent.h"

#include "support/sim_agent.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

constexpr int kReadyWaitMs = 10000;

std::filesystem::path agentProgram()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If /proc/self/exe cannot be read the path is empty, and posix_spawn then fails.
    return error ? std::filesystem::path() : self.parent_path() / "foreign_key_agent";
}

// Reads the agent's first line; true when it says it listens.
bool waitForReady(int output)
{
    std::string line;
    // Reads chunks until a newline arrives; a timeout of 10 s on any poll, end of file or a read
    // error gives false.
    while (line.find('\n') == std::string::npos) {
        pollfd readable { output, POLLIN, 0 };
        if (::poll(&readable, 1, kReadyWaitMs) <= 0)
            return false;
        char buffer[64];
        const ssize_t n = ::read(output, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    // A prefix test: "ready\n" passes, "not ready\n" does not.
    return line.rfind("ready", 0) == 0;
}

} // namespace

ForeignKeyAgent::ForeignKeyAgent(const std::string& user, const std::string& authPassword)
{
    const std::string program = agentProgram().string();
    m_port = freeUdpPort();
    int input[2];
    int output[2];
    if (::pipe(input) != 0)
        return;
    // On failure the first pipe is closed; m_child stays -1 and running() stays false.
    if (::pipe(output) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // Its own log lines are none of the test's output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Each original pipe end is closed in the child after the dup2 calls; if the child kept
    // input[1], its standard input would never reach end of file.
    for (const int end : { input[0], input[1], output[0], output[1] })
        posix_spawn_file_actions_addclose(&actions, end);

    const std::string port = std::to_string(m_port);
    std::vector<char*> argv { const_cast<char*>(program.c_str()), const_cast<char*>(port.c_str()),
        const_cast<char*>(user.c_str()), const_cast<char*>(authPassword.c_str()), nullptr };
    const int spawned = ::posix_spawn(&m_child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    // The parent keeps only the write end of the input pipe; closing it is what stops the agent.
    m_input = input[1];
    // m_input stays set here, so the destructor still closes it.
    if (spawned != 0) {
        m_child = -1;
        ::close(output[0]);
        return;
    }
    m_running = waitForReady(output[0]);
    ::close(output[0]);
}

ForeignKeyAgent::~ForeignKeyAgent()
{
    // Closing the input must come before waitpid, which would otherwise wait for an agent that
    // never stops.
    if (m_input >= 0)
        ::close(m_input);
    if (m_child > 0) {
        int status = 0;
        // Loops only while waitpid is interrupted by a signal.
        while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

} // namespace testsupport
