#include "exporter/probe_target.h"

#include <charconv>

namespace exporter {

namespace {

bool IsDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Four decimal octets of 0 to 255 each.
bool IsDottedIpv4(const std::string& text)
{
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string part
            = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!IsDigits(part) || part.size() > 3 || std::stoi(part) > 255)
            return false;
        ++parts;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return parts == 4;
}

// Labels of letters, digits and hyphens, 1 to 63 characters each, neither
// beginning nor ending with a hyphen; 253 characters at most.
bool IsHostName(const std::string& text)
{
    if (text.empty() || text.size() > 253)
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string label
            = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (const char c : label)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
                return false;
        if (dot == std::string::npos)
            return true;
        start = dot + 1;
    }
}

} // namespace

std::optional<ProbeTarget> ParseProbeTarget(const std::string& text, std::string& why)
{
    if (text.empty()) {
        why = "the probe needs a target: /probe?target=ADDRESS";
        return std::nullopt;
    }
    ProbeTarget target;
    target.Address = text;
    if (const std::size_t colon = text.find(':'); colon != std::string::npos) {
        const std::string port = text.substr(colon + 1);
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (!IsDigits(port) || error != std::errc() || end != port.data() + port.size() || number < 1
            || number > 65535) {
            why = "the target's port is no number from 1 to 65535";
            return std::nullopt;
        }
        target.Address = text.substr(0, colon);
        target.Port = static_cast<std::uint16_t>(number);
    }
    // A text of digits and dots is meant as an IPv4 address, and must be one.
    const bool looksNumeric = target.Address.find_first_not_of("0123456789.") == std::string::npos;
    if (looksNumeric ? !IsDottedIpv4(target.Address) : !IsHostName(target.Address)) {
        why = "the target is no IPv4 address or host name";
        return std::nullopt;
    }
    return target;
}

} // namespace exporter
