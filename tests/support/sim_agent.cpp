#include "support/sim_agent.h"

#include "support/temp_dir.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

namespace fs = std::filesystem;

constexpr int kStartAttempts = 3;

// Runs a program with its output (stdout and stderr) collected; the exit
// status, or -1 when it could not be run.
int run(const std::vector<std::string>& arguments, std::string& output)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return -1;
    }
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

namespace {

// A free port of that socket type on the loopback, as the system hands it
// out just now; 0 when none could be had.
std::uint16_t freeLoopbackPort(int type)
{
    const int fd = ::socket(AF_INET, type, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

} // namespace

std::uint16_t freeUdpPort()
{
    return freeLoopbackPort(SOCK_DGRAM);
}

std::uint16_t freeTcpPort()
{
    return freeLoopbackPort(SOCK_STREAM);
}

fs::path SimAgent::sourceDirectory()
{
    if (const char* configured = std::getenv("ARX_SOURCE_DIR"); configured && *configured)
        return configured;
    std::error_code error;
    fs::path directory = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (; !error && !directory.empty(); directory = directory.parent_path()) {
        if (fs::exists(directory / "sim" / "arx-sim"))
            return directory;
        if (directory == directory.root_path())
            break;
    }
    return {};
}

SimAgent::SimAgent(std::string dataFile, std::uint16_t port)
    : m_dir(std::make_unique<TempDir>())
    , m_dataFile(std::move(dataFile))
{
    const fs::path source = sourceDirectory();
    m_script = source / "sim" / "arx-sim";
    if (source.empty() || !fs::exists(m_script)) {
        m_startError = "sim/arx-sim not found (set ARX_SOURCE_DIR)";
        return;
    }
    // Another program may take the port between choosing and binding it;
    // then another port is tried, unless the caller chose it.
    const int attempts = port ? 1 : kStartAttempts;
    for (int attempt = 0; attempt < attempts && !m_running; ++attempt) {
        m_port = port ? port : freeUdpPort();
        start();
    }
}

SimAgent::~SimAgent()
{
    if (!m_everStarted)
        return;
    std::string ignored;
    run({ m_script.string(), "stop", "--dir", runDirectory().string() }, ignored);
}

fs::path SimAgent::runDirectory() const
{
    return m_dir->path() / "run";
}

bool SimAgent::start()
{
    std::vector<std::string> command { m_script.string(), "start", "--port", std::to_string(m_port), "--dir",
        runDirectory().string() };
    if (!m_dataFile.empty()) {
        command.push_back("--data");
        command.push_back(m_dataFile);
    }
    std::string output;
    const int status = run(command, output);
    m_running = status == 0;
    m_everStarted = m_everStarted || m_running;
    m_startError = m_running ? std::string() : "arx-sim start failed (" + std::to_string(status) + "): " + output;
    return m_running;
}

bool SimAgent::kill()
{
    if (!m_running)
        return false;
    m_running = false;
    const std::string pidText = readFile(runDirectory() / "snmpd.pid");
    const pid_t pid = static_cast<pid_t>(std::atoi(pidText.c_str()));
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0)
        return false;
    // snmpd is not our child: it is gone once /proc no longer shows it alive
    // (a zombie holds no socket any more).
    const fs::path stat = "/proc/" + std::to_string(pid) + "/stat";
    for (int i = 0; i < 500; ++i) {
        const std::string text = readFile(stat);
        const std::size_t close = text.rfind(')');
        if (text.empty() || close == std::string::npos || text.compare(close + 1, 3, " Z ") == 0)
            return true;
        ::usleep(10000);
    }
    return false;
}

std::string SimAgent::setObjects(const std::vector<Object>& objects)
{
    std::vector<std::string> command { m_script.string(), "set", "--dir", runDirectory().string() };
    for (const Object& object : objects) {
        command.push_back(object.oid);
        command.push_back(object.type);
        command.push_back(object.value);
    }
    std::string output;
    return run(command, output) == 0 ? std::string() : "arx-sim set failed: " + output;
}

std::string SimAgent::removeObjects(const std::vector<std::string>& oids)
{
    std::vector<std::string> command { m_script.string(), "remove", "--dir", runDirectory().string() };
    command.insert(command.end(), oids.begin(), oids.end());
    std::string output;
    return run(command, output) == 0 ? std::string() : "arx-sim remove failed: " + output;
}

int SimAgent::setsReceived() const
{
    std::istringstream log(readFile(runDirectory() / "helper.log"));
    int sets = 0;
    for (std::string line; std::getline(log, line);)
        if (line.rfind("set ", 0) == 0)
            ++sets;
    return sets;
}

bool SimAgent::restart()
{
    if (m_running) {
        std::string ignored;
        run({ m_script.string(), "stop", "--dir", runDirectory().string() }, ignored);
        m_running = false;
    }
    return start();
}

} // namespace testsupport
