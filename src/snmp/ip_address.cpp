#include "snmp/ip_address.h"

#include <charconv>

namespace snmp {

IpAddress::IpAddress(std::string_view dotted)
{
    Octets octets {};
    std::size_t start = 0;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const std::size_t dot = dotted.find('.', start);
        const bool last = i + 1 == octets.size();
        // Only the fourth number may end the text, and it must.
        if ((dot == std::string_view::npos) != last)
            return;
        const std::string_view part = dotted.substr(start, last ? dotted.npos : dot - start);
        if (part.empty() || part.size() > 3)
            return;
        unsigned value = 0;
        const char* const end = part.data() + part.size();
        const auto [ptr, ec] = std::from_chars(part.data(), end, value);
        if (ec != std::errc() || ptr != end || value > 255)
            return;
        octets[i] = static_cast<std::uint8_t>(value);
        start = dot + 1;
    }
    m_octets = octets;
    m_valid = true;
}

IpAddress::IpAddress(const Octets& octets)
    : m_octets(octets)
    , m_valid(true)
{
}

IpAddress::IpAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
    : IpAddress(Octets { a, b, c, d })
{
}

std::string IpAddress::get_printable() const
{
    if (!m_valid)
        return {};
    return std::to_string(m_octets[0]) + '.' + std::to_string(m_octets[1]) + '.' + std::to_string(m_octets[2])
        + '.' + std::to_string(m_octets[3]);
}

} // namespace snmp
