#include "snmp/netsnmp_init.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <unistd.h>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace snmp {
namespace {

constexpr const char* kApplicationType = "arx-7300-02";

std::filesystem::path& stateDirectory()
{
    static std::filesystem::path directory;
    return directory;
}

void removeStateDirectory()
{
    std::error_code ignored;
    if (!stateDirectory().empty())
        std::filesystem::remove_all(stateDirectory(), ignored);
}

constexpr const char* kStatePrefix = "arx-netsnmp-";

// Folders of processes that ended without tidying up (killed, crashed) are
// removed by the next process: a folder's name carries its owner's process ID.
void removeAbandonedStateDirectories(const std::filesystem::path& base)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kStatePrefix, 0) != 0)
            continue;
        const std::string rest = name.substr(std::strlen(kStatePrefix));
        const std::size_t dash = rest.find('-');
        if (dash == std::string::npos || dash == 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (end != rest.c_str() + dash || pid <= 0)
            continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

// A fresh folder under $TMPDIR (or /tmp) that only this process uses; the
// empty path when none can be created.
std::filesystem::path makeStateDirectory()
{
    const char* base = std::getenv("TMPDIR");
    const std::filesystem::path baseDirectory = base && *base ? base : "/tmp";
    removeAbandonedStateDirectories(baseDirectory);
    std::string pattern = (baseDirectory / (std::string(kStatePrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

void setBoolean(int which)
{
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, which, 1);
}

// MIBS is read from the environment while the MIB module initialises; an
// empty list loads no module. The caller's value is restored afterwards so
// that child processes see the environment they were given.
class ScopedEmptyMibList {
public:
    ScopedEmptyMibList()
    {
        if (const char* old = std::getenv("MIBS"))
            m_previous = old;
        setenv("MIBS", "", 1);
    }
    ~ScopedEmptyMibList()
    {
        if (m_previous)
            setenv("MIBS", m_previous->c_str(), 1);
        else
            unsetenv("MIBS");
    }
    ScopedEmptyMibList(const ScopedEmptyMibList&) = delete;
    ScopedEmptyMibList& operator=(const ScopedEmptyMibList&) = delete;

private:
    std::optional<std::string> m_previous;
};

// net-snmp's own log lines (an answer that failed authentication, a
// malformed message) would go straight to standard error. The session turns
// what matters into results; the lines themselves are only wanted when
// someone is looking into a problem.
constexpr const char* kDebugVariable = "ARX_SNMP_DEBUG";

bool debugLogWanted()
{
    const char* value = std::getenv(kDebugVariable);
    return value && *value && std::strcmp(value, "0") != 0;
}

int onLogLine(int, int, void* serverArgument, void* clientArgument)
{
    const auto* line = static_cast<const snmp_log_message*>(serverArgument);
    if (clientArgument && line && line->msg)
        std::fprintf(stderr, "net-snmp: %s", line->msg);
    return 0;
}

// Every line goes to onLogLine; with no handler at all net-snmp would fall
// back to standard error.
void routeLogging()
{
    snmp_disable_stderrlog();
    netsnmp_register_loghandler(NETSNMP_LOGHANDLER_CALLBACK, LOG_DEBUG);
    static int print = 1;
    snmp_register_callback(
        SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, onLogLine, debugLogWanted() ? &print : nullptr);
}

bool initialised = false;

void initialise()
{
    // Without a private folder net-snmp would fall back to the system's
    // state directory, so it is better left uninitialised.
    stateDirectory() = makeStateDirectory();
    if (stateDirectory().empty())
        return;
    std::atexit(removeStateDirectory);
    const std::string state = stateDirectory().string();
    // The certificate index folder is created (and announced on the
    // console) by the library when it is missing; it may as well exist.
    std::error_code ignored;
    std::filesystem::create_directory(stateDirectory() / "cert_indexes", ignored);

    setBoolean(NETSNMP_DS_LIB_DONT_READ_CONFIGS);
    setBoolean(NETSNMP_DS_LIB_DONT_PERSIST_STATE);
#ifdef NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD
    setBoolean(NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD);
#endif
#ifdef NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE
    setBoolean(NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE);
#endif
    // Timers of the library run from the session's event processing on the
    // GUI thread, never from a SIGALRM handler in the middle of other code.
    setBoolean(NETSNMP_DS_LIB_ALARM_DONT_USE_SIG);
#ifdef NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES
    setBoolean(NETSNMP_DS_LIB_DONT_LOAD_HOST_FILES);
#endif
    // Some parts open files below these folders even when nothing is to be
    // loaded (the certificate index, for one), so they point at our folder.
    netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_PERSISTENT_DIR, state.c_str());
    netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_CONFIGURATION_DIR, state.c_str());
    netsnmp_set_mib_directory("");

    routeLogging();
    ScopedEmptyMibList noMibs;
    init_snmp(kApplicationType);
    initialised = true;
}

std::once_flag initialiseOnce;

} // namespace

bool ensureNetSnmpInitialised()
{
    std::call_once(initialiseOnce, initialise);
    return initialised;
}

std::filesystem::path netSnmpStateDirectory()
{
    return stateDirectory();
}

} // namespace snmp
