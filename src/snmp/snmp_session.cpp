#include "snmp/snmp_session.h"

#include "snmp/netsnmp_init.h"
#include "snmp/results.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/library/large_fd_set.h>

namespace snmp {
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
    sockaddr_in address{};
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

struct Snmp::Impl {
    std::uint16_t localPort = 0;
    bool usable = false;
};

Snmp::Snmp(int& status, std::uint16_t localPort) : m_impl(std::make_unique<Impl>())
{
    m_impl->localPort = localPort;
    if (!ensureNetSnmpInitialised()) {
        status = SNMP_CLASS_RESOURCE_UNAVAIL;
        return;
    }
    status = checkLoopbackSocket(localPort);
    m_impl->usable = status == SNMP_CLASS_SUCCESS;
}

Snmp::~Snmp() = default;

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

void Snmp::processPendingEvents()
{
    if (!m_impl->usable)
        return;

    // A large descriptor set: with many agents the session may hold more
    // sockets than a plain fd_set can name.
    netsnmp_large_fd_set readable;
    netsnmp_large_fd_set_init(&readable, FD_SETSIZE);
    int descriptorCount = 0;
    int block = 0;
    timeval wait{};
    snmp_select_info2(&descriptorCount, &readable, &wait, &block);
    if (descriptorCount > 0) {
        timeval noWait{};
        if (netsnmp_large_fd_set_select(descriptorCount, &readable, nullptr, nullptr, &noWait) > 0)
            snmp_read2(&readable);
    }
    netsnmp_large_fd_set_cleanup(&readable);

    snmp_timeout();
    run_alarms();
}

} // namespace snmp
