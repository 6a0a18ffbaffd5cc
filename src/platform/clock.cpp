/*
 * Converts between broken-down times and day numbers counted from 1899-12-30, and reads the
 * monotonic and wall clocks. Both directions go through integer day counts since 1970-01-01
 * (daysFromCivil, civilFromDays) shifted by dayZero, with the time of day held as whole seconds.
 * fromDayNumber clamps to the years 1 to 9999 and also fills the weekday and day of year, which
 * toDayNumber ignores.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

constexpr std::int64_t secondsPerDay = 86400;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar
// (month 1..12); the day may run past the month's end.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    // Years are counted from March, so a leap day falls at the end of a year; an era is 400 years
    // of 146097 days, and year - 399 makes the division round down for negative years.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

CivilDate civilFromDays(std::int64_t days)
{
    // The inverse of daysFromCivil, with the same March-based years and eras; days - 146096 makes
    // the era division round down for negative counts.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return { yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day };
}

// Rounds toward minus infinity, where / rounds toward zero: floorDiv(-1, 12) is -1, not 0, so a
// tm_mon of -1 becomes month 12 of the year before.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Day counts relative to 1899-12-30; firstDay and lastDay bound what fromDayNumber accepts.
const std::int64_t dayZero = daysFromCivil(1899, 12, 30);
const std::int64_t firstDay = daysFromCivil(1, 1, 1) - dayZero;
const std::int64_t lastDay = daysFromCivil(9999, 12, 31) - dayZero;

// The fraction moves away from zero together with the whole part: day -1 at 06:00 gives -1.25, day
// 2 at 06:00 gives 2.25.
double dayNumberOf(std::int64_t day, double fraction)
{
    const double whole = static_cast<double>(day);
    return day >= 0 ? whole + fraction : whole - fraction;
}

} // namespace

std::uint32_t tickCountMs()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

std::tm localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

std::string formatTimeHHNNSS(const std::tm& time)
{
    char text[16];
    std::snprintf(
        text, sizeof text, "%02d:%02d:%02d", time.tm_hour % 100, time.tm_min % 100, time.tm_sec % 100);
    return text;
}

double nowAsDayNumber()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const double milliseconds
        = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count());
    const double dayNumber = toDayNumber(local);
    // Adds the milliseconds below toDayNumber's whole seconds, on the same side of zero as the day
    // number; 500 ms add 500 / 86400000 of a day.
    const double extra
        = (milliseconds > 0 && milliseconds < 1000) ? milliseconds / (1000.0 * secondsPerDay) : 0.0;
    return dayNumber >= 0 ? dayNumber + extra : dayNumber - extra;
}

double toDayNumber(const std::tm& time)
{
    // Fields out of their usual range (a 61st second, month 12) carry over
    // into the next unit, as mktime would do.
    const std::int64_t monthIndex = time.tm_mon;
    const std::int64_t year = 1900 + static_cast<std::int64_t>(time.tm_year) + floorDiv(monthIndex, 12);
    const std::int64_t month = monthIndex - floorDiv(monthIndex, 12) * 12 + 1;
    // Example: 1899-12-29 06:00 gives days -1 and total -64800; floorDiv splits that into day -1
    // and second 21600, which dayNumberOf turns into -1.25.
    const std::int64_t days = daysFromCivil(year, month, 1) + time.tm_mday - 1 - dayZero;
    const std::int64_t total = days * secondsPerDay + static_cast<std::int64_t>(time.tm_hour) * 3600
        + static_cast<std::int64_t>(time.tm_min) * 60 + time.tm_sec;
    const std::int64_t day = floorDiv(total, secondsPerDay);
    const std::int64_t second = total - day * secondsPerDay;
    return dayNumberOf(day, static_cast<double>(second) / secondsPerDay);
}

std::tm fromDayNumber(double dayNumber)
{
    if (!std::isfinite(dayNumber))
        dayNumber = 0.0;
    std::int64_t day;
    std::int64_t second;
    if (dayNumber < static_cast<double>(firstDay)) {
        day = firstDay;
        second = 0;
    } else if (dayNumber >= static_cast<double>(lastDay + 1)) {
        day = lastDay;
        second = secondsPerDay - 1;
    } else {
        const double whole = std::trunc(dayNumber);
        day = static_cast<std::int64_t>(whole);
        // trunc and fabs undo the sign convention: -1.25 gives day -1 and second 21600. Rounding
        // can reach a whole day (2.999999999 gives 86400 seconds), which becomes midnight of the
        // next day and may need the upper clamp again.
        second = std::llround(std::fabs(dayNumber - whole) * secondsPerDay);
        if (second >= secondsPerDay) {
            ++day;
            second = 0;
        }
        if (day > lastDay) {
            day = lastDay;
            second = secondsPerDay - 1;
        }
    }

    const std::int64_t absolute = day + dayZero;
    const CivilDate date = civilFromDays(absolute);
    std::tm result {};
    result.tm_year = static_cast<int>(date.year - 1900);
    result.tm_mon = date.month - 1;
    result.tm_mday = date.day;
    result.tm_hour = static_cast<int>(second / 3600);
    result.tm_min = static_cast<int>(second / 60 % 60);
    result.tm_sec = static_cast<int>(second % 60);
    // 1970-01-01 was a Thursday.
    result.tm_wday = static_cast<int>(((absolute % 7) + 7 + 4) % 7);
    result.tm_yday = static_cast<int>(absolute - daysFromCivil(date.year, 1, 1));
    result.tm_isdst = -1;
    return result;
}

} // namespace platform
