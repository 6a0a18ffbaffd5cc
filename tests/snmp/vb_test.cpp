/*
 * Tests the Vb variable binding: which value kinds each stored syntax can be read as, and how
 * set_value and set_syntax pick or keep a syntax. It also checks that a failed read leaves its
 * argument unchanged and that validity follows both the OID and the value. readableKinds turns the
 * outcome of every get_value overload into a short letter string, so one table row can state it.
 */
#include <gtest/gtest.h>

#include "snmp/vb.h"

namespace {

using namespace snmp;

// Which get_value overloads succeed on a Vb, as a string of letters:
// i int32, u uint32, c Counter64, s OctetStr, o Oid, a IpAddress, t TimeTicks.
std::string readableKinds(const Vb& vb)
{
    std::string kinds;
    std::int32_t i = 0;
    std::uint32_t u = 0;
    Counter64 c;
    OctetStr s;
    Oid o;
    IpAddress a;
    TimeTicks t;
    if (vb.get_value(i) == SNMP_CLASS_SUCCESS)
        kinds += 'i';
    if (vb.get_value(u) == SNMP_CLASS_SUCCESS)
        kinds += 'u';
    if (vb.get_value(c) == SNMP_CLASS_SUCCESS)
        kinds += 'c';
    if (vb.get_value(s) == SNMP_CLASS_SUCCESS)
        kinds += 's';
    if (vb.get_value(o) == SNMP_CLASS_SUCCESS)
        kinds += 'o';
    if (vb.get_value(a) == SNMP_CLASS_SUCCESS)
        kinds += 'a';
    if (vb.get_value(t) == SNMP_CLASS_SUCCESS)
        kinds += 't';
    return kinds;
}

// Every row starts from the same OID and must keep it. A plain unsigned becomes GAUGE32 and reads
// as both uint32 and TimeTicks, and so does a TimeTicks value. The three exception syntaxes read
// as nothing and print their own names. The isException check relies on the exception codes being
// the highest syntax codes.
TEST(VbTest, ValueKindsSyntaxesAndTexts)
{
    struct Case {
        const char* name;
        void (*fill)(Vb&);
        SyntaxCode syntax;
        const char* kinds;
        const char* printable;
    };
    const Case cases[] = {
        { "new", [](Vb&) {}, sNMP_SYNTAX_NULL, "", "" },
        { "int", [](Vb& vb) { vb.set_value(std::int32_t(-42)); }, sNMP_SYNTAX_INT, "i", "-42" },
        { "uint", [](Vb& vb) { vb.set_value(4294967295u); }, sNMP_SYNTAX_GAUGE32, "ut", "4294967295" },
        { "ticks", [](Vb& vb) { vb.set_value(TimeTicks(9378405)); }, sNMP_SYNTAX_TIMETICKS, "ut",
            "1 days 2:03:04.05" },
        { "counter64", [](Vb& vb) { vb.set_value(Counter64(0xFFFFFFFFu, 0xFFFFFFFFu)); }, sNMP_SYNTAX_CNTR64,
            "c", "18446744073709551615" },
        { "octets", [](Vb& vb) { vb.set_value(OctetStr("disk 1")); }, sNMP_SYNTAX_OCTETS, "s", "disk 1" },
        { "oid", [](Vb& vb) { vb.set_value(Oid("1.3.6.1")); }, sNMP_SYNTAX_OID, "o", "1.3.6.1" },
        { "ip", [](Vb& vb) { vb.set_value(IpAddress(10, 0, 0, 1)); }, sNMP_SYNTAX_IPADDR, "a", "10.0.0.1" },
        { "null",
            [](Vb& vb) {
                // set_null must drop the value already held and go back to the NULL syntax.
                vb.set_value(7);
                vb.set_null();
            },
            sNMP_SYNTAX_NULL, "", "" },
        { "noSuchObject", [](Vb& vb) { vb.set_syntax(sNMP_SYNTAX_NOSUCHOBJECT); }, sNMP_SYNTAX_NOSUCHOBJECT,
            "", "noSuchObject" },
        { "noSuchInstance", [](Vb& vb) { vb.set_syntax(sNMP_SYNTAX_NOSUCHINSTANCE); },
            sNMP_SYNTAX_NOSUCHINSTANCE, "", "noSuchInstance" },
        { "endOfMibView",
            [](Vb& vb) {
                vb.set_value(5);
                // An exception syntax set over a held value hides that value from every get_value.
                vb.set_syntax(sNMP_SYNTAX_ENDOFMIBVIEW);
            },
            sNMP_SYNTAX_ENDOFMIBVIEW, "", "endOfMibView" },
    };
    for (const auto& c : cases) {
        Vb vb(Oid("1.3.6.1.2.1.1.3.0"));
        c.fill(vb);
        EXPECT_EQ(vb.get_syntax(), c.syntax) << c.name;
        EXPECT_EQ(readableKinds(vb), c.kinds) << c.name;
        EXPECT_EQ(vb.get_printable_value(), c.printable) << c.name;
        EXPECT_EQ(vb.isException(), c.syntax >= sNMP_SYNTAX_NOSUCHOBJECT) << c.name;
        EXPECT_EQ(vb.get_oid(), Oid("1.3.6.1.2.1.1.3.0")) << c.name;
    }
}

// A value keeps a preset syntax only when that syntax stores the same kind. Unsigned keeps CNTR32,
// GAUGE32 and TIMETICKS, and OctetStr keeps BITS, OPAQUE and NSAP. Otherwise the value's own
// syntax is used: unsigned over INT gives GAUGE32, OctetStr over IPADDR gives OCTETS, and a
// TimeTicks over CNTR32 gives TIMETICKS.
TEST(VbTest, SetValueKeepsASyntaxOfTheSameKind)
{
    struct Case {
        SyntaxCode preset;
        void (*fill)(Vb&);
        SyntaxCode expected;
    };
    const Case cases[] = {
        { sNMP_SYNTAX_CNTR32, [](Vb& vb) { vb.set_value(5u); }, sNMP_SYNTAX_CNTR32 },
        { sNMP_SYNTAX_GAUGE32, [](Vb& vb) { vb.set_value(5u); }, sNMP_SYNTAX_GAUGE32 },
        { sNMP_SYNTAX_TIMETICKS, [](Vb& vb) { vb.set_value(5u); }, sNMP_SYNTAX_TIMETICKS },
        { sNMP_SYNTAX_CNTR32, [](Vb& vb) { vb.set_value(TimeTicks(5)); }, sNMP_SYNTAX_TIMETICKS },
        { sNMP_SYNTAX_INT, [](Vb& vb) { vb.set_value(5u); }, sNMP_SYNTAX_GAUGE32 },
        { sNMP_SYNTAX_CNTR32, [](Vb& vb) { vb.set_value(5); }, sNMP_SYNTAX_INT },
        { sNMP_SYNTAX_BITS, [](Vb& vb) { vb.set_value(OctetStr("x")); }, sNMP_SYNTAX_BITS },
        { sNMP_SYNTAX_OPAQUE, [](Vb& vb) { vb.set_value(OctetStr("x")); }, sNMP_SYNTAX_OPAQUE },
        { sNMP_SYNTAX_NSAP, [](Vb& vb) { vb.set_value(OctetStr("x")); }, sNMP_SYNTAX_NSAP },
        { sNMP_SYNTAX_IPADDR, [](Vb& vb) { vb.set_value(OctetStr("x")); }, sNMP_SYNTAX_OCTETS },
        { sNMP_SYNTAX_ENDOFMIBVIEW, [](Vb& vb) { vb.set_value(Oid("1.2")); }, sNMP_SYNTAX_OID },
    };
    for (const auto& c : cases) {
        Vb vb;
        // A default Vb accepts each preset syntax, so the fill alone decides the outcome.
        ASSERT_EQ(vb.set_syntax(c.preset), SNMP_CLASS_SUCCESS) << c.preset;
        c.fill(vb);
        EXPECT_EQ(vb.get_syntax(), c.expected) << "preset " << c.preset;
    }
}

// Changing the syntax keeps the held value when it fits the new kind, so the 7 stays and prints as
// 7 hundredths. Moving to IPADDR replaces it with 0.0.0.0. An unknown code is refused and leaves
// the syntax as it was.
TEST(VbTest, SetSyntaxKeepsAValueOfItsKindAndReplacesAnother)
{
    Vb vb;
    vb.set_value(OctetStr("abc"));
    EXPECT_EQ(vb.set_syntax(sNMP_SYNTAX_OPAQUE), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(vb.get_printable_value(), "abc");

    vb.set_value(7u);
    EXPECT_EQ(vb.set_syntax(sNMP_SYNTAX_TIMETICKS), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(vb.get_printable_value(), "0:00:00.07");

    EXPECT_EQ(vb.set_syntax(sNMP_SYNTAX_IPADDR), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(vb.get_printable_value(), "0.0.0.0");

    // A code that no varbind carries (the library's displaystr) is refused.
    EXPECT_EQ(vb.set_syntax(0x4C), SNMP_CLASS_ERROR);
    EXPECT_EQ(vb.get_syntax(), sNMP_SYNTAX_IPADDR);
}

// A get_value of the wrong kind returns an error and must not write to its argument, so 99
// survives.
TEST(VbTest, GetValueOfAnotherKindLeavesTheArgumentAlone)
{
    Vb vb;
    vb.set_value(OctetStr("abc"));
    std::int32_t number = 99;
    EXPECT_EQ(vb.get_value(number), SNMP_CLASS_ERROR);
    EXPECT_EQ(number, 99);

    vb.set_value(Counter64(1, 2));
    Counter64 counter;
    ASSERT_EQ(vb.get_value(counter), SNMP_CLASS_SUCCESS);
    EXPECT_EQ(counter, Counter64(1, 2));
}

// valid() is true only while both the OID and the held value are valid. An invalid value is still
// stored and reported, and a later valid value restores validity.
TEST(VbTest, ValidityFollowsTheOidAndTheHeldValue)
{
    Vb vb(Oid("1.3.6"));
    EXPECT_TRUE(vb.valid());
    vb.set_value(OctetStr::from_hex_string("4G"));
    EXPECT_FALSE(vb.valid());
    vb.set_value(IpAddress("1.2.3.400"));
    EXPECT_FALSE(vb.valid());
    vb.set_value(IpAddress("1.2.3.4"));
    EXPECT_TRUE(vb.valid());
    vb.set_oid(Oid("1..3"));
    EXPECT_FALSE(vb.valid());
}

} // namespace
