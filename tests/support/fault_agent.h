#pragma once

#include "support/child_process.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace faultstest {

// Our misbehaving agent (fault_agent.py beside this file) on a free loopback
// port, answering with the chosen fault for as long as the object lives.
class FaultAgent {
public:
    // extraArguments go to the script as they are ("--max-varbinds", "12").
    FaultAgent(const std::string& fault, int rows, const std::vector<std::string>& extraArguments = {});
    ~FaultAgent();
    FaultAgent(const FaultAgent&) = delete;
    FaultAgent& operator=(const FaultAgent&) = delete;

    // 0 when the agent did not come up.
    std::uint16_t port() const { return m_port; }
    std::string startError() const { return m_startError; }

private:
    testsupport::TempDir m_dir;
    std::unique_ptr<testsupport::ChildProcess> m_process;
    std::uint16_t m_port = 0;
    std::string m_startError;
};

} // namespace faultstest
