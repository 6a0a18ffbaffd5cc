#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace snmp {

// An object identifier: a sequence of unsigned 32-bit sub-identifiers.
//
// Text form: the sub-identifiers in decimal joined with "." ("1.3.6.1").
// Reading text tolerates one leading "." (".1.3.6.1" is the same OID);
// anything else that is not decimal numbers of at most 4294967295 separated
// by single dots (an empty part as in "1..3" or "1.3.", a sign, a blank, a
// letter) makes the Oid invalid, with no sub-identifiers. The empty text (and
// a default Oid) is the valid OID of no sub-identifiers.
class Oid {
public:
    Oid() = default;
    explicit Oid(std::string_view dotted);
    explicit Oid(std::vector<std::uint32_t> subids);
    Oid(std::initializer_list<std::uint32_t> subids);

    bool valid() const { return m_valid; }
    std::size_t len() const { return m_subids.size(); }
    // No bounds check: callers keep to 0..len()-1.
    std::uint32_t operator[](std::size_t index) const { return m_subids[index]; }
    const std::vector<std::uint32_t>& subids() const { return m_subids; }

    // Dotted text without a leading dot; empty for an invalid or empty Oid.
    std::string get_printable() const;

    // Sub-identifier by sub-identifier; when one Oid is a prefix of the
    // other, the shorter one sorts first (1.3 < 1.3.0 < 1.4). An invalid Oid
    // sorts before the valid empty one and equals only another invalid one.
    friend bool operator==(const Oid&, const Oid&) = default;
    friend std::strong_ordering operator<=>(const Oid&, const Oid&) = default;

    // Compares only the first n sub-identifiers of each Oid (all of those
    // that are shorter than n), in the order of operator<=>: -1, 0 or 1.
    int nCompare(std::size_t n, const Oid& other) const;

    // True when other begins with all of our sub-identifiers; a column 1.2 is
    // not a prefix of 1.20.5. An Oid is a prefix of itself. Never true when
    // either Oid is invalid.
    bool isPrefixOf(const Oid& other) const;

    // Appending to an invalid Oid leaves it invalid and empty; appending an
    // invalid Oid makes this one invalid.
    Oid& append(std::uint32_t subid);
    Oid& append(const Oid& tail);

private:
    std::vector<std::uint32_t> m_subids;
    bool m_valid = true;
};

} // namespace snmp
