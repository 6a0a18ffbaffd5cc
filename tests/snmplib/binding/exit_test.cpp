/*
 * Tests QvCheckExit, which checks a finished edit text against a parsed format constraint and
 * returns an outcome, a message number and a message, and QvLeadingReal, which reads the number a
 * text starts with. Refusal messages have their placeholders for bounds, length, count and
 * delimiter filled in. Empty texts pass unless the constraint forbids them, and the two
 * placeholder texts are left alone. A fixture replaces the shared QvConstraintMessages table and
 * resets it after each test, so the change cannot reach later tests.
 */
#include "snmplib/binding/QvConstraintChecks.h"

#include "snmplib/QvMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Outcome = QvExitResult::Outcome;

// Every refusal of a delimited list starts with this line naming the delimiter, followed by the
// specific message.
const std::string delimitedIntro = " Please enter a delimited number string with delimiter ','.\n";

struct RefusalCase {
    const char* format;
    const char* text;
    int number;
    std::string message;
};

TEST(QvCheckExit, EachRefusalShowsItsMessageWithThePlaceholdersReplaced)
{
    // Without bounds, %i and %u are checked against their type's full range and %f against the
    // double range. List bounds are cut to whole unsigned 32-bit numbers: -5 becomes 0, 7.9
    // becomes 7, 1.9 becomes 1, and 99999999999 is capped at 4294967295.
    const RefusalCase cases[] = {
        { "%s{l8n}", "", 3, " Empty value is not allowed!" },
        { "%s{l3}", "abcd", 4, " Please enter a string whose length is less than 3!" },
        { "%s{l3f}", "ab", 5, " Please enter a string whose length is 3!" },
        { "%h{l3}", "abcd", 6, " Please enter a hex string whose length is less than 3!" },
        { "%h{l3f}", "abcd", 7, " Please enter a hex string whose length is 3!" },
        { "%u{n1x10}", "11", 8, " Please enter a number between 1 and 10!" },
        { "%u{n1x10}", "0", 8, " Please enter a number between 1 and 10!" },
        { "%f{n-0.5x1.25}", "1.3", 8, " Please enter a number between -0.5 and 1.25!" },
        { "%i", "2147483648", 8, " Please enter a number between -2147483648 and 2147483647!" },
        { "%u", "-1", 8, " Please enter a number between 0 and 4294967295!" },
        { "%f", "1e999", 8, " Please enter a number between -1.79769313486232E308 and 1.79769313486232E308!" },
        { "%n,{l3}", "1,2,3,4", 9, delimitedIntro + "Here,the count of the number is less than 3!" },
        { "%n,{l3f}", "1,2", 10, delimitedIntro + "Here,the count of the number is equal to 3!" },
        { "%n,{n2x5}", "2,6", 11, delimitedIntro + "Here,each number is between 2 and 5!" },
        { "%n,{n2x5}", "2,,5", 11, delimitedIntro + "Here,each number is between 2 and 5!" }, // an empty piece is 0
        // List bounds are cut to whole numbers an unsigned 32-bit number holds.
        { "%n,{n-5x7.9}", "8", 11, delimitedIntro + "Here,each number is between 0 and 7!" },
        { "%n,{n1.9x99999999999}", "0", 11, delimitedIntro + "Here,each number is between 1 and 4294967295!" },
        { "%s{I}", "192.168.1.300", 19, " Please enter a valid IP address!" },
        { "%s{Im}", "10.0.0.1", 20, " Please enter a valid multicast IP address!" },
        { "%s{I6}", "ff02::1", 21, " Please enter a valid IPV6 address!" },
        { "%s{I6m}", "fe800000000000000000000000000001", 22, " Please enter a valid multicast IPV6 address!" },
        { "%s{I6m}", "ff02::1", 22, " Please enter a valid multicast IPV6 address!" },
        { "%s{M}", "00:11:22:33:44:55", 23, " Please enter a valid MAC address!" },
        { "%s{Mm}", "00-11-22-33-44-55", 24, " Please enter a valid multicast MAC address!" },
        { "%s{Mm}", "no MAC", 24, " Please enter a valid multicast MAC address!" },
        { "%s{Mu}", "01-00-5E-00-00-01", 25, " Please enter a valid unicast MAC address!" },
        { "%s{Mu}", "no MAC", 25, " Please enter a valid unicast MAC address!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " \"" + c.text + "\"");
        // Each case is parsed fresh and must be refused with exactly its message number and text.
        const QvExitResult result = QvCheckExit(QvParseConstraint(c.format), c.text);
        EXPECT_EQ(result.Result, Outcome::Refused);
        EXPECT_EQ(result.MessageNumber, c.number);
        EXPECT_EQ(result.Message, c.message);
    }
}

