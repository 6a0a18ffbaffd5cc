#pragma once

#include "snmplib/QvSNMPRequest2Controls.h"
#include "support/sim_agent.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

inline constexpr const char* Root = "1.3.6.1.4.1.64999.50.1.1.1.1";

// Keeps every log line a requester writes.
class RecordingStatus : public QvStatusControl {
public:
    void ShowLogLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// A requester that keeps the values of every row it receives.
class RowCollector : public QvSNMPRequest2Controls {
public:
    std::vector<std::vector<std::string>> rows;
    std::function<void()> onRow;
    int afterGetCalls = 0;

protected:
    void RowReceived() override
    {
        std::vector<std::string> row;
        for (int i = 0; i < Request.VarList.Count(); ++i)
            row.push_back(Request.VarList.Var(i).Value);
        rows.push_back(row);
        if (onRow)
            onRow();
    }
    void AfterGet() override { ++afterGetCalls; }
};

// One session for the whole program, its boot counter in a folder of its
// own, and the built-in message texts the tests compare with. Each test
// program registers it once: AddGlobalTestEnvironment(new SessionEnvironment).
class SessionEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    testsupport::TempDir m_dir;
};

// Lets the event loop run until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Session settings for a community read of the agent on this port.
void UseCommunityAgent(std::uint16_t port, std::uint8_t version = 1);

// Session settings for an SNMPv3 user of the simulator.
void UseUserAgent(std::uint16_t port, const std::string& user, int authProtocol, int privProtocol,
                  const std::string& authPassword, const std::string& privPassword);

// A data file with the agent version and a disk table of the given rows.
std::string DiskTableData(const testsupport::TempDir& dir, int rows, const std::string& extra = {});

// net-snmp's snmpget on the agent: the value alone, as it prints it.
std::string SnmpGetValue(std::uint16_t port, const std::string& oid);

// The same, with strings as text without their quotes.
std::string SnmpGetText(std::uint16_t port, const std::string& oid);

} // namespace enginetest
