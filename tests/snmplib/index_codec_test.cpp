/*
 * Tests how a request turns table keys into instance sub-identifiers and back. DecodeIndex reads
 * one key from the front of an instance string, stores its display value in that variable and
 * returns the unread rest, so calls for keys 0, 1, 2 can be chained. EncodeIndex writes one key's
 * sub-identifiers and EncodeInstance joins all the keys. Each helper builds a fresh QvSNMPRequest,
 * so no case sees another's values. Failures are checked by code: -514 for input that cannot hold
 * the key and -511 for a syntax the codec does not handle.
 */
#include "request_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace conversions;

// Key variables carry ACCESS_NOTACCESS; ImpliedKey adds ACCESS_IMPLIED, which drops the length
// count, but only on the last of several keys.
constexpr std::int32_t Key = ACCESS_NOTACCESS;
constexpr std::int32_t ImpliedKey = ACCESS_NOTACCESS | ACCESS_IMPLIED;

// A table list of keyCount keys; the key under test sits at position k and
// the others are integers.
void UseKeys(QvSNMPRequest& request, int keyCount, int k, std::int32_t syntax, std::int32_t access,
    const char* value = nullptr)
{
    // Every other key is an INTEGER valued "0", so it takes exactly one sub-identifier and the
    // position of the key under test decides whether it is the last key.
    std::vector<TestVar> vars;
    for (int i = 0; i < keyCount; ++i)
        vars.push_back(i == k ? TestVar { syntax, access, value } : TestVar { SYNTAX_INTEGER, Key, "0" });
    UseVars(request, vars, MVT_FMV, keyCount);
}

// value is the text the key was read into; rest is what DecodeIndex left of the instance for the
// keys after it.
struct Decoded {
    std::string value;
    std::string rest;
};

// Decodes key k alone. The variable starts without a value, so value shows only what DecodeIndex
// wrote.
Decoded Decode(int keyCount, int k, std::int32_t syntax, std::int32_t access, const std::string& instance)
{
    QvSNMPRequest request;
    UseKeys(request, keyCount, k, syntax, access);
    const std::string rest = request.DecodeIndex(k, instance);
    return { request.VarList.Var(k).Value, rest };
}

// Encodes key k alone from value, giving its sub-identifiers without those of the other keys.
std::string Encode(int keyCount, int k, std::int32_t syntax, std::int32_t access, const char* value)
{
    QvSNMPRequest request;
    UseKeys(request, keyCount, k, syntax, access, value);
    return request.EncodeIndex(k);
}

// The same sixteen octets as sub-identifiers and as the hex text the decoder writes.
const char* const Ipv6Instance = "254.128.0.0.0.0.0.0.0.0.0.0.0.0.0.1";
const char* const Ipv6Hex = "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01";

