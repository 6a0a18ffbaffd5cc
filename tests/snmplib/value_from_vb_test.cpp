/*
 * Checks QvSNMPRequest::ValueFromVb, which turns a received varbind into the display text stored
 * in the request's variable list, chosen by the variable's syntax. Received builds a one-variable
 * request with UseVars, feeds it the varbind and returns the stored text. Octets, Int and UInt
 * build varbinds carrying octets, signed or unsigned 32-bit values.
 */
#include "request_fixture.h"

#include "snmplib/QvValueText.h"

#include "snmp/vb.h"

#include <gtest/gtest.h>

namespace {

using namespace conversions;
using snmp::Vb;

Vb Octets(const std::string& hex)
{
    Vb vb;
    vb.set_value(snmp::OctetStr::from_hex_string(hex));
    return vb;
}

Vb Int(std::int32_t value)
{
    Vb vb;
    vb.set_value(value);
    return vb;
}

Vb UInt(std::uint32_t value)
{
    Vb vb;
    vb.set_value(value);
    return vb;
}

// Each call uses a fresh request, so no value carries over from one case to the next.
std::string Received(std::int32_t syntax, const Vb& vb)
{
    QvSNMPRequest request;
    UseVars(request, { { syntax } });
    request.ValueFromVb(0, vb);
    return request.VarList.Var(0).Value;
}

TEST(ValueFromVb, EverySyntaxToItsText)
{
    Vb ticks;
    // 9378405 hundredths is 93784.05 seconds: 86400 for one day plus 7384.05, which is 2:03:04.05.
    ticks.set_value(snmp::TimeTicks(9378405));
    Vb counter64;
    counter64.set_value(snmp::Counter64(0xFFFFFFFFu, 0xFFFFFFFFu));
    Vb oid;
    oid.set_value(snmp::Oid("1.3.6.1.4"));
    Vb address;
    address.set_value(snmp::IpAddress(10, 0, 0, 1));
    Vb text;
    text.set_value(snmp::OctetStr(std::string_view("disk\x01")));
    const std::string bcdate = QvDoubleOctets(45418.296875); // 2024-05-06 07:07:30

    // NSAPADDR shows only the first four octets, dotted. DOUBLE ignores octets past the eighth.
    // DATETIME accepts 8 octets, and appends a non-zero offset as sign, hours and minutes, so 2D
    // 05 1E gives -5:30.
    struct Case {
        std::int32_t syntax;
        Vb vb;
        const char* expected;
    };
    // In these cases OCTETSTR and OPAQUE show text for two or more octets from 20 through 7F, and
    // hex otherwise, as for the single 41, the high C3 A9 and the line feed in 41 0A 42.
    // DISPLAYSTR shows even a control character as text.
    const Case cases[] = {
        { SYNTAX_BOOLEAN, Int(5), "true" },
        { SYNTAX_BOOLEAN, Int(0), "false" },
        { SYNTAX_INTEGER, Int(-42), "-42" },
        { SYNTAX_OCTETSTR, Octets("41 42"), "AB" },
        { SYNTAX_OCTETSTR, Octets("41"), "41" },
        { SYNTAX_OCTETSTR, Octets("C3 A9"), "C3 A9" },
        { SYNTAX_OCTETSTR, Octets("41 0A 42"), "41 0A 42" },
        { SYNTAX_OCTETSTR, Octets("20 7F"), " \x7F" },
        { SYNTAX_OCTETSTR, Octets(""), "" },
        { SYNTAX_BITSTR, Octets("80"), "80" },
        { SYNTAX_OPAQUE, Octets("61 62"), "ab" },
        { SYNTAX_BITLIST, Octets("00 FF"), "00 FF" },
        { SYNTAX_NULL, Int(3), "(NULL)" },
        { SYNTAX_OBJECTID, oid, "1.3.6.1.4" },
        { SYNTAX_IPADDRESS, address, "10.0.0.1" },
        { SYNTAX_NSAPADDR, Octets("0A 00 00 02 05 06"), "10.0.0.2" },
        { SYNTAX_COUNTER, UInt(4294967295u), "4294967295" },
        { SYNTAX_GUAGE, UInt(7), "7" },
        { SYNTAX_UINTEGER, UInt(8), "8" },
        { SYNTAX_TIMETICKS, ticks, "1 days 2:03:04.05" },
        { SYNTAX_COUNTER64, counter64, "18446744073709551615" },
        { SYNTAX_DOUBLE, Octets("00 00 00 00 00 00 F8 3F"), "1.5" },
        { SYNTAX_DOUBLE, Octets("00 00 00 00 00 00 F8 3F 99"), "1.5" },
        { SYNTAX_MACADDRESS, Octets("00 11 22 33 44 55"), "00 11 22 33 44 55" },
        { SYNTAX_IPV6ADDRESS, Octets("FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01"),
            "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01" },
        { SYNTAX_DATETIME, Octets("07 E8 05 06 07 08 09 01 2B 00 00"), "2024-5-6,7:8:9.1" },
        { SYNTAX_DATETIME, Octets("07 E8 05 06 07 08 09 01 2D 05 1E"), "2024-5-6,7:8:9.1,-5:30" },
        { SYNTAX_DATETIME, Octets("07 E8 05 06 07 08 09 01"), "2024-5-6,7:8:9.1" },
        { SYNTAX_BCDATETIME, Octets(QvHexText(bcdate)), "2024/05/06 07:07:30" },
        { SYNTAX_DISPLAYSTR, text, "disk\x01" },
        { SYNTAX_INETADDRESS, Octets("C0 A8 01 02"), "192.168.1.2" },
        { SYNTAX_INETADDRESS, address, "10.0.0.1" },
        { SYNTAX_INETADDRESS, Octets("FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01"),
            "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01" },
        { SYNTAX_INETADDRESS, Octets(""), "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Received(c.syntax, c.vb), c.expected) << "syntax " << c.syntax;
}

TEST(ValueFromVb, ValuelessVarbindShowsNullExceptForStrings)
{
    // A default-constructed Vb carries no value.
    const Vb null;
    for (const std::int32_t syntax :
        { SYNTAX_BOOLEAN, SYNTAX_INTEGER, SYNTAX_OBJECTID, SYNTAX_IPADDRESS, SYNTAX_COUNTER, SYNTAX_TIMETICKS,
            SYNTAX_COUNTER64, SYNTAX_DOUBLE, SYNTAX_DATETIME, SYNTAX_BCDATETIME, SYNTAX_UINTEGER })
        EXPECT_EQ(Received(syntax, null), "(NULL)") << "syntax " << syntax;
    for (const std::int32_t syntax : { SYNTAX_BITSTR, SYNTAX_OCTETSTR, SYNTAX_OPAQUE, SYNTAX_MACADDRESS,
             SYNTAX_IPV6ADDRESS, SYNTAX_BITLIST, SYNTAX_INETADDRESS, SYNTAX_DISPLAYSTR })
        EXPECT_EQ(Received(syntax, null), "") << "syntax " << syntax;
    // An empty string is no value for the syntaxes that read octets as a number or date.
    EXPECT_EQ(Received(SYNTAX_DATETIME, Octets("")), "(NULL)");
}

TEST(ValueFromVb, IntegerKindsTheSyntaxDidNotExpectStillShowTheirValue)
{
    Vb big;
    // Counter64(1, 0) is 2^32, high word first, so GUAGE shows 4294967296. Integer values are
    // shown by value whichever integer kind the agent used.
    big.set_value(snmp::Counter64(1, 0));
    EXPECT_EQ(Received(SYNTAX_INTEGER, UInt(3000000000u)), "3000000000");
    EXPECT_EQ(Received(SYNTAX_COUNTER, Int(7)), "7");
    EXPECT_EQ(Received(SYNTAX_GUAGE, big), "4294967296");
    EXPECT_EQ(Received(SYNTAX_BOOLEAN, UInt(1)), "true");
    // TIMETICKS formats a plain Int(100) as one second.
    EXPECT_EQ(Received(SYNTAX_TIMETICKS, Int(100)), "0:00:01.00");
    EXPECT_EQ(Received(SYNTAX_COUNTER64, UInt(5)), "5");
    // A value of another kind altogether is shown as the agent sent it.
    EXPECT_EQ(Received(SYNTAX_INTEGER, Octets("61 62")), "ab");
}

TEST(ValueFromVb, TooShortForADoubleShowsTheOctets)
{
    // Fewer than 8 octets cannot be a double, so DOUBLE and BCDATETIME fall back to the hex of
    // what arrived.
    EXPECT_EQ(Received(SYNTAX_DOUBLE, Octets("01 02 03")), "01 02 03");
    EXPECT_EQ(Received(SYNTAX_BCDATETIME, Octets("01")), "01");
}

TEST(ValueFromVb, OptionListGivesTheDisplayText)
{
    // The pair list ends with a null-text entry. A value found in it shows its text, and one not
    // found shows the number.
    const QvOptionList::IntPair pairs[] = { { 1, "up" }, { 2, "down" }, { 0, nullptr } };
    QvOptionList options(QvOptionList::IntegerValues, false, pairs);
    QvSNMPRequest request;
    UseVars(request, { { SYNTAX_INTEGER, ACCESS_READONLY, nullptr, nullptr, nullptr, &options } });
    request.ValueFromVb(0, Int(2));
    EXPECT_EQ(request.VarList.Var(0).Value, "down");
    request.ValueFromVb(0, Int(9));
    EXPECT_EQ(request.VarList.Var(0).Value, "9");
}

TEST(ValueFromVb, SyntaxWithoutARuleRaises511)
{
    // BOOL8 and UINT16 have pack rules but no rule for received values, and 0x99 has neither.
    for (const std::int32_t syntax : { SYNTAX_BOOL8, SYNTAX_UINT16, 0x99 })
        EXPECT_EQ(CodeOf([&] { Received(syntax, Int(1)); }), -511) << "syntax " << syntax;
}

} // namespace
