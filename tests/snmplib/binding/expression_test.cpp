/*
 * Tests the text expression evaluators. EvaluateNumber does arithmetic with brackets and NOW,
 * EvaluateLogic combines comparisons with |, & and !, and CompareTexts compares two trimmed,
 * unquoted texts as strings. The cases fix an unusual parse: a text splits at the first operator
 * of a kind, so chains group to the right, and a bracket's result goes back into the text with 15
 * significant digits. Chains of 100000 operands and deep nesting check that neither evaluator
 * overflows the stack and that nesting past a bound is not evaluated.
 */
#include "snmplib/binding/QvExpression.h"

#include "platform/clock.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A chain of count operands joined by op.
std::string chain(const std::string& operand, const std::string& op, int count)
{
    // For example, chain("1", "+", 3) gives "1+1+1": the operand, then count - 1 copies of op
    // followed by the operand.
    return operand + repeated(op + operand, count - 1);
}

struct NumberCase {
    const char* text;
    double expected;
};

TEST(EvaluateNumber, SplitsAtTheFirstOperatorAndGroupsChainsToTheRight)
{
    const NumberCase cases[] = {
        { "(1+2)*3", 9 },
        { "2*(3+4)", 14 },
        { "10-2-3", 11 }, // 10-(2-3)
        { "8/2/2", 8 }, // 8/(2/2)
        { "2/4*4", 8 }, // "*" splits first; the leaf "2/4" reads as 2
        { "2+3*4", 14 },
        { "2*3+4", 10 },
        { "", 0 },
        { "-5", -5 }, // "" - 5
        { "abc", 0 },
        { "12abc+1", 13 }, // a leaf is the number it starts with
        { " 2 + 3 ", 5 },
        { "1.5*2", 3 },
        { "2.5e2+1", 251 },
        { "((2))", 2 },
        { "((1+1)*(2+1))+1", 7 },
        { "(1+2", 2 }, // no match: the "(" is ignored, "(1" reads as 0
        { "(2-5)*2", -6 }, // "-3*2" re-enters as "" - "3*2"
        { "(1/3)*3", 0.999999999999999 }, // the bracket comes back with 15 digits
        { "(0.1)*3", 0.3 },
        { "(1/100000)*1", -4 }, // "1E-5*1" splits at its "-": 1 - 5
        { "(100000*100000*100000*100000)/1E20", 1 },
    };
    // EXPECT_DOUBLE_EQ allows a few units in the last place, which values that come back through
    // 15-digit text, such as 0.999999999999999, need.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(EvaluateNumber(c.text), c.expected) << c.text;
}

TEST(EvaluateNumber, DivisionByZeroFollowsFloatingPointRules)
{
    // There is no check for a zero divisor. Floating-point division gives infinity for 1/0 and NaN
    // for 0/0.
    EXPECT_TRUE(std::isinf(EvaluateNumber("1/0")));
    EXPECT_TRUE(std::isnan(EvaluateNumber("0/0")));
}

// NOW is read in any case as the local clock's day number. It must lie between readings taken just
// before and just after, and NOW-1 exactly one day earlier.
TEST(EvaluateNumber, NowIsTheLocalDateTimeAsDayNumber)
{
    const double before = platform::nowAsDayNumber();
    const double upper = EvaluateNumber("now");
    const double lower = EvaluateNumber("NOW-1");
    const double after = platform::nowAsDayNumber();
    EXPECT_GE(upper, before);
    EXPECT_LE(upper, after);
    EXPECT_GE(lower, before - 1);
    EXPECT_LE(lower, after - 1);
}

TEST(EvaluateNumber, LongChainsAndDeepNestingDoNotExhaustTheStack)
{
    const int count = 100000;
    EXPECT_DOUBLE_EQ(EvaluateNumber(chain("1", "+", count)), count);
    EXPECT_DOUBLE_EQ(EvaluateNumber(chain("1", "-", count)), 0); // 1-(1-(1-...)) with an even count
    EXPECT_DOUBLE_EQ(EvaluateNumber(chain("1", "-", count + 1)), 1);
    // Ten 2s multiplied give 1024. The division chain of an even count of 2s groups as 2/(2/(...))
    // and comes to 1, so the whole text is 1024.
    EXPECT_DOUBLE_EQ(EvaluateNumber(chain("2", "*", 10) + "/" + chain("2", "/", count)), 1024);
    EXPECT_DOUBLE_EQ(EvaluateNumber(chain("(1)", "+", count)), count);

    // Nesting within the bound evaluates; beyond it the whole text gives 0.
    EXPECT_DOUBLE_EQ(EvaluateNumber(repeated("(", 150) + "1+2" + repeated(")", 150) + "+1"), 4);
    EXPECT_DOUBLE_EQ(EvaluateNumber(repeated("(", count) + "1" + repeated(")", count) + "+1"), 0);
    EXPECT_DOUBLE_EQ(EvaluateNumber(repeated("(", count) + "1+1"), 1); // no match: "((((...1" reads as 0
}