TEST(DecodeIndex, EverySyntaxFromTheFrontOfTheInstance)
{
    struct Case {
        std::int32_t syntax;
        int keyCount;
        int k;
        std::int32_t access;
        const char* instance;
        const char* value;
        const char* rest;
    };
    const Case cases[] = {
        { SYNTAX_INTEGER, 1, 0, Key, "7.1.2", "7", "1.2" },
        { SYNTAX_INTEGER, 1, 0, Key, "4294967295", "-1", "" },
        { SYNTAX_BOOLEAN, 1, 0, Key, "0.5", "false", "5" },
        { SYNTAX_BOOLEAN, 1, 0, Key, "2", "true", "" },
        { SYNTAX_COUNTER, 1, 0, Key, "4294967295.1", "4294967295", "1" },
        { SYNTAX_GUAGE, 1, 0, Key, "3", "3", "" },
        { SYNTAX_UINTEGER, 1, 0, Key, "3", "3", "" },
        { SYNTAX_OCTETSTR, 1, 0, Key, "3.65.66.67.9", "41 42 43", "9" },
        { SYNTAX_OCTETSTR, 1, 0, Key, "0.9", "", "9" },
        { SYNTAX_OCTETSTR, 2, 1, Key, "1.2.3.4.5.6.7.8.9", "01 02 03 04 05 06 07 08", "9" },
        { SYNTAX_OCTETSTR, 2, 1, ImpliedKey, "65.66", "41 42", "" },
        { SYNTAX_BITSTR, 2, 1, ImpliedKey, "1.2", "01 02", "" },
        { SYNTAX_OPAQUE, 1, 0, ImpliedKey, "1.2.9", "02", "9" },
        { SYNTAX_BITLIST, 1, 0, Key, "2.128.0", "80 00", "" },
        { SYNTAX_DISPLAYSTR, 1, 0, Key, "3.65.66.67.9", "ABC", "9" },
        { SYNTAX_DISPLAYSTR, 2, 1, ImpliedKey, "65.66", "AB", "" },
        { SYNTAX_DISPLAYSTR, 1, 0, ImpliedKey, "2.65.66.7", "AB", "7" },
        { SYNTAX_NULL, 1, 0, Key, "5.6", "(NULL)", "5.6" },
        { SYNTAX_OBJECTID, 1, 0, Key, "3.1.3.6.9", "1.3.6", "9" },
        { SYNTAX_OBJECTID, 1, 0, ImpliedKey, "1.3.6", "1.3.6", "" },
        { SYNTAX_OBJECTID, 2, 0, ImpliedKey, "2.1.3.6", "1.3", "6" },
        { SYNTAX_IPADDRESS, 1, 0, Key, "10.0.0.1.7", "10.0.0.1", "7" },
        { SYNTAX_NSAPADDR, 1, 0, Key, "10.0.0.2", "10.0.0.2", "" },
        { SYNTAX_TIMETICKS, 1, 0, Key, "100", "0:00:01.00", "" },
        { SYNTAX_COUNTER64, 1, 0, Key, "1.2.3", "4294967298", "3" },
        { SYNTAX_DOUBLE, 1, 0, Key, "0.1073217536", "1.5", "" },
        { SYNTAX_BCDATETIME, 1, 0, Key, "2147483648.1088826697", "2024/05/06 07:07:30", "" },
        { SYNTAX_MACADDRESS, 1, 0, Key, "0.17.34.51.68.85.9", "00 11 22 33 44 55", "9" },
        { SYNTAX_DATETIME, 1, 0, Key, "7.232.5.6.7.8.9.1.43.0.0.4", "2024-5-6,7:8:9.1", "4" },
        { SYNTAX_IPV6ADDRESS, 2, 0, Key, "254.128.0.0.0.0.0.0.0.0.0.0.0.0.0.1.3", Ipv6Hex, "3" },
        { SYNTAX_IPV6ADDRESS, 1, 0, ImpliedKey, "1.2.3", "01 02 03", "" },
        // InetAddress: the last key takes the whole instance.
        { SYNTAX_INETADDRESS, 1, 0, Key, "4.192.168.1.2", "192.168.1.2", "" },
        { SYNTAX_INETADDRESS, 1, 0, Key, "16.254.128.0.0.0.0.0.0.0.0.0.0.0.0.0.1", Ipv6Hex, "" },
        { SYNTAX_INETADDRESS, 1, 0, Key, "20.254.128.0.0.0.0.0.0.0.0.0.0.0.0.0.1.0.0.0.5",
            "FE 80 00 00 00 00 00 00 00 00 00 00 00 00 00 01%0.0.0.5", "" },
        // ... a key in front of others takes its own part.
        { SYNTAX_INETADDRESS, 2, 0, Key, "4.192.168.1.2.9", "192.168.1.2", "9" },
        { SYNTAX_INETADDRESS, 2, 0, Key, "192.168.1.2", "192.168.1.2", "" },
        { SYNTAX_INETADDRESS, 2, 0, Key, "16.254.128.0.0.0.0.0.0.0.0.0.0.0.0.0.1.9", Ipv6Hex, "9" },
    };
    // Each case gets its own request through Decode, and the message names the syntax and instance
    // of the case that failed.
    for (const Case& c : cases) {
        const Decoded decoded = Decode(c.keyCount, c.k, c.syntax, c.access, c.instance);
        EXPECT_EQ(decoded.value, c.value) << "syntax " << c.syntax << " instance " << c.instance;
        EXPECT_EQ(decoded.rest, c.rest) << "syntax " << c.syntax << " instance " << c.instance;
    }
}

