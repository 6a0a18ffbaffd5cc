#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "snmp/counter64.h"
#include "snmp/ip_address.h"
#include "snmp/octet_str.h"
#include "snmp/oid.h"
#include "snmp/results.h"
#include "snmp/syntax.h"
#include "snmp/time_ticks.h"

namespace snmp {

// A varbind: an OID, the syntax its value has on the wire, and the value.
//
// Value kinds and their syntaxes:
// - signed 32-bit: sNMP_SYNTAX_INT
// - unsigned 32-bit: sNMP_SYNTAX_CNTR32, sNMP_SYNTAX_GAUGE32 (also UINT32),
//   sNMP_SYNTAX_TIMETICKS
// - unsigned 64-bit: sNMP_SYNTAX_CNTR64
// - octet string: sNMP_SYNTAX_OCTETS, sNMP_SYNTAX_BITS, sNMP_SYNTAX_OPAQUE,
//   sNMP_SYNTAX_NSAP
// - OID: sNMP_SYNTAX_OID; IPv4 address: sNMP_SYNTAX_IPADDR
// - no value: sNMP_SYNTAX_NULL and the exception values
//   sNMP_SYNTAX_NOSUCHOBJECT, sNMP_SYNTAX_NOSUCHINSTANCE,
//   sNMP_SYNTAX_ENDOFMIBVIEW.
//
// A new Vb holds a null value. set_value keeps the syntax already set when it
// belongs to the kind of the new value (a counter stays a counter, an opaque
// stays opaque), and otherwise takes the kind's usual syntax: INT, GAUGE32,
// CNTR64, OCTETS, OID, IPADDR; a TimeTicks always sets TIMETICKS. So the
// syntax a value is sent as is chosen with set_syntax before set_value.
class Vb {
public:
    Vb() = default;
    explicit Vb(const Oid& oid)
        : m_oid(oid)
    {
    }

    void set_oid(const Oid& oid) { m_oid = oid; }
    const Oid& get_oid() const { return m_oid; }

    SyntaxCode get_syntax() const { return m_syntax; }
    // Sets the syntax the value is sent as. A held value of the syntax's kind
    // is kept; a value of another kind is replaced by that kind's empty value
    // (0, no octets, the empty OID, 0.0.0.0), and NULL and the exception
    // values drop the value. A code that is not one of the syntaxes above
    // changes nothing and returns SNMP_CLASS_ERROR.
    int set_syntax(SyntaxCode syntax);

    void set_value(std::int32_t value);
    void set_value(std::uint32_t value);
    void set_value(const Counter64& value);
    void set_value(const OctetStr& value);
    void set_value(const Oid& value);
    void set_value(const IpAddress& value);
    void set_value(const TimeTicks& value);
    void set_null();

    // Each gives SNMP_CLASS_SUCCESS and the value when the Vb holds a value of
    // that kind, else SNMP_CLASS_ERROR and leaves the argument alone. The
    // unsigned 32-bit kind reads as std::uint32_t and as TimeTicks, whatever
    // its syntax.
    int get_value(std::int32_t& value) const;
    int get_value(std::uint32_t& value) const;
    int get_value(Counter64& value) const;
    int get_value(OctetStr& value) const;
    int get_value(Oid& value) const;
    int get_value(IpAddress& value) const;
    int get_value(TimeTicks& value) const;

    // The value as text: integers in decimal, octets as plain characters
    // (OctetStr::get_printable), an OID or IPv4 address dotted, timeticks in
    // the TimeTicks form ("1 days 2:03:04.05"), the empty text for null, and
    // "noSuchObject", "noSuchInstance" or "endOfMibView" for the exception
    // values.
    std::string get_printable_value() const;

    bool isException() const;
    // The OID is valid, and so is a held octet string, OID or address (one
    // from a failed hex parse or from bad text is not). Numbers are held as
    // numbers: a TimeTicks or Counter64 read from bad text is checked by its
    // own valid() before it is set.
    bool valid() const;

    friend bool operator==(const Vb&, const Vb&) = default;

private:
    // The held value is always of m_syntax's kind. std::monostate stands for
    // null and the exception values, told apart by m_syntax.
    using Value
        = std::variant<std::monostate, std::int32_t, std::uint32_t, std::uint64_t, OctetStr, Oid, IpAddress>;

    // Stores the value; the syntax stays when it is of the value's kind and
    // becomes usualSyntax otherwise.
    void store(Value value, SyntaxCode usualSyntax);

    Oid m_oid;
    SyntaxCode m_syntax = sNMP_SYNTAX_NULL;
    Value m_value;
};

} // namespace snmp
