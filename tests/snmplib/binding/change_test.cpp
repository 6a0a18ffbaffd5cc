#include "snmplib/binding/QvConstraintChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Action = QvChangeResult::Action;

struct ChangeCase {
    const char* format;
    const char* text;
    int caret;
    Action action;
    const char* newText; // for NextField and Refused
    int newCaret;
};

void expectChange(const ChangeCase& c)
{
    SCOPED_TRACE(std::string(c.format) + " \"" + c.text + "\"");
    const QvChangeResult result = QvCheckChange(QvParseConstraint(c.format), c.text, c.caret);
    EXPECT_EQ(result.Do, c.action);
    if (c.action == Action::NextField || c.action == Action::Refused) {
        EXPECT_EQ(result.Text, c.newText);
        EXPECT_EQ(result.Caret, c.newCaret);
    }
}

TEST(QvCheckChange, RemovesTheFirstCharacterTheTypeDoesNotAllow)
{
    const ChangeCase cases[] = {
        { "%u{n1x10}", "1a", 2, Action::Refused, "1", 1 },
        { "%u", "12", 2, Action::PassOn, "", 0 },
        { "%u", "-1", 2, Action::Refused, "1", 1 },
        { "%i", "1-", 2, Action::Refused, "1", 1 }, // "-" only in first place
        { "%i", "-12", 3, Action::PassOn, "", 0 },
        { "%i", "--1", 2, Action::Refused, "-1", 1 },
        { "%i", "1.5", 3, Action::Refused, "15", 2 },
        { "%f", "-1.5", 4, Action::PassOn, "", 0 },
        { "%f", "1.5.", 4, Action::Refused, "1.5", 3 }, // one point only
        { "%f", "1.5-", 4, Action::Refused, "1.5", 3 },
        { "%f", "1e5", 3, Action::Refused, "15", 2 },
        { "%h", "09afAF", 6, Action::PassOn, "", 0 },
        { "%h", "0g", 2, Action::Refused, "0", 1 },
        { "%n,", "1,22,3", 6, Action::PassOn, "", 0 },
        { "%n,", ",1", 1, Action::Refused, "1", 0 }, // no delimiter in first place
        { "%n,", "1,,2", 3, Action::Refused, "1,2", 2 }, // nor right after another
        { "%n,", "1;2", 2, Action::Refused, "12", 1 },
        { "%n,", "1.2", 2, Action::Refused, "12", 1 },
        { "%s", "any text, 1-2.3!", 5, Action::PassOn, "", 0 },
        // Only the first refused character goes, one per change.
        { "%u", "a1b", 3, Action::Refused, "1b", 2 },
    };
    for (const auto& c : cases)
        expectChange(c);
}

TEST(QvCheckChange, TheCaretStaysWithTheCharactersAroundTheRemovedOne)
{
    const ChangeCase cases[] = {
        { "%u", "1a2", 1, Action::Refused, "12", 1 }, // the caret stood before the removed character
        { "%u", "1a2", 2, Action::Refused, "12", 1 }, // just after it
        { "%u", "1a2", 3, Action::Refused, "12", 2 },
        { "%u", "1a2", 99, Action::Refused, "12", 2 }, // a caret past the end is taken as the end
        { "%u", "1a2", -4, Action::Refused, "12", 0 },
    };
    for (const auto& c : cases)
        expectChange(c);
}

TEST(QvCheckChange, TheNextFieldCharacterGoesBeforeTheTypeIsChecked)
{
    const ChangeCase cases[] = {
        { "%u{e.}", "10.", 3, Action::NextField, "10", 2 },
        { "%u{e.}", "1.2.", 2, Action::NextField, "12.", 1 }, // the first occurrence only
        { "%u{e.}", "1a.", 3, Action::NextField, "1a", 2 }, // no beep for the "a" in the same change
        { "%s{e/}", "a/b", 3, Action::NextField, "ab", 2 },
        { "%n,{e,}", "1,", 2, Action::NextField, "1", 1 }, // even when the type allows it
        { "%u", "1.", 2, Action::Refused, "1", 1 },
    };
    for (const auto& c : cases)
        expectChange(c);
}

TEST(QvCheckChange, PlaceholderAndEmptyTextsAreLeftAlone)
{
    for (const char* text : { "", "(NULL)", "(NOTDONE)" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(QvCheckChange(QvParseConstraint("%u{e(}"), text, 0).Do, Action::LeaveAlone);
    }
    // Only those exact texts.
    EXPECT_EQ(QvCheckChange(QvParseConstraint("%u"), "(NULL)1", 0).Do, Action::Refused);
}

TEST(QvLengthReached, OnlyWithTheAdvanceFlagAndExactlyTheLength)
{
    struct Case {
        const char* format;
        const char* text;
        bool reached;
    };
    const Case cases[] = {
        { "%h{l4a}", "abc", false },
        { "%h{l4a}", "abcd", true },
        { "%h{l4a}", "abcde", false },
        { "%h{l4}", "abcd", false }, // no advance flag
        { "%s{l0a}", "x", false }, // length 0 = no limit
        { "%n,{l3a}", "1,2", false }, // a count of numbers says nothing about the last one being complete
        { "%n,{l3a}", "1,2,3", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " \"" + c.text + "\"");
        EXPECT_EQ(QvLengthReached(QvParseConstraint(c.format), c.text), c.reached);
    }
}

} // namespace
