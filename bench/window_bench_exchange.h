#pragma once

// One exchange of the window's first request, timed through the project's
// own SNMP engine: a GET-BULK of the table's readable columns from their
// starts (a get-next when repetitions is 0), sent to the agent on the
// loopback address, the answer awaited.

#include <cstdint>
#include <string>
#include <vector>

// Sends `warm` untimed exchanges, then `count` timed ones, and prints
// "exchange SECONDS" for each timed one. The columns are dotted OIDs.
// Returns 0, or 1 with the reason on the error stream when an exchange
// fails or the agent answers with an error.
int RunTimedExchanges(std::uint16_t port, const std::string& community, const std::vector<std::string>& columns,
    int repetitions, int warm, int count);
