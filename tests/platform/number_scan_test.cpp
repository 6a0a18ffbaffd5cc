#include "platform/number_scan.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using platform::scanIntegers;

TEST(ScanIntegers, ReadsAsScanfDoesAndStopsAtNumbersBeyondInt)
{
    struct Case {
        const char* text;
        const char* pattern;
        int read;
        std::vector<int> numbers; // three slots, starting at 7
        std::size_t used;         // where "%n" was met; 99 when it was not
    };
    const Case cases[] = {
        { " 12/-3/+4 ", " %d/%d/%d %n", 3, { 12, -3, 4 }, 10 },
        { "2147483647-x", "%d-%d", 1, { 2147483647, 7, 7 }, 99 },
        { "-2147483648", "%d%n", 1, { std::numeric_limits<int>::min(), 7, 7 }, 11 },
        { "2147483648", "%d", 0, { 7, 7, 7 }, 99 },
        { "1-99999999999-3", "%d-%d-%d", 1, { 1, 7, 7 }, 99 },
        // A literal is matched exactly: blanks before it are not skipped.
        { "1 -2", "%d-%d", 1, { 1, 7, 7 }, 99 },
        { "1\t\n-2", "%d -%d", 2, { 1, 2, 7 }, 99 },
        { "+", "%d", 0, { 7, 7, 7 }, 99 },
        { "", "%n%d", 0, { 7, 7, 7 }, 0 },
        // More conversions than slots: the extra ones read nothing.
        { "1 2 3 4", "%d %d %d %d", 3, { 1, 2, 3 }, 99 },
    };
    for (const Case& c : cases) {
        std::vector<int> numbers { 7, 7, 7 };
        std::size_t used = 99;
        EXPECT_EQ(scanIntegers(c.text, c.pattern, numbers, &used), c.read) << c.text;
        EXPECT_EQ(numbers, c.numbers) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
}

TEST(ScanWholeInteger, TakesOneNumberAndNothingElse)
{
    struct Case {
        const char* text;
        bool taken;
        int value; // 7 when not taken
    };
    const Case cases[] = {
        { "42", true, 42 },
        { " -3", true, -3 },
        { "+5", true, 5 },
        { "12abc", false, 7 },
        { "12 ", false, 7 },
        { "", false, 7 },
        { "2147483648", false, 7 },
        { "-2147483648", true, std::numeric_limits<int>::min() },
    };
    for (const Case& c : cases) {
        int value = 7;
        EXPECT_EQ(platform::scanWholeInteger(c.text, value), c.taken) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

} // namespace
