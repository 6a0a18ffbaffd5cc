// Table keys taken out of an instance and put back into one.

#include "snmplib/QvMessages.h"
#include "snmplib/QvSNMPRequest.h"
#include "snmplib/QvValueText.h"
#include "snmplib/binding/QvDateTime.h"
#include "snmplib/binding/QvExpression.h"

#include "snmp/counter64.h"
#include "snmp/octet_str.h"
#include "snmp/oid.h"
#include "snmp/time_ticks.h"

#include <vector>

namespace {

using SubIds = std::vector<std::uint32_t>;

// Joins the sub-identifiers in the half-open range from..to with dots. An empty range gives empty
// text, and the default to reaches the end.
std::string Dotted(const SubIds& subids, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    std::string text;
    for (std::size_t i = from; i < subids.size() && i < to; ++i) {
        if (i != from)
            text += '.';
        text += std::to_string(subids[i]);
    }
    return text;
}

// Walks the sub-identifiers of an instance from the front. Every read checks
// that the instance still holds what the key needs: a key is never read past
// the end of its instance, and an octet that does not fit 8 bits is never cut
// down to one that does; both raise -514.
class InstanceReader {
public:
    explicit InstanceReader(const std::string& instance)
        : m_oid(instance)
    {
        // An instance that does not parse as an OID raises -514 before any key is read.
        if (!m_oid.valid())
            QvRaise(-514);
    }

    const SubIds& All() const { return m_oid.subids(); }
    std::size_t Used() const { return m_used; }
    // Used never passes the size, because every Take checks Need first, so this subtraction cannot
    // wrap.
    std::size_t Left() const { return All().size() - m_used; }
    // Marks the whole instance as read, so Rest becomes empty.
    void UseAll() { m_used = All().size(); }

    std::uint32_t Take()
    {
        Need(1);
        return All()[m_used++];
    }

    SubIds Take(std::size_t count)
    {
        Need(count);
        SubIds taken(All().begin() + static_cast<std::ptrdiff_t>(m_used),
            All().begin() + static_cast<std::ptrdiff_t>(m_used + count));
        m_used += count;
        return taken;
    }

    // A count read from the instance, then that many sub-identifiers.
    SubIds TakeCounted() { return Take(Take()); }

    // The rest: the sub-identifiers after those used, dotted.
    std::string Rest() const { return Dotted(All(), m_used); }

private:
    void Need(std::size_t count) const
    {
        if (count > Left())
            QvRaise(-514);
    }

