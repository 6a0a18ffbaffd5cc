#pragma once

#include <cstdint>
#include <string>

#include <sys/types.h>

namespace testsupport {

// The test agent foreign_key_agent (built next to the test programs) on a
// free loopback port, for as long as the object lives: an SNMPv3 agent that
// knows the user by name with its own authentication password (MD5) and
// signs its answers to requests it cannot authenticate with its own keys.
// Construction waits until it listens; running() tells whether it does.
class ForeignKeyAgent {
public:
    ForeignKeyAgent(const std::string& user, const std::string& authPassword);
    ~ForeignKeyAgent();
    ForeignKeyAgent(const ForeignKeyAgent&) = delete;
    ForeignKeyAgent& operator=(const ForeignKeyAgent&) = delete;

    std::uint16_t port() const { return m_port; }
    bool running() const { return m_running; }

private:
    std::uint16_t m_port = 0;
    bool m_running = false;
    pid_t m_child = -1;
    // The agent runs until this end of its standard input closes.
    int m_input = -1;
};

} // namespace testsupport
