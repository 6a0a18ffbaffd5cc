/*
 * Checks how Oid reads dotted text, how it orders, its prefix and partial comparisons, and
 * appending. An invalid Oid must have no sub-identifiers and print as empty text. Appending it to
 * another Oid, or anything to it, leaves an invalid result.
 */
#include <gtest/gtest.h>

#include "snmp/oid.h"

namespace {

using snmp::Oid;

// One leading dot is dropped, and empty text gives a valid empty Oid. A sub-identifier may reach
// 2^32 - 1.
TEST(OidTest, ReadsDottedText)
{
    struct Case {
        const char* text;
        std::vector<std::uint32_t> subids;
        const char* printable;
    };
    const Case cases[] = {
        { "1.3.6.1", { 1, 3, 6, 1 }, "1.3.6.1" },
        { ".1.3.6.1", { 1, 3, 6, 1 }, "1.3.6.1" },
        { "0", { 0 }, "0" },
        { "1.4294967295", { 1, 4294967295u }, "1.4294967295" },
        { "", {}, "" },
    };
    for (const auto& c : cases) {
        const Oid oid(c.text);
        EXPECT_TRUE(oid.valid()) << c.text;
        EXPECT_EQ(oid.subids(), c.subids) << c.text;
        EXPECT_EQ(oid.len(), c.subids.size()) << c.text;
        EXPECT_EQ(oid.get_printable(), c.printable) << c.text;
    }
}

// Empty components, trailing dots, signs, blanks, letters and 2^32 make the whole text invalid; no
// part of it is kept.
TEST(OidTest, MalformedTextIsInvalid)
{
    for (const char* text :
        { "1..3", "1.3.", "..1", "1.a", "1.-3", "1.+3", " 1.3", "1.3 ", "1.4294967296", "x" }) {
        const Oid oid(text);
        EXPECT_FALSE(oid.valid()) << text;
        EXPECT_EQ(oid.len(), 0u) << text;
        EXPECT_EQ(oid.get_printable(), "") << text;
    }
}

// Comparison runs sub-identifier by sub-identifier as unsigned numbers, and an Oid that runs out
// first is the smaller one. So 1.2 < 1.2.0, and 1.3 < 1.20.
TEST(OidTest, OrdersSubIdentifierBySubIdentifierShorterPrefixFirst)
{
    // Each is smaller than the next; numbers compare as numbers, not as text.
    const Oid ordered[] = { Oid(""), Oid("1.2"), Oid("1.2.0"), Oid("1.2.5"), Oid("1.3"), Oid("1.20"),
        Oid("1.20.5"), Oid("2") };
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1])
            << ordered[i].get_printable() << " < " << ordered[i + 1].get_printable();
        EXPECT_FALSE(ordered[i + 1] < ordered[i]);
        EXPECT_NE(ordered[i], ordered[i + 1]);
    }
    EXPECT_EQ(Oid("1.3.6"), Oid({ 1, 3, 6 }));
}

TEST(OidTest, NCompareLooksAtTheFirstNSubIdentifiersOnly)
{
    const Oid a("1.3.6.1.2");
    EXPECT_EQ(a.nCompare(3, Oid("1.3.6.9")), 0);
    EXPECT_EQ(a.nCompare(4, Oid("1.3.6.9")), -1);
    EXPECT_EQ(Oid("1.3.6.9").nCompare(4, a), 1);
    EXPECT_EQ(a.nCompare(4, Oid("1.3")), 1); // the other runs out first
    EXPECT_EQ(Oid("1.3").nCompare(9, Oid("1.3")), 0);
    EXPECT_EQ(a.nCompare(0, Oid("2")), 0);
}

// Matching uses whole sub-identifiers, so 1.2 is not a prefix of 1.20.5. An Oid is a prefix of
// itself, and the empty Oid is a prefix of 1.2. An invalid Oid on either side gives false.
TEST(OidTest, PrefixMeansWholeSubIdentifiers)
{
    const Oid column("1.2");
    EXPECT_TRUE(column.isPrefixOf(Oid("1.2.5")));
    EXPECT_TRUE(column.isPrefixOf(Oid("1.2")));
    EXPECT_TRUE(Oid().isPrefixOf(column));
    EXPECT_FALSE(column.isPrefixOf(Oid("1.20.5")));
    EXPECT_FALSE(column.isPrefixOf(Oid("1")));
    EXPECT_FALSE(column.isPrefixOf(Oid("1.3.2")));
    EXPECT_FALSE(Oid("x").isPrefixOf(column));
    EXPECT_FALSE(column.isPrefixOf(Oid("x")));
}

// append returns the Oid, so calls chain, and appending an Oid to itself doubles it. An invalid
// Oid stays invalid, and appending an invalid Oid makes the result invalid.
TEST(OidTest, Append)
{
    Oid oid("1.3.6");
    oid.append(1).append(Oid("4.1"));
    EXPECT_EQ(oid.get_printable(), "1.3.6.1.4.1");
    oid.append(oid);
    EXPECT_EQ(oid.get_printable(), "1.3.6.1.4.1.1.3.6.1.4.1");

    Oid invalid("1..2");
    invalid.append(7);
    EXPECT_FALSE(invalid.valid());
    EXPECT_FALSE(Oid("1.3").append(Oid("bad")).valid());
}

} // namespace
