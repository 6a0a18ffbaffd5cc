#pragma once

#include "support/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace readertest {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the reader in a working folder of its own, with a registry that
// points the configuration directory there and a configuration file that
// gives the agent's port.
class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override;

    // SNMPv1 (0) or SNMPv2c (1) to a port; extraKeys go into the file too.
    void UsePort(std::uint16_t port, int version = 1, const std::string& extraKeys = {});
    // SNMPv3 with the simulator's MD5 and DES user, all from the file.
    void UseMd5DesUser(std::uint16_t port);

    // Runs the reader to its end through the shell; arguments are shell words.
    RunResult Run(const std::string& arguments);

    // Starts the reader without waiting; its output goes to out.txt and
    // err.txt of the folder (Output() reads them).
    std::unique_ptr<testsupport::ChildProcess> Start(const std::vector<std::string>& arguments);
    RunResult Output() const;

    static std::string ReaderPath();

    testsupport::TempDir m_dir;
};

} // namespace readertest
