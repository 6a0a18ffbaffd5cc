/*
 * Tests QvDateTime, a date and time held as separate number fields plus a direction character and
 * a UTC offset. A value is read from text (date with dashes, comma, time with colons and a point,
 * optional signed offset), from 8 or 11 octets, or from the local clock. ToText and ToOctets write
 * it back, and SwapYearBytes exchanges the year's two bytes. The text cases fix how over-wide
 * numbers are cut to their field and how a number too large for int ends the reading.
 */
#include "snmplib/binding/QvDateTime.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

// Expected fields of one QvDateTime. direction is the sign character of the offset, and is '\0'
// when eight octets are read.
struct Fields {
    int year, month, day, hour, minutes, seconds, deciSeconds;
    char direction;
    int hoursFromUTC, minutesFromUTC;
};

void expectFields(const QvDateTime& value, const Fields& expected, const std::string& context)
{
    EXPECT_EQ(value.year, expected.year) << context;
    EXPECT_EQ(value.month, expected.month) << context;
    EXPECT_EQ(value.day, expected.day) << context;
    EXPECT_EQ(value.hour, expected.hour) << context;
    EXPECT_EQ(value.minutes, expected.minutes) << context;
    EXPECT_EQ(value.seconds, expected.seconds) << context;
    EXPECT_EQ(value.deciSeconds, expected.deciSeconds) << context;
    EXPECT_EQ(value.direction, expected.direction) << context;
    EXPECT_EQ(value.hoursFromUTC, expected.hoursFromUTC) << context;
    EXPECT_EQ(value.minutesFromUTC, expected.minutesFromUTC) << context;
}

TEST(QvDateTime, ReadsTheThreeTextFormsAndWritesThemBack)
{
    struct Case {
        const char* text;
        Fields fields;
        const char* written;
    };
    // Cutting keeps the low bits. The year keeps 16 bits, so 70000 - 65536 = 4464. One-octet
    // fields give 300 - 256 = 44 and 261 - 256 = 5, and -2147483648 leaves a year of 0. Once a
    // number overflows int, that field and every field after it stay 0.
    const Case cases[] = {
        { "2024-5-6,7:8:9.1", { 2024, 5, 6, 7, 8, 9, 1, '+', 0, 0 }, "2024-5-6,7:8:9.1" },
        { "2024-5-6,7:8:9.1,-5:30", { 2024, 5, 6, 7, 8, 9, 1, '-', 5, 30 }, "2024-5-6,7:8:9.1,-5:30" },
        { "2024-5-6,7:8:9.1,+13:0", { 2024, 5, 6, 7, 8, 9, 1, '+', 13, 0 }, "2024-5-6,7:8:9.1,+13:0" },
        // Offsets of 0 are not written, whatever the direction.
        { "2024-5-6,7:8:9.1,+0:0", { 2024, 5, 6, 7, 8, 9, 1, '+', 0, 0 }, "2024-5-6,7:8:9.1" },
        { "2024-5-6,7:8:9.1,-0:0", { 2024, 5, 6, 7, 8, 9, 1, '-', 0, 0 }, "2024-5-6,7:8:9.1" },
        // An offset without its minutes is no offset at all.
        { "2024-5-6,7:8:9.1,-5", { 2024, 5, 6, 7, 8, 9, 1, '+', 0, 0 }, "2024-5-6,7:8:9.1" },
        { "2024-05-06,07:08:09.1", { 2024, 5, 6, 7, 8, 9, 1, '+', 0, 0 }, "2024-5-6,7:8:9.1" },
        { "2024-5-6", { 2024, 5, 6, 0, 0, 0, 0, '+', 0, 0 }, "2024-5-6,0:0:0.0" },
        { "", { 0, 0, 0, 0, 0, 0, 0, '+', 0, 0 }, "0-0-0,0:0:0.0" },
        // Each number is cut to its field's width.
        { "70000-300-6,7:8:9.1,+261:0", { 4464, 44, 6, 7, 8, 9, 1, '+', 5, 0 }, "4464-44-6,7:8:9.1,+5:0" },
        { "-2147483648-1-1", { 0, 1, 1, 0, 0, 0, 0, '+', 0, 0 }, "0-1-1,0:0:0.0" },
        // A number too large for int is no number: the reading stops there.
        { "2024-4294967301-6,7:8:9.1", { 2024, 0, 0, 0, 0, 0, 0, '+', 0, 0 }, "2024-0-0,0:0:0.0" },
        { "99999999999-5-6,7:8:9.1", { 0, 0, 0, 0, 0, 0, 0, '+', 0, 0 }, "0-0-0,0:0:0.0" },
        { "2024-5-6,7:8:9.1,+4294967298:0", { 2024, 5, 6, 7, 8, 9, 1, '+', 0, 0 }, "2024-5-6,7:8:9.1" },
    };
    for (const auto& c : cases) {
        const QvDateTime value(std::string(c.text));
        expectFields(value, c.fields, c.text);
        // ToText writes every number without leading zeros and leaves out an all-zero offset, so
        // the written text can differ from the one read.
        EXPECT_EQ(value.ToText(), c.written) << c.text;
    }
}

