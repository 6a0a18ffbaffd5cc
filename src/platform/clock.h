#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// Milliseconds of a monotonic clock, cut to 32 bits: the counter wraps after
// about 49.7 days, so callers compare ticks by unsigned difference.
std::uint32_t tickCountMs();

// The current local time, broken down.
std::tm localTimeNow();

// "hh:nn:ss", two digits each, 24-hour clock.
std::string formatTimeHHNNSS(const std::tm& time);

// Date-and-time as a day number: whole days since 1899-12-30 plus the fraction
// of the day that has passed. Before that date the whole part is negative and
// the fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00).
double nowAsDayNumber();
double toDayNumber(const std::tm& time);

// The inverse, to the nearest second. Day numbers outside 0001-01-01 to
// 9999-12-31 are held to those limits; a number that is not finite gives
// 1899-12-30 00:00:00.
std::tm fromDayNumber(double dayNumber);

} // namespace platform
