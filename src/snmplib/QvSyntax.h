#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Syntax codes, access bits and item types of SNMP variables, each with the
// keyword the library knows it by.

// Syntax codes. 2-6 and 0x40-0x46 are the ASN.1 type codes of the same names
// and go to the SNMP layer as the varbind syntax; 0xC1-0xC6 describe values
// inside partial data only.
inline constexpr std::int32_t SYNTAX_BOOLEAN = 1;
inline constexpr std::int32_t SYNTAX_INTEGER = 2;
inline constexpr std::int32_t SYNTAX_BITSTR = 3;
inline constexpr std::int32_t SYNTAX_OCTETSTR = 4;
inline constexpr std::int32_t SYNTAX_NULL = 5;
inline constexpr std::int32_t SYNTAX_OBJECTID = 6;
inline constexpr std::int32_t SYNTAX_IPADDRESS = 0x40;
inline constexpr std::int32_t SYNTAX_COUNTER = 0x41;
inline constexpr std::int32_t SYNTAX_GUAGE = 0x42;
inline constexpr std::int32_t SYNTAX_TIMETICKS = 0x43;
inline constexpr std::int32_t SYNTAX_OPAQUE = 0x44;
inline constexpr std::int32_t SYNTAX_NSAPADDR = 0x45;
inline constexpr std::int32_t SYNTAX_COUNTER64 = 0x46;
inline constexpr std::int32_t SYNTAX_UINTEGER = 0x47;
inline constexpr std::int32_t SYNTAX_DOUBLE = 0x48;
inline constexpr std::int32_t SYNTAX_MACADDRESS = 0x49;
inline constexpr std::int32_t SYNTAX_DATETIME = 0x4A;
inline constexpr std::int32_t SYNTAX_BCDATETIME = 0x4B;
inline constexpr std::int32_t SYNTAX_DISPLAYSTR = 0x4C;
inline constexpr std::int32_t SYNTAX_IPV6ADDRESS = 0x4D;
inline constexpr std::int32_t SYNTAX_BITLIST = 0x4E;
inline constexpr std::int32_t SYNTAX_INETADDRESS = 0x51;
inline constexpr std::int32_t SYNTAX_BOOL8 = 0xC1;
inline constexpr std::int32_t SYNTAX_INT8 = 0xC2;
inline constexpr std::int32_t SYNTAX_UINT8 = 0xC3;
inline constexpr std::int32_t SYNTAX_BOOL16 = 0xC4;
inline constexpr std::int32_t SYNTAX_INT16 = 0xC5;
inline constexpr std::int32_t SYNTAX_UINT16 = 0xC6;

// Access bits. "readwrite" is the read and the write bit together.
inline constexpr std::int32_t ACCESS_NOTACCESS = 0x01; // not requested; a table's index column
inline constexpr std::int32_t ACCESS_READONLY = 0x02; // read bit
inline constexpr std::int32_t ACCESS_WRITEONLY = 0x04; // write bit
inline constexpr std::int32_t ACCESS_READWRITE = 0x06;
inline constexpr std::int32_t ACCESS_DERIVED = 0x08; // value comes from the variable's expressions
inline constexpr std::int32_t ACCESS_HIDDEN = 0x10; // never a visible table column
inline constexpr std::int32_t ACCESS_INVALID = 0x20; // left out of every request and display
// No keyword: the last key of a multi-key index is encoded without a length.
inline constexpr std::int32_t ACCESS_IMPLIED = 0x40;

// Item types of a variable list.
inline constexpr std::uint8_t SVT_SV = 0; // scalars, requested as Oid + ".0"
inline constexpr std::uint8_t MVT_SV = 1; // one row of a table
inline constexpr std::uint8_t MVT_FMV = 2; // a table read row by row
inline constexpr std::uint8_t MVT_UMV = 3; // as MVT_FMV; the panel controller tells them apart

// A table list keeps its index columns in its first KeyCount variables.
constexpr bool QvIsTableItemType(int itemType)
{
    return itemType == MVT_FMV || itemType == MVT_UMV;
}

struct QvKeyword {
    const char* Keyword;
    std::int32_t Code;
};

// The keyword tables, in code order: 28 syntaxes, 7 access keywords (the
// implied-length bit has none), 4 item types.
std::span<const QvKeyword> QvSyntaxKeywords();
std::span<const QvKeyword> QvAccessKeywords();
std::span<const QvKeyword> QvItemTypeKeywords();

// Keyword to code, letter case ignored; -1 for an unknown keyword. Every
// valid code is non-negative.
std::int32_t QvSyntaxCode(std::string_view keyword);
std::int32_t QvAccessCode(std::string_view keyword);
std::int32_t QvItemTypeCode(std::string_view keyword);

// Code to keyword; null for a code without one. An access value has a
// keyword only when it equals one of the seven exactly.
const char* QvSyntaxKeyword(std::int32_t code);
const char* QvAccessKeyword(std::int32_t access);
const char* QvItemTypeKeyword(std::int32_t itemType);
