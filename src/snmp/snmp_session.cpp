// The public front of the SNMP session: the object's life, the local
// SNMPv3 engine and its users, the synchronous and asynchronous exchanges
// (which the sending side carries out), and the event processing that the
// owner drives.

#include "snmp/snmp_session.h"
#include "snmp/snmp_session_private.h"

#include "snmp/netsnmp_init.h"
#include "snmp/results.h"
#include "snmp/usm.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace snmp {

using detail::Operation;

namespace {

// The SNMPv3 limits of an engine: 5 to 32 octets of engine ID, and a boot
// counter that stops at 2^31 - 1.
constexpr std::size_t kMinEngineIdLength = 5;
constexpr std::size_t kMaxEngineIdLength = MAX_ENGINEID_LENGTH;
constexpr unsigned int kMaxEngineBoots = 2147483647u;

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

} // namespace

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

std::optional<std::chrono::milliseconds> Snmp::timeUntilNextEvent() const
{
    const auto delay = m_impl->timeUntilNextEvent();
    if (!delay)
        return std::nullopt;
    // Rounded up: a wake-up a little early would find nothing due yet.
    return std::chrono::ceil<std::chrono::milliseconds>(*delay);
}

void Snmp::setEventsScheduledCallback(std::function<void()> callback)
{
    m_impl->eventsScheduled = std::move(callback);
}

int Snmp::pendingRequests() const
{
    return static_cast<int>(std::count_if(m_impl->requests.begin(), m_impl->requests.end(),
        [](const auto& entry) { return !entry.second->synchronous; }));
}

} // namespace snmp
