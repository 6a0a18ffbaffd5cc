#include "snmplib/binding/QvBitList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BitList, SetBitsAsNumbersAndRuns)
{
    struct Case {
        const char* hex;
        bool withHex;
        const char* text;
    };
    const Case cases[] = {
        { "00", true, "0[00]" },
        { "FF", true, "1-8[FF]" },
        { "A5", true, "1,3,6,8[A5]" },
        { "E8", false, "1-3,5" },
        { "E8", true, "1-3,5[E8]" },
        // A run goes on across the octets and ends with the last bit.
        { "01 80", false, "8-9" },
        { "C0 03", false, "1-2,15-16" },
        { "40 00", false, "2" },
        { "", false, "0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BitListToText(c.hex, c.withHex), c.text) << "hex '" << c.hex << "'";
}

TEST(BitList, BracketedHexOfACell)
{
    struct Case {
        const char* cell;
        const char* hex;
    };
    const Case cases[] = {
        { "1-3,5[E8]", "E8" },
        { "0[00]", "00" },
        { "E8", "E8" }, // no "[": from the start
        { "1[AB", "AB" }, // no "]": to the end
        { "ab]cd", "ab" },
        { "1[A]B]", "A" },
        { "[]", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BracketedHex(c.cell), c.hex) << "cell '" << c.cell << "'";
}

TEST(BitList, TextToBitListReadsListsAndRanges)
{
    struct Case {
        const char* text;
        const char* current;
        const char* hex;
    };
    const Case cases[] = {
        { "1-3,5", "00", "e8" },
        { "all", "00", "ff" },
        { "all", "00 00", "ffff" }, // blanks between octets do not count as digits
        { "", "00 00", "0000" },
        { " 2 , 4-5 ,,", "00", "58" },
        { "8-9,16", "0000", "0181" },
        { "5,1-3,2", "FF", "e8" }, // the bits of the text, not the current ones
        { "3-3", "0", "2" }, // one hex digit: four bits
        { "all", "", "" },
        { "0", "FF", "00" }, // the list shown for no set bit
        { " 0 ", "A5", "00" },
    };
    for (const Case& c : cases) {
        std::string hex = "untouched";
        EXPECT_TRUE(TextToBitList(c.text, c.current, hex)) << "text '" << c.text << "'";
        EXPECT_EQ(hex, c.hex) << "text '" << c.text << "'";
    }
}

TEST(BitList, TextToBitListRefusesWhatIsNoList)
{
    struct Case {
        std::string text;
        const char* current;
    };
    const Case cases[] = {
        { "9", "00" }, // only 8 bits
        { "0,3", "00" }, // bit numbers count from 1
        { "0-2", "00" },
        { "3-2", "00" },
        { "1-", "00" },
        { "-3", "00" },
        { "1-2-3", "00" },
        { "2x", "00" },
        { "x", "00" },
        { "ALL", "00" },
        { "1", "" },
        // A number of a range is at most 7 characters.
        { "1-00000008", "00" },
        { "00000001", "00" },
        // A text is at most 255 characters.
        { std::string(254, ' ') + "1,", "00" },
    };
    for (const Case& c : cases) {
        std::string hex = "untouched";
        EXPECT_FALSE(TextToBitList(c.text, c.current, hex)) << "text '" << c.text << "'";
        EXPECT_EQ(hex, "untouched") << "text '" << c.text << "'";
    }
}

TEST(BitList, LimitsThemselvesAreAccepted)
{
    std::string hex;
    EXPECT_TRUE(TextToBitList("1-0000008", "00", hex));
    EXPECT_EQ(hex, "ff");
    EXPECT_TRUE(TextToBitList(std::string(254, ' ') + "1", "00", hex));
    EXPECT_EQ(hex, "80");
}

TEST(BitList, ShownListReadsBackToTheSameBits)
{
    for (const char* value : { "00", "FF", "A5", "E8", "01 80", "7E 00 81" }) {
        std::string hex;
        ASSERT_TRUE(TextToBitList(BitListToText(value, false), value, hex)) << value;
        EXPECT_EQ(BitListToText(hex, false), BitListToText(value, false)) << value;
        EXPECT_EQ(BracketedHex(BitListToText(value, true)), value);
    }
}

} // namespace
