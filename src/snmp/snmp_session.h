#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace snmp {

// The SNMP session of the process: the one object through which requests go
// to the agents and through which their answers and time-outs come back.
// Answers are never awaited by blocking; the owner calls
// processPendingEvents() regularly from its event loop.
class Snmp {
public:
    // Makes net-snmp ready and checks that a UDP socket can be opened on the
    // loopback (on localPort, or any free port for 0). status receives
    // SNMP_CLASS_SUCCESS or a class error (results.h); an object whose status
    // is not SNMP_CLASS_SUCCESS must not be used for requests.
    explicit Snmp(int& status, std::uint16_t localPort = 0);
    ~Snmp();
    Snmp(const Snmp&) = delete;
    Snmp& operator=(const Snmp&) = delete;

    // Sets up SNMPv3 message processing for the local engine: its engine ID
    // (the octets of engineId) and its boot counter, which stops at 2^31 - 1
    // as SNMPv3 counts boots no further. Returns SNMPv3_MP_OK, or
    // SNMPv3_MP_INVALID_ENGINEID for an empty or over-long engine ID and
    // SNMPv3_MP_NOT_INITIALIZED when the session itself is not usable.
    int mpInit(const std::string& engineId, unsigned int engineBoots);

    // Handles whatever the library has pending, without blocking: reads the
    // answers that have arrived (running their callbacks), re-sends or times
    // out requests whose time has come, and runs the library's own timers.
    void processPendingEvents();

    std::uint16_t localPort() const;

    // The local SNMPv3 engine as message processing sees it now.
    std::string localEngineId() const;
    unsigned int localEngineBoots() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace snmp
