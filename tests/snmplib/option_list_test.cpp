/*
 * Tests QvOptionList, which maps stored values to display texts and back. A list is built from a
 * pair array ended by a null entry, of one kind: integer values, text values, or text prefixes
 * that swap the leading part of a dotted value. The boolean argument makes text matching case
 * sensitive. Lookups that find nothing return the input unchanged, and pairs of the wrong kind
 * throw platform::Exception.
 */
#include "snmplib/QvOptionList.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The null pair ends the array, so Count is 3; the two entries with value 2 show which one
// ValueToText picks.
const QvOptionList::IntPair UpDown[] = { { 1, "up" }, { 2, "down" }, { 2, "twice" }, { 0, nullptr } };

TEST(QvOptionList, IntegerValues)
{
    const QvOptionList list(QvOptionList::IntegerValues, false, UpDown);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ValueToText("2"), "down") << "the first matching item wins";
    EXPECT_EQ(list.TextToValue("up"), "1");
    EXPECT_EQ(list.TextToValue("UP"), "1");
    EXPECT_EQ(list.ValueToText("7"), "7");
    EXPECT_EQ(list.TextToValue("sideways"), "sideways");
    // IndexOfValue needs exactly a decimal int: no spaces, fractions, trailing text or values
    // beyond int range.
    for (const char* notAnInteger : { "(NULL)", "", "1.0", " 1", "1x", "99999999999" })
        EXPECT_EQ(list.IndexOfValue(notAnInteger), -1) << notAnInteger;

    const QvOptionList::IntPair negative[] = { { -1, "unknown" }, { 0, nullptr } };
    const QvOptionList withNegative(QvOptionList::IntegerValues, true, negative);
    EXPECT_EQ(withNegative.ValueToText("-1"), "unknown");
    EXPECT_EQ(withNegative.IndexOfText("Unknown"), -1) << "case sensitive";
}

TEST(QvOptionList, TextValuesAndAppending)
{
    const QvOptionList::TextPair first[] = { { "u", "UP" }, { nullptr, nullptr } };
    const QvOptionList::TextPair more[] = { { "d", "DOWN" }, { nullptr, nullptr } };
    QvOptionList list(QvOptionList::TextValues, false, first);
    list.Append(more);

    EXPECT_EQ(list.IndexOfText("up"), 0);
    EXPECT_EQ(list.IndexOfText("Down"), 1);
    EXPECT_EQ(list.IndexOfText("upx"), -1);
    EXPECT_EQ(list.TextToValue("down"), "d");
    // With case-insensitive matching the value "D" also matches "d".
    EXPECT_EQ(list.ValueToText("D"), "DOWN");
    EXPECT_EQ(list.DisplayTexts(), (std::vector<std::string> { "UP", "DOWN" }));

    const QvOptionList exact(QvOptionList::TextValues, true, first);
    EXPECT_EQ(exact.IndexOfText("up"), -1);
    // With case sensitivity "U" matches no value and passes through unchanged.
    EXPECT_EQ(exact.ValueToText("U"), "U");
}

TEST(QvOptionList, TextPrefixesExchangeTheLeadingPart)
{
    const QvOptionList::TextPair trees[]
        = { { "1.3.6.1.2.1", "Standard" }, { "1.3.6.1.4.1", "Enterprise" }, { nullptr, nullptr } };
    const QvOptionList list(QvOptionList::TextPrefixes, false, trees);

    // The matching value prefix is replaced by its text and the rest kept: "1.3.6.1.2.1" + ".1.2"
    // becomes "Standard.1.2".
    EXPECT_EQ(list.ValueToText("1.3.6.1.2.1.1.2"), "Standard.1.2");
    EXPECT_EQ(list.TextToValue("Standard.1.2"), "1.3.6.1.2.1.1.2");
    EXPECT_EQ(list.TextToValue("standard.1.2"), "1.3.6.1.2.1.1.2");
    EXPECT_EQ(list.ValueToText("1.3.6.1.4.1"), "Enterprise");
    EXPECT_EQ(list.ValueToText("1.3.6.1.6"), "1.3.6.1.6");
    EXPECT_EQ(list.TextToValue("Other.1"), "Other.1");
}

TEST(QvOptionList, SelectIndexTriesTheDisplayTextThenTheValue)
{
    const QvOptionList list(QvOptionList::IntegerValues, false, UpDown);
    // "down" matches a display text at index 1; "1" matches no text, so it is then tried as a
    // value.
    EXPECT_EQ(list.SelectIndex("down"), 1);
    EXPECT_EQ(list.SelectIndex("1"), 0);
    EXPECT_EQ(list.SelectIndex("9"), -1);
    EXPECT_EQ(list.SelectIndex("(NULL)"), -1);
}

TEST(QvOptionList, RejectsPairsOfTheWrongKind)
{
    const QvOptionList::TextPair texts[] = { { "a", "A" }, { nullptr, nullptr } };
    // Integer pairs under TextValues, text pairs under IntegerValues, an unknown kind 4, and
    // Append of the wrong pair type all throw.
    EXPECT_THROW(QvOptionList(QvOptionList::TextValues, false, UpDown), platform::Exception);
    EXPECT_THROW(QvOptionList(QvOptionList::IntegerValues, false, texts), platform::Exception);
    EXPECT_THROW(QvOptionList(4, false, texts), platform::Exception);
    QvOptionList list(QvOptionList::IntegerValues, false, UpDown);
    EXPECT_THROW(list.Append(texts), platform::Exception);
    EXPECT_THROW(QvOptionList(0, false), platform::Exception);

    // A list may start empty; lookups then pass values through until pairs are appended.
    QvOptionList empty(QvOptionList::TextPrefixes, false);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.ValueToText("1.3"), "1.3");
    empty.Append(texts);
    EXPECT_EQ(empty.Count(), 1);
}

} // namespace
