/*
 * Defines Hex, which parses spaced hex text with snmp::OctetStr and returns the octets as a byte
 * string.
 */
#include "request_fixture.h"

#include "snmp/octet_str.h"

namespace conversions {

std::string Hex(const std::string& text)
{
    const snmp::OctetStr octets = snmp::OctetStr::from_hex_string(text);
    return std::string(octets.bytes().begin(), octets.bytes().end());
}

} // namespace conversions
