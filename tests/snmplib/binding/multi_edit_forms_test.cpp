/*
 * Checks how one variable's value is spread over several edits and read back from them.
 * QvMultiEditTexts takes a syntax, the value's text, its packed image and the edit count, and
 * returns one text per edit it fills. QvMultiEditPartText joins edit texts back into a value text.
 * The main table sends each form the whole way round, from value to edits to text to packed
 * octets, and compares octets, because the collected text may be spelled differently. Other tests
 * cover null values, edit counts too small for a form (-522), images too short for their form
 * (-518), and how hex, numbers, time ticks and dates are read from loose input.
 */
#include "binding_support.h"

#include "snmplib/QvPartialData.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/QvValueText.h"
#include "snmplib/binding/QvMultiEditForms.h"

#include "snmp/time_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using binding::CodeOf;
using Texts = std::vector<std::string>;

// The texts the edits show for a value, its image packed as a binding of the
// value's syntax packs it.
Texts Shown(std::int32_t syntax, const std::string& text, int editCount)
{
    // The image comes from QvPackPartial, so each case holds what a variable of that syntax would
    // hold.
    return QvMultiEditTexts(syntax, text, QvPackPartial(syntax, text), editCount);
}

TEST(MultiEditForms, EveryFormShowsAndCollectsItsValue)
{
    // TimeTicks count hundredths of a second, so 8640000, 360000, 6000 and 100 are one day, hour,
    // minute and second, and each of the five edits shows 1.
    const std::string oneOfEach = snmp::TimeTicks(8640000 + 360000 + 6000 + 100 + 1).get_printable();
    const std::string ipv6 = "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01";
    const Texts ipv6Edits
        = { "FE", "80", "00", "00", "00", "00", "00", "00", "00", "00", "00", "00", "00", "00", "00", "01" };
    struct Case {
        std::int32_t syntax;
        std::string value;
        int editCount;
        Texts edits;
        std::string collected;
    };
    // MAC, IPv6, octet-string and opaque values come back as unbroken hex. An inetaddress takes
    // its four- or sixteen-edit form from the value it holds. A DateAndTime with no zone shows
    // "+", "0", "0" and collects with no zone. An INTEGER given two edits fills only the first.
    const Case cases[] = {
        { SYNTAX_IPADDRESS, "10.0.0.1", 4, { "10", "0", "0", "1" }, "10.0.0.1" },
        { SYNTAX_NSAPADDR, "192.168.1.254", 4, { "192", "168", "1", "254" }, "192.168.1.254" },
        { SYNTAX_TIMETICKS, oneOfEach, 5, { "1", "1", "1", "1", "1" }, oneOfEach },
        { SYNTAX_TIMETICKS, "0:00:00.00", 5, { "0", "0", "0", "0", "0" }, "0:00:00.00" },
        { SYNTAX_DATETIME, "2024-5-6,7:8:9.1,-5:30", 10,
            { "2024", "5", "6", "7", "8", "9", "1", "-", "5", "30" }, "2024-5-6,7:8:9.1,-5:30" },
        { SYNTAX_DATETIME, "2024-5-6,7:8:9.1", 10, { "2024", "5", "6", "7", "8", "9", "1", "+", "0", "0" },
            "2024-5-6,7:8:9.1" },
        { SYNTAX_BCDATETIME, "2024/05/06 07:07:30", 7, { "2024", "5", "6", "7", "7", "30", "0" },
            "2024/05/06 07:07:30" },
        { SYNTAX_MACADDRESS, "00 11 22 AA BB CC", 6, { "00", "11", "22", "AA", "BB", "CC" }, "001122AABBCC" },
        { SYNTAX_IPV6ADDRESS, ipv6, 16, ipv6Edits, "FE800000000000000000000000000001" },
        { SYNTAX_INETADDRESS, "10.0.0.1", 4, { "10", "0", "0", "1" }, "10.0.0.1" },
        { SYNTAX_INETADDRESS, ipv6, 16, ipv6Edits, "FE800000000000000000000000000001" },
        { SYNTAX_OBJECTID, "1.3.6.4294967295", 4, { "1", "3", "6", "4294967295" }, "1.3.6.4294967295" },
        { SYNTAX_OCTETSTR, "01 0A FF", 3, { "01", "0A", "FF" }, "010AFF" },
        { SYNTAX_BITSTR, "80", 1, { "80" }, "80" },
        { SYNTAX_OPAQUE, "AB CD", 2, { "AB", "CD" }, "ABCD" },
        { SYNTAX_INTEGER, "-42", 2, { "-42" }, "-42" },
    };
    for (const Case& c : cases) {
        const Texts shown = Shown(c.syntax, c.value, c.editCount);
        EXPECT_EQ(shown, c.edits) << "syntax " << c.syntax << " value " << c.value;
        // Edits the form does not fill keep their (here empty) texts.
        Texts edits = shown;
        // Padding is needed wherever fewer texts are shown than there are edits, as in the INTEGER
        // case, which shows one text in two edits.
        edits.resize(static_cast<std::size_t>(c.editCount));
        EXPECT_EQ(QvMultiEditPartText(c.syntax, edits), c.collected) << "syntax " << c.syntax;
        // Texts are compared through their packed octets because "00 11 22 AA BB CC" collects as
        // "001122AABBCC": the spelling may change, but the octets must not.
        EXPECT_EQ(QvPackPartial(c.syntax, c.collected), QvPackPartial(c.syntax, c.value))
            << "syntax " << c.syntax << " does not collect its value's octets";
    }
}

