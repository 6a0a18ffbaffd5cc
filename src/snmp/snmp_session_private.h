#pragma once

// The inside of the SNMP session that its files share: the requests and
// net-snmp sessions it keeps, and Snmp::Impl, which sends requests
// (snmp_session_send.cpp), takes their answers and time-outs
// (snmp_session_answers.cpp) and stands behind the public front
// (snmp_session.cpp). Only these files include it.

#include "snmp/pdu.h"
#include "snmp/results.h"
#include "snmp/snmp_session.h"
#include "snmp/target.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace snmp {
namespace detail {

using Clock = std::chrono::steady_clock;

enum class Operation { Get, GetNext, GetBulk, Set };

// What makes two requests share a net-snmp session: the agent, the version
// and credentials, and the retry and time-out settings, which net-snmp keeps
// per session.
struct SessionKey {
    std::string ip;
    std::uint16_t port = 0;
    int version = 0;
    std::string community;
    std::string securityName;
    std::uint64_t userGeneration = 0;
    int retries = 0;
    unsigned long timeout = 0;

    auto operator<=>(const SessionKey&) const = default;
};

// The callback data net-snmp holds for one request. net-snmp takes the
// callback data of a request that ends with a report for the state of its
// own synchronous wait and clears that state's first field, so the data
// begins with fields of the same layout that take such writes harmlessly.
// A cookie lives until net-snmp can no longer call back with it.
struct RequestCookie {
    int waiting = 0;
    int status = 0;
    int reqid = 0;
    void* pdu = nullptr;

    Snmp::Impl* owner = nullptr;
    std::uint64_t requestId = 0;
    // The engine ID probe of a session rather than a request.
    bool probe = false;
    // net-snmp has let go of the request: the cookie may be freed.
    bool released = false;
};

struct PduFree {
    void operator()(netsnmp_pdu* pdu) const { snmp_free_pdu(pdu); }
};
using OwnedPdu = std::unique_ptr<netsnmp_pdu, PduFree>;

// An SNMPv3 session cannot send before it knows the agent's engine ID.
enum class Discovery { NotNeeded, Running, Done, Failed };

struct NetSession {
    SessionKey key;
    void* handle = nullptr;
    int socket = -1;
    std::vector<std::unique_ptr<RequestCookie>> cookies;

    Discovery discovery = Discovery::NotNeeded;
    // The probe's cookie while the discovery runs; net-snmp may still call
    // back with it afterwards, when it is no longer this session's concern.
    const RequestCookie* probe = nullptr;
    Clock::time_point probeDeadline;
    // Requests held back until the engine ID is known, in the order they
    // were made.
    std::vector<std::uint64_t> waiting;
    // An SNMPv3 session whose agent stopped answering: the agent may have
    // restarted as a new engine, which ignores requests for its old engine
    // ID without a report. No new request uses the session; it closes once
    // none waits on it.
    bool stale = false;
};

struct Request {
    std::uint64_t id = 0;
    Operation operation = Operation::Get;
    NetSession* session = nullptr;
    bool synchronous = false;
    snmp_callback callback = nullptr;
    void* callbackData = nullptr;
    Pdu pdu;
    std::unique_ptr<SnmpTarget> target;
    Clock::duration patience {};
    Clock::time_point deadline;
    // The built request while it waits for its session's engine ID.
    OwnedPdu unsent;
    // The SNMPv3 message ID of the last send, by which an answer that fails
    // authentication here is told apart; 0 when not known. net-snmp gives
    // every re-send a new one, which is read back from its copy of the
    // request (resentPdu) once the re-send has gone out.
    long msgId = 0;
    netsnmp_pdu* resentPdu = nullptr;
    // A notInTimeWindow report that net-snmp answered with a re-send.
    int lastReport = 0;
    bool completed = false;
    int reason = SNMP_CLASS_SUCCESS;
    // An SNMPv3 request that timed out goes once more through a new session,
    // which discovers the agent's engine ID again.
    bool awaitingRediscovery = false;
    bool rediscovered = false;
};

// net-snmp's callbacks: for each request (magic is its RequestCookie) and
// for each SNMPv3 session (magic is the Snmp::Impl).
int onNetSnmpEvent(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void* magic);
int onSessionMessage(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void* magic);

} // namespace detail

struct Snmp::Impl {
    Snmp* self = nullptr;
    std::uint16_t localPort = 0;
    bool usable = false;
    bool processing = false;
    bool destroying = false;
    std::vector<std::unique_ptr<detail::NetSession>> sessions;
    std::map<std::uint64_t, std::unique_ptr<detail::Request>> requests;
    // Asynchronous requests that ended, in the order they ended, waiting for
    // their callbacks.
    std::deque<std::uint64_t> finished;
    std::uint64_t nextRequestId = 1;
    std::function<void()> socketsChanged;
    std::function<void()> eventsScheduled;

    // Sending (snmp_session_send.cpp).
    int exchange(detail::Operation operation, Pdu& pdu, const SnmpTarget& target, snmp_callback callback,
        void* callbackData, bool synchronous);
    int sessionKey(detail::Operation operation, const SnmpTarget& target, detail::SessionKey& key) const;
    netsnmp_pdu* buildRequest(detail::Operation operation, const Pdu& pdu, bool userBased, int& result) const;
    detail::NetSession* sessionFor(const detail::SessionKey& key, int& result);
    int startDiscovery(detail::NetSession& session);
    int send(detail::Request& request, netsnmp_pdu* pdu);
    void sendWaiting(detail::NetSession& session);
    int waitFor(detail::Request& request);
    void resendAfterRediscovery();

    // Answers and time-outs (snmp_session_answers.cpp).
    void onEvent(detail::RequestCookie& cookie, int operation, netsnmp_session* session, netsnmp_pdu* pdu);
    void onProbeEvent(
        detail::RequestCookie& cookie, int operation, netsnmp_session* session, netsnmp_pdu* pdu);
    void endDiscovery(detail::NetSession& session, int result);
    void onUnauthenticatedAnswer(const netsnmp_session& session, long msgId);
    void refreshMessageIds();
    void onReport(detail::RequestCookie& cookie, const netsnmp_pdu& report, bool received);
    void complete(detail::Request& request, int reason, const netsnmp_pdu* answer);
    detail::Request* recordFor(const detail::RequestCookie& cookie);

    void readSocket(detail::NetSession& session);
    void expireOverdue();
    void deliverFinished();
    void releaseCookies(detail::NetSession& session);
    void closeRetiredSessions();
    void closeSession(detail::NetSession& session);
    void notifySocketsChanged();
    void shutdown();

    // The next event without a socket's help (snmp_session_schedule.cpp).
    std::optional<detail::Clock::duration> timeUntilNextEvent() const;
    void notifyEventsScheduled();
};

} // namespace snmp
