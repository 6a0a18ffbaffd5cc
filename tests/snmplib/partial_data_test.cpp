/*
 * Checks the snmplib partial-data conversions. QvPackPartial turns a value's text into the octets
 * of its syntax, QvUnpackPartial turns those octets back into text, and QvSlicePartial cuts one
 * value's octets out of a larger image at a position. Failures raise platform exceptions, and
 * CodeOf returns their help context: -518 for too few octets, -519 for a slice past the image, and
 * -511 for a syntax with no rule. Hex and QvHexText convert between octets and spaced hex text, so
 * every case is written as text.
 */
#include "request_fixture.h"

#include "snmplib/QvPartialData.h"
#include "snmplib/QvValueText.h"

#include <gtest/gtest.h>

namespace {

using namespace conversions;

TEST(PartialData, PackAndUnpackEverySyntax)
{
    struct Case {
        std::int32_t syntax;
        const char* text;
        const char* octets;
    };
    // Wider numbers are little-endian, but the 16-bit kinds are not: -2 is FE FF FF FF as INTEGER
    // and FF FE as INT16. 4294967298 is 2^32 + 2, so COUNTER64 writes the low word 02 00 00 00
    // before the high word 01 00 00 00. 0:00:01.00 is 100 ticks, 0x64. Each OBJECTID
    // sub-identifier takes four octets, so 300 = 0x12C gives 2C 01 00 00.
    const Case cases[] = {
        { SYNTAX_BOOLEAN, "true", "01 00 00 00" },
        { SYNTAX_BOOLEAN, "false", "00 00 00 00" },
        { SYNTAX_INTEGER, "-2", "FE FF FF FF" },
        { SYNTAX_COUNTER, "4294967295", "FF FF FF FF" },
        { SYNTAX_GUAGE, "258", "02 01 00 00" },
        { SYNTAX_UINTEGER, "1", "01 00 00 00" },
        { SYNTAX_TIMETICKS, "0:00:01.00", "64 00 00 00" },
        { SYNTAX_COUNTER64, "4294967298", "02 00 00 00 01 00 00 00" },
        { SYNTAX_DOUBLE, "1.5", "00 00 00 00 00 00 F8 3F" },
        { SYNTAX_BCDATETIME, "2024/05/06 07:07:30", "00 00 00 80 49 2D E6 40" },
        { SYNTAX_OCTETSTR, "41 42", "41 42" },
        { SYNTAX_BITSTR, "80", "80" },
        { SYNTAX_OPAQUE, "01 02 03", "01 02 03" },
        { SYNTAX_BITLIST, "FF", "FF" },
        { SYNTAX_MACADDRESS, "00 11 22 33 44 55", "00 11 22 33 44 55" },
        { SYNTAX_IPV6ADDRESS, "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01",
            "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01" },
        { SYNTAX_OBJECTID, "1.3.300", "01 00 00 00 03 00 00 00 2C 01 00 00" },
        { SYNTAX_IPADDRESS, "10.0.0.1", "0A 00 00 01" },
        { SYNTAX_NSAPADDR, "10.0.0.2", "0A 00 00 02" },
        { SYNTAX_DATETIME, "2024-5-6,7:8:9.1", "07 E8 05 06 07 08 09 01 2B 00 00" },
        { SYNTAX_DISPLAYSTR, "AB", "41 42" },
        { SYNTAX_INETADDRESS, "10.0.0.1", "0A 00 00 01" },
        { SYNTAX_INETADDRESS, "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01",
            "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01" },
        { SYNTAX_BOOL8, "true", "01" },
        { SYNTAX_INT8, "-1", "FF" },
        { SYNTAX_UINT8, "255", "FF" },
        { SYNTAX_BOOL16, "true", "00 01" },
        { SYNTAX_INT16, "-2", "FF FE" },
        { SYNTAX_UINT16, "65534", "FF FE" },
    };
    // The round trip must be exact, so the text form (hex spacing, dotted forms, date fields) is
    // part of what is checked, not just the octets.
    for (const Case& c : cases) {
        const std::string packed = QvPackPartial(c.syntax, c.text);
        EXPECT_EQ(QvHexText(packed), c.octets) << "syntax " << c.syntax;
        EXPECT_EQ(QvUnpackPartial(c.syntax, packed), c.text) << "syntax " << c.syntax;
    }
}

TEST(PartialData, NullAndEmpty)
{
    // "(NULL)" packs to no octets and no octets unpack to "(NULL)", except for DISPLAYSTR, where
    // empty text is an ordinary value. SYNTAX_NULL ignores its input both ways.
    EXPECT_EQ(QvPackPartial(SYNTAX_INTEGER, "(NULL)"), "");
    EXPECT_EQ(QvPackPartial(SYNTAX_BOOLEAN, "(NULL)"), "");
    EXPECT_EQ(QvPackPartial(SYNTAX_NULL, "anything"), "");
    EXPECT_EQ(QvUnpackPartial(SYNTAX_INTEGER, ""), "(NULL)");
    EXPECT_EQ(QvUnpackPartial(SYNTAX_OCTETSTR, ""), "(NULL)");
    EXPECT_EQ(QvUnpackPartial(SYNTAX_DISPLAYSTR, ""), "");
    EXPECT_EQ(QvUnpackPartial(SYNTAX_NULL, Hex("01")), "(NULL)");
    // Any non-zero octets read as true, as the agent may set any bit.
    EXPECT_EQ(QvUnpackPartial(SYNTAX_BOOL16, Hex("80 00")), "true");
    EXPECT_EQ(QvUnpackPartial(SYNTAX_BOOL8, Hex("00")), "false");
}

TEST(PartialData, UnpackOfTooFewOctetsRaises518)
{
    struct Case {
        std::int32_t syntax;
        const char* octets;
    };
    // Each fixed-width case is one octet short. OBJECTID needs whole four-octet sub-identifiers,
    // so five octets fail, and DATETIME needs all eleven octets here.
    const Case cases[] = {
        { SYNTAX_INTEGER, "01 02 03" },
        { SYNTAX_BOOLEAN, "01" },
        { SYNTAX_IPADDRESS, "0A 00 00" },
        { SYNTAX_TIMETICKS, "01 02 03" },
        { SYNTAX_COUNTER64, "01 02 03 04 05 06 07" },
        { SYNTAX_DOUBLE, "01" },
        { SYNTAX_BCDATETIME, "01 02 03 04" },
        { SYNTAX_MACADDRESS, "01 02 03 04 05" },
        { SYNTAX_DATETIME, "07 E8 05 06 07 08 09 01 2B 00" },
        { SYNTAX_IPV6ADDRESS, "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F" },
        { SYNTAX_BOOL16, "01" },
        { SYNTAX_INT16, "01" },
        { SYNTAX_UINT16, "01" },
        { SYNTAX_OBJECTID, "01 00 00 00 03" },
        { SYNTAX_INETADDRESS, "0A 00 00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeOf([&] { QvUnpackPartial(c.syntax, Hex(c.octets)); }), -518) << "syntax " << c.syntax;
}

TEST(PartialData, SliceTakesOneValueAtAPosition)
{
    const std::string image = Hex("00 01 02 03 04 05 06 07");
    struct Case {
        std::int32_t syntax;
        int position;
        const char* octets;
    };
    // The width follows the syntax. Fixed kinds take their width, while OCTETSTR, DISPLAYSTR and
    // OBJECTID take the rest of the image and NULL takes nothing. DISPLAYSTR at the very end still
    // gives an empty slice.
    const Case cases[] = {
        { SYNTAX_INTEGER, 4, "04 05 06 07" },
        { SYNTAX_COUNTER64, 0, "00 01 02 03 04 05 06 07" },
        { SYNTAX_MACADDRESS, 2, "02 03 04 05 06 07" },
        { SYNTAX_BOOL8, 7, "07" },
        { SYNTAX_UINT16, 6, "06 07" },
        { SYNTAX_INETADDRESS, 1, "01 02 03 04" },
        { SYNTAX_OCTETSTR, 5, "05 06 07" },
        { SYNTAX_DISPLAYSTR, 8, "" },
        { SYNTAX_OBJECTID, 4, "04 05 06 07" },
        { SYNTAX_NULL, 3, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(QvHexText(QvSlicePartial(image, c.position, c.syntax)), c.octets) << "syntax " << c.syntax;

    // INETADDRESS takes 16 octets where they fit and 4 where only those fit, as at position 1 of
    // the shorter image.
    const std::string long16 = Hex("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
    EXPECT_EQ(QvSlicePartial(long16, 1, SYNTAX_INETADDRESS).size(), 16u);
    EXPECT_EQ(QvSlicePartial("", 5, SYNTAX_INTEGER), "");
}

TEST(PartialData, SliceBeyondTheImageRaises519)
{
    const std::string image = Hex("00 01 02 03 04 05 06 07");
    // Position 6 leaves only two octets for a four-octet INTEGER. For BOOL8, a position equal to
    // the size already raises, while the variable-length OCTETSTR raises only past the end. A
    // negative position always raises.
    EXPECT_EQ(CodeOf([&] { QvSlicePartial(image, 6, SYNTAX_INTEGER); }), -519);
    EXPECT_EQ(CodeOf([&] { QvSlicePartial(image, 1, SYNTAX_DOUBLE); }), -519);
    EXPECT_EQ(CodeOf([&] { QvSlicePartial(image, 8, SYNTAX_BOOL8); }), -519);
    EXPECT_EQ(CodeOf([&] { QvSlicePartial(image, 9, SYNTAX_OCTETSTR); }), -519);
    EXPECT_EQ(CodeOf([&] { QvSlicePartial(image, -1, SYNTAX_BOOL8); }), -519);
}

TEST(PartialData, SyntaxWithoutAnImageRaises511)
{
    // 0x99 has a rule in none of the three conversions.
    EXPECT_EQ(CodeOf([] { QvPackPartial(0x99, "1"); }), -511);
    EXPECT_EQ(CodeOf([] { QvUnpackPartial(0x99, "1"); }), -511);
    EXPECT_EQ(CodeOf([] { QvSlicePartial("1", 0, 0x99); }), -511);
}

} // namespace
