/*
 * Turns value texts into octet images, one char per octet, and back for each syntax, and cuts the
 * image of one value out of a larger image. FixedWidth is shared by all three entry points: its -1
 * makes each of them raise -511, and QvSlicePartial also takes the slice width from it.
 * QvUnpackPartial checks the length through NeedAtLeast (which raises -518) before it reads
 * octets, except for the one-octet syntaxes, which rely on the empty-image return.
 */
#include "snmplib/QvPartialData.h"

#include "snmplib/QvMessages.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/QvValueText.h"
#include "snmplib/binding/QvDateTime.h"
#include "snmplib/binding/QvExpression.h"

#include "snmp/counter64.h"
#include "snmp/octet_str.h"
#include "snmp/oid.h"
#include "snmp/time_ticks.h"

namespace {

std::string OctetsOf(const snmp::OctetStr& value)
{
    return std::string(value.bytes().begin(), value.bytes().end());
}

// Each dotted number as one octet.
std::string DottedOctets(const std::string& text)
{
    const snmp::Oid numbers(text);
    std::string octets;
    for (const std::uint32_t number : numbers.subids())
        octets += static_cast<char>(number & 0xFF);
    return octets;
}

std::string DottedDecimal(const std::string& octets, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            text += '.';
        // Without the cast to unsigned char, octets above 127 would print as negative numbers.
        text += std::to_string(static_cast<unsigned char>(octets[i]));
    }
    return text;
}

std::string BigEndian16(std::uint32_t value)
{
    // The most significant octet comes first: 0x1234 gives the octets 0x12, 0x34.
    return { static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF) };
}

std::uint32_t ReadBigEndian16(const std::string& octets)
{
    // Reads octets[0] and octets[1] with no check of its own, so each caller checks first for at
    // least two octets.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(octets[0])) << 8
        | static_cast<unsigned char>(octets[1]);
}

// The width of a value of fixed size; 0 for the syntaxes that take the rest
// of the image and for null; -1 for a syntax without an image.
int FixedWidth(std::int32_t syntax, std::size_t wholeLength)
{
    switch (syntax) {
    case SYNTAX_BOOLEAN:
    case SYNTAX_INTEGER:
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_UINTEGER:
    case SYNTAX_TIMETICKS:
        return 4;
    case SYNTAX_COUNTER64:
    case SYNTAX_DOUBLE:
    case SYNTAX_BCDATETIME:
        return 8;
    case SYNTAX_MACADDRESS:
        return 6;
    case SYNTAX_DATETIME:
        return 11;
    case SYNTAX_IPV6ADDRESS:
        return 16;
    case SYNTAX_BOOL8:
    case SYNTAX_INT8:
    case SYNTAX_UINT8:
        return 1;
    case SYNTAX_BOOL16:
    case SYNTAX_INT16:
    case SYNTAX_UINT16:
        return 2;
    case SYNTAX_INETADDRESS:
        // An image of 16 or more octets is read as an IPv6 address, a shorter one as IPv4.
        return wholeLength > 15 ? 16 : 4;
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OBJECTID:
    case SYNTAX_OPAQUE:
    case SYNTAX_BITLIST:
    case SYNTAX_DISPLAYSTR:
    case SYNTAX_NULL:
        return 0;
    default:
        return -1;
    }
}

void NeedAtLeast(const std::string& octets, std::size_t count)
{
    if (octets.size() < count)
        QvRaise(-518);
}

} // namespace

