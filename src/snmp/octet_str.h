#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace snmp {

// An octet string: any bytes, not necessarily text.
//
// Texts:
// - get_printable(): the octets as plain characters, one character per octet,
//   whatever their value ("AB" for 0x41 0x42; 0x00 stays a NUL character).
// - get_printable_hex(): two upper-case hex digits per octet, the octets
//   separated by one blank, no blank at either end: "41 42 0A"; the empty
//   text for no octets.
// - from_hex_string(): reads hex digits (either letter case), ignoring every
//   blank (space, tab, line break). Blanks do not delimit octets: the digits
//   are taken two by two after the blanks are removed, and an odd number of
//   digits means a leading zero was left out ("ABC" and "A BC" give 0x0A 0xBC,
//   "1 2 3" gives 0x01 0x23). Text of blanks only gives the empty string. Any
//   other character makes the result invalid and empty, so that a mistyped
//   value is never sent as a part of itself.
class OctetStr {
public:
    OctetStr() = default;
    // The characters of the text, one octet each.
    explicit OctetStr(std::string_view text);
    OctetStr(const std::uint8_t* data, std::size_t length);
    explicit OctetStr(std::vector<std::uint8_t> bytes);

    static OctetStr from_hex_string(std::string_view hex);

    // False only for the result of a failed hex parse.
    bool valid() const { return m_valid; }
    std::size_t len() const { return m_bytes.size(); }
    const std::uint8_t* data() const { return m_bytes.data(); }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    // No bounds check: callers keep to 0..len()-1.
    std::uint8_t operator[](std::size_t index) const { return m_bytes[index]; }
    std::uint8_t& operator[](std::size_t index) { return m_bytes[index]; }

    std::string get_printable() const;
    std::string get_printable_hex() const;

    friend bool operator==(const OctetStr&, const OctetStr&) = default;

private:
    std::vector<std::uint8_t> m_bytes;
    bool m_valid = true;
};

} // namespace snmp
