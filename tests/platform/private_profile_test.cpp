/*
 * Checks getPrivateProfileString against a Windows-style INI file. Section and key names match
 * regardless of case and surrounding blanks, the first matching key in the first matching section
 * wins, and a matching quote pair around a trimmed value is removed. Results are cut to fit a
 * buffer size, and a missing file, or a folder given as the file, yields the default.
 */
#include "platform/private_profile.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

using platform::getPrivateProfileString;
using testsupport::TempDir;

namespace {

// The text opens with three bytes before the first line and ends lines with CR LF, so the reader
// must skip both. A line before any section is reached with an empty section name, and a line
// starting with a semicolon is a comment, so "; AgentPort" never matches and 161 is the port. "[
// program information ]" repeats the first section's name, so its SecurityLevel is never seen.
const char* const deviceFile = "\xEF\xBB\xBF"
                               "top=before any section\r\n"
                               "[Program Information]\r\n"
                               "; AgentPort=9999\r\n"
                               "AgentPort=161\r\n"
                               "  version =  3  \r\n"
                               "VERSION=1\r\n"
                               "ContextName=\"  quoted  \"\r\n"
                               "SecurityName='single'\r\n"
                               "Mixed=\"open'\r\n"
                               "Inner=a \"b\" c\r\n"
                               "OnlyQuote=\"\r\n"
                               "Equals=a=b\r\n"
                               "Empty=\r\n"
                               "Bare\r\n"
                               "Bare=after a bare key\r\n"
                               "[ program information ]\r\n"
                               "SecurityLevel=2\r\n"
                               "[Other]\r\n"
                               "AgentPort=162\r\n";

TEST(PrivateProfile, ReadsValuesAsTheWindowsReaderDoes)
{
    TempDir temp;
    const auto file = temp.write("10.1.1.5.cfg", deviceFile);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Quotes are removed only when the same quote character opens and closes the value: Mixed
    // keeps both, a lone quote in OnlyQuote stays, and Inner keeps quotes that are not at both
    // ends. Only the first "=" splits key from value, as Equals shows.
    const Case cases[] = {
        { "Program Information", "AgentPort", "161" },
        { "PROGRAM INFORMATION", "agentport", "161" },
        { "  Program Information ", " AgentPort ", "161" },
        { "Program Information", "Version", "3" }, // first key wins, blanks removed
        { "Program Information", "ContextName", "  quoted  " }, // quotes removed after trimming
        { "Program Information", "SecurityName", "single" },
        { "Program Information", "Mixed", "\"open'" },
        { "Program Information", "Inner", "a \"b\" c" },
        { "Program Information", "OnlyQuote", "\"" },
        { "Program Information", "Equals", "a=b" },
        { "Program Information", "Empty", "" },
        { "Program Information", "Bare", "dflt" }, // a key without "=" holds no value
        { "Program Information", "SecurityLevel", "dflt" }, // only the first section of a name counts
        { "Program Information", "; AgentPort", "dflt" },
        { "Other", "AgentPort", "162" },
        { "Missing", "AgentPort", "dflt" },
        { "", "top", "before any section" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(getPrivateProfileString(file, c.section, c.key, "dflt"), c.expected)
            << c.section << " / " << c.key;
}

// With no size given a value comes back as at most 4095 characters, and with size n as at most n -
// 1. For example, 3 turns "abc" into "ab", 1 and 0 give an empty result, and the default is cut
// too, so "default" with 4 gives "def". The 100000-character Filler line checks that a line far
// longer than the limit is still skipped whole, so the keys after it are found.
TEST(PrivateProfile, CutsToTheBufferAndReadsLongLines)
{
    TempDir temp;
    const std::string longValue(100000, 'v');
    const auto file = temp.write("long.ini",
        "[S]\nFiller=" + std::string(100000, 'f') + "\nLong=" + longValue
            + "\nShort=abc\nExact=" + std::string(4095, 'e') + "\n");
    EXPECT_EQ(getPrivateProfileString(file, "S", "Long", ""), std::string(4095, 'v'));
    // A size larger than the value returns all 100000 characters, so the default limit is not a
    // cap of the line reader itself.
    EXPECT_EQ(getPrivateProfileString(file, "S", "Long", "", 200000), longValue);
    EXPECT_EQ(getPrivateProfileString(file, "S", "Exact", ""), std::string(4095, 'e'));
    EXPECT_EQ(getPrivateProfileString(file, "S", "Short", "", 3), "ab");
    EXPECT_EQ(getPrivateProfileString(file, "S", "Short", "", 1), "");
    EXPECT_EQ(getPrivateProfileString(file, "S", "Short", "", 0), "");
    EXPECT_EQ(getPrivateProfileString(file, "S", "Missing", "default", 4), "def");
}

TEST(PrivateProfile, MissingFileGivesTheDefault)
{
    TempDir temp;
    EXPECT_EQ(getPrivateProfileString(temp.file("absent.cfg"), "S", "K", "fallback"), "fallback");
    EXPECT_EQ(getPrivateProfileString(temp.path(), "S", "K", "fallback"), "fallback");
}

} // namespace
