#pragma once

#include <cstdint>
#include <string>

// The result of one exchange, and the record a failure is reported with.
struct QvSNMPError {
    std::int32_t Code = 0; // library code, 0 = success
    std::int32_t ErrorIndex = 0; // from the response PDU
    std::string Text; // the code's current message text
    std::string AgentAddress;
    std::uint16_t AgentPort = 0;
    std::uint8_t EndFlag = 0; // 1: nothing more follows for this read
    // ErrorCount of the request at the failure; -1 for the record that
    // reports a read stopped on request.
    std::int64_t Sequence = 0;
};
