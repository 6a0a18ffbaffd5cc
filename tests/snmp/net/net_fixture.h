#pragma once

#include "snmp/address.h"
#include "snmp/pdu.h"
#include "snmp/results.h"
#include "snmp/snmp_session.h"
#include "snmp/target.h"
#include "support/sim_agent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace nettest {

// The private MIB of the simulated agent.
inline const std::string kBase = "1.3.6.1.4.1.64999.50.1.1.1.1";
inline const std::string kAgentVersionOid = kBase + ".1.0";
inline const std::string kAgentVersion = "ARX-7300-02 Agent V2.3.1";
inline const std::string kScratchStringOid = kBase + ".99.1.2.0";
inline const std::string kScratchIntegerOid = kBase + ".99.1.1.0";

// One agent for the whole test program: starting one takes about a second.
inline testsupport::SimAgent& agent()
{
    static testsupport::SimAgent shared;
    return shared;
}

#define REQUIRE_AGENT() ASSERT_TRUE(nettest::agent().running()) << nettest::agent().startError()

inline snmp::UdpAddress agentAddress()
{
    return snmp::UdpAddress(snmp::IpAddress(127, 0, 0, 1), agent().port());
}

inline snmp::CTarget communityTarget(
    snmp::snmp_version version, const std::string& read = "kivrel", const std::string& write = "mordane")
{
    snmp::CTarget target(agentAddress(), snmp::OctetStr(read), snmp::OctetStr(write));
    target.set_version(version);
    target.set_retry(1);
    target.set_timeout(100);
    return target;
}

inline snmp::UTarget userTarget(const std::string& name)
{
    snmp::UTarget target(agentAddress(), snmp::OctetStr(name));
    target.set_retry(1);
    target.set_timeout(100);
    return target;
}

inline snmp::Pdu pduFor(
    std::initializer_list<std::string> oids, int securityLevel = snmp::SNMP_SECURITY_LEVEL_NOAUTH_NOPRIV)
{
    snmp::Pdu pdu;
    for (const std::string& oid : oids)
        pdu += snmp::Vb(snmp::Oid(oid));
    pdu.set_security_level(securityLevel);
    return pdu;
}

// A usable session; the test fails when it does not open.
struct Session {
    Session()
        : snmp(status)
    {
        EXPECT_EQ(status, snmp::SNMP_CLASS_SUCCESS);
    }
    int status = snmp::SNMP_CLASS_ERROR;
    snmp::Snmp snmp;
};

// What an asynchronous callback saw.
struct Outcome {
    int calls = 0;
    int reason = 1;
    snmp::Pdu pdu;
    std::string address;
};

inline void record(int reason, snmp::Snmp*, snmp::Pdu& pdu, snmp::SnmpTarget& target, void* data)
{
    auto* outcome = static_cast<Outcome*>(data);
    ++outcome->calls;
    outcome->reason = reason;
    outcome->pdu = pdu;
    outcome->address = target.get_address().get_printable();
}

// Processes the session's events until the outcome has its callback or the
// time is up; true when it came.
inline bool processUntilCalled(snmp::Snmp& snmp, const Outcome& outcome,
    std::chrono::milliseconds limit = std::chrono::milliseconds(3000))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (outcome.calls == 0 && std::chrono::steady_clock::now() < end) {
        snmp.processPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return outcome.calls > 0;
}

inline std::string text(const snmp::Vb& vb)
{
    return vb.get_printable_value();
}

} // namespace nettest
