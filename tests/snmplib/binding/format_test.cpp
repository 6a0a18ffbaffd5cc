/*
 * Checks the parser for edit constraint formats. A format is a "%" and a type letter, a delimiter
 * after "%n", and modifiers in braces for length and its flags, address kind, bounds, width,
 * next-field character and a custom marker. Each table row goes through QvParseConstraint, and the
 * fields of the returned QvConstraintRule are compared one by one. Every bad format must raise the
 * same message with help context -2. The file also checks how QvSplitConstraints cuts a format
 * string into pieces at each "%", and what QvEditMaxLength makes of a parsed rule's length.
 */
#include "snmplib/binding/QvConstraintFormat.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Kind = QvAddressKind;

// One well-formed format and the fields it must parse to; a zero character or number and
// Kind::None mean that the format does not give that field.
struct GoodFormat {
    const char* format;
    char type;
    char delimiter;
    int length;
    // Bitwise OR of the QvLength flag constants, or 0 when the modifiers name none of them.
    std::uint16_t flags;
    Kind kind;
    // Character given by the "e" modifier; it may even be the closing brace, as in "%s{e}}".
    char nextField;
};

TEST(QvParseConstraint, ReadsTypeLengthFlagsAddressKindAndNextFieldCharacter)
{
    // The "%n{" row shows that the delimiter is read before braces are looked for, so a "{" right
    // after "%n" is a delimiter and not the start of modifiers.
    const GoodFormat cases[] = {
        { "%s", 's', 0, 0, 0, Kind::None, 0 },
        { "%s{}", 's', 0, 0, 0, Kind::None, 0 },
        { "%s{I}", 's', 0, 0, 0, Kind::IPv4, 0 },
        { "%s{Im}", 's', 0, 0, 0, Kind::IPv4Multicast, 0 },
        { "%s{I6}", 's', 0, 0, 0, Kind::IPv6, 0 },
        { "%h{I6m}", 'h', 0, 0, 0, Kind::IPv6Multicast, 0 },
        { "%s{M}", 's', 0, 0, 0, Kind::Mac, 0 },
        { "%s{Mm}", 's', 0, 0, 0, Kind::MulticastMac, 0 },
        { "%s{Mu}", 's', 0, 0, 0, Kind::UnicastMac, 0 },
        { "%n,{l3f}", 'n', ',', 3, QvLengthExact, Kind::None, 0 },
        { "%n{", 'n', '{', 0, 0, Kind::None, 0 }, // the character after "%n" is the delimiter, whatever it is
        { "%h{l4a}", 'h', 0, 4, QvLengthAdvance, Kind::None, 0 },
        { "%s{l8n}", 's', 0, 8, QvLengthNotEmpty, Kind::None, 0 },
        { "%s{l12nfa}", 's', 0, 12, QvLengthNotEmpty | QvLengthExact | QvLengthAdvance, Kind::None, 0 },
        // After a length, "n" is the not-empty flag, not a minimum.
        { "%u{l3nx9}", 'u', 0, 3, QvLengthNotEmpty, Kind::None, 0 },
        { "%u{e.Z}", 'u', 0, 0, 0, Kind::None, '.' },
        { "%s{e}}", 's', 0, 0, 0, Kind::None, '}' },
        { "%s{IMm}", 's', 0, 0, 0, Kind::MulticastMac, 0 }, // the last address modifier wins
    };
    // SCOPED_TRACE adds the format to every failure message in this pass, so a failing row can be
    // found in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QvConstraintRule rule = QvParseConstraint(c.format);
        EXPECT_EQ(rule.Type, c.type);
        EXPECT_EQ(rule.Delimiter, c.delimiter);
        EXPECT_EQ(rule.Length, c.length);
        EXPECT_EQ(rule.LengthFlags, c.flags);
        EXPECT_EQ(rule.AddressKind, c.kind);
        EXPECT_EQ(rule.NextFieldChar, c.nextField);
    }
}