TEST(QvCheckExit, AcceptedTexts)
{
    struct Case {
        const char* format;
        const char* text;
    };
    // Bounds apply to the leading number only, so trailing characters pass and a text with no
    // leading number counts as 0. An address check replaces the length check.
    const Case cases[] = {
        { "%s{I}", "10.0.0.1" },
        { "%u{n1x10}", "1" },
        { "%u{n1x10}", "10" },
        { "%u{n1x10}", "10abc" }, // the leading number counts
        { "%u{x10}", "abc" }, // no leading number reads as 0
        { "%f", "0" }, // a real-number edit without bounds takes 0
        { "%f", "-1e300" }, // and negative numbers
        { "%f", "1e-999" }, // below the double range: 0
        { "%i", "-2147483648" },
        { "%s{l3}", "abc" },
        { "%s{l3f}", "abc" },
        { "%s", "a text of any length at all" },
        { "%s{l3I}", "192.168.100.100" }, // with an address kind the length is not checked
        { "%n,{l3f}", "1,2,3" },
        { "%n,{l3}", "7" },
        { "%n,{n2x5}", "2,5.9" }, // digits after a point are dropped
        { "%n,", "4294967295,0" },
        { "%s{I6m}", "FF02000000000000000000000000000A" },
        { "%s{Mm}", "01-00-5E-00-00-01" },
        { "%s{Mu}", "00-11-22-33-44-55" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " \"" + c.text + "\"");
        const QvExitResult result = QvCheckExit(QvParseConstraint(c.format), c.text);
        EXPECT_EQ(result.Result, Outcome::Passed) << result.Message;
    }
}

TEST(QvCheckExit, EmptyAndPlaceholderTexts)
{
    // An empty text is AcceptedEmpty for every constraint here except the one that forbids empty
    // values. "(NULL)" and "(NOTDONE)" are never checked and give LeaveAlone.
    EXPECT_EQ(QvCheckExit(QvParseConstraint("%s{l8}"), "").Result, Outcome::AcceptedEmpty);
    EXPECT_EQ(QvCheckExit(QvParseConstraint("%u{n1x10}"), "").Result, Outcome::AcceptedEmpty);
    EXPECT_EQ(QvCheckExit(QvParseConstraint("%s{I}"), "").Result, Outcome::AcceptedEmpty);
    EXPECT_EQ(QvCheckExit(QvParseConstraint("%s{l8n}"), "").Result, Outcome::Refused);
    for (const char* text : { "(NULL)", "(NOTDONE)" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(QvCheckExit(QvParseConstraint("%s{I}"), text).Result, Outcome::LeaveAlone);
        EXPECT_EQ(QvCheckExit(QvParseConstraint("%u{n1x10}"), text).Result, Outcome::LeaveAlone);
    }
}

// A message file may move or repeat the placeholders; every occurrence is
// replaced, and texts from the file are used as they are.
class ReplacedMessages : public ::testing::Test {
protected:
    // Restores the built-in messages after each test, because the table is global.
    void TearDown() override { QvConstraintMessages.Reset(); }
};

TEST_F(ReplacedMessages, EveryOccurrenceOfAPlaceholderIsReplaced)
{
    // The table is indexed by message number. Only entries 8, 10 and 19 are read here; the others
    // are filler.
    std::vector<std::string> lines(26, "unused");
    lines[8] = "[MAX] >= x >= [MIN] ([MIN]..[MAX])";
    lines[10] = "'[DELIMITER]' [COUNT] [DELIMITER] [COUNT]";
    lines[19] = "IP address, at most [MAXLEN] [MAXLEN]";
    QvConstraintMessages.Replace(lines);

    EXPECT_EQ(QvCheckExit(QvParseConstraint("%u{n1x10}"), "11").Message, "10 >= x >= 1 (1..10)");
    EXPECT_EQ(QvCheckExit(QvParseConstraint("%n;{l3f}"), "1").Message, "';' 3 ; 3");
    // Message 19 may carry [MAXLEN], which is filled with the length bound 15 even though the
    // length itself is not checked for an address.
    EXPECT_EQ(QvCheckExit(QvParseConstraint("%s{l15I}"), "1.2.3").Message, "IP address, at most 15 15");
}

// QvLeadingReal skips leading blanks and reads an optional sign, digits, one point and an
// exponent, stopping at the first other character. It gives 0 where no digits start the text, and
// words such as inf and nan are not read.
TEST(QvLeadingReal, ReadsTheNumberATextStartsWith)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        { "12", 12 }, { "-12", -12 }, { "+3", 3 }, { "  7x", 7 }, { "1.5.2", 1.5 }, { ".5", 0.5 },
        { "2e3", 2000 }, { "2e", 2 }, { "abc", 0 }, { "", 0 }, { "-", 0 }, { ".", 0 },
        { "inf", 0 }, { "nan", 0 }, // words are no numbers
        { "1e-999", 0 }, { "-1e-999", 0 }, { "0.000e999", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QvLeadingReal(c.text), c.value);
    }
    // Overflow gives plus or minus HUGE_VAL and underflow gives 0. All 400 digits are read as one
    // number, so the digit count and the exponent combine: a 1 followed by 400 zeros with e-399 is
    // exactly 10, while with e-10 it still overflows.
    EXPECT_EQ(QvLeadingReal("1e999"), HUGE_VAL);
    EXPECT_EQ(QvLeadingReal("-1e999"), -HUGE_VAL);
    EXPECT_EQ(QvLeadingReal(std::string(400, '9')), HUGE_VAL);
    EXPECT_EQ(QvLeadingReal("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(QvLeadingReal("1" + std::string(400, '0') + "e-399"), 10.0);
    EXPECT_EQ(QvLeadingReal("1" + std::string(400, '0') + "e-10"), HUGE_VAL);
    EXPECT_EQ(QvLeadingReal("0." + std::string(400, '0') + "1e800"), HUGE_VAL);
}

} // namespace