    snmp::Oid m_oid;
    std::size_t m_used = 0;
};

// Each sub-identifier must fit a byte; 256 or more raises -514 instead of being cut to its low 8
// bits.
std::string Octets(const SubIds& subids)
{
    std::string octets;
    octets.reserve(subids.size());
    for (const std::uint32_t subid : subids) {
        if (subid > 255)
            QvRaise(-514);
        octets += static_cast<char>(subid);
    }
    return octets;
}

std::string HexOf(const SubIds& subids)
{
    return QvHexText(Octets(subids));
}

// Sub-identifiers that are octets of an address, dotted.
std::string DottedOctets(const SubIds& subids)
{
    // Called only for its byte check; the returned text is built from the sub-identifiers
    // themselves.
    Octets(subids);
    return Dotted(subids);
}

// Requires from <= to <= subids.size().
SubIds Slice(const SubIds& subids, std::size_t from, std::size_t to)
{
    return SubIds(
        subids.begin() + static_cast<std::ptrdiff_t>(from), subids.begin() + static_cast<std::ptrdiff_t>(to));
}

// InetAddress keys, as the library lays them out: an IPv4 address, a hex
// IPv6 address, or an IPv6 address with a zone ("%" and four more numbers).
std::string DecodeInetAddress(InstanceReader& reader, bool lastOrImplied)
{
    // s is what is left of the instance, and the layout is chosen by its size n.
    const SubIds s = Slice(reader.All(), reader.Used(), reader.All().size());
    const std::size_t n = s.size();
    // As the last or an implied key, the address takes everything left. With 4 or 5 left, the last
    // four give an IPv4 address. With 6 to 17, all but the first give hex. With 18 or more,
    // s[1..17) gives hex, then "%", then the last four dotted; for n = 21 the zone is s[17..21).
    if (lastOrImplied) {
        std::string text;
        if (n <= 5) {
            if (n < 4)
                QvRaise(-514);
            text = DottedOctets(Slice(s, n - 4, n));
        } else if (n < 18) {
            text = HexOf(Slice(s, 1, n));
        } else {
            text = HexOf(Slice(s, 1, 17)) + "%" + DottedOctets(Slice(s, n - 4, n));
        }
        reader.UseAll();
        return text;
    }
    if (n >= 5 && n <= 15) {
        reader.Take(5);
        return DottedOctets(Slice(s, 1, 5));
    }
    if (n < 5 || n == 16) {
        // With fewer than four left, Take raises -514 before the slice is built.
        reader.Take(4);
        return DottedOctets(Slice(s, 0, 4));
    }
    reader.Take(17);
    return HexOf(Slice(s, 1, 17));
}

void Append(SubIds& to, const SubIds& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

SubIds SubIdsOf(const std::string& octets)
{
    SubIds subids;
    subids.reserve(octets.size());
    for (const char c : octets)
        subids.push_back(static_cast<unsigned char>(c));
    return subids;
}

SubIds SubIdsOf(const snmp::OctetStr& octets)
{
    return SubIds(octets.bytes().begin(), octets.bytes().end());
}

// The octets, led by their count unless the key is implied.
SubIds Counted(SubIds octets, bool withoutCount)
{
    // For example, octets 1,2,3 led by their count become 3,1,2,3.
    if (!withoutCount)
        octets.insert(octets.begin(), static_cast<std::uint32_t>(octets.size()));
    return octets;
}

SubIds FirstOctets(const snmp::OctetStr& octets, std::size_t count)
{
    // A string shorter than count gives no sub-identifiers, so the key encodes as empty text.
    if (octets.len() < count)
        return {};
    return SubIds(octets.bytes().begin(), octets.bytes().begin() + static_cast<std::ptrdiff_t>(count));
}

std::string EncodeInetAddress(const std::string& text, bool lastImplied)
{
    const std::size_t length = text.size();
    if (length <= 15)
        return "4." + text;
    // Texts of 16 to 32 characters, or more than 69, are taken as hex octets, counted unless the
    // key is the last implied one.
    if (length <= 32 || length > 69)
        return Dotted(Counted(SubIdsOf(snmp::OctetStr::from_hex_string(text)), lastImplied));
    // For 33 to 69 characters, the first 32 hex characters are the address, led by its octet count
    // plus one.
    const snmp::OctetStr address = snmp::OctetStr::from_hex_string(text.substr(0, 32));
    SubIds subids { static_cast<std::uint32_t>(address.len() + 1) };
    // If those 32 characters decode to fewer than 16 octets, only the count is kept.
    if (address.len() > 15)
        Append(subids, FirstOctets(address, 16));
    std::string dotted = Dotted(subids);
    if (length > 34) {
        // Texts of 33 or 34 characters get nothing more. Longer ones get four characters appended:
        // from 33 when a '%' occurs anywhere in the text, otherwise from 32.
        const std::size_t zone = text.find('%') != std::string::npos ? 33 : 32;
        dotted += '.';
        dotted += text.substr(zone, 4);
    }
    return dotted;
}

} // namespace

// Reads key k from the front of the instance into the variable's value. It returns the unused
// rest, so each key's remainder feeds the next key in order.
std::string QvSNMPRequest::DecodeIndex(int k, const std::string& instance)
{
    UISnmpVar& var = VarList.Var(k);
    // lastKey and implied steer the object-identifier, IPv6 and InetAddress cases; the string
    // cases use lastImplied.
    const bool lastKey = k == VarList.KeyCount - 1;
    const bool implied = VarList.IsImplied(k);
    const bool lastImplied = IsLastImpliedKey(k);

    InstanceReader reader(instance);
    std::string text;
    switch (var.Syntax) {
    case SYNTAX_BOOLEAN:
        text = reader.Take() != 0 ? "true" : "false";
        break;
    case SYNTAX_INTEGER:
        // The sub-identifier's bits are read as a signed 32-bit number, so 4294967295 gives "-1".
        text = std::to_string(static_cast<std::int32_t>(reader.Take()));
        break;
    case SYNTAX_BITSTR:
    case SYNTAX_OPAQUE:
    case SYNTAX_BITLIST:
        // The last implied key takes every sub-identifier left; otherwise a leading count says how
        // many follow. Each must fit a byte.
        text = HexOf(lastImplied ? reader.Take(reader.Left()) : reader.TakeCounted());
        break;
    case SYNTAX_OCTETSTR:
        // The second key of an instance of exactly nine sub-identifiers is
        // eight octets without a count. An implied key holds all the octets
        // that are left, as it is encoded.
        if (k == 1 && reader.All().size() == 9)
            text = HexOf(reader.Take(8));
        else
            text = HexOf(lastImplied ? reader.Take(reader.Left()) : reader.TakeCounted());
        break;
    case SYNTAX_DISPLAYSTR:
        text = Octets(lastImplied ? reader.Take(reader.Left()) : reader.TakeCounted());
        break;
    case SYNTAX_NULL:
        text = QvNullText;
        break;
    case SYNTAX_OBJECTID:
        // The key is dotted as it stands, with no byte check, since object-identifier parts are
        // not octets.
        text = Dotted(lastKey && implied ? reader.Take(reader.Left()) : reader.TakeCounted());
        break;
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
        text = DottedOctets(reader.Take(4));
        break;
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_UINTEGER:
        text = std::to_string(reader.Take());
        break;
    case SYNTAX_TIMETICKS:
        text = snmp::TimeTicks(reader.Take()).get_printable();
        break;
    case SYNTAX_COUNTER64: {
        // The first word is the high half and the second the low, the order EncodeIndex writes.
        const SubIds words = reader.Take(2);
        text = snmp::Counter64(words[0], words[1]).get_printable();
        break;
    }
    case SYNTAX_DOUBLE:
    case SYNTAX_BCDATETIME: {
        // Two 32-bit halves of the double, in the low-then-high order EncodeIndex writes.
        const SubIds halves = reader.Take(2);
        const double value = QvDoubleFromHalves(halves[0], halves[1]);
        text = var.Syntax == SYNTAX_DOUBLE ? FloatToStr(value) : QvDayNumberText(value);
        break;
    }
    case SYNTAX_MACADDRESS:
        text = HexOf(reader.Take(6));
        break;
    case SYNTAX_DATETIME:
        text = QvDateTime::FromOctets(Octets(reader.Take(11))).ToText();
        break;
    case SYNTAX_IPV6ADDRESS:
        text = HexOf(reader.Take(lastKey && implied ? reader.Left() : 16));
        break;
    case SYNTAX_INETADDRESS:
        // InetAddress takes the rest when it is the last key or implied.
        text = DecodeInetAddress(reader, lastKey || implied);
        break;
    default:
        // Any other syntax cannot be a key and raises -511.
        QvRaise(-511);
    }

    // The raw key is shown through the option list, if any.
    if (var.OptionList != nullptr)
        text = var.OptionList->ValueToText(text);
    var.Value = std::move(text);
    return reader.Rest();
}

// Builds the dotted sub-identifiers of key k from its value, the reverse of DecodeIndex.
std::string QvSNMPRequest::EncodeIndex(int k) const
{
    const UISnmpVar& var = VarList.Var(k);
    // The shown text is first mapped back to the raw value the instance carries.
    const std::string text = var.OptionList != nullptr ? var.OptionList->TextToValue(var.Value) : var.Value;
    const bool lastKey = k == VarList.KeyCount - 1;
    const bool implied = VarList.IsImplied(k);
    const bool lastImplied = IsLastImpliedKey(k);

    SubIds subids;
    switch (var.Syntax) {
    case SYNTAX_BOOLEAN:
        subids = { text == "true" ? 1u : 0u };
        break;
    case SYNTAX_INTEGER:
        // A negative key goes in as its 32-bit pattern and decodes back to itself.
        subids = { static_cast<std::uint32_t>(QvLeadingInt32(text)) };
        break;
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_UINTEGER:
        subids = { QvLeadingUInt32(text) };
        break;
    case SYNTAX_BITSTR:
    case SYNTAX_OCTETSTR:
    case SYNTAX_OPAQUE:
    case SYNTAX_BITLIST:
        // The same implied rule as the decoding, so that a key read from an
        // instance encodes back to that instance.
        subids = Counted(SubIdsOf(snmp::OctetStr::from_hex_string(text)), lastImplied);
        break;
    case SYNTAX_DISPLAYSTR:
        subids = Counted(SubIdsOf(text), lastImplied);
        break;
    case SYNTAX_NULL:
        // A null key adds nothing and gives empty text.
        break;
    case SYNTAX_OBJECTID:
        subids = Counted(snmp::Oid(text).subids(), lastKey && implied);
        break;
    case SYNTAX_IPADDRESS:
    case SYNTAX_NSAPADDR:
        // An address value is already dotted text and goes out unchanged.
        return text;
    case SYNTAX_TIMETICKS:
        subids = { snmp::TimeTicks(text).ticks() };
        break;
    case SYNTAX_COUNTER64: {
        // The value splits into high and low words, the order DecodeIndex reads them.
        const snmp::Counter64 value(QvLeadingLongDouble(text));
        subids = { value.high(), value.low() };
        break;
    }
    case SYNTAX_DOUBLE:
    case SYNTAX_BCDATETIME: {
        const double value = var.Syntax == SYNTAX_DOUBLE ? QvLeadingDouble(text) : QvDayNumberFromText(text);
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        QvDoubleHalves(value, low, high);
        subids = { low, high };
        break;
    }
    case SYNTAX_MACADDRESS:
        // A text of fewer than 6 octets gives an empty key, not a short one.
        subids = FirstOctets(snmp::OctetStr::from_hex_string(text), 6);
        break;
    case SYNTAX_IPV6ADDRESS:
        subids = FirstOctets(snmp::OctetStr::from_hex_string(text), 16);
        break;
    case SYNTAX_DATETIME:
        // One sub-identifier for each octet of the date-time's octet form.
        subids = SubIdsOf(QvDateTime(text).ToOctets());
        break;
    case SYNTAX_INETADDRESS:
        return EncodeInetAddress(text, lastImplied);
    default:
        QvRaise(-511);
    }
    return Dotted(subids);
}