std::string QvPackPartial(std::int32_t syntax, const std::string& text)
{
    // Only the sign of FixedWidth matters here, so the whole length is passed as 0.
    if (FixedWidth(syntax, 0) < 0)
        QvRaise(-511);
    // The null text returns before the switch, so none of the parsers below ever sees "(NULL)".
    if (text == QvNullText)
        return {};
    switch (syntax) {
    case SYNTAX_BOOLEAN:
        // Only the exact text "true" packs 1. Anything else, "TRUE" included, packs 0.
        return QvLittleEndian(text == "true" ? 1 : 0, 4);
    case SYNTAX_INTEGER:
        // The unsigned cast keeps the two's-complement bits: -1 packs to FF FF FF FF.
        return QvLittleEndian(static_cast<std::uint32_t>(QvLeadingInt32(text)), 4);
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_UINTEGER:
        return QvLittleEndian(QvLeadingUInt32(text), 4);
    case SYNTAX_TIMETICKS:
        return QvLittleEndian(snmp::TimeTicks(text).ticks(), 4);
    case SYNTAX_COUNTER64:
        return QvLittleEndian(snmp::Counter64(QvLeadingLongDouble(text)).value(), 8);
    case SYNTAX_DOUBLE:
        return QvDoubleOctets(QvLeadingDouble(text));
    case SYNTAX_BCDATETIME:
        return QvDoubleOctets(QvDayNumberFromText(text));
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OPAQUE:
    case SYNTAX_BITLIST:
    case SYNTAX_MACADDRESS:
    case SYNTAX_IPV6ADDRESS:
        return OctetsOf(snmp::OctetStr::from_hex_string(text));
    case SYNTAX_OBJECTID: {
        const snmp::Oid oid(text);
        std::string octets;
        for (const std::uint32_t subid : oid.subids())
            octets += QvLittleEndian(subid, 4);
        return octets;
    }
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
        return DottedOctets(text);
    case SYNTAX_DATETIME:
        return QvDateTime(text).ToOctets();
    case SYNTAX_DISPLAYSTR:
        return text;
    case SYNTAX_NULL:
        return {};
    case SYNTAX_INETADDRESS:
        // Texts of up to 16 characters are read as dotted numbers and longer ones as hex, which
        // fits a dotted IPv4 text of at most 15 characters.
        return text.size() <= 16 ? DottedOctets(text) : OctetsOf(snmp::OctetStr::from_hex_string(text));
    case SYNTAX_BOOL8:
        return std::string(1, text == "true" ? '\1' : '\0');
    case SYNTAX_INT8:
    case SYNTAX_UINT8:
        // Only the low 8 bits are kept: -1 packs to 0xFF and 256 packs to 0x00.
        return std::string(1, static_cast<char>(QvLeadingInteger(text) & 0xFF));
    case SYNTAX_BOOL16:
        return BigEndian16(text == "true" ? 1 : 0);
    case SYNTAX_INT16:
    case SYNTAX_UINT16:
        // Only the low 16 bits are kept, most significant first: -1 packs to FF FF.
        return BigEndian16(static_cast<std::uint32_t>(QvLeadingInteger(text) & 0xFFFF));
    default:
        QvRaise(-511);
    }
}

