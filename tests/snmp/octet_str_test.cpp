/*
 * Checks OctetStr's two text forms and the hex parser that must read the hex form back. One form
 * gives the raw octets as characters, the other gives upper-case hex pairs separated by single
 * blanks.
 */
#include <gtest/gtest.h>

#include "snmp/octet_str.h"

namespace {

using snmp::OctetStr;

// Builds an OctetStr from literal octets through its vector constructor.
OctetStr bytes(std::initializer_list<std::uint8_t> octets)
{
    return OctetStr(std::vector<std::uint8_t>(octets));
}

TEST(OctetStrTest, HexFormIsUpperCasePairsSeparatedByOneBlank)
{
    EXPECT_EQ(bytes({ 0x41, 0x42, 0x0A }).get_printable_hex(), "41 42 0A");
    EXPECT_EQ(bytes({ 0x00, 0xFF, 0xc3 }).get_printable_hex(), "00 FF C3");
    EXPECT_EQ(bytes({ 0x7 }).get_printable_hex(), "07");
    EXPECT_EQ(OctetStr().get_printable_hex(), "");
}

TEST(OctetStrTest, PrintableIsTheOctetsAsCharactersEvenWhenNotText)
{
    EXPECT_EQ(OctetStr("AB").get_printable(), "AB");
    // The printable form keeps a NUL and a high octet as they are, so the expected string is built
    // with an explicit length of 3.
    EXPECT_EQ(bytes({ 0x41, 0x00, 0xC3 }).get_printable(), std::string("A\0\xC3", 3));
}

// Whitespace anywhere is skipped, and the remaining digits pair from the end. An odd digit count
// therefore gives the first digit an octet of its own: "ABC" and "1 2 3" read as 0A BC and 01 23.
// Blank text is valid and empty.
TEST(OctetStrTest, HexParse)
{
    struct Case {
        const char* text;
        std::vector<std::uint8_t> octets;
    };
    const Case cases[] = {
        { "41 42 0A", { 0x41, 0x42, 0x0A } },
        { "41420a", { 0x41, 0x42, 0x0A } },
        { "  41\t42\r\n0A ", { 0x41, 0x42, 0x0A } },
        { "ABC", { 0x0A, 0xBC } },
        { "A BC", { 0x0A, 0xBC } },
        { "1 2 3", { 0x01, 0x23 } },
        { "f", { 0x0F } },
        { "", {} },
        { "   ", {} },
    };
    for (const auto& c : cases) {
        const OctetStr parsed = OctetStr::from_hex_string(c.text);
        EXPECT_TRUE(parsed.valid()) << '"' << c.text << '"';
        EXPECT_EQ(parsed.bytes(), c.octets) << '"' << c.text << '"';
    }
}

TEST(OctetStrTest, HexParseOfANonHexCharacterIsInvalidAndEmpty)
{
    // Any character that is neither a hex digit nor whitespace fails the whole parse, including an
    // "x" prefix, a colon, a comma or a sign.
    for (const char* text : { "41 4G", "0x41", "41:42", "-1", "41,42" }) {
        const OctetStr parsed = OctetStr::from_hex_string(text);
        EXPECT_FALSE(parsed.valid()) << text;
        EXPECT_EQ(parsed.len(), 0u) << text;
    }
}

// All 256 octet values print and read back equal, which covers zero and every hex letter.
TEST(OctetStrTest, HexFormReadsBackToTheSameOctets)
{
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(i));
    const OctetStr original(all);
    EXPECT_EQ(OctetStr::from_hex_string(original.get_printable_hex()), original);
}

} // namespace
