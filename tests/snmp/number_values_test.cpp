/*
 * Checks the SNMP number value types TimeTicks, Counter64 and IpAddress in both directions. Each
 * number must print as its text, and each text must read back to the value. The tests also cover
 * which texts and floating inputs are refused. Every refusal must give an object whose valid() is
 * false and whose value is zero, or, for an address, whose printable text is empty. Tables drive
 * each check, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "snmp/counter64.h"
#include "snmp/ip_address.h"
#include "snmp/time_ticks.h"

namespace {

using snmp::Counter64;
using snmp::IpAddress;
using snmp::TimeTicks;

// Largest tick count, 2^32 - 1 hundredths of a second. Its printable form is the last row of the
// first table, and one hundredth more is in the refused list.
constexpr std::uint32_t maxTicks = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();

// Each row is checked both ways: the number prints as the text, and the text reads back valid to
// the same number. Ticks are hundredths, so 9378405 is 8640000 (one day) plus 720000 (two hours)
// plus 18000 (three minutes) plus 405, giving "1 days 2:03:04.05".
TEST(TimeTicksTest, PrintableFormAndReadingItBack)
{
    struct Case {
        std::uint32_t ticks;
        const char* printable;
    };
    const Case cases[] = {
        { 0, "0:00:00.00" },
        { 5, "0:00:00.05" },
        { 6000, "0:01:00.00" },
        { 360000, "1:00:00.00" },
        { 8639999, "23:59:59.99" },
        { 8640000, "1 days 0:00:00.00" },
        { 9378405, "1 days 2:03:04.05" },
        { maxTicks, "497 days 2:27:52.95" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeTicks(c.ticks).get_printable(), c.printable);
        const TimeTicks back(c.printable);
        EXPECT_TRUE(back.valid()) << c.printable;
        EXPECT_EQ(back.ticks(), c.ticks) << c.printable;
    }
}

// These forms read but never print: a bare decimal count, the singular "day", a clock without
// hundredths, and hours past 23 without a day count. A clock of 2:03:04 is 7384 s, so 738400; 25
// hours gives 9000000.
TEST(TimeTicksTest, ReadsOtherAcceptedForms)
{
    struct Case {
        const char* text;
        std::uint32_t ticks;
    };
    const Case cases[] = {
        { "12345", 12345 },
        { "0", 0 },
        { "4294967295", maxTicks },
        { "1 day 0:00:00.00", 8640000 },
        { "2:03:04", 738400 },
        { "25:00:00.00", 9000000 },
    };
    for (const auto& c : cases) {
        const TimeTicks ticks(c.text);
        EXPECT_TRUE(ticks.valid()) << c.text;
        EXPECT_EQ(ticks.ticks(), c.ticks) << c.text;
    }
}

// Minutes and seconds need two digits and seconds stay below 60. The hundredths need exactly two
// digits, and a day count needs a clock after it. Blanks around the text and signs are refused, as
// is 2^32 or more, either as a count or as a day-clock form.
TEST(TimeTicksTest, OtherTextIsInvalidZero)
{
    for (const char* text : { "", "abc", "-1", "4294967296", "497 days 2:27:52.96", "1:2:03.00", "1:02:60.00",
             "1:02:03.5", "1:02:03.", "1 days", " 5", "5 ", "99999999999999999999999" }) {
        const TimeTicks ticks(text);
        EXPECT_FALSE(ticks.valid()) << text;
        EXPECT_EQ(ticks.ticks(), 0u) << text;
    }
}

// 0x123456789ABCDEF0 splits into upper bits 0x12345678 and lower bits 0x9ABCDEF0, and 2^32 is high
// 1, low 0. Each row checks the split, rebuilding from the halves, decimal text both ways, and
// building from a long double of the same value.
TEST(Counter64Test, HalvesAndDecimalText)
{
    struct Case {
        std::uint64_t value;
        std::uint32_t high;
        std::uint32_t low;
        const char* printable;
    };
    const Case cases[] = {
        { 0, 0, 0, "0" },
        { 4294967295u, 0, 4294967295u, "4294967295" },
        { 4294967296u, 1, 0, "4294967296" },
        { 0x123456789ABCDEF0u, 0x12345678u, 0x9ABCDEF0u, "1311768467463790320" },
        { max64, 0xFFFFFFFFu, 0xFFFFFFFFu, "18446744073709551615" },
    };
    for (const auto& c : cases) {
        const Counter64 counter(c.value);
        EXPECT_EQ(counter.high(), c.high) << c.printable;
        EXPECT_EQ(counter.low(), c.low) << c.printable;
        EXPECT_EQ(Counter64(c.high, c.low), counter) << c.printable;
        EXPECT_EQ(counter.get_printable(), c.printable);
        EXPECT_EQ(Counter64(std::string_view(c.printable)), counter) << c.printable;
        EXPECT_EQ(Counter64(static_cast<long double>(c.value)), counter) << c.printable;
    }
}

// Text takes only plain decimal digits that fit in 64 bits. Long doubles truncate toward zero, so
// 41.9 gives 41 and -0.5 gives 0, both valid. -1.0, NaN and 2^64 are invalid, and 2^64 still
// leaves the value at its maximum.
TEST(Counter64Test, BadTextAndOutOfRangeFloatsAreInvalid)
{
    for (const char* text : { "", "-1", "+1", "1.5", " 1", "18446744073709551616", "12a" }) {
        const Counter64 counter { std::string_view(text) };
        EXPECT_FALSE(counter.valid()) << text;
        EXPECT_EQ(counter.value(), 0u) << text;
    }

    EXPECT_EQ(Counter64(41.9L).value(), 41u);
    EXPECT_TRUE(Counter64(41.9L).valid());
    EXPECT_EQ(Counter64(-0.5L).value(), 0u);
    EXPECT_TRUE(Counter64(-0.5L).valid());
    EXPECT_FALSE(Counter64(-1.0L).valid());
    EXPECT_EQ(Counter64(18446744073709551616.0L).value(), max64);
    EXPECT_FALSE(Counter64(18446744073709551616.0L).valid());
    EXPECT_FALSE(Counter64(std::numeric_limits<long double>::quiet_NaN()).valid());
}

TEST(IpAddressTest, DottedTextValidity)
{
    struct Case {
        const char* text;
        bool valid;
        const char* printable;
    };
    const Case cases[] = {
        { "192.168.1.10", true, "192.168.1.10" },
        { "0.0.0.0", true, "0.0.0.0" },
        { "255.255.255.255", true, "255.255.255.255" },
        { "010.001.0.7", true, "10.1.0.7" },
        { "1.2.3", false, "" },
        { "1.2.3.4.5", false, "" },
        { "1.2.3.256", false, "" },
        { "1.2.3.", false, "" },
        { "1..3.4", false, "" },
        { "1.2.3.0004", false, "" },
        { "1.2.3.-4", false, "" },
        { " 1.2.3.4", false, "" },
        { "localhost", false, "" },
        { "", false, "" },
    };
    for (const auto& c : cases) {
        const IpAddress address(c.text);
        EXPECT_EQ(address.valid(), c.valid) << c.text;
        EXPECT_EQ(address.get_printable(), c.printable) << c.text;
    }
    EXPECT_EQ(IpAddress("10.1.2.3").octets(), (IpAddress::Octets { 10, 1, 2, 3 }));
    EXPECT_EQ(IpAddress(10, 1, 2, 3), IpAddress("10.1.2.3"));
    EXPECT_FALSE(IpAddress().valid());
}

} // namespace
