/*
 * Reads leading numbers out of text, formats and parses day-number dates, and converts doubles to
 * and from little-endian octets. The number readers skip leading blanks, take an optional sign and
 * read as far as the digits go. They clamp out-of-range values and never fail; a text with no
 * number gives 0. Date texts may take one of three shapes and are checked for range and for a real
 * calendar day before conversion; a bad one throws platform::Exception. The octet helpers handle
 * at most 8 octets, lowest first, and a double travels as its raw bit pattern through
 * std::bit_cast.
 */
#include "snmplib/QvValueText.h"

#include "platform/clock.h"
#include "platform/display_text.h"
#include "platform/exception.h"
#include "platform/number_scan.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

// Space and the control characters tab through carriage return (9 to 13), the set isspace uses in
// the C locale.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The sign is taken here and applied last. "-.5" gives -0.5, and "abc" or an empty text gives 0.
template <typename Float> Float LeadingFloat(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only a number that starts with a digit or a point counts: from_chars
    // would also take "inf" and "nan".
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        return 0;
    Float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1e999" gives infinity and "1e-999" gives 0. A leading "-" then makes the first -infinity.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small: from_chars leaves the value alone; what the
        // text means is infinite or zero, decided by the exponent's sign.
        const std::string_view number(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
        const std::size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0 : std::numeric_limits<Float>::infinity();
    } else if (result.ec != std::errc()) {
        // Any other failure gives 0.
        return 0;
    }
    return negative ? -value : value;
}

} // namespace

// Example: "  -12abc" gives -12, and "99999999999999999999" saturates to the int64 maximum.
std::int64_t QvLeadingInteger(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The magnitude is held at 2^63 so that a long run of digits never wraps.
    constexpr std::uint64_t limit = std::uint64_t(1) << 63;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // If magnitude exceeds (limit - digit) / 10, then magnitude * 10 + digit would exceed
        // 2^63, so the value sticks at limit. Exactly "9223372036854775808" reaches limit without
        // saturating.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // -2^63 is representable only on the negative side, so limit maps to the minimum here and to
    // the maximum below.
    if (negative)
        return magnitude == limit ? std::numeric_limits<std::int64_t>::min()
                                  : -static_cast<std::int64_t>(magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int64_t>::max()
                              : static_cast<std::int64_t>(magnitude);
}

std::int32_t QvLeadingInt32(std::string_view text)
{
    const std::int64_t value = QvLeadingInteger(text);
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // Clamps instead of wrapping: "3000000000" gives 2147483647.
    return static_cast<std::int32_t>(value < low ? low : (value > high ? high : value));
}

std::uint32_t QvLeadingUInt32(std::string_view text)
{
    const std::int64_t value = QvLeadingInteger(text);
    constexpr std::int64_t high = std::numeric_limits<std::uint32_t>::max();
    // A negative text gives 0, for example "-5" gives 0; above 4294967295 it clamps to that
    // maximum.
    return static_cast<std::uint32_t>(value < 0 ? 0 : (value > high ? high : value));
}

double QvLeadingDouble(std::string_view text)
{
    return LeadingFloat<double>(text);
}

long double QvLeadingLongDouble(std::string_view text)
{
    return LeadingFloat<long double>(text);
}

// NaN gives 0, and infinities clamp. Fractions truncate toward zero, so -2.7 gives -2.
std::int64_t QvTruncToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; everything below it converts.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<std::int64_t>::max();
    // -2^63 itself returns the minimum here, which equals its own conversion.
    if (value <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::string QvHexText(std::string_view octets)
{
    return platform::hexOctets(octets);
}

std::string QvOctetsText(std::string_view octets)
{
    // A text counts as plain only with at least two octets, all in 0x20 to 0x7F; a single "A" and
    // every string with a control or high octet show as hex.
    bool plain = octets.size() >= 2;
    for (const char c : octets) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 0x20 || octet >= 0x80) {
            plain = false;
            break;
        }
    }
    return plain ? std::string(octets) : QvHexText(octets);
}

std::string QvDayNumberText(double dayNumber)
{
    const std::tm time = platform::fromDayNumber(dayNumber);
    char text[96];
    // Example: 2023/02/05 14:03:09; zero-padded, year four digits.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", time.tm_year + 1900, time.tm_mon + 1,
        time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

double QvDayNumberFromText(const std::string& text)
{
    // The full form, date and hours:minutes, or the date alone; blanks only
    // around it. Fields a shorter form leaves out are 0.
    int n[6] = {};
    std::size_t used = 0;
    // A shape counts only if all its fields matched and %n reached the text's end; the trailing "
    // " in each format consumes trailing blanks.
    const auto whole = [&text, &used](int read, int expected) { return read == expected && used == text.size(); };
    bool shapeOk = whole(platform::scanIntegers(text, " %d/%d/%d %d:%d:%d %n", n, &used), 6);
    if (!shapeOk) {
        // Reset because the failed longer scan may already have filled this field.
        n[5] = 0;
        used = 0;
        shapeOk = whole(platform::scanIntegers(text, " %d/%d/%d %d:%d %n", n, &used), 5);
    }
    if (!shapeOk) {
        n[3] = n[4] = 0;
        used = 0;
        shapeOk = whole(platform::scanIntegers(text, " %d/%d/%d %n", n, &used), 3);
    }
    const bool rangeOk = n[0] >= 1 && n[0] <= 9999 && n[1] >= 1 && n[1] <= 12 && n[2] >= 1 && n[2] <= 31
        && n[3] >= 0 && n[3] <= 23 && n[4] >= 0 && n[4] <= 59 && n[5] >= 0 && n[5] <= 59;
    const auto refuse = [&text] { return platform::Exception("'" + text + "' is not a valid date and time"); };
    // Checked before any field is turned into the calendar's counting, which
    // the most negative int would overflow.
    if (!shapeOk || !rangeOk)
        throw refuse();
    std::tm time {};
    time.tm_year = n[0] - 1900;
    time.tm_mon = n[1] - 1;
    time.tm_mday = n[2];
    time.tm_hour = n[3];
    time.tm_min = n[4];
    time.tm_sec = n[5];
    // A day past the month's end (2023/02/30) would carry into the next month.
    if (platform::fromDayNumber(platform::toDayNumber(time)).tm_mday != n[2])
        throw refuse();
    return platform::toDayNumber(time);
}

std::string QvLittleEndian(std::uint64_t value, std::size_t width)
{
    // Only the lowest 8 octets of the value exist, so any octets past the 8th stay zero. Example:
    // 0x0102 at width 3 gives 02 01 00.
    std::string octets(width, '\0');
    for (std::size_t i = 0; i < width && i < 8; ++i)
        octets[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return octets;
}

// The caller must supply position plus min(width, 8) octets. The first octet read is the lowest
// byte of the result.
std::uint64_t QvReadLittleEndian(std::string_view octets, std::size_t position, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width && i < 8; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(octets[position + i])) << (8 * i);
    return value;
}

std::string QvDoubleOctets(double value)
{
    return QvLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

double QvDoubleFromOctets(std::string_view octets, std::size_t position)
{
    return std::bit_cast<double>(QvReadLittleEndian(octets, position, 8));
}

// Example: high 0x3FF00000 with low 0 gives 1.0.
double QvDoubleFromHalves(std::uint32_t low, std::uint32_t high)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32 | low);
}

void QvDoubleHalves(double value, std::uint32_t& low, std::uint32_t& high)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    low = static_cast<std::uint32_t>(bits);
    high = static_cast<std::uint32_t>(bits >> 32);
}
