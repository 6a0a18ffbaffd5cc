#include "snmp/snmp_session.h"

#include "snmp/engine_discovery.h"
#include "snmp/netsnmp_convert.h"
#include "snmp/netsnmp_init.h"
#include "snmp/results.h"
#include "snmp/usm.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/library/large_fd_set.h>
#include <net-snmp/library/snmp_transport.h>

namespace snmp {
namespace {

using Clock = std::chrono::steady_clock;

// The SNMPv3 limits of an engine: 5 to 32 octets of engine ID, and a boot
// counter that stops at 2^31 - 1.
constexpr std::size_t kMinEngineIdLength = 5;
constexpr std::size_t kMaxEngineIdLength = MAX_ENGINEID_LENGTH;
constexpr unsigned int kMaxEngineBoots = 2147483647u;

constexpr long kMicrosecondsPerHundredth = 10000;
// A day: longer waits are taken as a day, which keeps every time in range.
constexpr unsigned long kMaxTimeout = 8640000;
// Datagrams read from one socket in one round, so that a flood on one
// socket cannot hold up the others.
constexpr int kMaxReadsPerRound = 64;
// How often a synchronous call looks at its socket and its time-outs.
constexpr int kSynchronousPollMs = 5;
// Added to the longest time net-snmp may take over a request before this
// layer gives up on hearing of it.
constexpr auto kDeadlineGrace = std::chrono::seconds(2);

enum class Operation { Get, GetNext, GetBulk, Set };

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

// Opens and closes a UDP socket on the loopback, which tells whether the
// session could talk at all (and whether a fixed local port is free).
int checkLoopbackSocket(std::uint16_t localPort)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return SNMP_CLASS_RESOURCE_UNAVAIL;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(localPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int result = SNMP_CLASS_SUCCESS;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        result = errno == EADDRINUSE ? SNMP_CLASS_TL_IN_USE : SNMP_CLASS_TL_FAILED;
    ::close(fd);
    return result;
}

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

namespace {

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

int onNetSnmpEvent(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void* magic);
int onSessionMessage(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void* magic);

} // namespace

struct Snmp::Impl {
    Snmp* self = nullptr;
    std::uint16_t localPort = 0;
    bool usable = false;
    bool processing = false;
    bool destroying = false;
    std::vector<std::unique_ptr<NetSession>> sessions;
    std::map<std::uint64_t, std::unique_ptr<Request>> requests;
    // Asynchronous requests that ended, in the order they ended, waiting for
    // their callbacks.
    std::deque<std::uint64_t> finished;
    std::uint64_t nextRequestId = 1;
    std::function<void()> socketsChanged;

    int exchange(Operation operation, Pdu& pdu, const SnmpTarget& target, snmp_callback callback,
        void* callbackData, bool synchronous);
    int sessionKey(Operation operation, const SnmpTarget& target, SessionKey& key) const;
    netsnmp_pdu* buildRequest(Operation operation, const Pdu& pdu, bool userBased, int& result) const;
    NetSession* sessionFor(const SessionKey& key, int& result);
    int startDiscovery(NetSession& session);
    int send(Request& request, netsnmp_pdu* pdu);
    void sendWaiting(NetSession& session);
    int waitFor(Request& request);
    void resendAfterRediscovery();

    void onEvent(RequestCookie& cookie, int operation, netsnmp_session* session, netsnmp_pdu* pdu);
    void onProbeEvent(RequestCookie& cookie, int operation, netsnmp_session* session, netsnmp_pdu* pdu);
    void endDiscovery(NetSession& session, int result);
    void onUnauthenticatedAnswer(const netsnmp_session& session, long msgId);
    void refreshMessageIds();
    void onReport(RequestCookie& cookie, const netsnmp_pdu& report, bool received);
    void complete(Request& request, int reason, const netsnmp_pdu* answer);
    Request* recordFor(const RequestCookie& cookie);

