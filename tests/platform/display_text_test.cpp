#include "platform/display_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A value is shown as it is only when it is well-formed UTF-8 without a
// control character; anything else is shown as hex octets, all of them.
TEST(DisplayText, PrintableTextStaysAndEverythingElseBecomesHex)
{
    const struct {
        std::string value;
        std::string shown;
    } cases[] = {
        { "", "" },
        { "Disk 1", "Disk 1" },
        { "say \"hi\", twice \\ C:\\path", "say \"hi\", twice \\ C:\\path" },
        { "M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x98\x80", "M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x98\x80" },
        // Control characters: escape, line break, tab, NUL, DEL, and the C1
        // controls in UTF-8 (U+009B is a terminal's one-octet escape).
        { "\x1b[31mRed", "1B 5B 33 31 6D 52 65 64" },
        { "one\ntwo", "6F 6E 65 0A 74 77 6F" },
        { "a\tb", "61 09 62" },
        { std::string("a\0b", 3), "61 00 62" },
        { "\x7f", "7F" },
        { "\xc2\x9b"
          "2J",
            "C2 9B 32 4A" },
        { "\xc2\xa0", "\xc2\xa0" },
        // Not UTF-8: Latin-1, a cut sequence, an overlong form, a surrogate,
        // beyond U+10FFFF.
        { "M\xfcller", "4D FC 6C 6C 65 72" },
        { "\xe2\x82", "E2 82" },
        { "\xc0\xaf", "C0 AF" },
        { "\xed\xa0\x80", "ED A0 80" },
        { "\xf4\x90\x80\x80", "F4 90 80 80" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::displayText(c.value), c.shown) << platform::hexOctets(c.value);
        EXPECT_EQ(platform::isPrintableText(c.value), c.shown == c.value) << platform::hexOctets(c.value);
    }
}

} // namespace
