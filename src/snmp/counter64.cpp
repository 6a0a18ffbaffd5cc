#include "snmp/counter64.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace snmp {

Counter64::Counter64(std::string_view decimal)
{
    const char* const end = decimal.data() + decimal.size();
    const auto [ptr, ec] = std::from_chars(decimal.data(), end, m_value);
    if (decimal.empty() || ec != std::errc() || ptr != end) {
        m_value = 0;
        m_valid = false;
    }
}

void Counter64::setFromLongDouble(long double value)
{
    // 2^64 is exact in every floating-point type; 2^64-1 need not be, so the
    // upper limit is checked against the power itself.
    constexpr long double twoTo64 = 18446744073709551616.0L;
    const long double whole = std::trunc(value);
    if (std::isnan(whole) || whole < 0) {
        m_value = 0;
        m_valid = false;
    } else if (whole >= twoTo64) {
        m_value = std::numeric_limits<std::uint64_t>::max();
        m_valid = false;
    } else {
        m_value = static_cast<std::uint64_t>(whole);
    }
}

std::string Counter64::get_printable() const
{
    return std::to_string(m_value);
}

} // namespace snmp
