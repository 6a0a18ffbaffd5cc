/*
 * Converts between tick counts and the TimeTicks text form. parseTicks reads the text front to
 * back with takeNumber and takeText, each of which consumes what it matched from the shared
 * string_view, so any failed step ends the parse. The constructor then checks that the total fits
 * in 32 bits. get_printable splits the ticks back into days, hours, minutes, seconds and
 * hundredths, so that text it writes parses back to the same count.
 */
#include "snmp/time_ticks.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

namespace snmp {

namespace {

constexpr std::uint64_t ticksPerSecond = 100;
constexpr std::uint64_t ticksPerMinute = 60 * ticksPerSecond;
constexpr std::uint64_t ticksPerHour = 60 * ticksPerMinute;
constexpr std::uint64_t ticksPerDay = 24 * ticksPerHour;

// Reads a run of decimal digits from the front of text and moves past it.
// Fewer than minDigits or more than maxDigits digits, or an overflow of 64
// bits, gives nothing.
std::optional<std::uint64_t> takeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits)
{
    std::uint64_t value = 0;
    const char* const end = text.data() + text.size();
    // from_chars reports no digits or a value beyond 64 bits through ec, so both give nothing here
    // without a separate check.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    const auto digits = static_cast<std::size_t>(ptr - text.data());
    if (ec != std::errc() || digits < minDigits || digits > maxDigits)
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool takeText(std::string_view& text, std::string_view expected)
{
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(expected.size());
    return true;
}

// "[<days> day[s] ]<h>:<mm>:<ss>[.<hh>]" or a plain tick count.
std::optional<std::uint64_t> parseTicks(std::string_view text)
{
    constexpr std::size_t anyLength = 20;
    // Twenty digits is as long as any 64-bit number gets; a longer run fails as an overflow
    // anyway.
    auto first = takeNumber(text, 1, anyLength);
    if (!first)
        return std::nullopt;
    // A bare number is taken as the tick count; "12345" stops here as 12345 ticks.
    if (text.empty())
        return first;

    std::uint64_t days = 0;
    // The first number is a day count only when " day " or " days " follows it; the hours are then
    // read after it.
    if (takeText(text, " days ") || takeText(text, " day ")) {
        days = *first;
        first = takeNumber(text, 1, anyLength);
        if (!first)
            return std::nullopt;
    }
    const std::uint64_t hours = *first;
    if (!takeText(text, ":"))
        return std::nullopt;
    // Minutes and seconds must be exactly two digits and at most 59, while hours are checked only
    // against the 32-bit limit below.
    const auto minutes = takeNumber(text, 2, 2);
    if (!minutes || *minutes > 59 || !takeText(text, ":"))
        return std::nullopt;
    const auto seconds = takeNumber(text, 2, 2);
    if (!seconds || *seconds > 59)
        return std::nullopt;
    std::uint64_t hundredths = 0;
    if (takeText(text, ".")) {
        const auto fraction = takeNumber(text, 2, 2);
        if (!fraction)
            return std::nullopt;
        hundredths = *fraction;
    }
    // Trailing text of any kind, including blanks, fails the parse.
    if (!text.empty())
        return std::nullopt;

    // Days and hours are unbounded in the text; keep the sum from wrapping
    // before it is checked against 32 bits.
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    if (days > limit / ticksPerDay || hours > limit / ticksPerHour)
        return std::nullopt;
    // "1 days 2:03:04.05" gives 8640000 + 720000 + 18000 + 400 + 5 = 9378405.
    return days * ticksPerDay + hours * ticksPerHour + *minutes * ticksPerMinute + *seconds * ticksPerSecond
        + hundredths;
}

} // namespace

TimeTicks::TimeTicks(std::string_view text)
{
    const auto ticks = parseTicks(text);
    // A count above 32 bits is refused here and not truncated; m_ticks then stays 0.
    if (!ticks || *ticks > std::numeric_limits<std::uint32_t>::max()) {
        m_valid = false;
        return;
    }
    m_ticks = static_cast<std::uint32_t>(*ticks);
}

std::string TimeTicks::get_printable() const
{
    // 9378405 ticks splits into 1 day, 2 hours, 3 minutes, 4 seconds and 5 hundredths, and prints
    // as "1 days 2:03:04.05".
    const std::uint64_t days = m_ticks / ticksPerDay;
    const std::uint64_t hours = m_ticks % ticksPerDay / ticksPerHour;
    const std::uint64_t minutes = m_ticks % ticksPerHour / ticksPerMinute;
    const std::uint64_t seconds = m_ticks % ticksPerMinute / ticksPerSecond;
    const std::uint64_t hundredths = m_ticks % ticksPerSecond;

    char clock[32];
    std::snprintf(clock, sizeof clock, "%u:%02u:%02u.%02u", static_cast<unsigned>(hours),
        static_cast<unsigned>(minutes), static_cast<unsigned>(seconds), static_cast<unsigned>(hundredths));
    if (days == 0)
        return clock;
    return std::to_string(days) + " days " + clock;
}

} // namespace snmp
