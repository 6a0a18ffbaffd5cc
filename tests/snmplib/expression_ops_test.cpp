/*
 * Tests the expression helpers of QvSNMPRequest. ExpandExpression puts each variable's raw value
 * in place of a marker reference, quoting texts when asked and raising an error code when not.
 * ApplyExpression computes a variable's value from its read or write expression and turns the
 * result into that variable's syntax. EvaluateCondition expands with quoting and reduces the text
 * to a truth value. Each test fills a request through UseVars, and CodeOf captures the code a call
 * raises.
 */
#include "request_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace conversions;

// Numbers go in as they are; booleans become 1 or 0; timeticks 0:00:01.00 becomes 100 hundredths;
// 1899/12/31 12:00:00 becomes 1.5 days, so day 0 starts at 1899/12/30. Texts are quoted when
// quoting is on and raise -513 when it is off.
TEST(ExpandExpression, EachSyntaxGoesInAsItsRawValue)
{
    struct Case {
        std::int32_t syntax;
        const char* value;
        const char* expanded; // quoted; nullptr: raises -513 without quoting
    };
    const Case cases[] = {
        { SYNTAX_COUNTER, "41", "41" },
        { SYNTAX_INTEGER, "-3", "-3" },
        { SYNTAX_COUNTER64, "18446744073709551615", "18446744073709551615" },
        { SYNTAX_DOUBLE, "1.5", "1.5" },
        { SYNTAX_BOOLEAN, "true", "1" },
        { SYNTAX_BOOLEAN, "false", "0" },
        { SYNTAX_BOOL8, "true", "1" },
        { SYNTAX_BOOL16, "no", "0" },
        { SYNTAX_UINT16, "7", "7" },
        { SYNTAX_TIMETICKS, "0:00:01.00", "100" },
        { SYNTAX_BCDATETIME, "1899/12/31 12:00:00", "1.5" },
        { SYNTAX_DISPLAYSTR, "disk", nullptr },
        { SYNTAX_OCTETSTR, "41 42", nullptr },
        { SYNTAX_IPADDRESS, "10.0.0.1", nullptr },
    };
    for (const Case& c : cases) {
        QvSNMPRequest request;
        UseVars(request, { { c.syntax, ACCESS_READONLY, c.value } });
        if (c.expanded != nullptr) {
            // Numeric values come out unquoted whether or not quoting is asked for.
            EXPECT_EQ(request.ExpandExpression("$0", false, "$"), c.expanded) << "syntax " << c.syntax;
            EXPECT_EQ(request.ExpandExpression("$0", true, "$"), c.expanded) << "syntax " << c.syntax;
        } else {
            EXPECT_EQ(request.ExpandExpression("$0", true, "$"), std::string("\"") + c.value + "\"");
            EXPECT_EQ(CodeOf([&] { request.ExpandExpression("$0", false, "$"); }), -513)
                << "syntax " << c.syntax;
        }
    }
}

// A reference takes its whole digit run as the index, so $10 is variable 10. A marker with no
// digits after it, as in "$x" or a trailing "$", stays as text, and under "#" the "$1" is left
// alone.
TEST(ExpandExpression, ReplacesEveryReferenceOfTheMarker)
{
    QvSNMPRequest request;
    // Eleven variables, so that index 10 exists.
    std::vector<TestVar> vars(11, TestVar { SYNTAX_INTEGER, ACCESS_READONLY, "2" });
    vars[0].Value = "41";
    vars[10].Value = "10";
    UseVars(request, vars);
    EXPECT_EQ(request.ExpandExpression("$0+1", false, "$"), "41+1");
    EXPECT_EQ(request.ExpandExpression("$10*$1-$0", false, "$"), "10*2-41");
    EXPECT_EQ(request.ExpandExpression("#1 & $1", false, "#"), "2 & $1");
    EXPECT_EQ(request.ExpandExpression("$x+$0$", false, "$"), "$x+41$");
    EXPECT_EQ(request.ExpandExpression("no references", false, "$"), "no references");
}

// A "(NULL)" value raises -512 even with quoting on. So does an index past the end of the list,
// including one too long for any integer.
TEST(ExpandExpression, NullValueOrMissingVariableRaises512)
{
    QvSNMPRequest request;
    UseVars(request,
        { { SYNTAX_COUNTER, ACCESS_READONLY, "(NULL)" }, { SYNTAX_DISPLAYSTR, ACCESS_READONLY, "(NULL)" } });
    EXPECT_EQ(CodeOf([&] { request.ExpandExpression("$0+1", false, "$"); }), -512);
    EXPECT_EQ(CodeOf([&] { request.ExpandExpression("$1", true, "$"); }), -512);
    request.VarList.Var(0).Value = "1";
    EXPECT_EQ(CodeOf([&] { request.ExpandExpression("$2", false, "$"); }), -512);
    EXPECT_EQ(CodeOf([&] { request.ExpandExpression("$99999999999999", false, "$"); }), -512);
}

// A value that holds a reference is put in as it is: expanding it again
// would never end for a variable that refers to itself.
TEST(ExpandExpression, InsertedValuesAreNotExpandedAgain)
{
    QvSNMPRequest request;
    UseVars(request,
        { { SYNTAX_DISPLAYSTR, ACCESS_READONLY, "$0" }, { SYNTAX_DISPLAYSTR, ACCESS_READONLY, "$1" } });
    // Each value is quoted once and its "$0" or "$1" is kept literally.
    EXPECT_EQ(request.ExpandExpression("$0=$1", true, "$"), "\"$0\"=\"$1\"");
}

