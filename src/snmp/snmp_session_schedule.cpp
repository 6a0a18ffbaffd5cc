// When the session next needs its event processing without a socket
// announcing it: the nearest of net-snmp's re-sends and time-outs, the
// library's own timers and this layer's deadlines, for as long as
// asynchronous requests are outstanding. An idle session needs none.

#include "snmp/snmp_session_private.h"

#include <algorithm>
#include <chrono>

#include <sys/time.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/library/large_fd_set.h>
#include <net-snmp/library/snmp_alarm.h>

namespace snmp {

using namespace detail;

namespace {

Clock::duration fromTimeval(const timeval& delay)
{
    return std::chrono::seconds(delay.tv_sec) + std::chrono::microseconds(delay.tv_usec);
}

// How long net-snmp can leave the session alone before one of its requests
// is due to be sent again or to time out; none when it holds no request.
std::optional<Clock::duration> netSnmpDelay(const NetSession& session)
{
    if (!session.handle)
        return std::nullopt;
    int socketCount = 0;
    netsnmp_large_fd_set sockets;
    netsnmp_large_fd_set_init(&sockets, FD_SETSIZE);
    timeval delay {};
    // Input 1: wait without limit unless a request sets a time.
    int block = 1;
    snmp_sess_select_info2_flags(
        session.handle, &socketCount, &sockets, &delay, &block, NETSNMP_SELECT_NOALARMS);
    netsnmp_large_fd_set_cleanup(&sockets);
    if (block)
        return std::nullopt;
    return fromTimeval(delay);
}

} // namespace

std::optional<Clock::duration> Snmp::Impl::timeUntilNextEvent() const
{
    if (!usable || destroying)
        return std::nullopt;
    // Callbacks that wait to run, and requests that wait to go out again
    // through a new session, are due at once.
    if (!finished.empty())
        return Clock::duration::zero();

    const auto now = Clock::now();
    bool outstanding = false;
    Clock::time_point earliest = Clock::time_point::max();
    for (const auto& [id, request] : requests) {
        if (request->synchronous || request->completed)
            continue;
        if (request->awaitingRediscovery)
            return Clock::duration::zero();
        outstanding = true;
        // A request held back for its session's engine ID has no deadline
        // of its own yet; the discovery's deadline stands for it.
        if (!request->unsent)
            earliest = std::min(earliest, request->deadline);
    }
    if (!outstanding)
        return std::nullopt;

    for (const auto& open : sessions) {
        if (open->discovery == Discovery::Running)
            earliest = std::min(earliest, open->probeDeadline);
        if (const auto delay = netSnmpDelay(*open))
            earliest = std::min(earliest, now + *delay);
    }
    timeval alarm {};
    if (get_next_alarm_delay_time(&alarm) != 0)
        earliest = std::min(earliest, now + fromTimeval(alarm));
    return std::max(earliest - now, Clock::duration::zero());
}

void Snmp::Impl::notifyEventsScheduled()
{
    if (eventsScheduled && !destroying)
        eventsScheduled();
}

} // namespace snmp