std::string QvUnpackPartial(std::int32_t syntax, const std::string& octets)
{
    if (FixedWidth(syntax, 0) < 0)
        QvRaise(-511);
    // Returning here for an empty image lets the bool8, int8 and uint8 cases below read octets[0]
    // without a length check.
    if (octets.empty())
        return syntax == SYNTAX_DISPLAYSTR ? std::string() : std::string(QvNullText);
    // Reads the first four octets little-endian. It is called only after NeedAtLeast(octets, 4).
    const auto word = [&octets] { return static_cast<std::uint32_t>(QvReadLittleEndian(octets, 0, 4)); };
    switch (syntax) {
    case SYNTAX_BOOLEAN:
        NeedAtLeast(octets, 4);
        return word() != 0 ? "true" : "false";
    case SYNTAX_INTEGER:
        NeedAtLeast(octets, 4);
        return std::to_string(static_cast<std::int32_t>(word()));
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_UINTEGER:
        NeedAtLeast(octets, 4);
        return std::to_string(word());
    case SYNTAX_TIMETICKS:
        NeedAtLeast(octets, 4);
        return snmp::TimeTicks(word()).get_printable();
    case SYNTAX_COUNTER64:
        NeedAtLeast(octets, 8);
        return snmp::Counter64(QvReadLittleEndian(octets, 0, 8)).get_printable();
    case SYNTAX_DOUBLE:
        NeedAtLeast(octets, 8);
        return FloatToStr(QvDoubleFromOctets(octets));
    case SYNTAX_BCDATETIME:
        NeedAtLeast(octets, 8);
        return QvDayNumberText(QvDoubleFromOctets(octets));
    case SYNTAX_MACADDRESS:
        NeedAtLeast(octets, 6);
        return QvHexText(octets);
    case SYNTAX_IPV6ADDRESS:
        NeedAtLeast(octets, 16);
        return QvHexText(octets);
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OPAQUE:
    case SYNTAX_BITLIST:
        return QvHexText(octets);
    case SYNTAX_OBJECTID: {
        // Octets left over after the last whole sub-identifier are no OID.
        if (octets.size() % 4 != 0)
            QvRaise(-518);
        std::string text;
        for (std::size_t i = 0; i < octets.size(); i += 4) {
            if (i != 0)
                text += '.';
            // Each group of four octets is one little-endian sub-identifier: 01 00 00 00 03 00 00
            // 00 reads as "1.3".
            text += std::to_string(QvReadLittleEndian(octets, i, 4));
        }
        return text;
    }
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
        NeedAtLeast(octets, 4);
        // Only the first four octets are read, and any further ones are ignored.
        return DottedDecimal(octets, 4);
    case SYNTAX_DATETIME:
        NeedAtLeast(octets, 11);
        return QvDateTime::FromOctets(octets).ToText();
    case SYNTAX_DISPLAYSTR:
        return octets;
    case SYNTAX_NULL:
        return QvNullText;
    case SYNTAX_INETADDRESS:
        if (octets.size() > 15)
            return QvHexText(octets);
        NeedAtLeast(octets, 4);
        return DottedDecimal(octets, 4);
    case SYNTAX_BOOL8:
        // Any nonzero octet reads as "true".
        return octets[0] != 0 ? "true" : "false";
    case SYNTAX_INT8:
        // The signed char cast makes 0xFF read as -1, while uint8 below reads it as 255.
        return std::to_string(static_cast<signed char>(octets[0]));
    case SYNTAX_UINT8:
        return std::to_string(static_cast<unsigned char>(octets[0]));
    case SYNTAX_BOOL16:
        NeedAtLeast(octets, 2);
        return ReadBigEndian16(octets) != 0 ? "true" : "false";
    case SYNTAX_INT16:
        // Signed, as int8 is: -1 packs to FF FF and reads back as -1.
        NeedAtLeast(octets, 2);
        return std::to_string(static_cast<std::int16_t>(ReadBigEndian16(octets)));
    case SYNTAX_UINT16:
        NeedAtLeast(octets, 2);
        return std::to_string(ReadBigEndian16(octets));
    default:
        QvRaise(-511);
    }
}

std::string QvSlicePartial(const std::string& octets, int bytePosition, std::int32_t syntax)
{
    // The whole length is passed here because inetaddress takes its width from it.
    const int width = FixedWidth(syntax, octets.size());
    if (width < 0)
        QvRaise(-511);
    // These return before the position check, so a bad bytePosition raises nothing for an empty
    // image or for null.
    if (octets.empty() || syntax == SYNTAX_NULL)
        return {};
    // The sum is formed in size_t. Example: for a 10-octet image, int16 at position 9 needs 9 + 2
    // = 11 > 10 octets and raises -519, while octetstr (width 0) at position 10 passes and yields
    // no octets.
    if (bytePosition < 0
        || static_cast<std::size_t>(bytePosition) + static_cast<std::size_t>(width) > octets.size())
        QvRaise(-519);
    const auto start = static_cast<std::size_t>(bytePosition);
    return width == 0 ? octets.substr(start) : octets.substr(start, static_cast<std::size_t>(width));
}
