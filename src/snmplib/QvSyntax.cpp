/*
 * Maps the keywords of syntaxes, access bits and item types to their codes and back, using three
 * fixed tables searched in order by two shared helpers. Keyword lookups ignore letter case and
 * return -1 on a miss. Code lookups return the first entry holding that code, or null. The public
 * functions only pick a table, and the span accessors hand out these same tables.
 */
#include "snmplib/QvSyntax.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Kept in code order as the header promises; a code lookup stops at the first match, so each code
// appears here once.
constexpr QvKeyword SyntaxKeywords[] = {
    { "boolean", SYNTAX_BOOLEAN },
    { "integer", SYNTAX_INTEGER },
    { "bitstr", SYNTAX_BITSTR },
    { "octetstr", SYNTAX_OCTETSTR },
    { "null", SYNTAX_NULL },
    { "objectid", SYNTAX_OBJECTID },
    { "ipaddress", SYNTAX_IPADDRESS },
    { "counter", SYNTAX_COUNTER },
    { "guage", SYNTAX_GUAGE },
    { "timeticks", SYNTAX_TIMETICKS },
    { "opaque", SYNTAX_OPAQUE },
    { "nsapaddr", SYNTAX_NSAPADDR },
    { "counter64", SYNTAX_COUNTER64 },
    { "uinteger", SYNTAX_UINTEGER },
    { "double", SYNTAX_DOUBLE },
    { "macaddress", SYNTAX_MACADDRESS },
    { "datetime", SYNTAX_DATETIME },
    { "bcdatetime", SYNTAX_BCDATETIME },
    { "displaystr", SYNTAX_DISPLAYSTR },
    { "ipv6address", SYNTAX_IPV6ADDRESS },
    { "bitlist", SYNTAX_BITLIST },
    { "inetaddress", SYNTAX_INETADDRESS },
    { "bool8", SYNTAX_BOOL8 },
    { "int8", SYNTAX_INT8 },
    { "uint8", SYNTAX_UINT8 },
    { "bool16", SYNTAX_BOOL16 },
    { "int16", SYNTAX_INT16 },
    { "uint16", SYNTAX_UINT16 },
};

// ACCESS_IMPLIED has no entry, so it has no keyword, and neither does any combination of bits
// other than readwrite: 0x02 | 0x08 = 0x0A finds nothing.
constexpr QvKeyword AccessKeywords[] = {
    { "notaccess", ACCESS_NOTACCESS },
    { "readonly", ACCESS_READONLY },
    { "writeonly", ACCESS_WRITEONLY },
    { "readwrite", ACCESS_READWRITE },
    { "derived", ACCESS_DERIVED },
    { "hidden", ACCESS_HIDDEN },
    { "invalid", ACCESS_INVALID },
};

constexpr QvKeyword ItemTypeKeywords[] = {
    { "SVT_SV", SVT_SV },
    { "MVT_SV", MVT_SV },
    { "MVT_FMV", MVT_FMV },
    { "MVT_UMV", MVT_UMV },
};

// The length check comes first, so "int" never matches "int8". Each char goes through unsigned
// char because std::tolower is undefined for negative values other than EOF.
bool SameIgnoringCase(std::string_view a, const char* b)
{
    const std::size_t length = std::strlen(b);
    return a.size() == length && std::equal(a.begin(), a.end(), b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// -1 can mark a miss because every code in the three tables is non-negative.
std::int32_t CodeOf(std::span<const QvKeyword> table, std::string_view keyword)
{
    for (const QvKeyword& entry : table) {
        if (SameIgnoringCase(keyword, entry.Keyword))
            return entry.Code;
    }
    return -1;
}

const char* KeywordOf(std::span<const QvKeyword> table, std::int32_t code)
{
    for (const QvKeyword& entry : table) {
        if (entry.Code == code)
            return entry.Keyword;
    }
    return nullptr;
}

} // namespace

std::span<const QvKeyword> QvSyntaxKeywords()
{
    return SyntaxKeywords;
}
std::span<const QvKeyword> QvAccessKeywords()
{
    return AccessKeywords;
}
std::span<const QvKeyword> QvItemTypeKeywords()
{
    return ItemTypeKeywords;
}

std::int32_t QvSyntaxCode(std::string_view keyword)
{
    return CodeOf(SyntaxKeywords, keyword);
}
std::int32_t QvAccessCode(std::string_view keyword)
{
    return CodeOf(AccessKeywords, keyword);
}
std::int32_t QvItemTypeCode(std::string_view keyword)
{
    return CodeOf(ItemTypeKeywords, keyword);
}

const char* QvSyntaxKeyword(std::int32_t code)
{
    return KeywordOf(SyntaxKeywords, code);
}
const char* QvAccessKeyword(std::int32_t access)
{
    return KeywordOf(AccessKeywords, access);
}
const char* QvItemTypeKeyword(std::int32_t itemType)
{
    return KeywordOf(ItemTypeKeywords, itemType);
}