// An instance that does not hold the whole key is an error, never a read
// past its end or an octet cut down to 8 bits.
TEST(DecodeIndex, InstanceTooShortOrOctetTooLargeRaises514)
{
    struct Case {
        std::int32_t syntax;
        const char* instance;
    };
    const Case cases[] = {
        { SYNTAX_INTEGER, "" },
        { SYNTAX_INTEGER, "1..2" },
        { SYNTAX_OCTETSTR, "5.65.66" },
        { SYNTAX_OCTETSTR, "2.300.1" },
        { SYNTAX_DISPLAYSTR, "4294967295" },
        { SYNTAX_BITSTR, "1" },
        { SYNTAX_OBJECTID, "4.1.2" },
        { SYNTAX_IPADDRESS, "10.0.0" },
        { SYNTAX_IPADDRESS, "10.0.0.256" },
        { SYNTAX_MACADDRESS, "1.2.3.4.5" },
        { SYNTAX_IPV6ADDRESS, "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15" },
        { SYNTAX_DATETIME, "7.232.5.6.7.8.9.1.43.0" },
        { SYNTAX_COUNTER64, "1" },
        { SYNTAX_DOUBLE, "1" },
        { SYNTAX_BCDATETIME, "1" },
        { SYNTAX_INETADDRESS, "1.2.3" },
        { SYNTAX_INETADDRESS, "4.1.2.3.999" },
    };
    // CodeOf yields the code the decode raised; each case needs -514, not a partial value.
    for (const Case& c : cases) {
        EXPECT_EQ(CodeOf([&] { Decode(1, 0, c.syntax, Key, c.instance); }), -514)
            << "syntax " << c.syntax << " instance " << c.instance;
    }
    // As the front key of two, an InetAddress reads its own counted part instead of the whole
    // instance, and a short one fails there too.
    EXPECT_EQ(CodeOf([] { Decode(2, 0, SYNTAX_INETADDRESS, Key, "1.2.3"); }), -514);
}

TEST(DecodeIndex, OptionListAndUnknownSyntax)
{
    // The {0, nullptr} pair ends the list, so the options hold one item, value 1 shown as "first".
    const QvOptionList::IntPair pairs[] = { { 1, "first" }, { 0, nullptr } };
    QvOptionList options(QvOptionList::IntegerValues, false, pairs);
    QvSNMPRequest request;
    UseVars(request, { { SYNTAX_INTEGER, Key, nullptr, nullptr, nullptr, &options } }, MVT_FMV, 1);
    // The decoder reads the integer 1, leaves "5", and stores the option's display text rather
    // than the number.
    EXPECT_EQ(request.DecodeIndex(0, "1.5"), "5");
    EXPECT_EQ(request.VarList.Var(0).Value, "first");
    // Encoding maps the display text back to its value before writing it.
    EXPECT_EQ(request.EncodeIndex(0), "1");

    // SYNTAX_INT8 is outside the codec in both directions and fails with -511.
    EXPECT_EQ(CodeOf([] { Decode(1, 0, SYNTAX_INT8, Key, "1"); }), -511);
    EXPECT_EQ(CodeOf([] { Encode(1, 0, SYNTAX_INT8, Key, "1"); }), -511);
}

