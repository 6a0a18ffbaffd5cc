#pragma once

#include "catalogue/device_tables.h"
#include "support/engine_fixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace faultstest {

// What one read of a table left behind: the rows taken, the log lines, the
// failures the request reported through its error callback, and whether the
// requester came back to rest (not busy, nothing pending) in time.
struct ReadOutcome {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> log;
    std::vector<std::string> failures;
    bool ok = false;
    bool finished = false;
    int pending = 0;

    // The one line a read writes, or the failure texts when it wrote none.
    std::string report() const;
};

// Reads the list with the requester, as a table window's Get or Refresh
// does, and waits until it is no longer busy. prepare runs before the Get.
ReadOutcome ReadWith(enginetest::RowCollector& requester, std::uint8_t mode,
    const std::function<void(enginetest::RowCollector&)>& prepare = {});

// The same with a new requester for the table of that caption.
ReadOutcome ReadTable(const char* caption, std::uint8_t mode,
    const std::function<void(enginetest::RowCollector&)>& prepare = {});

// The rows of DiskTableData(dir, rows) and of the fault agent's disk table.
std::vector<std::vector<std::string>> DiskRows(int rows);

inline constexpr const char* TimeOutText = "(SNMPClass) SNMP request timed out!";

} // namespace faultstest
