#pragma once

#include <cstdint>

namespace snmp {

// The syntax of a varbind value: the ASN.1 type code that goes on the wire.
// Signed, as the variable library keeps its syntax codes, so that comparing
// a variable's code with these constants needs no cast.
using SyntaxCode = std::int32_t;

// Universal types.
inline constexpr SyntaxCode sNMP_SYNTAX_INT = 0x02;
inline constexpr SyntaxCode sNMP_SYNTAX_INT32 = sNMP_SYNTAX_INT;
inline constexpr SyntaxCode sNMP_SYNTAX_BITS = 0x03;
inline constexpr SyntaxCode sNMP_SYNTAX_OCTETS = 0x04;
inline constexpr SyntaxCode sNMP_SYNTAX_NULL = 0x05;
inline constexpr SyntaxCode sNMP_SYNTAX_OID = 0x06;

// Application types of the SNMP SMI.
inline constexpr SyntaxCode sNMP_SYNTAX_IPADDR = 0x40;
inline constexpr SyntaxCode sNMP_SYNTAX_CNTR32 = 0x41;
inline constexpr SyntaxCode sNMP_SYNTAX_GAUGE32 = 0x42;
inline constexpr SyntaxCode sNMP_SYNTAX_UINT32 = sNMP_SYNTAX_GAUGE32;
inline constexpr SyntaxCode sNMP_SYNTAX_TIMETICKS = 0x43;
inline constexpr SyntaxCode sNMP_SYNTAX_OPAQUE = 0x44;
inline constexpr SyntaxCode sNMP_SYNTAX_NSAP = 0x45;
inline constexpr SyntaxCode sNMP_SYNTAX_CNTR64 = 0x46;

// SNMPv2 exception values: an agent answers with one of these in place of a
// value; they carry no value of their own.
inline constexpr SyntaxCode sNMP_SYNTAX_NOSUCHOBJECT = 0x80;
inline constexpr SyntaxCode sNMP_SYNTAX_NOSUCHINSTANCE = 0x81;
inline constexpr SyntaxCode sNMP_SYNTAX_ENDOFMIBVIEW = 0x82;

} // namespace snmp