TEST(MultiEditForms, NullLeavesTheEditsOfAddressesAndTimesAlone)
{
    struct Case {
        std::int32_t syntax;
        int editCount;
    };
    // The image is empty, so only the "(NULL)" text decides; for these syntaxes the result is an
    // empty list, and the caller's edits keep what they showed.
    const Case cases[] = {
        { SYNTAX_IPADDRESS, 4 }, { SYNTAX_NSAPADDR, 4 }, { SYNTAX_TIMETICKS, 5 }, { SYNTAX_MACADDRESS, 6 },
        { SYNTAX_DATETIME, 10 }, { SYNTAX_BCDATETIME, 7 }, { SYNTAX_IPV6ADDRESS, 16 },
        { SYNTAX_INETADDRESS, 4 }, { SYNTAX_INETADDRESS, 16 },
        { SYNTAX_OCTETSTR, 2 }, // no octets: nothing to show
    };
    // Four and sixteen edits are both tried for an inetaddress, so neither form shows anything for
    // a null value.
    for (const Case& c : cases)
        EXPECT_TRUE(QvMultiEditTexts(c.syntax, "(NULL)", "", c.editCount).empty()) << "syntax " << c.syntax;
    // Any other syntax shows the text itself.
    EXPECT_EQ(QvMultiEditTexts(SYNTAX_INTEGER, "(NULL)", "", 2), Texts { "(NULL)" });
}

TEST(MultiEditForms, ShowsOnlyWhatTheValueHas)
{
    // Edits past the octets, sub-identifiers or the first four of an
    // inetaddress keep their texts.
    EXPECT_EQ(Shown(SYNTAX_OCTETSTR, "01 02", 5), (Texts { "01", "02" }));
    EXPECT_EQ(Shown(SYNTAX_OBJECTID, "1.3", 3), (Texts { "1", "3" }));
    // Six edits are enough for the four-octet form, and only the first four get texts.
    EXPECT_EQ(Shown(SYNTAX_INETADDRESS, "10.0.0.1", 6), (Texts { "10", "0", "0", "1" }));
    // A display string is one text, however many edits there are.
    EXPECT_EQ(Shown(SYNTAX_DISPLAYSTR, "a text", 3), (Texts { "a text" }));
}

