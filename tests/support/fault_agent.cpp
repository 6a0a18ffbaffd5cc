/*
 * Runs the fault agent script as a child whose standard output and standard error go to files in
 * the object's own temporary folder. The constructor polls the output file until the agent has
 * printed the port it bound, and keeps the error output as startError() when no port appears. The
 * destructor asks the agent to stop with SIGTERM and reaps it.
 */
#include "support/fault_agent.h"

#include "support/sim_agent.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace faultstest {

FaultAgent::FaultAgent(const std::string& fault, int rows, const std::vector<std::string>& extraArguments)
{
    const std::string script
        = (testsupport::SimAgent::sourceDirectory() / "tests/support/fault_agent.py").string();
    testsupport::ChildOptions options;
    options.arguments = { "/usr/bin/python3", script, "--fault", fault, "--rows", std::to_string(rows) };
    options.arguments.insert(options.arguments.end(), extraArguments.begin(), extraArguments.end());
    options.standardOutput = m_dir.file("port");
    options.standardError = m_dir.file("errors");
    m_process = std::make_unique<testsupport::ChildProcess>(options);

    // The agent binds a port of the system's choice and prints it: no race
    // with another program over a port chosen beforehand.
    for (int i = 0; i < 1000 && m_port == 0; ++i) {
        const std::string text = testsupport::readFile(m_dir.file("port"));
        // Only a complete line is parsed, so a number still being written is not read half-way.
        if (!text.empty() && text.back() == '\n') {
            m_port = static_cast<std::uint16_t>(std::stoi(text));
            break;
        }
        // Stops early when the script has already exited.
        if (m_process->ended())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (m_port == 0)
        m_startError = "fault agent did not start: " + testsupport::readFile(m_dir.file("errors"));
}

FaultAgent::~FaultAgent()
{
    // A child that has already ended gets no signal; wait() then returns its stored status.
    m_process->signal(SIGTERM);
    m_process->wait();
}

} // namespace faultstest
