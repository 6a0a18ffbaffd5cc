#include "request_fixture.h"

#include "snmp/vb.h"

#include <gtest/gtest.h>

namespace {

using namespace conversions;
using snmp::Vb;

Vb Sent(std::int32_t syntax, const char* value)
{
    QvSNMPRequest request;
    UseVars(request, { { syntax, ACCESS_READWRITE, value } });
    Vb vb;
    request.ValueToVb(0, vb);
    return vb;
}

template <typename Value> Vb Expected(snmp::SyntaxCode syntax, const Value& value)
{
    Vb vb;
    vb.set_syntax(syntax);
    vb.set_value(value);
    return vb;
}

Vb ExpectedOctets(snmp::SyntaxCode syntax, const std::string& hex)
{
    return Expected(syntax, snmp::OctetStr::from_hex_string(hex));
}

TEST(ValueToVb, EverySyntaxFromItsText)
{
    struct Case {
        std::int32_t syntax;
        const char* value;
        Vb expected;
    };
    const Case cases[] = {
        { SYNTAX_BOOLEAN, "true", Expected(snmp::sNMP_SYNTAX_INT, std::int32_t(1)) },
        { SYNTAX_BOOLEAN, "TRUE", Expected(snmp::sNMP_SYNTAX_INT, std::int32_t(0)) },
        { SYNTAX_BOOLEAN, "false", Expected(snmp::sNMP_SYNTAX_INT, std::int32_t(0)) },
        { SYNTAX_INTEGER, "-42", Expected(snmp::sNMP_SYNTAX_INT, std::int32_t(-42)) },
        { SYNTAX_INTEGER, " 12abc", Expected(snmp::sNMP_SYNTAX_INT, std::int32_t(12)) },
        { SYNTAX_INTEGER, "abc", Expected(snmp::sNMP_SYNTAX_INT, std::int32_t(0)) },
        { SYNTAX_INTEGER, "99999999999", Expected(snmp::sNMP_SYNTAX_INT, std::int32_t(2147483647)) },
        { SYNTAX_OCTETSTR, "41 42", ExpectedOctets(snmp::sNMP_SYNTAX_OCTETS, "41 42") },
        { SYNTAX_BITSTR, "C0", ExpectedOctets(snmp::sNMP_SYNTAX_BITS, "C0") },
        { SYNTAX_OPAQUE, "0102", ExpectedOctets(snmp::sNMP_SYNTAX_OPAQUE, "01 02") },
        { SYNTAX_BITLIST, "80 00", ExpectedOctets(snmp::sNMP_SYNTAX_OCTETS, "80 00") },
        { SYNTAX_MACADDRESS, "00 11 22 33 44 55", ExpectedOctets(snmp::sNMP_SYNTAX_OCTETS, "001122334455") },
        { SYNTAX_IPV6ADDRESS, "FE80 0001", ExpectedOctets(snmp::sNMP_SYNTAX_OCTETS, "FE 80 00 01") },
        { SYNTAX_NULL, "5", Vb() },
        { SYNTAX_OBJECTID, "1.3.6.1", Expected(snmp::sNMP_SYNTAX_OID, snmp::Oid("1.3.6.1")) },
        { SYNTAX_IPADDRESS, "10.0.0.1", Expected(snmp::sNMP_SYNTAX_IPADDR, snmp::IpAddress(10, 0, 0, 1)) },
        { SYNTAX_NSAPADDR, "10.0.0.2", Expected(snmp::sNMP_SYNTAX_IPADDR, snmp::IpAddress(10, 0, 0, 2)) },
        { SYNTAX_COUNTER, "4294967295", Expected(snmp::sNMP_SYNTAX_CNTR32, std::uint32_t(4294967295u)) },
        { SYNTAX_GUAGE, "7", Expected(snmp::sNMP_SYNTAX_GAUGE32, std::uint32_t(7)) },
        { SYNTAX_UINTEGER, "8", Expected(snmp::sNMP_SYNTAX_GAUGE32, std::uint32_t(8)) },
        { SYNTAX_TIMETICKS, "1 days 2:03:04.05",
            Expected(snmp::sNMP_SYNTAX_TIMETICKS, snmp::TimeTicks(9378405)) },
        { SYNTAX_TIMETICKS, "12345", Expected(snmp::sNMP_SYNTAX_TIMETICKS, snmp::TimeTicks(12345)) },
        { SYNTAX_TIMETICKS, "soon", Expected(snmp::sNMP_SYNTAX_TIMETICKS, snmp::TimeTicks(0)) },
        { SYNTAX_COUNTER64, "18446744073709551615",
            Expected(snmp::sNMP_SYNTAX_CNTR64, snmp::Counter64(0xFFFFFFFFu, 0xFFFFFFFFu)) },
        { SYNTAX_COUNTER64, "4294967298.7", Expected(snmp::sNMP_SYNTAX_CNTR64, snmp::Counter64(1, 2)) },
        { SYNTAX_DOUBLE, "1.5", ExpectedOctets(snmp::sNMP_SYNTAX_OCTETS, "00 00 00 00 00 00 F8 3F") },
        { SYNTAX_DATETIME, "2024-5-6,7:8:9.1",
            ExpectedOctets(snmp::sNMP_SYNTAX_OCTETS, "07 E8 05 06 07 08 09 01 2B 00 00") },
        { SYNTAX_BCDATETIME, "2024/05/06 07:07:30",
            Expected(
                snmp::sNMP_SYNTAX_OCTETS, snmp::OctetStr(std::string_view(Hex("00 00 00 80 49 2D E6 40")))) },
        { SYNTAX_DISPLAYSTR, "disk 1", Expected(snmp::sNMP_SYNTAX_OCTETS, snmp::OctetStr("disk 1")) },
        { SYNTAX_INETADDRESS, "192.168.1.2", ExpectedOctets(snmp::sNMP_SYNTAX_OCTETS, "C0 A8 01 02") },
        { SYNTAX_INETADDRESS, "FE800000000000000000000000000001",
            ExpectedOctets(snmp::sNMP_SYNTAX_OCTETS, "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01") },
        { SYNTAX_INETADDRESS, "", ExpectedOctets(snmp::sNMP_SYNTAX_OCTETS, "") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sent(c.syntax, c.value), c.expected) << "syntax " << c.syntax << " \"" << c.value << '"';
}

TEST(ValueToVb, NullTextSendsNullForEverySyntax)
{
    for (const std::int32_t syntax : { SYNTAX_BOOLEAN, SYNTAX_INTEGER, SYNTAX_OCTETSTR, SYNTAX_COUNTER64,
             SYNTAX_DATETIME, SYNTAX_BCDATETIME, SYNTAX_DISPLAYSTR, SYNTAX_INETADDRESS }) {
        const Vb vb = Sent(syntax, "(NULL)");
        EXPECT_EQ(vb.get_syntax(), snmp::sNMP_SYNTAX_NULL) << "syntax " << syntax;
        EXPECT_EQ(vb.get_printable_value(), "");
    }
}

TEST(ValueToVb, TextThatIsNoValueOfTheSyntaxIsNeverSentAsOne)
{
    EXPECT_FALSE(Sent(SYNTAX_OCTETSTR, "disk").valid());
    EXPECT_FALSE(Sent(SYNTAX_IPADDRESS, "10.0.0").valid());
    EXPECT_FALSE(Sent(SYNTAX_OBJECTID, "1..3").valid());
    EXPECT_FALSE(Sent(SYNTAX_INETADDRESS, "host").valid());
    // A day that does not exist, and numbers beyond int that a cut to 32
    // bits would turn into a valid date (2^32 + 2024 into 2024).
    for (const std::string text : { "2023/02/30 00:00:00", "4294969320/01/01 00:00:00", "2024/4294967297/01",
             "2024/01/01 4294967296:00", "-2147483648/01/01" }) {
        try {
            Sent(SYNTAX_BCDATETIME, text.c_str());
            ADD_FAILURE() << "'" << text << "' was sent";
        } catch (const platform::Exception& error) {
            EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid date and time");
        }
    }
}

TEST(ValueToVb, OptionListTextGoesOutAsItsValue)
{
    const QvOptionList::IntPair pairs[] = { { 1, "up" }, { 2, "down" }, { 0, nullptr } };
    QvOptionList options(QvOptionList::IntegerValues, false, pairs);
    QvSNMPRequest request;
    UseVars(request, { { SYNTAX_INTEGER, ACCESS_READWRITE, "down", nullptr, nullptr, &options } });
    Vb vb;
    request.ValueToVb(0, vb);
    EXPECT_EQ(vb, Expected(snmp::sNMP_SYNTAX_INT, std::int32_t(2)));
}

TEST(ValueToVb, SyntaxWithoutARuleRaises511)
{
    EXPECT_EQ(CodeOf([] { Sent(SYNTAX_BOOL8, "true"); }), -511);
    EXPECT_EQ(CodeOf([] { Sent(SYNTAX_INT16, "(NULL)"); }), -511);
}

// What is read and written back again is the value that was read.
TEST(ValueToVb, TextsRoundTripThroughAVarbind)
{
    struct Case {
        std::int32_t syntax;
        const char* text;
    };
    const Case cases[] = {
        { SYNTAX_BOOLEAN, "true" },
        { SYNTAX_BOOLEAN, "false" },
        { SYNTAX_INTEGER, "-2147483648" },
        { SYNTAX_OCTETSTR, "00 01 FF" },
        { SYNTAX_BITSTR, "C0" },
        { SYNTAX_OBJECTID, "1.3.6.1.4.1.64999" },
        { SYNTAX_IPADDRESS, "192.168.0.254" },
        { SYNTAX_COUNTER, "4294967295" },
        { SYNTAX_GUAGE, "0" },
        { SYNTAX_UINTEGER, "123" },
        { SYNTAX_TIMETICKS, "497 days 2:27:52.95" },
        { SYNTAX_COUNTER64, "18446744073709551615" },
        { SYNTAX_DOUBLE, "-0.000123456789012345" },
        { SYNTAX_DOUBLE, "1E300" },
        { SYNTAX_MACADDRESS, "00 11 22 33 44 55" },
        { SYNTAX_IPV6ADDRESS, "20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01" },
        { SYNTAX_DATETIME, "2024-12-31,23:59:60.9,+13:45" },
        { SYNTAX_BCDATETIME, "1999/12/31 23:59:59" },
        { SYNTAX_BCDATETIME, "1850/01/01 06:00:00" },
        { SYNTAX_DISPLAYSTR, "Disk 1: ok" },
        { SYNTAX_DISPLAYSTR, "" },
        { SYNTAX_INETADDRESS, "10.1.2.3" },
        { SYNTAX_INETADDRESS, "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 05" },
    };
    for (const Case& c : cases) {
        QvSNMPRequest request;
        UseVars(request, { { c.syntax, ACCESS_READWRITE, c.text } });
        Vb vb;
        request.ValueToVb(0, vb);
        request.ValueFromVb(0, vb);
        EXPECT_EQ(request.VarList.Var(0).Value, c.text) << "syntax " << c.syntax;
    }
}

} // namespace
