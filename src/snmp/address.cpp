#include "snmp/address.h"

#include <cctype>
#include <charconv>
#include <optional>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace snmp {
namespace {

constexpr std::size_t kMaxHostNameLength = 253;
constexpr std::size_t kMaxLabelLength = 63;

std::optional<std::uint16_t> parsePort(std::string_view text)
{
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    unsigned value = 0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Names in the "invalid" top-level domain never resolve (RFC 6761), so no
// resolver needs asking.
bool isReservedInvalidName(std::string_view host)
{
    if (!host.empty() && host.back() == '.')
        host.remove_suffix(1);
    constexpr std::string_view kInvalid = "invalid";
    if (host.size() < kInvalid.size())
        return false;
    const std::string_view last = host.substr(host.size() - kInvalid.size());
    const bool whole = host.size() == kInvalid.size() || host[host.size() - kInvalid.size() - 1] == '.';
    if (!whole)
        return false;
    for (std::size_t i = 0; i < kInvalid.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(last[i])) != kInvalid[i])
            return false;
    }
    return true;
}

// The first IPv4 address of a host name; nothing when it does not resolve.
std::optional<IpAddress> resolve(const std::string& host)
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    std::optional<IpAddress> result;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        const std::uint32_t value = ntohl(address->sin_addr.s_addr);
        result = IpAddress(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value));
        break;
    }
    ::freeaddrinfo(found);
    return result;
}

} // namespace

bool isHostNameSyntax(std::string_view text)
{
    if (!text.empty() && text.back() == '.')
        text.remove_suffix(1);
    if (text.empty() || text.size() > kMaxHostNameLength)
        return false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos)
            dot = text.size();
        const std::string_view label = text.substr(start, dot - start);
        if (label.empty() || label.size() > kMaxLabelLength || label.front() == '-' || label.back() == '-')
            return false;
        for (const char c : label) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
                return false;
        }
        start = dot + 1;
    }
    return true;
}

UdpAddress::UdpAddress(std::string_view text)
{
    std::string_view host = text;
    std::size_t separator = text.find('/');
    if (separator == std::string_view::npos && text.find(':') == text.rfind(':'))
        separator = text.find(':');
    if (separator != std::string_view::npos) {
        const auto port = parsePort(text.substr(separator + 1));
        if (!port)
            return;
        m_port = *port;
        host = text.substr(0, separator);
    }
    m_host = std::string(host);

    // A dotted address needs no resolver; anything that is not even a host
    // name is not sent to one either.
    const IpAddress dotted(host);
    if (dotted.valid()) {
        m_ip = dotted;
        m_valid = true;
        return;
    }
    if (!isHostNameSyntax(host) || isReservedInvalidName(host))
        return;
    if (const auto resolved = resolve(m_host)) {
        m_ip = *resolved;
        m_valid = true;
    }
}

UdpAddress::UdpAddress(const IpAddress& ip, std::uint16_t port)
    : m_host(ip.get_printable())
    , m_ip(ip)
    , m_port(port)
    , m_valid(ip.valid())
{
}

UdpAddress::UdpAddress(const GenAddress& address)
    : UdpAddress(address.udp())
{
}

std::string UdpAddress::get_printable() const
{
    if (!m_valid)
        return {};
    return m_ip.get_printable() + '/' + std::to_string(m_port);
}

} // namespace snmp
