#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace snmp {

// A Counter64 value: an unsigned 64-bit number, also seen as two 32-bit
// halves (the high word first on the wire and in table instances).
//
// Text form (get_printable): unsigned decimal, "0" to "18446744073709551615".
// Reading text accepts exactly that: decimal digits only, no sign, no blanks,
// at most 2^64-1; anything else gives an invalid value of 0.
//
// From a floating-point number (the variable library reads the value through
// an extended-precision float): the fraction is cut off. A number below 0
// gives 0, one at or above 2^64 gives 2^64-1 and NaN gives 0; each of these
// also makes the value invalid.
class Counter64 {
public:
    Counter64() = default;
    explicit Counter64(std::uint64_t value)
        : m_value(value)
    {
    }
    Counter64(std::uint32_t high, std::uint32_t low)
        : m_value(static_cast<std::uint64_t>(high) << 32 | low)
    {
    }
    // A template so that a plain integer argument goes to the exact
    // std::uint64_t constructor above instead of being ambiguous.
    template <std::floating_point Float> explicit Counter64(Float value)
    {
        setFromLongDouble(static_cast<long double>(value));
    }
    explicit Counter64(std::string_view decimal);

    bool valid() const { return m_valid; }
    std::uint64_t value() const { return m_value; }
    std::uint32_t high() const { return static_cast<std::uint32_t>(m_value >> 32); }
    std::uint32_t low() const { return static_cast<std::uint32_t>(m_value); }
    std::string get_printable() const;

    friend bool operator==(const Counter64&, const Counter64&) = default;

private:
    void setFromLongDouble(long double value);

    std::uint64_t m_value = 0;
    bool m_valid = true;
};

} // namespace snmp
