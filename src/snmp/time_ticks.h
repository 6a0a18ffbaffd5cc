#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace snmp {

// A TimeTicks value: hundredths of a second in 32 bits (at most
// 497 days 2:27:52.95).
//
// Text form (get_printable): "<h>:<mm>:<ss>.<hh>" with the hours of the day
// without padding and minutes, seconds and hundredths two digits each, led by
// "<days> days " when there is at least one whole day:
//   0 -> "0:00:00.00", 360000 -> "1:00:00.00", 9378405 -> "1 days 2:03:04.05".
//
// Reading text accepts that form back, so a value built from its own text
// keeps its ticks; "day" may stand for "days", the ".<hh>" part may be left
// out and hours may exceed 23, but minutes, seconds and hundredths are two
// digits each. A plain decimal number is read as the tick count
// ("12345" is 123.45 seconds). Text of any other form, or a time beyond the 32
// bits, gives an invalid value of 0 ticks. No blanks are taken other than the
// single one on either side of "days".
class TimeTicks {
public:
    TimeTicks() = default;
    explicit TimeTicks(std::uint32_t ticks)
        : m_ticks(ticks)
    {
    }
    explicit TimeTicks(std::string_view text);

    // False only after reading text that does not hold a time.
    bool valid() const { return m_valid; }
    std::uint32_t ticks() const { return m_ticks; }
    std::string get_printable() const;

    friend bool operator==(const TimeTicks&, const TimeTicks&) = default;

private:
    std::uint32_t m_ticks = 0;
    bool m_valid = true;
};

} // namespace snmp
