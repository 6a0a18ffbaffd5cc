#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class TempDir;

// The simulated device agent (sim/arx-sim) on a free loopback port, running
// from a temporary directory for as long as the object lives. Construction
// waits until the agent answers; when it could not be started running() is
// false and startError() says why, so a test can skip or fail with the
// reason.
class SimAgent {
public:
    // dataFile: the agent's data, the simulator's default when empty.
    // port: the loopback port to answer on, any free one for 0.
    explicit SimAgent(std::string dataFile = {}, std::uint16_t port = 0);
    ~SimAgent();
    SimAgent(const SimAgent&) = delete;
    SimAgent& operator=(const SimAgent&) = delete;

    std::uint16_t port() const { return m_port; }

    // Ends the agent's snmpd with SIGKILL, as a crash would, and waits until
    // it is gone; its helper ends with it. False when nothing was running.
    bool kill();
    // Starts the agent again on the same port and data: a fresh SNMPv3
    // engine (new engine ID, boots 1). Stops a running one first.
    bool restart();
    bool running() const { return m_running; }
    std::string startError() const { return m_startError; }

    // One object of the agent's data, as a line of its data file gives it:
    // numeric OID, TYPE (INTEGER, STRING, ...) and VALUE.
    struct Object {
        std::string oid;
        std::string type;
        std::string value;
    };
    // Change the running agent's data in one step (arx-sim set and
    // remove): objects changed or added, objects removed. The agent's next
    // request sees the change. Empty on success, else what the command
    // said.
    std::string setObjects(const std::vector<Object>& objects);
    std::string removeObjects(const std::vector<std::string>& oids);

    // The set requests that reached the agent's data since it started (its
    // helper logs each varbind of a set; sets refused by the agent before
    // that, as with the read community, do not count).
    int setsReceived() const;

    // The root of the source tree, from ARX_SOURCE_DIR (set by CTest) or
    // else the nearest folder above the test program that holds
    // sim/arx-sim; empty when neither is found.
    static std::filesystem::path sourceDirectory();

private:
    bool start();
    std::filesystem::path runDirectory() const;

    std::unique_ptr<TempDir> m_dir;
    std::filesystem::path m_script;
    std::string m_dataFile;
    std::uint16_t m_port = 0;
    bool m_running = false;
    bool m_everStarted = false;
    std::string m_startError;
};

// A free UDP port on the loopback, as the system hands it out just now.
std::uint16_t freeUdpPort();
// A free TCP port on the loopback, likewise.
std::uint16_t freeTcpPort();

} // namespace testsupport