    void readSocket(NetSession& session);
    void expireOverdue();
    void deliverFinished();
    void releaseCookies(NetSession& session);
    void closeRetiredSessions();
    void closeSession(NetSession& session);
    void notifySocketsChanged();
    void shutdown();
};

namespace {

int onNetSnmpEvent(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void* magic)
{
    auto* cookie = static_cast<RequestCookie*>(magic);
    if (cookie && cookie->owner)
        cookie->owner->onEvent(*cookie, operation, session, pdu);
    // The request is done with as far as this layer is concerned; net-snmp
    // still re-sends after a notInTimeWindow report while retries remain.
    return 1;
}

// net-snmp calls the session's own callback for an answer that fails the
// authentication check with this side's keys (an agent that signs its answer
// to a wrong password with its own keys), before it drops the answer.
int onSessionMessage(int operation, netsnmp_session* session, int, netsnmp_pdu* pdu, void* magic)
{
    if (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && session && pdu && magic
        && session->s_snmp_errno == SNMPERR_USM_AUTHENTICATIONFAILURE)
        static_cast<Snmp::Impl*>(magic)->onUnauthenticatedAnswer(*session, pdu->msgid);
    return 1;
}

} // namespace

// ---------------------------------------------------------------------------
// Sending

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
    if (!synchronous)
        return SNMP_CLASS_SUCCESS;