TEST(EncodeIndex, EverySyntaxToItsSubIdentifiers)
{
    struct Case {
        std::int32_t syntax;
        int keyCount;
        int k;
        std::int32_t access;
        const char* value;
        const char* instance;
    };
    // Only the text "true" writes 1; any other boolean text, such as "yes", writes 0. A MAC
    // address writes its first six octets and nothing when it has fewer ("00 11"), and an IPv6
    // address with fewer than sixteen octets writes nothing. An InetAddress given as 32 hex digits
    // gets the count 16; a zone after '%' raises the count to 17 and adds the zone as one more
    // sub-identifier. As the implied last of two keys it has no count.
    const Case cases[] = {
        { SYNTAX_BOOLEAN, 1, 0, Key, "true", "1" },
        { SYNTAX_BOOLEAN, 1, 0, Key, "yes", "0" },
        { SYNTAX_INTEGER, 1, 0, Key, "7", "7" },
        { SYNTAX_INTEGER, 1, 0, Key, "-1", "4294967295" },
        { SYNTAX_COUNTER, 1, 0, Key, "4294967295", "4294967295" },
        { SYNTAX_OCTETSTR, 1, 0, Key, "41 42 43", "3.65.66.67" },
        { SYNTAX_OCTETSTR, 2, 1, ImpliedKey, "41 42 43", "65.66.67" },
        { SYNTAX_BITSTR, 1, 0, ImpliedKey, "C0", "1.192" },
        { SYNTAX_DISPLAYSTR, 1, 0, Key, "AB", "2.65.66" },
        { SYNTAX_DISPLAYSTR, 2, 1, ImpliedKey, "AB", "65.66" },
        { SYNTAX_DISPLAYSTR, 1, 0, ImpliedKey, "AB", "2.65.66" },
        { SYNTAX_NULL, 1, 0, Key, "(NULL)", "" },
        { SYNTAX_OBJECTID, 1, 0, Key, "1.3.6", "3.1.3.6" },
        { SYNTAX_OBJECTID, 1, 0, ImpliedKey, "1.3.6", "1.3.6" },
        { SYNTAX_IPADDRESS, 1, 0, Key, "10.0.0.1", "10.0.0.1" },
        { SYNTAX_TIMETICKS, 1, 0, Key, "0:00:01.00", "100" },
        { SYNTAX_COUNTER64, 1, 0, Key, "4294967298", "1.2" },
        { SYNTAX_DOUBLE, 1, 0, Key, "1.5", "0.1073217536" },
        { SYNTAX_BCDATETIME, 1, 0, Key, "2024/05/06 07:07:30", "2147483648.1088826697" },
        { SYNTAX_MACADDRESS, 1, 0, Key, "00 11 22 33 44 55 66", "0.17.34.51.68.85" },
        { SYNTAX_MACADDRESS, 1, 0, Key, "00 11", "" },
        { SYNTAX_IPV6ADDRESS, 1, 0, Key, Ipv6Hex, Ipv6Instance },
        { SYNTAX_IPV6ADDRESS, 1, 0, Key, "FE 80", "" },
        { SYNTAX_DATETIME, 1, 0, Key, "2024-5-6,7:8:9.1", "7.232.5.6.7.8.9.1.43.0.0" },
        { SYNTAX_INETADDRESS, 1, 0, Key, "192.168.1.2", "4.192.168.1.2" },
        { SYNTAX_INETADDRESS, 1, 0, Key, "FE800000000000000000000000000001",
            "16.254.128.0.0.0.0.0.0.0.0.0.0.0.0.0.1" },
        { SYNTAX_INETADDRESS, 2, 1, ImpliedKey, "FE800000000000000000000000000001",
            "254.128.0.0.0.0.0.0.0.0.0.0.0.0.0.1" },
        { SYNTAX_INETADDRESS, 1, 0, Key, "FE800000000000000000000000000001%1234",
            "17.254.128.0.0.0.0.0.0.0.0.0.0.0.0.0.1.1234" },
    };
    // The message names the syntax and value of the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(Encode(c.keyCount, c.k, c.syntax, c.access, c.value), c.instance)
            << "syntax " << c.syntax << " value " << c.value;
}

// Three keys of four: the INTEGER writes 7, the NULL key adds nothing, the implied last DISPLAYSTR
// writes "65.66" without a count, and the read-only fourth variable is not a key, so "7.65.66".
TEST(EncodeIndex, RowInstanceJoinsTheKeys)
{
    QvSNMPRequest request;
    UseVars(request,
        { { SYNTAX_INTEGER, Key, "7" }, { SYNTAX_NULL, Key, "(NULL)" },
            { SYNTAX_DISPLAYSTR, ImpliedKey, "AB" }, { SYNTAX_INTEGER, ACCESS_READONLY, "99" } },
        MVT_FMV, 3);
    EXPECT_EQ(request.EncodeInstance(), "7.65.66");
}