TEST(MultiEditForms, TooFewEditsRaise522)
{
    struct Case {
        std::int32_t syntax;
        std::string value;
        int editCount;
    };
    // Each count is one short of what the form needs, except the inetaddress row with 17 edits,
    // which is refused as well. An octet string or object ID fails with fewer edits than octets or
    // sub-identifiers, and an INTEGER fails with one edit where two succeed.
    const Case cases[] = {
        { SYNTAX_IPADDRESS, "10.0.0.1", 3 },
        { SYNTAX_IPADDRESS, "(NULL)", 3 }, // counted before the value is looked at
        { SYNTAX_NSAPADDR, "10.0.0.1", 3 },
        { SYNTAX_TIMETICKS, "0:00:00.01", 4 },
        { SYNTAX_MACADDRESS, "00 11 22 33 44 55", 5 },
        { SYNTAX_DATETIME, "2024-5-6,7:8:9.1", 9 },
        { SYNTAX_BCDATETIME, "2024/05/06 07:07:30", 6 },
        { SYNTAX_IPV6ADDRESS, "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01", 15 },
        { SYNTAX_INETADDRESS, "10.0.0.1", 3 },
        { SYNTAX_INETADDRESS, "10.0.0.1", 17 },
        { SYNTAX_OCTETSTR, "01 02 03", 2 },
        { SYNTAX_OBJECTID, "1.3.6", 2 },
        { SYNTAX_INTEGER, "1", 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodeOf([&] { Shown(c.syntax, c.value, c.editCount); }), -522)
            << "showing syntax " << c.syntax << " in " << c.editCount << " edits";
    }
    for (const Case& c : cases) {
        if (c.syntax == SYNTAX_OCTETSTR || c.syntax == SYNTAX_OBJECTID)
            continue; // collecting takes every edit there is
        // Texts(n) makes n empty edits, so only the count can cause the failure.
        EXPECT_EQ(
            CodeOf([&] { QvMultiEditPartText(c.syntax, Texts(static_cast<std::size_t>(c.editCount))); }),
            -522)
            << "collecting syntax " << c.syntax << " from " << c.editCount << " edits";
    }
}

TEST(MultiEditForms, ImageTooShortForItsFormRaises518)
{
    // The image packed from "10.0" holds fewer octets than the four edits ask for.
    EXPECT_EQ(CodeOf([] {
        QvMultiEditTexts(SYNTAX_IPADDRESS, "10.0", QvPackPartial(SYNTAX_IPADDRESS, "10.0"), 4);
    }),
        -518);
    EXPECT_EQ(CodeOf([] {
        QvMultiEditTexts(SYNTAX_MACADDRESS, "00 11", QvPackPartial(SYNTAX_MACADDRESS, "00 11"), 6);
    }),
        -518);
    // Sixteen edits ask for the IPv6 form, and a four-octet image is too short for it.
    EXPECT_EQ(CodeOf([] {
        QvMultiEditTexts(SYNTAX_INETADDRESS, "10.0.0.1", QvPackPartial(SYNTAX_INETADDRESS, "10.0.0.1"), 16);
    }),
        -518);
    // A five-octet image of zeros is refused as an object-ID image.
    EXPECT_EQ(CodeOf([] { QvMultiEditTexts(SYNTAX_OBJECTID, "1", std::string(5, '\0'), 2); }), -518);
}

TEST(MultiEditForms, OctetEditsJoinAsHex)
{
    // Empty edits count as 00, one character gets its leading zero.
    EXPECT_EQ(QvMultiEditPartText(SYNTAX_OCTETSTR, { "", "A", "1B" }), "000A1B");
    // No edits at all give an empty text, not an error.
    EXPECT_EQ(QvMultiEditPartText(SYNTAX_OCTETSTR, {}), "");
    // MAC edits follow the same rule: "1" becomes 01, "3" becomes 03 and "F" becomes 0F, giving
    // 00012203000F.
    EXPECT_EQ(QvMultiEditPartText(SYNTAX_MACADDRESS, { "", "1", "22", "3", "", "F" }), "00012203000F");
}

TEST(MultiEditForms, EditsReadAsNumbersTakeTheLeadingNumber)
{
    // Each edit is read as its leading number: "10abc" gives 10, "" and "x7" have no leading digit
    // and give 0, and " 3" gives 3 after its space. In the object-ID row below, the huge
    // sub-identifier stops at 4294967295 and -4 becomes 0.
    EXPECT_EQ(QvMultiEditPartText(SYNTAX_IPADDRESS, { "10abc", "", "x7", " 3" }), "10.0.0.3");
    // Held to the range of a sub-identifier, never wrapped.
    EXPECT_EQ(
        QvMultiEditPartText(SYNTAX_OBJECTID, { "1", "99999999999999999999999", "-4" }), "1.4294967295.0");
    // Six edits whose last two are empty still collect as the four-octet address.
    EXPECT_EQ(QvMultiEditPartText(SYNTAX_INETADDRESS, { "10", "0", "0", "1", "", "" }), "10.0.0.1");
}