struct LogicCase {
    const char* text;
    bool expected;
};

TEST(EvaluateLogic, OrBindsWeakestThenAndThenNot)
{
    // EvaluateLogic splits at "|" first, then at "&", then strips a leading "!". Each leaf must be
    // a comparison or TRUE/FALSE in any case, and evaluation stops once the left side decides the
    // result.
    const LogicCase cases[] = {
        { "1=1&2=3", false },
        { "1=1|2=3", true },
        { "1=2|2=2&3=4", false },
        { "!(1=2)", true },
        { "!1=2", true },
        { "!!1=2", false },
        { "TRUE", true },
        { "False", false },
        { "(1=1)&(2=2)", true },
        { "(1=1) & (2=2)", true },
        { "((1=2)|(2=2))&!(3=4)", true },
        { "1=1|maybe", true }, // the right part is not evaluated
        { "1=2&maybe", false },
        { "\"a|b\"=\"a|b\"", true }, // "|" inside the first quoted section does not split
        { "\"a&b\"=\"a&b\"", true },
        { "\"(x)\"=\"(x)\"", true }, // nor does a bracket
        { "\"!\"=\"!\"", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvaluateLogic(c.text), c.expected) << c.text;
}

TEST(EvaluateLogic, ALeafThatIsNoComparisonRaisesBadLogicOperand)
{
    // Any leaf that is neither a comparison nor a truth word raises platform::Exception with this
    // message and help context -1. This includes the empty text, a lone "!" and a bracketed word.
    for (const char* text : { "maybe", "", "1=1&maybe", "!", "(yes)" }) {
        try {
            EvaluateLogic(text);
            ADD_FAILURE() << "no exception for \"" << text << "\"";
        } catch (const platform::Exception& e) {
            EXPECT_STREQ(e.what(), " Bad logic operand!") << text;
            EXPECT_EQ(e.helpContext(), -1) << text;
        }
    }
}

TEST(EvaluateLogic, LongChainsAndDeepNestingDoNotExhaustTheStack)
{
    const int count = 100000;
    EXPECT_TRUE(EvaluateLogic(chain("1=1", "&", count)));
    EXPECT_TRUE(EvaluateLogic(chain("1=2", "|", count) + "|1=1"));
    EXPECT_TRUE(EvaluateLogic(chain("(1=1)", "&", count)));
    EXPECT_TRUE(EvaluateLogic(repeated("!", count) + "1=1"));
    EXPECT_FALSE(EvaluateLogic(repeated("!", count + 1) + "1=1"));
    EXPECT_FALSE(EvaluateLogic(repeated("(", count) + "1=1")); // compares "((((...1" with "1"

    EXPECT_TRUE(EvaluateLogic(repeated("(", 150) + "1=1" + repeated(")", 150)));
    // Nesting past the bound raises here, whereas EvaluateNumber returns 0 for the same depth.
    EXPECT_THROW(EvaluateLogic(repeated("(", count) + "1=1" + repeated(")", count)), platform::Exception);
}

TEST(CompareTexts, ComparesTrimmedUnquotedTextsInTextOrder)
{
    // The two-character operators are tried before the single ones. Blanks outside quotes are
    // trimmed, the quotes are removed, NOW is replaced, and the texts are compared in character
    // order, case-sensitively, so "10" sorts before "9".
    const LogicCase cases[] = {
        { "10>9", false }, // texts, not numbers
        { "9>10", true },
        { "1<>2", true }, // "<>" wins over ">"
        { "2<>2", false },
        { "2>=2", true }, // ">=" wins over ">" and "="
        { "2<=1", false },
        { "a<b", true },
        { "A<a", true }, // case-sensitive
        { "a=A", false },
        { " x = x ", true },
        { "\"abc\"=\"abc\"", true },
        { "\" abc\"=abc", false }, // blanks inside the quotes stay
        { "\"\"=", true },
        { "NOW>45000", true },
        { "\"now\">45000", true }, // the quotes go first, then "NOW" is replaced
        { "true", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareTexts(c.text), c.expected) << c.text;
}

} // namespace
