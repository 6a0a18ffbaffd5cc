#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Small text and octet helpers shared by the value conversions of the
// request object and the partial-data operations.

// "(NULL)": a null or absent value; as a value to write, a null varbind.
inline constexpr const char* QvNullText = "(NULL)";

// The decimal integer a text starts with (after blanks, with an optional
// sign), 0 when it starts with none. Held at the limits of 64 bits.
std::int64_t QvLeadingInteger(std::string_view text);
// As above, held to the range of the 32-bit type.
std::int32_t QvLeadingInt32(std::string_view text);
std::uint32_t QvLeadingUInt32(std::string_view text);

// The real number a text starts with (after blanks: sign, digits, point,
// exponent), 0 when it starts with none. Independent of the locale.
double QvLeadingDouble(std::string_view text);
long double QvLeadingLongDouble(std::string_view text);

// A whole number of a floating-point value, cut toward zero and held to the
// range of 64 bits; NaN gives 0.
std::int64_t QvTruncToInt64(double value);

// Octets as two upper-case hex digits each, separated by blanks ("41 42").
std::string QvHexText(std::string_view octets);
// Octets as plain text when there are at least two of them and every one is
// in 0x20..0x7F, else their hex form.
std::string QvOctetsText(std::string_view octets);

// The toolkit's date-time (days since 1899-12-30) as "yyyy/mm/dd hh:nn:ss".
std::string QvDayNumberText(double dayNumber);
// The reverse: "yyyy/mm/dd hh:nn:ss" (the time, or its seconds, may be left
// out). Any other text raises the conversion error
// "'<text>' is not a valid date and time".
double QvDayNumberFromText(const std::string& text);

// Unsigned numbers as little-endian octets and back; the reader takes
// `width` octets from position on (callers check the length).
std::string QvLittleEndian(std::uint64_t value, std::size_t width);
std::uint64_t QvReadLittleEndian(std::string_view octets, std::size_t position, std::size_t width);

// A double as its 8 IEEE-754 octets, little-endian, and back.
std::string QvDoubleOctets(double value);
double QvDoubleFromOctets(std::string_view octets, std::size_t position = 0);
// A double from its two 32-bit halves (as a table instance carries it) and back.
double QvDoubleFromHalves(std::uint32_t low, std::uint32_t high);
void QvDoubleHalves(double value, std::uint32_t& low, std::uint32_t& high);
