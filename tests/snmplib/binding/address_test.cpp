/*
 * Table tests for QvIsAddress, which checks a text against one address kind. The kinds are dotted
 * IPv4, IPv4 multicast, IPv6 as 32 bare hex digits, IPv6 multicast, and MAC addresses in general,
 * multicast and unicast. Each kind's table lists accepted forms first and refused ones after,
 * mostly one rule per row.
 */
#include "snmplib/binding/QvConstraintChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One table row: the text, and whether QvIsAddress must accept it.
struct AddressCase {
    const char* text;
    bool valid;
};

// SCOPED_TRACE tags any failure with the row's text, since the EXPECT itself shows only the two
// booleans.
void expectChecks(QvAddressKind kind, std::initializer_list<AddressCase> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QvIsAddress(kind, c.text), c.valid);
    }
}

// There must be exactly four groups, each a decimal from 0 to 255 with no sign or blank. Leading
// zeros pass, as the 14-character "0010.00.00.001" shows, so it is the overall length, not a
// group's width, that stops the 17-character form.
TEST(QvIsAddress, IPv4)
{
    expectChecks(QvAddressKind::IPv4,
        {
            { "10.0.0.1", true },
            { "255.255.255.255", true },
            { "0.0.0.0", true },
            { "010.0.0.1", true }, // leading zeros are allowed
            { "0010.00.00.001", true },
            { "0010.000.000.0001", false }, // 17 characters
            { "192.168.1.300", false },
            { "256.0.0.1", false },
            { "1.2.3", false },
            { "1.2.3.4.5", false },
            { "1..2.3", false },
            { "1.2.3.", false },
            { ".1.2.3", false },
            { "a.b.c.d", false },
            { "1.2.3.-4", false },
            { "1.2.3.+4", false },
            { " 1.2.3.4", false },
            { "1.2.3.4 ", false },
            { "", false },
        });
}

// Only a first group from 224 to 239 counts as multicast, and the rest must still form a valid
// IPv4 address.
TEST(QvIsAddress, IPv4Multicast)
{
    expectChecks(QvAddressKind::IPv4Multicast,
        {
            { "224.0.0.1", true },
            { "239.255.255.255", true },
            { "223.255.255.255", false },
            { "240.0.0.1", false },
            { "224.0.0.256", false },
        });
}

// The text must be exactly 32 hex digits in either case, with no colons. One digit more or less,
// the compressed colon form, or a non-hex digit fails.
TEST(QvIsAddress, IPv6IsThirtyTwoHexDigits)
{
    const std::string hex32 = "20010db8000000000000ff00004283Af";
    expectChecks(QvAddressKind::IPv6,
        {
            { hex32.c_str(), true },
            { "20010db8000000000000ff00004283A", false }, // 31
            { "20010db8000000000000ff00004283Af0", false }, // 33
            { "2001:db8::ff00:42:8329", false },
            { "20010db8000000000000ff00004283Ag", false },
        });
}

// The first two digits must each be f or F, and the whole text must also pass the IPv6 check.
TEST(QvIsAddress, IPv6MulticastBeginsWithFF)
{
    expectChecks(QvAddressKind::IPv6Multicast,
        {
            { "ff020000000000000000000000000001", true },
            { "FF020000000000000000000000000001", true },
            { "fF0e0000000000000000000000000001", true },
            { "fe800000000000000000000000000001", false },
            { "0ff20000000000000000000000000001", false },
            { "ff02000000000000000000000000001", false }, // no IPv6 address
            { "ff02::1", false },
        });
}

// A MAC is six two-digit groups joined by "-" or ".", or twelve digits with no separator. Text
// after the sixth group is ignored. A colon separator, a one-digit group or an empty last group
// fails.
TEST(QvIsAddress, Mac)
{
    expectChecks(QvAddressKind::Mac,
        {
            { "00-11-22-33-44-55", true },
            { "00.11.22.33.44.55", true },
            { "001122334455", true },
            { "aA-bB-cC-dD-eE-fF", true },
            { "00-11-22-33-44-55xyz", true }, // a group is examined no further than its two digits
            { "00-11.22-33-44-55", false }, // "-" wins, so "11.22" is one group: five groups
            { "00-11-22-33-44", false },
            { "00-11-22-33-44-55-66", false },
            { "0-11-22-33-44-55", false },
            { "00-11-22-33-44-", false },
            { "00:11:22:33:44:55", false },
            { "00112233445", false },
            { "0011223344556", false },
            { "0011223344GG", false },
            { "", false },
        });
}

// The first octet must be odd, so 01 and 03 pass and 00 fails. All-F is refused, and so is a text
// whose digits after the first two are all zero.
TEST(QvIsAddress, MulticastMac)
{
    expectChecks(QvAddressKind::MulticastMac,
        {
            { "01-00-5E-00-00-01", true },
            { "03-AB-CD-EF-01-23", true },
            { "01005E000001", true },
            { "00-11-22-33-44-55", false }, // even first octet
            { "FF-FF-FF-FF-FF-FF", false }, // broadcast: twelve "F"
            { "ff-ff-ff-ff-ff-ff", false },
            { "01-00-00-00-00-00", false }, // ten "0" after the second character
            { "01-00-00-00-00-10", true }, // nine
            { "no MAC", false },
        });
}

// The first octet must be even and the address must not be all zeros, so 02-00-00-00-00-01 passes.
TEST(QvIsAddress, UnicastMac)
{
    expectChecks(QvAddressKind::UnicastMac,
        {
            { "00-11-22-33-44-55", true },
            { "02-00-00-00-00-01", true },
            { "00-00-00-00-00-00", false },
            { "000000000000", false },
            { "01-00-5E-00-00-01", false },
            { "no MAC", false },
        });
}

} // namespace
