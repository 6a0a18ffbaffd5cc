#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace snmp {

// An IPv4 address value (the IpAddress syntax of a varbind). Host names are
// not resolved here.
//
// Text form: four decimal numbers 0..255 joined with "." ("192.168.1.10").
// Reading text accepts exactly that: four parts of one to three digits each
// (leading zeros read as decimal, "010" is 10). Anything else ("1.2.3",
// "1.2.3.256", "1.2.3.4.5", blanks, signs, names) makes the address invalid;
// an invalid address prints as the empty text. A default address is invalid.
class IpAddress {
public:
    using Octets = std::array<std::uint8_t, 4>;

    IpAddress() = default;
    explicit IpAddress(std::string_view dotted);
    // Most significant octet first.
    explicit IpAddress(const Octets& octets);
    IpAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);

    bool valid() const { return m_valid; }
    // All zero for an invalid address.
    const Octets& octets() const { return m_octets; }
    std::string get_printable() const;

    friend bool operator==(const IpAddress&, const IpAddress&) = default;

private:
    Octets m_octets {};
    bool m_valid = false;
};

} // namespace snmp
