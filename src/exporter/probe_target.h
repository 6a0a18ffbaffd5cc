#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace exporter {

// The appliance a probe asks for: "ADDRESS" or "ADDRESS:PORT", the address
// a dotted IPv4 address or a host name, as the module takes it. A port
// given here replaces the one of the device's configuration file.
struct ProbeTarget {
    std::string Address;
    std::optional<std::uint16_t> Port;
};

// The target of a probe's text; nothing, with the reason in why, when the
// text is no address.
std::optional<ProbeTarget> ParseProbeTarget(const std::string& text, std::string& why);

} // namespace exporter
