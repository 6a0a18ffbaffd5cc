// Display texts to varbinds for writes.

#include "snmplib/QvMessages.h"
#include "snmplib/QvSNMPRequest.h"
#include "snmplib/QvValueText.h"
#include "snmplib/binding/QvDateTime.h"

#include "snmp/vb.h"

namespace {

snmp::OctetStr OctetsOfText(const std::string& text)
{
    return snmp::OctetStr(std::string_view(text));
}

// The four address octets of a dotted IPv4 text, most significant first. The
// empty text (an InetAddress of no octets, as it is shown) gives no octets;
// any other text that is no address gives an invalid value, which is never
// sent, just as text that is not hex.
snmp::OctetStr AddressOctets(const std::string& text)
{
    if (text.empty())
        return {};
    const snmp::IpAddress address(text);
    if (!address.valid())
        return snmp::OctetStr::from_hex_string("not an address");
    return snmp::OctetStr(address.octets().data(), address.octets().size());
}

} // namespace

void QvSNMPRequest::ValueToVb(int position, snmp::Vb& vb) const
{
    const UISnmpVar& var = VarList.Var(position);
    const std::int32_t syntax = var.Syntax;
    const std::string text = var.OptionList != nullptr ? var.OptionList->TextToValue(var.Value) : var.Value;

    switch (syntax) {
    case SYNTAX_BOOLEAN:
    case SYNTAX_INTEGER:
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_NULL:
    case SYNTAX_OBJECTID:
    case SYNTAX_IPADDRESS:
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_TIMETICKS:
    case SYNTAX_OPAQUE:
    case SYNTAX_NSAPADDR:
    case SYNTAX_COUNTER64:
    case SYNTAX_UINTEGER:
    case SYNTAX_DOUBLE:
    case SYNTAX_MACADDRESS:
    case SYNTAX_DATETIME:
    case SYNTAX_BCDATETIME:
    case SYNTAX_DISPLAYSTR:
    case SYNTAX_IPV6ADDRESS:
    case SYNTAX_BITLIST:
    case SYNTAX_INETADDRESS:
        break;
    default:
        QvRaise(-511);
    }

    if (text == QvNullText || syntax == SYNTAX_NULL) {
        vb.set_null();
        return;
    }

    // The value goes out in the variable's own syntax where that is an SNMP
    // type of the value's kind (a counter stays a counter); the library's
    // own syntaxes keep the syntax the caller chose for their kind.
    switch (syntax) {
    case SYNTAX_INTEGER:
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OBJECTID:
    case SYNTAX_IPADDRESS:
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_TIMETICKS:
    case SYNTAX_OPAQUE:
    case SYNTAX_COUNTER64:
        vb.set_syntax(syntax);
        break;
    default:
        break;
    }

    switch (syntax) {
    case SYNTAX_BOOLEAN:
        vb.set_value(std::int32_t(text == "true" ? 1 : 0));
        break;
    case SYNTAX_INTEGER:
        vb.set_value(QvLeadingInt32(text));
        break;
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OPAQUE:
    case SYNTAX_BITLIST:
    case SYNTAX_MACADDRESS:
    case SYNTAX_IPV6ADDRESS:
        // Text that is not hex makes an invalid value, which is never sent.
        vb.set_value(snmp::OctetStr::from_hex_string(text));
        break;
    case SYNTAX_OBJECTID:
        vb.set_value(snmp::Oid(text));
        break;
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
        vb.set_value(snmp::IpAddress(text));
        break;
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_UINTEGER:
        vb.set_value(QvLeadingUInt32(text));
        break;
    case SYNTAX_TIMETICKS:
        // Text that holds no time reads as 0 ticks.
        vb.set_value(snmp::TimeTicks(snmp::TimeTicks(text).ticks()));
        break;
    case SYNTAX_COUNTER64:
        vb.set_value(snmp::Counter64(QvLeadingLongDouble(text)));
        break;
    case SYNTAX_DOUBLE:
        vb.set_value(OctetsOfText(QvDoubleOctets(QvLeadingDouble(text))));
        break;
    case SYNTAX_DATETIME:
        vb.set_value(OctetsOfText(QvDateTime(text).ToOctets()));
        break;
    case SYNTAX_BCDATETIME:
        vb.set_value(OctetsOfText(QvDoubleOctets(QvDayNumberFromText(text))));
        break;
    case SYNTAX_DISPLAYSTR:
        vb.set_value(OctetsOfText(text));
        break;
    case SYNTAX_INETADDRESS:
        vb.set_value(text.size() >= 32 ? snmp::OctetStr::from_hex_string(text) : AddressOctets(text));
        break;
    default:
        break;
    }
}
