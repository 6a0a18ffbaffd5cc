#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::formatTimeHHNNSS;
using platform::fromDayNumber;
using platform::toDayNumber;

namespace {

std::tm makeTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm time {};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(Clock, FormatsTimeWithTwoDigitsEach)
{
    EXPECT_EQ(formatTimeHHNNSS(makeTime(2024, 1, 1, 7, 5, 9)), "07:05:09");
    EXPECT_EQ(formatTimeHHNNSS(makeTime(2024, 1, 1, 23, 59, 58)), "23:59:58");
}

TEST(Clock, DayNumbersCountFromTheEndOf1899)
{
    struct Case {
        std::tm time;
        double dayNumber;
    };
    const Case cases[] = {
        { makeTime(1899, 12, 30), 0.0 },
        { makeTime(1900, 1, 1, 12), 2.5 },
        { makeTime(2000, 1, 1), 36526.0 },
        { makeTime(2024, 2, 29, 18), 45351.75 },
        { makeTime(1899, 12, 29, 6), -1.25 }, // the fraction counts forward from midnight
        { makeTime(1, 1, 1), -693593.0 },
        { makeTime(9999, 12, 31), 2958465.0 },
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(toDayNumber(c.time), c.dayNumber) << c.dayNumber;
        const std::tm back = fromDayNumber(c.dayNumber);
        EXPECT_EQ(back.tm_year, c.time.tm_year) << c.dayNumber;
        EXPECT_EQ(back.tm_mon, c.time.tm_mon) << c.dayNumber;
        EXPECT_EQ(back.tm_mday, c.time.tm_mday) << c.dayNumber;
        EXPECT_EQ(back.tm_hour, c.time.tm_hour) << c.dayNumber;
    }
}

TEST(Clock, FromDayNumberRoundsAndHoldsLimits)
{
    const std::tm rounded = fromDayNumber(36526.0 + 86399.6 / 86400.0);
    EXPECT_EQ(rounded.tm_mday, 2);
    EXPECT_EQ(rounded.tm_hour, 0);
    EXPECT_EQ(rounded.tm_sec, 0);
    EXPECT_EQ(fromDayNumber(36526.0).tm_wday, 6); // 2000-01-01 was a Saturday
    EXPECT_EQ(fromDayNumber(1e12).tm_year, 9999 - 1900);
    EXPECT_EQ(fromDayNumber(-1e12).tm_year, 1 - 1900);
    EXPECT_EQ(fromDayNumber(std::numeric_limits<double>::quiet_NaN()).tm_year, 1899 - 1900);
}

TEST(Clock, NowAgreesWithLocalTime)
{
    const std::tm local = platform::localTimeNow();
    const double now = platform::nowAsDayNumber();
    EXPECT_NEAR(now, toDayNumber(local), 2.0 / 86400.0);
    const std::uint32_t first = platform::tickCountMs();
    EXPECT_LE(static_cast<std::uint32_t>(platform::tickCountMs() - first), 1000u);
}

} // namespace
