#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "snmp/octet_str.h"
#include "snmp/pdu.h"
#include "snmp/target.h"

namespace snmp {

class Snmp;

// Called once per asynchronous request when it ends, from
// processPendingEvents() (or from the destructor of the session). reason:
// SNMP_CLASS_SUCCESS when the agent answered (pdu then holds the answer; its
// error status is the agent's, 0 when all went well), SNMP_CLASS_TIMEOUT
// when it did not answer in time after every retry, SNMP_CLASS_SESSION_
// DESTROYED when the session went away first, or another failure (an
// SNMPv3 report, a transport failure); for a failure pdu holds the request
// with the reason as its error status. target is a copy of the request's.
using snmp_callback = void (*)(int reason, Snmp* session, Pdu& pdu, SnmpTarget& target, void* callbackData);

// The SNMP session of the process: the one object through which requests go
// to the agents and through which their answers and time-outs come back.
//
// One Snmp talks to any number of agents. It opens one net-snmp session (a
// UDP socket on a free local port) per agent and set of credentials when
// first needed and keeps it for later requests. An SNMPv3 session first asks
// the agent for its engine ID (nothing else can be sent before it is known);
// that discovery is an exchange like any other, whose answer is handled by
// the same event processing, so an asynchronous call never waits for it.
// Requests made meanwhile go out once the engine ID is known. When the agent
// does not answer the discovery in time (or it fails), every request waiting
// for it ends with SNMP_CLASS_TIMEOUT (or the failure), and the session is
// dropped: the next request to that agent starts a new discovery.
//
// An SNMPv3 answer that fails authentication with the user's keys (an agent
// that signs its answer to a wrong password with its own keys) ends the
// request it answers at once with SNMPv3_USM_AUTHENTICATION_FAILURE.
//
// Synchronous calls wait for their own answer; asynchronous ones return at
// once, and their callbacks run from processPendingEvents(), which the owner
// calls whenever one of socketDescriptors() becomes readable and when
// timeUntilNextEvent() has passed; an idle session asks for no call at all.
// A synchronous call made while asynchronous requests are outstanding never
// runs their callbacks: answers it happens to read are kept for the next
// processPendingEvents().
//
// Results are SNMP++ numbers (results.h). Common to every request:
// SNMP_CLASS_INVALID for a session that did not open, SNMP_CLASS_INVALID_
// ADDRESS for a target whose address is invalid, SNMP_CLASS_INVALID_TARGET
// for a community target with version 3 or a user target with another
// version or a security model other than USM, SNMP_CLASS_INVALID_OID and
// SNMP_CLASS_INVALID_PDU for varbinds that cannot be sent, SNMP_CLASS_
// INVALID_CALLBACK for an asynchronous call without callback, the user's
// registration failure (usm.h) for a user target, and SNMPv3_USM_UNKNOWN_
// SECURITY_NAME for a security name that was never registered.
class Snmp {
public:
    // Makes net-snmp ready and checks that a UDP socket can be opened on the
    // loopback (on localPort, or any free port for 0). status receives
    // SNMP_CLASS_SUCCESS or a class error (results.h); an object whose status
    // is not SNMP_CLASS_SUCCESS must not be used for requests. The sessions
    // to the agents always use free local ports.
    explicit Snmp(int& status, std::uint16_t localPort = 0);
    // Ends every outstanding asynchronous request first: its callback runs
    // with SNMP_CLASS_SESSION_DESTROYED.
    ~Snmp();
    Snmp(const Snmp&) = delete;
    Snmp& operator=(const Snmp&) = delete;

    // Sets up SNMPv3 message processing for the local engine: its engine ID
    // (the octets of engineId) and its boot counter, which stops at 2^31 - 1
    // as SNMPv3 counts boots no further. Returns SNMPv3_MP_OK, or
    // SNMPv3_MP_INVALID_ENGINEID for an empty or over-long engine ID and
    // SNMPv3_MP_NOT_INITIALIZED when the session itself is not usable.
    int mpInit(const std::string& engineId, unsigned int engineBoots);

    // Registers an SNMPv3 user for every session of the process; see
    // snmp::usmAddUserName (usm.h).
    int usmAddUserName(const OctetStr& securityName, int authProtocol, int privProtocol,
        const OctetStr& authPassword, const OctetStr& privPassword);

    // Synchronous exchanges: send pdu to the target and wait for the answer
    // or the time-out. SNMP_CLASS_SUCCESS when the agent answered; pdu then
    // holds the answer (the agent's error status in it). On a failure of the
    // exchange pdu keeps its varbinds and carries the result as its error
    // status. A get or get-next goes with the read community, a set with the
    // write community.
    int get(Pdu& pdu, const SnmpTarget& target);
    int get_next(Pdu& pdu, const SnmpTarget& target);
    int set(Pdu& pdu, const SnmpTarget& target);
    // GET-BULK (SNMPv2c and SNMPv3): the first nonRepeaters varbinds get
    // their successor, each of the others up to maxRepetitions successors,
    // in the answer repetition by repetition. Goes with the read community;
    // an SNMPv1 target gives SNMP_CLASS_INVALID_OPERATION, negative counts
    // SNMP_CLASS_INVALID_PDU.
    int get_bulk(Pdu& pdu, const SnmpTarget& target, int nonRepeaters, int maxRepetitions);

    // Asynchronous exchanges: SNMP_CLASS_SUCCESS when the request is under
    // way (the callback will run exactly once), else the failure, and the
    // callback does not run.
    int get(Pdu& pdu, const SnmpTarget& target, snmp_callback callback, void* callbackData);
    int get_next(Pdu& pdu, const SnmpTarget& target, snmp_callback callback, void* callbackData);
    int set(Pdu& pdu, const SnmpTarget& target, snmp_callback callback, void* callbackData);
    int get_bulk(Pdu& pdu, const SnmpTarget& target, int nonRepeaters, int maxRepetitions, snmp_callback callback,
        void* callbackData);

    // Handles whatever is pending, without blocking: reads the answers that
    // have arrived, re-sends or times out requests whose time has come, runs
    // the library's own timers, then runs the callbacks of the requests that
    // ended. A call made from within a callback returns at once: processing
    // never re-enters itself.
    void processPendingEvents();

    // The sockets of the open sessions, to be watched for readability.
    std::vector<int> socketDescriptors() const;
    // Called (without arguments) after the set of sockets changed; empty to
    // stop. Not called from the destructor.
    void setSocketsChangedCallback(std::function<void()> callback);

    // Outstanding asynchronous requests (sent, callback not yet run).
    int pendingRequests() const;

    // How long processPendingEvents() has nothing to do unless a socket
    // becomes readable: nothing while no asynchronous request is
    // outstanding, zero while callbacks wait to run, else the time until the
    // nearest re-send or time-out of a request (net-snmp's, or this layer's
    // own deadline). Never more than the time to the next such event, so a
    // caller that waits this long misses none.
    std::optional<std::chrono::milliseconds> timeUntilNextEvent() const;
    // Called (without arguments) after a request was made or a synchronous
    // call ended, either of which may bring the next event forward; empty to
    // stop. Not called from the destructor.
    void setEventsScheduledCallback(std::function<void()> callback);

    std::uint16_t localPort() const;

    // The local SNMPv3 engine as message processing sees it now.
    std::string localEngineId() const;
    unsigned int localEngineBoots() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace snmp