TEST(MultiEditForms, TimeTicksTotalIsHeldToThirtyTwoBits)
{
    // Reads the collected text back through TimeTicks, so the tick total is compared rather than
    // the spelling.
    const auto ticks = [](const Texts& edits) {
        return snmp::TimeTicks(QvMultiEditPartText(SYNTAX_TIMETICKS, edits)).ticks();
    };
    EXPECT_EQ(ticks({ "1", "1", "1", "1", "1" }), 8640000u + 360000u + 6000u + 100u + 1u);
    // 25 hours at 360000 ticks each are 9000000 ticks, which a text would show as one day and one
    // hour.
    EXPECT_EQ(ticks({ "0", "25", "0", "0", "0" }), 9000000u); // hours past a day carry over
    // Negative parts subtract: 8640000 - 360000 = 8280000.
    EXPECT_EQ(ticks({ "1", "-1", "0", "0", "0" }), 8280000u);
    // 50000 days are 432000000000 ticks, past 32 bits, so the total stops at 4294967295 instead of
    // wrapping.
    EXPECT_EQ(ticks({ "50000", "0", "0", "0", "0" }), 4294967295u);
    EXPECT_EQ(ticks({ "99999999999999999999", "99999999999999999999", "0", "0", "0" }), 4294967295u);
    // A negative total is held at 0.
    EXPECT_EQ(ticks({ "-1", "0", "0", "0", "0" }), 0u);
}

TEST(MultiEditForms, DateAndTimeEdits)
{
    // An empty direction edit reads as "+"; numbers are cut to their fields.
    EXPECT_EQ(QvMultiEditPartText(SYNTAX_DATETIME, { "2024", "5", "6", "7", "8", "9", "1", "", "2", "0" }),
        "2024-5-6,7:8:9.1,+2:0");
    // Month 261 comes back as 5, as it would in one octet, and the direction edit "-x" is read as
    // "-".
    EXPECT_EQ(
        QvMultiEditPartText(SYNTAX_DATETIME, { "2024", "261", "6", "7", "8", "9", "1", "-x", "0", "30" }),
        "2024-5-6,7:8:9.1,-0:30");
    // The milliseconds are shown but fall below the text's precision.
    EXPECT_EQ(QvMultiEditPartText(SYNTAX_BCDATETIME, { "2024", "2", "29", "23", "59", "59", "999" }),
        "2024/02/29 23:59:59");
    // The whole part is the day the comment names, and the fraction is 6.5 hours plus a quarter
    // second over the 86400 seconds in a day. Showing it gives hour 6, minute 30, second 0 and 250
    // milliseconds.
    const double halfPastSix = 45418.0 + (6.5 * 3600 + 0.25) / 86400; // 2024/05/06 06:30:00.250
    EXPECT_EQ(QvMultiEditTexts(SYNTAX_BCDATETIME, "2024/05/06 06:30:00", QvDoubleOctets(halfPastSix), 7),
        (Texts { "2024", "5", "6", "6", "30", "0", "250" }));
    // A date that does not exist is refused, not carried into the next month.
    for (const Texts& edits :
        { Texts { "2023", "2", "29", "0", "0", "0", "0" }, Texts { "2024", "13", "1", "0", "0", "0", "0" },
            Texts { "2024", "1", "1", "24", "0", "0", "0" }, Texts { "-1", "1", "1", "0", "0", "0", "0" } }) {
        // February 29 in 2023, month 13, hour 24 and year -1 must each raise a
        // platform::Exception.
        EXPECT_THROW(QvMultiEditPartText(SYNTAX_BCDATETIME, edits), platform::Exception)
            << edits[0] << "/" << edits[1];
    }
}

} // namespace
