// Received varbinds to display texts.

#include "snmplib/QvMessages.h"
#include "snmplib/QvSNMPRequest.h"
#include "snmplib/QvValueText.h"
#include "snmplib/binding/QvDateTime.h"
#include "snmplib/binding/QvExpression.h"

#include "snmp/vb.h"

#include <optional>

namespace {

// The number a varbind holds, whichever of the integer kinds the agent sent
// it as, so that an INTEGER answered for a counter (or the other way round)
// still shows its value.
struct HeldNumber {
    bool Negative = false;
    std::uint64_t Magnitude = 0;

    std::string Decimal() const { return (Negative ? "-" : "") + std::to_string(Magnitude); }
};

std::optional<HeldNumber> NumberOf(const snmp::Vb& vb)
{
    std::int32_t signedValue = 0;
    if (vb.get_value(signedValue) == snmp::SNMP_CLASS_SUCCESS) {
        const auto wide = static_cast<std::int64_t>(signedValue);
        return HeldNumber { wide < 0, static_cast<std::uint64_t>(wide < 0 ? -wide : wide) };
    }
    std::uint32_t unsignedValue = 0;
    if (vb.get_value(unsignedValue) == snmp::SNMP_CLASS_SUCCESS)
        return HeldNumber { false, unsignedValue };
    snmp::Counter64 counter;
    if (vb.get_value(counter) == snmp::SNMP_CLASS_SUCCESS)
        return HeldNumber { false, counter.value() };
    return std::nullopt;
}

std::optional<std::string> OctetsOf(const snmp::Vb& vb)
{
    snmp::OctetStr octets;
    if (vb.get_value(octets) != snmp::SNMP_CLASS_SUCCESS)
        return std::nullopt;
    return std::string(octets.bytes().begin(), octets.bytes().end());
}

// The address an IpAddress varbind holds, or the first four octets of an
// octet string (an NSAP or InetAddress value).
std::optional<std::string> AddressOf(const snmp::Vb& vb)
{
    snmp::IpAddress address;
    if (vb.get_value(address) == snmp::SNMP_CLASS_SUCCESS)
        return address.get_printable();
    const std::optional<std::string> octets = OctetsOf(vb);
    if (!octets || octets->size() < 4)
        return std::nullopt;
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>((*octets)[i]); };
    return snmp::IpAddress(at(0), at(1), at(2), at(3)).get_printable();
}

// Syntaxes whose empty text stays empty for a varbind without a value (an
// empty string is a value of theirs); the others show "(NULL)" for it.
bool KeepsEmptyText(std::int32_t syntax)
{
    switch (syntax) {
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OPAQUE:
    case SYNTAX_MACADDRESS:
    case SYNTAX_IPV6ADDRESS:
    case SYNTAX_BITLIST:
    case SYNTAX_INETADDRESS:
    case SYNTAX_DISPLAYSTR:
        return true;
    default:
        return false;
    }
}

// The display text of a varbind in a syntax. A value of a kind the syntax
// cannot read is shown as the varbind's own printable text.
std::string TextOf(std::int32_t syntax, const snmp::Vb& vb)
{
    const std::string fallback = vb.get_printable_value();
    switch (syntax) {
    case SYNTAX_BOOLEAN: {
        const auto number = NumberOf(vb);
        return number ? (number->Magnitude != 0 ? "true" : "false") : fallback;
    }
    case SYNTAX_INTEGER:
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_UINTEGER: {
        const auto number = NumberOf(vb);
        return number ? number->Decimal() : fallback;
    }
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OPAQUE:
    case SYNTAX_BITLIST: {
        const auto octets = OctetsOf(vb);
        return octets ? QvOctetsText(*octets) : fallback;
    }
    case SYNTAX_NULL:
        return QvNullText;
    case SYNTAX_OBJECTID: {
        snmp::Oid oid;
        return vb.get_value(oid) == snmp::SNMP_CLASS_SUCCESS ? oid.get_printable() : fallback;
    }
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR: {
        if (const auto address = AddressOf(vb))
            return *address;
        const auto octets = OctetsOf(vb);
        return octets ? QvHexText(*octets) : fallback;
    }
    case SYNTAX_TIMETICKS: {
        const auto number = NumberOf(vb);
        if (number && !number->Negative && number->Magnitude <= 0xFFFFFFFFu)
            return snmp::TimeTicks(static_cast<std::uint32_t>(number->Magnitude)).get_printable();
        return number ? number->Decimal() : fallback;
    }
    case SYNTAX_COUNTER64: {
        const auto number = NumberOf(vb);
        if (number && !number->Negative)
            return snmp::Counter64(static_cast<long double>(number->Magnitude)).get_printable();
        return number ? number->Decimal() : fallback;
    }
    case SYNTAX_DOUBLE:
    case SYNTAX_BCDATETIME: {
        // A string too short to hold the 8 octets keeps its octets in sight.
        const auto octets = OctetsOf(vb);
        if (!octets)
            return fallback;
        if (octets->size() < 8)
            return QvHexText(*octets);
        const double value = QvDoubleFromOctets(*octets);
        return syntax == SYNTAX_DOUBLE ? FloatToStr(value) : QvDayNumberText(value);
    }
    case SYNTAX_MACADDRESS:
    case SYNTAX_IPV6ADDRESS: {
        const auto octets = OctetsOf(vb);
        return octets ? QvHexText(*octets) : fallback;
    }
    case SYNTAX_DATETIME: {
        // An 8-octet DateAndTime (no time zone) reads with offset 0.
        const auto octets = OctetsOf(vb);
        return octets ? QvDateTime::FromOctets(*octets).ToText() : fallback;
    }
    case SYNTAX_DISPLAYSTR: {
        const auto octets = OctetsOf(vb);
        return octets ? *octets : fallback;
    }
    case SYNTAX_INETADDRESS: {
        const auto octets = OctetsOf(vb);
        if (octets && octets->size() > 15)
            return QvHexText(*octets);
        if (const auto address = AddressOf(vb))
            return *address;
        return octets ? QvHexText(*octets) : fallback;
    }
    default:
        QvRaise(-511);
    }
}

} // namespace

void QvSNMPRequest::ValueFromVb(int position, const snmp::Vb& vb)
{
    UISnmpVar& var = VarList.Var(position);
    std::string text = TextOf(var.Syntax, vb);
    if (vb.get_printable_value().empty() && !KeepsEmptyText(var.Syntax))
        text = QvNullText;
    if (var.OptionList != nullptr)
        text = var.OptionList->ValueToText(text);
    var.Value = std::move(text);
}
