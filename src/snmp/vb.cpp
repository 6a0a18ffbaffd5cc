/*
 * Keeps a varbind's value in a variant whose alternative always matches the syntax code.
 * set_syntax moves the value to the syntax's kind, store and the set_value overloads keep the
 * syntax when the new value is of the same kind, and the get_value overloads read one alternative
 * through read. Because of this, the current alternative shows the value's kind while m_syntax
 * tells apart syntaxes that share a kind, such as a counter and a gauge, or null and the exception
 * values.
 */
#include "snmp/vb.h"

#include <utility>

namespace snmp {

namespace {

// Copies a held value of kind Held into out, converted to the type asked for.
template <typename Held, typename Wanted, typename Variant> int read(const Variant& value, Wanted& out)
{
    const Held* held = std::get_if<Held>(&value);
    if (held == nullptr)
        return SNMP_CLASS_ERROR;
    // The explicit conversion lets a held uint64_t come back as a Counter64 and a held uint32_t as
    // a TimeTicks.
    out = Wanted(*held);
    return SNMP_CLASS_SUCCESS;
}

// A held value of empty's kind stays; any other is replaced by empty.
template <typename Kind, typename Variant> void keepOrReplace(Variant& value, Kind empty)
{
    if (!std::holds_alternative<Kind>(value))
        value = std::move(empty);
}

} // namespace

int Vb::set_syntax(SyntaxCode syntax)
{
    // Codes that share a value, such as INT32 with INT and UINT32 with GAUGE32, fall into the same
    // case.
    switch (syntax) {
    case sNMP_SYNTAX_NULL:
    case sNMP_SYNTAX_NOSUCHOBJECT:
    case sNMP_SYNTAX_NOSUCHINSTANCE:
    case sNMP_SYNTAX_ENDOFMIBVIEW:
        keepOrReplace(m_value, std::monostate());
        break;
    case sNMP_SYNTAX_INT:
        keepOrReplace(m_value, std::int32_t(0));
        break;
    case sNMP_SYNTAX_CNTR32:
    case sNMP_SYNTAX_GAUGE32:
    case sNMP_SYNTAX_TIMETICKS:
        keepOrReplace(m_value, std::uint32_t(0));
        break;
    case sNMP_SYNTAX_CNTR64:
        keepOrReplace(m_value, std::uint64_t(0));
        break;
    case sNMP_SYNTAX_OCTETS:
    case sNMP_SYNTAX_BITS:
    case sNMP_SYNTAX_OPAQUE:
    case sNMP_SYNTAX_NSAP:
        keepOrReplace(m_value, OctetStr());
        break;
    case sNMP_SYNTAX_OID:
        keepOrReplace(m_value, Oid());
        break;
    case sNMP_SYNTAX_IPADDR:
        keepOrReplace(m_value, IpAddress(0, 0, 0, 0));
        break;
    // An unknown code returns before m_syntax is touched, so the Vb is left as it was.
    default:
        return SNMP_CLASS_ERROR;
    }
    m_syntax = syntax;
    return SNMP_CLASS_SUCCESS;
}

void Vb::store(Value value, SyntaxCode usualSyntax)
{
    // The held value always matches the syntax, so the kind of the syntax is
    // the kind of the held value.
    if (value.index() != m_value.index())
        m_syntax = usualSyntax;
    m_value = std::move(value);
}

void Vb::set_value(std::int32_t value)
{
    store(value, sNMP_SYNTAX_INT);
}
void Vb::set_value(std::uint32_t value)
{
    store(value, sNMP_SYNTAX_GAUGE32);
}
void Vb::set_value(const Counter64& value)
{
    store(value.value(), sNMP_SYNTAX_CNTR64);
}
void Vb::set_value(const OctetStr& value)
{
    store(value, sNMP_SYNTAX_OCTETS);
}
void Vb::set_value(const Oid& value)
{
    store(value, sNMP_SYNTAX_OID);
}
void Vb::set_value(const IpAddress& value)
{
    store(value, sNMP_SYNTAX_IPADDR);
}

void Vb::set_value(const TimeTicks& value)
{
    // TimeTicks is held as the unsigned 32-bit kind, but unlike store it forces the TIMETICKS
    // syntax.
    m_value = value.ticks();
    m_syntax = sNMP_SYNTAX_TIMETICKS;
}

void Vb::set_null()
{
    m_value = std::monostate();
    m_syntax = sNMP_SYNTAX_NULL;
}

int Vb::get_value(std::int32_t& value) const
{
    return read<std::int32_t>(m_value, value);
}
int Vb::get_value(std::uint32_t& value) const
{
    return read<std::uint32_t>(m_value, value);
}
int Vb::get_value(Counter64& value) const
{
    return read<std::uint64_t>(m_value, value);
}
int Vb::get_value(OctetStr& value) const
{
    return read<OctetStr>(m_value, value);
}
int Vb::get_value(Oid& value) const
{
    return read<Oid>(m_value, value);
}
int Vb::get_value(IpAddress& value) const
{
    return read<IpAddress>(m_value, value);
}
int Vb::get_value(TimeTicks& value) const
{
    return read<std::uint32_t>(m_value, value);
}

std::string Vb::get_printable_value() const
{
    // The exception syntaxes are matched first because their monostate value would otherwise print
    // as the empty text of null.
    switch (m_syntax) {
    case sNMP_SYNTAX_NOSUCHOBJECT:
        return "noSuchObject";
    case sNMP_SYNTAX_NOSUCHINSTANCE:
        return "noSuchInstance";
    case sNMP_SYNTAX_ENDOFMIBVIEW:
        return "endOfMibView";
    case sNMP_SYNTAX_TIMETICKS:
        // std::get cannot fail here, because a TIMETICKS syntax always holds a uint32_t.
        return TimeTicks(std::get<std::uint32_t>(m_value)).get_printable();
    default:
        break;
    }
    struct Printer {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::uint32_t v) const { return std::to_string(v); }
        std::string operator()(std::uint64_t v) const { return std::to_string(v); }
        std::string operator()(const OctetStr& v) const { return v.get_printable(); }
        std::string operator()(const Oid& v) const { return v.get_printable(); }
        std::string operator()(const IpAddress& v) const { return v.get_printable(); }
    };
    return std::visit(Printer(), m_value);
}

bool Vb::isException() const
{
    return m_syntax == sNMP_SYNTAX_NOSUCHOBJECT || m_syntax == sNMP_SYNTAX_NOSUCHINSTANCE
        || m_syntax == sNMP_SYNTAX_ENDOFMIBVIEW;
}

bool Vb::valid() const
{
    if (!m_oid.valid())
        return false;
    if (const auto* octets = std::get_if<OctetStr>(&m_value))
        return octets->valid();
    if (const auto* oid = std::get_if<Oid>(&m_value))
        return oid->valid();
    if (const auto* address = std::get_if<IpAddress>(&m_value))
        return address->valid();
    // Null, the exception values and all numbers have nothing of their own to check.
    return true;
}

} // namespace snmp