TEST(ExpandExpression, OptionListValueIsTheRawValue)
{
    const QvOptionList::IntPair pairs[] = { { 1, "up" }, { 2, "down" }, { 0, nullptr } };
    QvOptionList options(QvOptionList::IntegerValues, false, pairs);
    QvSNMPRequest request;
    UseVars(request, { { SYNTAX_INTEGER, ACCESS_READONLY, "down", nullptr, nullptr, &options } });
    // The label "down" maps to 2 in the option list, and the expansion uses that number.
    EXPECT_EQ(request.ExpandExpression("$0", false, "$"), "2");
}

// Variable 1 is derived from variable 0, which holds 41. So 0-$0/2 gives -20, $0*100 gives 4100
// hundredths, shown as 0:00:41.00, and 0-1 shows as 0:00:00.00. For BCDATETIME, 41.5 days after
// 1899/12/30 is 1900/02/09 12:00:00.
TEST(ApplyExpression, DerivedValueInEachSyntax)
{
    struct Case {
        std::int32_t syntax;
        const char* expression;
        const char* value;
    };
    const Case cases[] = {
        { SYNTAX_BOOLEAN, "$0-41", "false" },
        { SYNTAX_BOOLEAN, "$0", "true" },
        { SYNTAX_INTEGER, "$0+1", "42" },
        { SYNTAX_INTEGER, "0-$0/2", "-20" },
        { SYNTAX_COUNTER, "$0/2", "20" },
        { SYNTAX_GUAGE, "$0*2", "82" },
        { SYNTAX_UINTEGER, "$0", "41" },
        { SYNTAX_TIMETICKS, "$0*100", "0:00:41.00" },
        { SYNTAX_TIMETICKS, "0-1", "0:00:00.00" },
        { SYNTAX_COUNTER64, "$0*100000000000", "4100000000000" },
        { SYNTAX_DOUBLE, "$0/2", "20.5" },
        { SYNTAX_BCDATETIME, "$0+0.5", "1900/02/09 12:00:00" },
    };
    for (const Case& c : cases) {
        QvSNMPRequest request;
        UseVars(request,
            { { SYNTAX_COUNTER, ACCESS_READONLY, "41" }, { c.syntax, ACCESS_DERIVED, "old", c.expression } });
        // true selects the variable's first expression; the next test shows false selecting the
        // second.
        request.ApplyExpression(1, true);
        EXPECT_EQ(request.VarList.Var(1).Value, c.value) << "syntax " << c.syntax << " " << c.expression;
    }
}

TEST(ApplyExpression, ChoosesTheExpressionByDirection)
{
    QvSNMPRequest request;
    UseVars(request,
        { { SYNTAX_INTEGER, ACCESS_READWRITE, "5", "$0*2", "$0/5" },
            { SYNTAX_INTEGER, ACCESS_READONLY, "3" } });
    // The first expression gives 5*2 = 10, then the second gives 10/5 = 2.
    request.ApplyExpression(0, true);
    EXPECT_EQ(request.VarList.Var(0).Value, "10");
    request.ApplyExpression(0, false);
    EXPECT_EQ(request.VarList.Var(0).Value, "2");
    // Without an expression nothing changes.
    request.ApplyExpression(1, true);
    EXPECT_EQ(request.VarList.Var(1).Value, "3");
}

// The integer result 2 is shown as its label "down". A derived text syntax raises -513, and a
// reference to a "(NULL)" value raises -512.
TEST(ApplyExpression, OptionListAndErrors)
{
    const QvOptionList::IntPair pairs[] = { { 1, "up" }, { 2, "down" }, { 0, nullptr } };
    QvOptionList options(QvOptionList::IntegerValues, false, pairs);
    QvSNMPRequest request;
    UseVars(request,
        { { SYNTAX_INTEGER, ACCESS_DERIVED, "", "1+1", nullptr, &options },
            { SYNTAX_DISPLAYSTR, ACCESS_DERIVED, "", "1" }, { SYNTAX_INTEGER, ACCESS_DERIVED, "", "$3" },
            { SYNTAX_INTEGER, ACCESS_READONLY, "(NULL)" } });
    request.ApplyExpression(0, true);
    EXPECT_EQ(request.VarList.Var(0).Value, "down");
    EXPECT_EQ(CodeOf([&] { request.ApplyExpression(1, true); }), -513);
    EXPECT_EQ(CodeOf([&] { request.ApplyExpression(2, true); }), -512);
}

// An empty condition is true. Quoting keeps the "|" inside "disk|1" from being read as an
// operator. A condition that does not reduce to a truth value, such as "$0", raises -1.
TEST(EvaluateCondition, ExpandsWithQuotingAndDecides)
{
    QvSNMPRequest request;
    UseVars(request,
        { { SYNTAX_COUNTER, ACCESS_READONLY, "41" }, { SYNTAX_DISPLAYSTR, ACCESS_READONLY, "disk|1" },
            { SYNTAX_BOOLEAN, ACCESS_READONLY, "true" } });
    struct Case {
        const char* condition;
        bool result;
    };
    const Case cases[] = {
        { "", true },
        { "$0=41", true },
        { "$0<>41", false },
        { "$0>5", false }, // texts compare as texts
        { "$1=\"disk|1\"", true },
        { "$2=1 & $0=41", true },
        { "$2=0 |!($0=40)", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(request.EvaluateCondition(c.condition), c.result) << c.condition;
    EXPECT_EQ(CodeOf([&] { request.EvaluateCondition("$0"); }), -1);
}

} // namespace