// Keys written into an instance read back as the same keys, and nothing of
// the instance is left over.
TEST(IndexCodec, KeysRoundTripThroughTheInstance)
{
    struct Case {
        std::int32_t syntax;
        std::int32_t access;
        const char* value;
    };
    // Values cover each syntax's edges, such as the INTEGER minimum, the COUNTER64 maximum, an
    // empty octet string and a DateTime with a zone offset.
    const Case cases[] = {
        { SYNTAX_BOOLEAN, Key, "true" },
        { SYNTAX_INTEGER, Key, "-2147483648" },
        { SYNTAX_COUNTER, Key, "4294967295" },
        { SYNTAX_GUAGE, Key, "12" },
        { SYNTAX_UINTEGER, Key, "12" },
        { SYNTAX_OCTETSTR, Key, "00 41 FF" },
        { SYNTAX_OCTETSTR, Key, "" },
        { SYNTAX_BITSTR, Key, "C0 01" },
        { SYNTAX_OPAQUE, Key, "01" },
        { SYNTAX_BITLIST, Key, "80 00" },
        { SYNTAX_DISPLAYSTR, Key, "vol-1" },
        { SYNTAX_OBJECTID, Key, "1.3.6.1.4.1" },
        { SYNTAX_IPADDRESS, Key, "192.168.10.1" },
        { SYNTAX_NSAPADDR, Key, "192.168.10.2" },
        { SYNTAX_TIMETICKS, Key, "3 days 4:05:06.07" },
        { SYNTAX_COUNTER64, Key, "18446744073709551615" },
        { SYNTAX_DOUBLE, Key, "-2.75" },
        { SYNTAX_MACADDRESS, Key, "00 11 22 33 44 55" },
        { SYNTAX_DATETIME, Key, "2024-5-6,7:8:9.1,-5:30" },
        { SYNTAX_BCDATETIME, Key, "2001/09/09 01:46:40" },
        { SYNTAX_IPV6ADDRESS, Key, Ipv6Hex },
        { SYNTAX_INETADDRESS, Key, "10.0.0.9" },
        // An implied last key holds its octets without a count; it reads back whole.
        { SYNTAX_OCTETSTR, ImpliedKey, "41 42 43" },
        { SYNTAX_BITSTR, ImpliedKey, "0F" },
        { SYNTAX_DISPLAYSTR, ImpliedKey, "name" },
        { SYNTAX_OBJECTID, ImpliedKey, "1.3.6" },
    };
    // At k == 1 the last key is an INTEGER with the same access, so implied cases also try an
    // implied integer at the end; at k == 2 the middle DISPLAYSTR "x" carries that access but, not
    // being last, keeps its count.
    for (const Case& c : cases) {
        // The key under test between two others, and as the last key.
        for (const int k : { 1, 2 }) {
            QvSNMPRequest request;
            UseVars(request,
                { { SYNTAX_INTEGER, Key, "5" }, { k == 1 ? c.syntax : SYNTAX_DISPLAYSTR, c.access, "x" },
                    { k == 2 ? c.syntax : SYNTAX_INTEGER, c.access, "9" } },
                MVT_FMV, 3);
            // The value is set after UseVars so that the chosen text, not the placeholder, is what
            // gets encoded.
            request.VarList.Var(k).Value = c.value;
            // Expected values are read back from the variables so the comparison uses the same
            // text form the list holds.
            const std::string expected[] = { request.VarList.Var(0).Value, request.VarList.Var(1).Value,
                request.VarList.Var(2).Value };
            std::string instance = request.EncodeInstance();
            // Overwriting with "?" makes a key that DecodeIndex failed to write show up as a
            // mismatch.
            for (int i = 0; i < 3; ++i)
                request.VarList.Var(i).Value = "?";
            // Each call consumes its own key from the front and passes the rest to the next, as a
            // row read would.
            for (int i = 0; i < 3; ++i)
                instance = request.DecodeIndex(i, instance);
            EXPECT_EQ(instance, "") << "syntax " << c.syntax << " at key " << k;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(request.VarList.Var(i).Value, expected[i])
                    << "syntax " << c.syntax << " at key " << k;
        }
    }
}

// A single implied key: the implied-length bit counts only for the last key
// of several, in both directions.
TEST(IndexCodec, SingleImpliedKeyKeepsItsCount)
{
    // A single implied key is also the last key, yet encodes with its count, "2.65.66", and
    // decodes back to the same value with nothing left.
    for (const std::int32_t syntax : { SYNTAX_OCTETSTR, SYNTAX_BITSTR, SYNTAX_DISPLAYSTR }) {
        QvSNMPRequest request;
        UseVars(
            request, { { syntax, ImpliedKey, syntax == SYNTAX_DISPLAYSTR ? "AB" : "41 42" } }, MVT_FMV, 1);
        const std::string instance = request.EncodeIndex(0);
        EXPECT_EQ(instance, "2.65.66") << "syntax " << syntax;
        const std::string before = request.VarList.Var(0).Value;
        EXPECT_EQ(request.DecodeIndex(0, instance), "");
        EXPECT_EQ(request.VarList.Var(0).Value, before);
    }
}

} // namespace
