// Sending a request: the net-snmp session it goes through (opened when
// first needed, with an SNMPv3 engine ID discovery that runs like any other
// exchange), the request built from the caller's PDU, the requests held back
// until the engine ID is known, the wait of a synchronous call, and the
// second try through a new session after a time-out on SNMPv3.

#include "snmp/snmp_session_private.h"

#include "snmp/engine_discovery.h"
#include "snmp/netsnmp_convert.h"
#include "snmp/results.h"
#include "snmp/usm.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include <poll.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/library/snmp_transport.h>

namespace snmp {

using namespace detail;

namespace {

constexpr long kMicrosecondsPerHundredth = 10000;
// A day: longer waits are taken as a day, which keeps every time in range.
constexpr unsigned long kMaxTimeout = 8640000;
// How often a synchronous call looks at its socket and its time-outs.
constexpr int kSynchronousPollMs = 5;
// Added to the longest time net-snmp may take over a request before this
// layer gives up on hearing of it.
constexpr auto kDeadlineGrace = std::chrono::seconds(2);

int commandOf(Operation operation)
{
    switch (operation) {
    case Operation::Get:
        return SNMP_MSG_GET;
    case Operation::GetNext:
        return SNMP_MSG_GETNEXT;
    case Operation::GetBulk:
        return SNMP_MSG_GETBULK;
    case Operation::Set:
        return SNMP_MSG_SET;
    }
    return SNMP_MSG_GET;
}

int pduTypeOf(Operation operation)
{
    switch (operation) {
    case Operation::Get:
        return sNMP_PDU_GET;
    case Operation::GetNext:
        return sNMP_PDU_GETNEXT;
    case Operation::GetBulk:
        return sNMP_PDU_GETBULK;
    case Operation::Set:
        return sNMP_PDU_SET;
    }
    return sNMP_PDU_GET;
}

// The longest net-snmp may take over a request: every send waited out,
// allowing for a wait that doubles at each retry.
Clock::duration patienceFor(const SessionKey& key)
{
    const auto perSend
        = std::chrono::microseconds(static_cast<long long>(key.timeout) * kMicrosecondsPerHundredth);
    const int sends = std::min(key.retries, 16) + 1;
    return perSend * ((1LL << sends) - 1) + kDeadlineGrace;
}

} // namespace

int Snmp::Impl::sessionKey(Operation operation, const SnmpTarget& target, SessionKey& key) const
{
    key.ip = target.get_address().get_ip().get_printable();
    key.port = target.get_address().get_port();
    key.version = target.get_version();
    key.retries = target.get_retry();
    // A time-out of nothing would end every request before it was sent.
    key.timeout = std::clamp(target.get_timeout(), 1ul, kMaxTimeout);

    if (const auto* community = dynamic_cast<const CTarget*>(&target)) {
        if (key.version != version1 && key.version != version2c)
            return SNMP_CLASS_INVALID_TARGET;
        const OctetStr& text
            = operation == Operation::Set ? community->get_writecommunity() : community->get_readcommunity();
        key.community = text.get_printable();
        return SNMP_CLASS_SUCCESS;
    }
    const auto* user = dynamic_cast<const UTarget*>(&target);
    if (!user || key.version != version3 || user->get_security_model() != SNMP_SECURITY_MODEL_USM)
        return SNMP_CLASS_INVALID_TARGET;
    key.securityName = user->get_security_name().get_printable();
    const auto state = usmUserState(key.securityName);
    if (!state)
        return SNMPv3_USM_UNKNOWN_SECURITY_NAME;
    if (state->status != SNMPv3_USM_OK)
        return state->status;
    key.userGeneration = state->generation;
    return SNMP_CLASS_SUCCESS;
}

netsnmp_pdu* Snmp::Impl::buildRequest(Operation operation, const Pdu& pdu, bool userBased, int& result) const
{
    netsnmp_pdu* request = snmp_pdu_create(commandOf(operation));
    if (!request) {
        result = SNMP_CLASS_RESOURCE_UNAVAIL;
        return nullptr;
    }
    result = addVarbinds(*request, pdu, operation == Operation::Set);
    if (result != SNMP_CLASS_SUCCESS) {
        snmp_free_pdu(request);
        return nullptr;
    }
    if (operation == Operation::GetBulk) {
        request->non_repeaters = pdu.get_non_repeaters();
        request->max_repetitions = pdu.get_max_repetitions();
    }
    if (userBased) {
        const int level = pdu.get_security_level();
        if (level < SNMP_SEC_LEVEL_NOAUTH || level > SNMP_SEC_LEVEL_AUTHPRIV) {
            snmp_free_pdu(request);
            result = SNMPv3_USM_UNSUPPORTED_SECURITY_LEVEL;
            return nullptr;
        }
        request->securityLevel = level;
        const OctetStr& context = pdu.get_context_name();
        request->contextName = static_cast<char*>(malloc(context.len() + 1));
        std::copy(context.data(), context.data() + context.len(), request->contextName);
        request->contextName[context.len()] = '\0';
        request->contextNameLen = context.len();
        // Without a context engine ID net-snmp takes the agent's own.
        const OctetStr& engine = pdu.get_context_engine_id();
        if (engine.len() > 0) {
            request->contextEngineID = static_cast<u_char*>(malloc(engine.len()));
            std::copy(engine.data(), engine.data() + engine.len(), request->contextEngineID);
            request->contextEngineIDLen = engine.len();
        }
    }
    return request;
}

NetSession* Snmp::Impl::sessionFor(const SessionKey& key, int& result)
{
    // A session whose discovery failed is not used again: the next request
    // starts afresh with a session of its own.
    for (const auto& open : sessions) {
        if (open->key == key && open->discovery != Discovery::Failed && !open->stale)
            return open.get();
    }
    // Callers that only make synchronous calls never process events; their
    // retired sessions go before a new one opens.
    closeRetiredSessions();

    netsnmp_session config;
    snmp_sess_init(&config);
    std::string peer = "udp:" + key.ip + ":" + std::to_string(key.port);
    config.peername = peer.data();
    config.version = key.version == version3 ? SNMP_VERSION_3
        : key.version == version2c           ? SNMP_VERSION_2c
                                             : SNMP_VERSION_1;
    config.retries = key.retries;
    config.timeout = static_cast<long>(key.timeout) * kMicrosecondsPerHundredth;
    config.callback = nullptr;
    std::string community = key.community;
    const bool userBased = key.version == version3;
    if (userBased) {
        usmFillSession(key.securityName, config);
        // net-snmp would wait for the agent's engine ID here; this layer
        // discovers it like any other exchange (startDiscovery).
        config.flags |= SNMP_FLAGS_DONT_PROBE;
        config.callback = onSessionMessage;
        config.callback_magic = this;
    } else {
        config.community = reinterpret_cast<u_char*>(community.data());
        config.community_len = community.size();
    }

    void* handle = snmp_sess_open(&config);
    if (!handle) {
        result = config.s_snmp_errno ? resultFromNetSnmpError(config.s_snmp_errno) : SNMP_CLASS_TL_FAILED;
        return nullptr;
    }
    netsnmp_transport* transport = snmp_sess_transport(handle);
    auto opened = std::make_unique<NetSession>();
    opened->key = key;
    opened->handle = handle;
    opened->socket = transport ? transport->sock : -1;
    if (userBased) {
        result = startDiscovery(*opened);
        if (result != SNMP_CLASS_SUCCESS) {
            closeSession(*opened);
            return nullptr;
        }
    }
    sessions.push_back(std::move(opened));
    notifySocketsChanged();
    return sessions.back().get();
}

int Snmp::Impl::startDiscovery(NetSession& session)
{
    netsnmp_session* state = snmp_sess_session(session.handle);
    // net-snmp clears the flag once the session is open, and would otherwise
    // wait for the engine ID at the first send (the probe's included).
    state->flags |= SNMP_FLAGS_DONT_PROBE;
    netsnmp_pdu* probe = buildEngineIdProbe();
    if (!probe)
        return SNMP_CLASS_RESOURCE_UNAVAIL;

    auto cookie = std::make_unique<RequestCookie>();
    cookie->owner = this;
    cookie->probe = true;
    if (snmp_sess_async_send(session.handle, probe, onNetSnmpEvent, cookie.get()) == 0) {
        snmp_free_pdu(probe);
        return state->s_snmp_errno ? resultFromNetSnmpError(state->s_snmp_errno) : SNMP_CLASS_TL_FAILED;
    }
    session.discovery = Discovery::Running;
    session.probe = cookie.get();
    session.probeDeadline = Clock::now() + patienceFor(session.key);
    session.cookies.push_back(std::move(cookie));
    return SNMP_CLASS_SUCCESS;
}

// Hands a request to net-snmp; SNMP_CLASS_SUCCESS or the failure to send.
int Snmp::Impl::send(Request& request, netsnmp_pdu* pdu)
{
    NetSession& session = *request.session;
    auto cookie = std::make_unique<RequestCookie>();
    cookie->owner = this;
    cookie->requestId = request.id;
    if (snmp_sess_async_send(session.handle, pdu, onNetSnmpEvent, cookie.get()) == 0) {
        const netsnmp_session* state = snmp_sess_session(session.handle);
        snmp_free_pdu(pdu);
        return state && state->s_snmp_errno ? resultFromNetSnmpError(state->s_snmp_errno) : SNMP_CLASS_TL_FAILED;
    }
    // net-snmp keeps the PDU for re-sends; its message ID is final now.
    request.msgId = pdu->msgid;
    request.deadline = Clock::now() + request.patience;
    session.cookies.push_back(std::move(cookie));
    return SNMP_CLASS_SUCCESS;
}

// Sends what waited for the engine ID. A request that cannot be sent ends
// with the failure, through its callback like any other.
void Snmp::Impl::sendWaiting(NetSession& session)
{
    if (session.discovery != Discovery::Done || session.waiting.empty())
        return;
    const auto waiting = std::exchange(session.waiting, {});
    for (const std::uint64_t id : waiting) {
        const auto found = requests.find(id);
        if (found == requests.end() || found->second->completed || !found->second->unsent)
            continue;
        Request& request = *found->second;
        const int result = send(request, request.unsent.release());
        if (result != SNMP_CLASS_SUCCESS)
            complete(request, result, nullptr);
    }
}

int Snmp::Impl::exchange(Operation operation, Pdu& pdu, const SnmpTarget& target, snmp_callback callback,
    void* callbackData, bool synchronous)
{
    const auto fail = [&pdu](int result) {
        pdu.set_error_status(result);
        return result;
    };
    if (!usable)
        return fail(SNMP_CLASS_INVALID);
    if (destroying)
        return fail(SNMP_CLASS_SESSION_DESTROYED);
    if (!synchronous && !callback)
        return fail(SNMP_CLASS_INVALID_CALLBACK);
    if (!target.valid())
        return fail(SNMP_CLASS_INVALID_ADDRESS);

    SessionKey key;
    int result = sessionKey(operation, target, key);
    if (result != SNMP_CLASS_SUCCESS)
        return fail(result);
    // SNMPv1 has no GET-BULK; net-snmp would refuse it only when sending.
    if (operation == Operation::GetBulk && key.version == version1)
        return fail(SNMP_CLASS_INVALID_OPERATION);
    if (operation == Operation::GetBulk && (pdu.get_non_repeaters() < 0 || pdu.get_max_repetitions() < 0))
        return fail(SNMP_CLASS_INVALID_PDU);

    pdu.set_type(pduTypeOf(operation));
    pdu.set_error_status(0);
    pdu.set_error_index(0);
    netsnmp_pdu* request = buildRequest(operation, pdu, key.version == version3, result);
    if (!request)
        return fail(result);
    pdu.set_request_id(static_cast<std::int32_t>(request->reqid));

    auto record = std::make_unique<Request>();
    record->id = nextRequestId++;
    record->operation = operation;
    record->synchronous = synchronous;
    record->callback = callback;
    record->callbackData = callbackData;
    record->pdu = pdu;
    record->target = target.clone();
    record->patience = patienceFor(key);
    record->deadline = Clock::now() + record->patience;

    NetSession* chosen = sessionFor(key, result);
    if (!chosen) {
        snmp_free_pdu(request);
        return fail(result);
    }
    record->session = chosen;

    if (chosen->discovery == Discovery::Running) {
        // Goes out once the agent's engine ID is known.
        record->unsent.reset(request);
        chosen->waiting.push_back(record->id);
    } else {
        result = send(*record, request);
        if (result != SNMP_CLASS_SUCCESS)
            return fail(result);
    }

    Request& sent = *record;
    requests.emplace(record->id, std::move(record));
    if (!synchronous) {
        notifyEventsScheduled();
        return SNMP_CLASS_SUCCESS;
    }

    result = waitFor(sent);
    if (result == SNMP_CLASS_SUCCESS)
        pdu = sent.pdu;
    else
        pdu.set_error_status(result);
    releaseCookies(*sent.session);
    requests.erase(sent.id);
    // The wait may have ended other requests, whose callbacks are now due.
    notifyEventsScheduled();
    return result;
}

int Snmp::Impl::waitFor(Request& request)
{
    while (!request.completed) {
        // A request sent again after a time-out has a new session.
        NetSession& session = *request.session;
        pollfd watched { session.socket, POLLIN, 0 };
        if (::poll(&watched, 1, kSynchronousPollMs) > 0)
            readSocket(session);
        // Time-outs of the asynchronous requests of this session are
        // handled too; like answers, they wait for processPendingEvents().
        snmp_sess_timeout(session.handle);
        refreshMessageIds();
        expireOverdue();
        resendAfterRediscovery();
    }
    return request.reason;
}

// Sends the requests that timed out on a stale SNMPv3 session through a
// session that discovers the engine ID anew. Runs outside net-snmp's
// callbacks, as it may open a session.
void Snmp::Impl::resendAfterRediscovery()
{
    for (auto& [id, request] : requests) {
        if (!request->awaitingRediscovery)
            continue;
        request->awaitingRediscovery = false;
        request->rediscovered = true;
        SessionKey key;
        int result = sessionKey(request->operation, *request->target, key);
        NetSession* chosen = result == SNMP_CLASS_SUCCESS ? sessionFor(key, result) : nullptr;
        netsnmp_pdu* built = chosen ? buildRequest(request->operation, request->pdu, true, result) : nullptr;
        if (!built) {
            complete(*request, result, nullptr);
            continue;
        }
        request->session = chosen;
        request->lastReport = 0;
        request->msgId = 0;
        request->deadline = Clock::now() + request->patience;
        if (chosen->discovery == Discovery::Running) {
            request->unsent.reset(built);
            chosen->waiting.push_back(request->id);
        } else if ((result = send(*request, built)) != SNMP_CLASS_SUCCESS) {
            complete(*request, result, nullptr);
        }
    }
}

} // namespace snmp