// Without n or x the bounds are the type's own range: the signed 32-bit range for %i, and the
// unsigned 32-bit range for %u and %n.
TEST(QvParseConstraint, BoundsComeFromTheTypeUnlessModifiersGiveThem)
{
    struct Case {
        const char* format;
        double minimum;
        double maximum;
    };
    // The n and x modifiers may come in either order, and a %f bound may start with a bare dot, as
    // in -.5.
    const Case cases[] = {
        { "%i", -2147483648.0, 2147483647.0 },
        { "%u", 0, 4294967295.0 },
        { "%n,", 0, 4294967295.0 },
        // A real-number edit without bounds takes 0 and negative numbers.
        { "%f", std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max() },
        { "%u{n1x10}", 1, 10 },
        { "%u{x10n1}", 1, 10 },
        { "%i{n-5x5}", -5, 5 },
        { "%f{n-.5x2.25}", -0.5, 2.25 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QvConstraintRule rule = QvParseConstraint(c.format);
        EXPECT_EQ(rule.Minimum, c.minimum);
        EXPECT_EQ(rule.Maximum, c.maximum);
    }
}

TEST(QvParseConstraint, WidthIsKeptOnlyWhenGiven)
{
    // Width is an optional value: it is absent unless a w modifier gives it, and it is kept apart
    // from an l length in the same braces.
    EXPECT_FALSE(QvParseConstraint("%s").Width.has_value());
    EXPECT_EQ(QvParseConstraint("%s{w120l5}").Width, 120);
    EXPECT_EQ(QvParseConstraint("%s{w120l5}").Length, 5);
    // The Z modifier sets the Custom flag on the rule.
    EXPECT_TRUE(QvParseConstraint("%s{Z}").Custom);
}

TEST(QvParseConstraint, BadFormatsRaiseMessageTwoWithHelpContextMinusTwo)
{
    // Every entry must fail in the same way, whatever the fault: type, delimiter, braces, a
    // missing argument, an unknown letter, 32-bit overflow or a malformed bound. 4294967296 is one
    // past the largest unsigned 32-bit value.
    const char* const formats[] = {
        "%q", "%s{x}", // the two of the module's own list
        "", "%", "s", "x%s", "%S", // too short, no "%", unknown or wrong-case type
        "%n", // no delimiter
        "%sl3", "%s{l3", "%s l3}", "%s{l3}x", "%s{", // modifiers not enclosed
        "%s{l}", "%s{w}", "%s{n}", "%s{e}", "%u{la}", // missing number or character
        "%s{Q}", "%s{i}", "%s{L3}", "%s{l3b}", "%s{I4}", // unknown modifier letters
        "%s{l99999999999}", "%s{w4294967296}", // too large for 32 bits
        "%u{n1-2}", "%u{x--}", "%u{x.}", "%u{n1.2.3}", // bounds that are no one number
    };
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        try {
            QvParseConstraint(format);
            // Reached only if the parse returned normally; an exception of any other type escapes
            // the catch and fails the test as well.
            ADD_FAILURE() << "no exception";
        } catch (const platform::Exception& e) {
            EXPECT_STREQ(e.what(), " Bad format specifier of edit's constraint!");
            EXPECT_EQ(e.helpContext(), -2);
        }
    }
}

// Each "%" starts a new piece, even when it is a delimiter or an argument, and text before the
// first "%" becomes a piece of its own.
TEST(QvSplitConstraints, CutsBeforeEveryPercentSignButTheFirst)
{
    using Pieces = std::vector<std::string>;
    // An empty string gives no pieces at all, not one empty piece.
    EXPECT_EQ(QvSplitConstraints(""), Pieces {});
    EXPECT_EQ(QvSplitConstraints("%s"), Pieces { "%s" });
    EXPECT_EQ(QvSplitConstraints("%s{I}%u{n1x10}%n,{l3f}"), (Pieces { "%s{I}", "%u{n1x10}", "%n,{l3f}" }));
    EXPECT_EQ(QvSplitConstraints("x%s"), (Pieces { "x", "%s" }));
    // A "%" as delimiter or next-field character is cut too.
    EXPECT_EQ(QvSplitConstraints("%n%{l2}"), (Pieces { "%n", "%{l2}" }));
    EXPECT_EQ(QvSplitConstraints("%%"), (Pieces { "%", "%" }));
}

TEST(QvEditMaxLength, IsTheLengthExceptForNumberListsWhoseLengthCountsNumbers)
{
    EXPECT_EQ(QvEditMaxLength(QvParseConstraint("%s")), 0);
    EXPECT_EQ(QvEditMaxLength(QvParseConstraint("%s{l8n}")), 8);
    EXPECT_EQ(QvEditMaxLength(QvParseConstraint("%h{l4a}")), 4);
    // A %n rule's length counts numbers, not characters, so the edit gets no character limit and
    // the result is 0, the same as for a rule with no length.
    EXPECT_EQ(QvEditMaxLength(QvParseConstraint("%n,{l3f}")), 0);
}

} // namespace