    result = waitFor(sent);
    if (result == SNMP_CLASS_SUCCESS)
        pdu = sent.pdu;
    else
        pdu.set_error_status(result);
    releaseCookies(*sent.session);
    requests.erase(sent.id);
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

// ---------------------------------------------------------------------------
// Answers and time-outs

Request* Snmp::Impl::recordFor(const RequestCookie& cookie)
{
    const auto found = requests.find(cookie.requestId);
    if (found == requests.end() || found->second->completed)
        return nullptr;
    return found->second.get();
}

void Snmp::Impl::onEvent(RequestCookie& cookie, int operation, netsnmp_session* session, netsnmp_pdu* pdu)
{
    if (cookie.probe) {
        onProbeEvent(cookie, operation, session, pdu);
        return;
    }
    switch (operation) {
    case NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE:
        if (!pdu)
            return;
        if (pdu->command == SNMP_MSG_REPORT) {
            onReport(cookie, *pdu, true);
            return;
        }
        cookie.released = true;
        if (Request* request = recordFor(cookie))
            complete(*request, SNMP_CLASS_SUCCESS, pdu);
        return;
    case NETSNMP_CALLBACK_OP_SEC_ERROR:
        // A report comes here first and then once more as a received
        // message; anything else is an answer that failed the security
        // checks on this side.
        if (pdu && pdu->command == SNMP_MSG_REPORT) {
            onReport(cookie, *pdu, false);
        } else if (Request* request = recordFor(cookie)) {
            const int error = session ? session->s_snmp_errno : 0;
            const int result = error ? resultFromNetSnmpError(error) : SNMP_CLASS_ERROR;
            complete(*request, result == SNMP_CLASS_ERROR ? SNMPv3_USM_ERROR : result, nullptr);
        }
        return;
    case NETSNMP_CALLBACK_OP_TIMED_OUT:
        cookie.released = true;
        if (Request* request = recordFor(cookie))
            complete(*request, SNMP_CLASS_TIMEOUT, nullptr);
        return;
    case NETSNMP_CALLBACK_OP_SEND_FAILED:
        if (Request* request = recordFor(cookie))
            complete(*request, SNMP_CLASS_TL_FAILED, nullptr);
        return;
    case NETSNMP_CALLBACK_OP_RESEND:
        if (Request* request = recordFor(cookie)) {
            request->deadline = Clock::now() + request->patience;
            request->msgId = 0;
            request->resentPdu = pdu;
        }
        return;
    default:
        return;
    }
}

void Snmp::Impl::onProbeEvent(RequestCookie& cookie, int operation, netsnmp_session*, netsnmp_pdu* pdu)
{
    const auto owner = std::find_if(sessions.begin(), sessions.end(),
        [&](const std::unique_ptr<NetSession>& open) { return open->probe == &cookie; });
    NetSession* session = owner == sessions.end() ? nullptr : owner->get();
    const bool running = session && session->discovery == Discovery::Running;

    switch (operation) {
    case NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE:
    case NETSNMP_CALLBACK_OP_SEC_ERROR: {
        if (!pdu)
            return;
        const bool report = pdu->command == SNMP_MSG_REPORT;
        // A notInTimeWindow report is answered with a re-send; anything else
        // received ends the probe in net-snmp.
        if (operation == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE
            && !(report && resultFromReport(*pdu) == SNMPv3_USM_NOT_IN_TIME_WINDOW))
            cookie.released = true;
        if (!running)
            return;
        // Any report names the agent's engine; an agent that answers the
        // probe with anything else is not one to talk to.
        if (!report) {
            endDiscovery(*session, SNMPv3_MP_INVALID_MESSAGE);
            return;
        }
        netsnmp_session* state = snmp_sess_session(session->handle);
        if (!state || !adoptDiscoveredEngineId(*state, *pdu)) {
            endDiscovery(*session, SNMPv3_MP_INVALID_ENGINEID);
            return;
        }
        // The waiting requests go out once net-snmp is done with this
        // answer (readSocket).
        session->discovery = Discovery::Done;
        session->probe = nullptr;
        return;
    }
    case NETSNMP_CALLBACK_OP_TIMED_OUT:
        cookie.released = true;
        if (running)
            endDiscovery(*session, SNMP_CLASS_TIMEOUT);
        return;
    case NETSNMP_CALLBACK_OP_SEND_FAILED:
        if (running)
            endDiscovery(*session, SNMP_CLASS_TL_FAILED);
        return;
    default:
        return;
    }
}

// A failed discovery ends every request that waited for it with the reason;
// the session is not used again and closes once nothing refers to it.
void Snmp::Impl::endDiscovery(NetSession& session, int result)
{
    session.discovery = Discovery::Failed;
    session.probe = nullptr;
    for (const std::uint64_t id : std::exchange(session.waiting, {})) {
        const auto found = requests.find(id);
        if (found == requests.end() || found->second->completed)
            continue;
        found->second->unsent.reset();
        complete(*found->second, result, nullptr);
    }
}

// An answer that failed authentication with the user's keys ends the request
// it answers at once; net-snmp itself would leave it to time out.
void Snmp::Impl::onUnauthenticatedAnswer(const netsnmp_session& session, long msgId)
{
    if (msgId == 0)
        return;
    for (auto& [id, request] : requests) {
        if (request->completed || request->msgId != msgId || !request->session
            || snmp_sess_session(request->session->handle) != &session)
            continue;
        complete(*request, SNMPv3_USM_AUTHENTICATION_FAILURE, nullptr);
        return;
    }
}

// Reads the message IDs of requests net-snmp has just sent again; their
// PDUs are still its own until the next answer or time-out is handled.
void Snmp::Impl::refreshMessageIds()
{
    for (auto& [id, request] : requests) {
        if (!request->resentPdu)
            continue;
        if (!request->completed)
            request->msgId = request->resentPdu->msgid;
        request->resentPdu = nullptr;
    }
}

void Snmp::Impl::onReport(RequestCookie& cookie, const netsnmp_pdu& report, bool received)
{
    const int result = resultFromReport(report);
    if (result == SNMPv3_USM_NOT_IN_TIME_WINDOW) {
        // net-snmp has learnt the agent's clock from the report and sends
        // again while retries remain; the answer to that, or the deadline,
        // ends the request.
        if (Request* request = recordFor(cookie)) {
            request->lastReport = result;
            request->deadline = Clock::now() + request->patience;
            // The re-send goes with a message ID of its own.
            request->msgId = 0;
        }
        return;
    }
    // After a received report net-snmp drops the request.
    if (received)
        cookie.released = true;
    if (Request* request = recordFor(cookie))
        complete(*request, result, nullptr);
}

void Snmp::Impl::complete(Request& request, int reason, const netsnmp_pdu* answer)
{
    // The first time-out on an SNMPv3 session that knew its agent's engine
    // makes the session stale and sends the request again after a new
    // discovery (resendAfterRediscovery).
    if (reason == SNMP_CLASS_TIMEOUT && !request.rediscovered && request.session
        && request.session->key.version == version3 && request.session->discovery == Discovery::Done) {
        request.session->stale = true;
        request.awaitingRediscovery = true;
        return;
    }
    request.completed = true;
    request.resentPdu = nullptr;
    request.reason = reason;
    if (answer)
        fillFromAnswer(request.pdu, *answer);
    else
        request.pdu.set_error_status(reason);
    if (!request.synchronous)
        finished.push_back(request.id);
}

// net-snmp forgets a request without telling when its last re-send after a
// notInTimeWindow report goes unanswered; such a request ends here.
void Snmp::Impl::expireOverdue()
{
    const auto now = Clock::now();
    for (const auto& open : sessions) {
        if (open->discovery == Discovery::Running && now > open->probeDeadline)
            endDiscovery(*open, SNMP_CLASS_TIMEOUT);
    }
    for (auto& [id, request] : requests) {
        if (!request->completed && request->session && !request->unsent && now > request->deadline)
            complete(*request, request->lastReport ? request->lastReport : SNMP_CLASS_TIMEOUT, nullptr);
    }
}

void Snmp::Impl::readSocket(NetSession& session)
{
    if (session.socket < 0)
        return;
    for (int round = 0; round < kMaxReadsPerRound; ++round) {
        pollfd watched { session.socket, POLLIN, 0 };
        if (::poll(&watched, 1, 0) <= 0)
            return;
        netsnmp_large_fd_set readable;
        netsnmp_large_fd_set_init(&readable, session.socket + 1);
        NETSNMP_LARGE_FD_SET(session.socket, &readable);
        const int status = snmp_sess_read2(session.handle, &readable);
        netsnmp_large_fd_set_cleanup(&readable);
        refreshMessageIds();
        sendWaiting(session);
        if (status != 0)
            return;
    }
}

void Snmp::Impl::deliverFinished()
{
    while (!finished.empty() && !destroying) {
        const std::uint64_t id = finished.front();
        finished.pop_front();
        const auto found = requests.find(id);
        if (found == requests.end())
            continue;
        // Taken out first: the callback may send further requests.
        std::unique_ptr<Request> request = std::move(found->second);
        requests.erase(found);
        request->callback(request->reason, self, request->pdu, *request->target, request->callbackData);
    }
}

void Snmp::Impl::releaseCookies(NetSession& session)
{
    std::erase_if(
        session.cookies, [](const std::unique_ptr<RequestCookie>& cookie) { return cookie->released; });
}

// A session made for an SNMPv3 user whose registration has changed since,
// whose engine ID discovery failed or that went stale, is closed once no
// request of this layer waits on it any more.
void Snmp::Impl::closeRetiredSessions()
{
    bool closed = false;
    for (auto it = sessions.begin(); it != sessions.end();) {
        NetSession& candidate = **it;
        bool retired = candidate.discovery == Discovery::Failed || candidate.stale;
        if (!retired && !candidate.key.securityName.empty()) {
            const auto state = usmUserState(candidate.key.securityName);
            retired = !state || state->generation != candidate.key.userGeneration;
        }
        const bool inUse = std::any_of(requests.begin(), requests.end(),
            [&](const auto& entry) { return entry.second->session == &candidate; });
        if (retired && !inUse) {
            closeSession(candidate);
            it = sessions.erase(it);
            closed = true;
        } else {
            ++it;
        }
    }
    if (closed)
        notifySocketsChanged();
}

void Snmp::Impl::closeSession(NetSession& session)
{
    // net-snmp calls back for the requests it still holds; their cookies
    // stay valid until it has returned.
    snmp_sess_close(session.handle);
    session.handle = nullptr;
    session.cookies.clear();
}

void Snmp::Impl::notifySocketsChanged()
{
    if (socketsChanged && !destroying)
        socketsChanged();
}

void Snmp::Impl::shutdown()
{
    destroying = true;
    finished.clear();
    auto outstanding = std::move(requests);
    requests.clear();
    for (auto& [id, request] : outstanding) {
        if (request->synchronous)
            continue;
        request->pdu.set_error_status(SNMP_CLASS_SESSION_DESTROYED);
        request->callback(
            SNMP_CLASS_SESSION_DESTROYED, self, request->pdu, *request->target, request->callbackData);
    }
    for (auto& open : sessions)
        closeSession(*open);
    sessions.clear();
}

// ---------------------------------------------------------------------------
// Snmp

Snmp::Snmp(int& status, std::uint16_t localPort)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->self = this;
    m_impl->localPort = localPort;
    if (!ensureNetSnmpInitialised()) {
        status = SNMP_CLASS_RESOURCE_UNAVAIL;
        return;
    }
    status = checkLoopbackSocket(localPort);
    m_impl->usable = status == SNMP_CLASS_SUCCESS;
}

Snmp::~Snmp()
{
    m_impl->shutdown();
}

std::uint16_t Snmp::localPort() const
{
    return m_impl->localPort;
}

std::string Snmp::localEngineId() const
{
    if (!m_impl->usable)
        return {};
    u_char octets[kMaxEngineIdLength];
    const std::size_t length = snmpv3_get_engineID(octets, sizeof octets);
    return std::string(reinterpret_cast<const char*>(octets), length);
}

unsigned int Snmp::localEngineBoots() const
{
    return m_impl->usable ? static_cast<unsigned int>(snmpv3_local_snmpEngineBoots()) : 0;
}

int Snmp::mpInit(const std::string& engineId, unsigned int engineBoots)
{
    if (!m_impl->usable)
        return SNMPv3_MP_NOT_INITIALIZED;
    if (engineId.size() < kMinEngineIdLength || engineId.size() > kMaxEngineIdLength)
        return SNMPv3_MP_INVALID_ENGINEID;

    const auto* octets = reinterpret_cast<const u_char*>(engineId.data());
    if (set_exact_engineID(octets, engineId.size()) != SNMPERR_SUCCESS)
        return SNMPv3_MP_INVALID_ENGINEID;

    // The library's only public way to set the local boot counter is its
    // configuration handler, which stores the value it is given plus one.
    const long boots = std::min(engineBoots, kMaxEngineBoots);
    std::string bootsText = std::to_string(boots - 1);
    engineBoots_conf("engineBoots", bootsText.data());

    // Setting the engine ID does not stamp the local engine's entry in the
    // time cache; incoming SNMPv3 messages are checked against that entry.
    if (set_enginetime(octets, static_cast<u_int>(engineId.size()),
            static_cast<u_int>(snmpv3_local_snmpEngineBoots()),
            static_cast<u_int>(snmpv3_local_snmpEngineTime()), TRUE)
        != SNMPERR_SUCCESS)
        return SNMPv3_MP_NOT_INITIALIZED;
    return SNMPv3_MP_OK;
}

int Snmp::usmAddUserName(const OctetStr& securityName, int authProtocol, int privProtocol,
    const OctetStr& authPassword, const OctetStr& privPassword)
{
    return snmp::usmAddUserName(securityName, authProtocol, privProtocol, authPassword, privPassword);
}

int Snmp::get(Pdu& pdu, const SnmpTarget& target)
{
    return m_impl->exchange(Operation::Get, pdu, target, nullptr, nullptr, true);
}

int Snmp::get_next(Pdu& pdu, const SnmpTarget& target)
{
    return m_impl->exchange(Operation::GetNext, pdu, target, nullptr, nullptr, true);
}

int Snmp::get_bulk(Pdu& pdu, const SnmpTarget& target, int nonRepeaters, int maxRepetitions)
{
    pdu.set_non_repeaters(nonRepeaters);
    pdu.set_max_repetitions(maxRepetitions);
    return m_impl->exchange(Operation::GetBulk, pdu, target, nullptr, nullptr, true);
}

int Snmp::set(Pdu& pdu, const SnmpTarget& target)
{
    return m_impl->exchange(Operation::Set, pdu, target, nullptr, nullptr, true);
}

int Snmp::get(Pdu& pdu, const SnmpTarget& target, snmp_callback callback, void* callbackData)
{
    return m_impl->exchange(Operation::Get, pdu, target, callback, callbackData, false);
}

int Snmp::get_next(Pdu& pdu, const SnmpTarget& target, snmp_callback callback, void* callbackData)
{
    return m_impl->exchange(Operation::GetNext, pdu, target, callback, callbackData, false);
}

int Snmp::get_bulk(Pdu& pdu, const SnmpTarget& target, int nonRepeaters, int maxRepetitions,
    snmp_callback callback, void* callbackData)
{
    pdu.set_non_repeaters(nonRepeaters);
    pdu.set_max_repetitions(maxRepetitions);
    return m_impl->exchange(Operation::GetBulk, pdu, target, callback, callbackData, false);
}

int Snmp::set(Pdu& pdu, const SnmpTarget& target, snmp_callback callback, void* callbackData)
{
    return m_impl->exchange(Operation::Set, pdu, target, callback, callbackData, false);
}

void Snmp::processPendingEvents()
{
    Impl& impl = *m_impl;
    if (!impl.usable || impl.processing || impl.destroying)
        return;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    };
    impl.processing = true;
    Guard guard { impl.processing };

    for (const auto& open : impl.sessions)
        impl.readSocket(*open);
    for (const auto& open : impl.sessions)
        snmp_sess_timeout(open->handle);
    impl.refreshMessageIds();
    run_alarms();
    impl.expireOverdue();
    impl.resendAfterRediscovery();

    impl.deliverFinished();
    if (impl.destroying)
        return;
    for (const auto& open : impl.sessions)
        impl.releaseCookies(*open);
    impl.closeRetiredSessions();
}

std::vector<int> Snmp::socketDescriptors() const
{
    std::vector<int> result;
    for (const auto& open : m_impl->sessions) {
        if (open->socket >= 0)
            result.push_back(open->socket);
    }
    return result;
}

void Snmp::setSocketsChangedCallback(std::function<void()> callback)
{
    m_impl->socketsChanged = std::move(callback);
}

int Snmp::pendingRequests() const
{
    return static_cast<int>(std::count_if(m_impl->requests.begin(), m_impl->requests.end(),
        [](const auto& entry) { return !entry.second->synchronous; }));
}

} // namespace snmp
