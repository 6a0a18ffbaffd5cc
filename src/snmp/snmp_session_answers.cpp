// What comes back for the requests: net-snmp's callbacks with answers,
// reports, time-outs and re-sends, the end of an engine ID discovery, the
// deadlines this layer keeps itself, the reading of the sockets and the
// callbacks of the requests that ended; and the closing of net-snmp
// sessions that nothing waits on any more.

#include "snmp/snmp_session_private.h"

#include "snmp/engine_discovery.h"
#include "snmp/netsnmp_convert.h"
#include "snmp/results.h"
#include "snmp/usm.h"

#include <algorithm>
#include <utility>

#include <poll.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/library/large_fd_set.h>

namespace snmp {

using namespace detail;

namespace {

// Datagrams read from one socket in one round, so that a flood on one
// socket cannot hold up the others.
constexpr int kMaxReadsPerRound = 64;

} // namespace

namespace detail {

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

} // namespace detail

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
        // Asked only of a retired session: this runs at every processing of
        // events, over every open session.
        const bool inUse = retired && std::any_of(requests.begin(), requests.end(), [&](const auto& entry) {
            return entry.second->session == &candidate;
        });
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

} // namespace snmp