TEST(QvDateTime, OctetsCarryTheYearMostSignificantFirst)
{
    // The length is given explicitly because the octets contain zeros, which would end a plain
    // C-string literal.
    const std::string octets("\x07\xE8\x05\x06\x07\x08\x09\x01\x2B\x00\x00", 11);
    const QvDateTime value = QvDateTime::FromOctets(octets);
    expectFields(value, { 2024, 5, 6, 7, 8, 9, 1, '+', 0, 0 }, "octets");
    EXPECT_EQ(value.ToText(), "2024-5-6,7:8:9.1");
    EXPECT_EQ(value.ToOctets(), octets);

    EXPECT_EQ(QvDateTime(std::string("2024-5-6,7:8:9.1,-5:30")).ToOctets(),
        std::string("\x07\xE8\x05\x06\x07\x08\x09\x01\x2D\x05\x1E", 11));

    // The eight-octet form without time zone: the missing fields are 0.
    const QvDateTime local = QvDateTime::FromOctets(octets.substr(0, 8));
    // Unlike the text form, which defaults direction to '+', eight octets leave it '\0'. ToText
    // still writes no offset.
    expectFields(local, { 2024, 5, 6, 7, 8, 9, 1, '\0', 0, 0 }, "eight octets");
    EXPECT_EQ(local.ToText(), "2024-5-6,7:8:9.1");
    // Octets after the eleventh are ignored, so writing back gives just the first eleven.
    EXPECT_EQ(QvDateTime::FromOctets(octets + "extra").ToOctets(), octets);
}

TEST(QvDateTime, SwapYearBytesTurnsHostOrderIntoNetworkOrderAndBack)
{
    QvDateTime value(std::string("2024-5-6,7:8:9.1"));
    // The swap touches only the year field: 2024 becomes 0xE807, month stays 5, and a second swap
    // restores 2024.
    value.SwapYearBytes();
    EXPECT_EQ(value.year, 0xE807);
    EXPECT_EQ(value.month, 5);
    value.SwapYearBytes();
    EXPECT_EQ(value.year, 2024);

    // A copy writes the same octets as the value it was copied from.
    const QvDateTime copy = value;
    EXPECT_EQ(copy.ToOctets(), value.ToOctets());
}

// The default constructor reads the local clock. Turning its fields back into a day number must
// land between the clock readings taken just before and just after, with deci-seconds and offset
// at zero and direction '+'.
TEST(QvDateTime, DefaultIsTheCurrentLocalTimeWithoutOffset)
{
    const double before = platform::toDayNumber(platform::localTimeNow());
    const QvDateTime now;
    const double after = platform::toDayNumber(platform::localTimeNow());

    // std::tm counts years from 1900 and months from 0, so the fields are shifted before
    // converting them.
    std::tm fields {};
    fields.tm_year = now.year - 1900;
    fields.tm_mon = now.month - 1;
    fields.tm_mday = now.day;
    fields.tm_hour = now.hour;
    fields.tm_min = now.minutes;
    fields.tm_sec = now.seconds;
    const double value = platform::toDayNumber(fields);
    EXPECT_GE(value, before);
    EXPECT_LE(value, after);
    EXPECT_EQ(now.deciSeconds, 0);
    EXPECT_EQ(now.direction, '+');
    EXPECT_EQ(now.hoursFromUTC, 0);
    EXPECT_EQ(now.minutesFromUTC, 0);
}

} // namespace
