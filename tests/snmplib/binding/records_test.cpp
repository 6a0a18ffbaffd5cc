#include "snmplib/binding/QvConstraintRecords.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Stand-ins for edits: the records know an edit only by its address.
struct Edits {
    int first = 0;
    int second = 0;
    int third = 0;
};

TEST(QvConstraintRecords, ARefusedAddressBringsBackTheLastAcceptedText)
{
    Edits edits;
    QvConstraintRecords records(true);
    records.Register("%s{I}", &edits.first);

    // Before any accepted text the edit is emptied.
    QvExitAction action = records.Exit(&edits.first, "192.168.1.300");
    EXPECT_TRUE(action.ShowMessage);
    EXPECT_EQ(action.Message, " Please enter a valid IP address!");
    EXPECT_TRUE(action.SetText);
    EXPECT_EQ(action.Text, "");
    EXPECT_TRUE(action.Refocus);

    action = records.Exit(&edits.first, "10.0.0.1");
    EXPECT_FALSE(action.ShowMessage);
    EXPECT_FALSE(action.SetText);
    EXPECT_FALSE(action.Refocus);
    EXPECT_EQ(records.Find(&edits.first)->LastAcceptedText, "10.0.0.1");

    action = records.Exit(&edits.first, "192.168.1.300");
    EXPECT_TRUE(action.ShowMessage);
    EXPECT_EQ(action.Text, "10.0.0.1");
    EXPECT_TRUE(action.Refocus);
}

TEST(QvConstraintRecords, WithoutTheRememberFlagAPassedTextIsNotKept)
{
    Edits edits;
    QvConstraintRecords records(false);
    records.Register("%s{I}", &edits.first);
    records.Exit(&edits.first, "10.0.0.1");
    EXPECT_EQ(records.Exit(&edits.first, "1.2.3").Text, "");
}

TEST(QvConstraintRecords, TheSavedExitHandlerRunsOnlyForAPassedText)
{
    Edits edits;
    QvConstraintRecords records(true);
    records.Register("%u{n1x10}", &edits.first);
    records.Exit(&edits.first, "5");
    int calls = 0;
    const auto refuses = [&calls] {
        ++calls;
        return true; // the edit's tag is -1 afterwards
    };

    // A refused text and an accepted empty text do not reach it.
    records.Exit(&edits.first, "11", refuses);
    QvExitAction action = records.Exit(&edits.first, "", refuses);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(action.SetText);

    // When it refuses, the last accepted text comes back without a message
    // or the focus, and the text is not remembered.
    action = records.Exit(&edits.first, "7", refuses);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(action.ShowMessage);
    EXPECT_TRUE(action.SetText);
    EXPECT_EQ(action.Text, "5");
    EXPECT_FALSE(action.Refocus);
    EXPECT_EQ(records.Find(&edits.first)->LastAcceptedText, "5");

    records.Exit(&edits.first, "8", [] { return false; });
    EXPECT_EQ(records.Find(&edits.first)->LastAcceptedText, "8");

    // An accepted empty text is not remembered either.
    records.Exit(&edits.first, "");
    EXPECT_EQ(records.Find(&edits.first)->LastAcceptedText, "8");
}

TEST(QvConstraintRecords, ASavedHandlerMayUnregisterItsEdit)
{
    Edits edits;
    QvConstraintRecords records(true);
    records.Register("%h{l4a}", &edits.first);
    const auto unregister = [&] {
        records.Unregister(&edits.first);
        return false;
    };
    EXPECT_FALSE(records.Exit(&edits.first, "abcd", unregister).SetText);
    EXPECT_EQ(records.Find(&edits.first), nullptr);

    records.Register("%h{l4a}", &edits.first);
    EXPECT_TRUE(records.Change(&edits.first, "abcd", 4, unregister).MoveFocus);
}

TEST(QvConstraintRecords, ChangeSequence)
{
    Edits edits;
    QvConstraintRecords records(true);
    records.Register("%h{l4ae-}", &edits.first);
    int calls = 0;
    const auto goesOn = [&calls] {
        ++calls;
        return false;
    };

    // A refused character: shortened text and a beep, no saved handler.
    QvChangeAction action = records.Change(&edits.first, "abx", 3, goesOn);
    EXPECT_TRUE(action.SetText);
    EXPECT_EQ(action.Text, "ab");
    EXPECT_EQ(action.Caret, 2);
    EXPECT_TRUE(action.Beep);
    EXPECT_FALSE(action.MoveFocus);

    // The next-field character: shortened text and a focus move, no beep.
    action = records.Change(&edits.first, "ab-", 3, goesOn);
    EXPECT_TRUE(action.SetText);
    EXPECT_EQ(action.Text, "ab");
    EXPECT_FALSE(action.Beep);
    EXPECT_TRUE(action.MoveFocus);
    EXPECT_EQ(calls, 0);

    // The fourth hex digit moves the focus on after the saved handler.
    action = records.Change(&edits.first, "abc", 3, goesOn);
    EXPECT_FALSE(action.SetText);
    EXPECT_FALSE(action.MoveFocus);
    action = records.Change(&edits.first, "abcd", 4, goesOn);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(action.SetText);
    EXPECT_FALSE(action.Beep);
    EXPECT_TRUE(action.MoveFocus);

    // A saved handler that sets the tag to -1 stops it.
    EXPECT_FALSE(records.Change(&edits.first, "abcd", 4, [] { return true; }).MoveFocus);
}

TEST(QvConstraintRecords, UnregisteredEditsAreLeftAlone)
{
    Edits edits;
    QvConstraintRecords records(true);
    EXPECT_FALSE(records.Change(&edits.first, "x", 1).SetText);
    EXPECT_FALSE(records.Exit(&edits.first, "x").ShowMessage);
    records.Register("%u", &edits.first);
    EXPECT_TRUE(records.Unregister(&edits.first));
    EXPECT_FALSE(records.Unregister(&edits.first));
    EXPECT_FALSE(records.Change(&edits.first, "x", 1).Beep);
    EXPECT_FALSE(records.Exit(&edits.first, "x").ShowMessage);
}

TEST(QvConstraintRecords, RegisteringAgainReplacesTheRuleAndKeepsTheLastAcceptedText)
{
    Edits edits;
    QvConstraintRecords records(true);
    records.Register("%s{I}", &edits.first);
    records.Exit(&edits.first, "10.0.0.1");
    records.Register("%s{l4}", &edits.first);
    EXPECT_EQ(records.Count(), 1u);
    const QvExitAction action = records.Exit(&edits.first, "12345");
    EXPECT_EQ(action.Message, " Please enter a string whose length is less than 4!");
    EXPECT_EQ(action.Text, "10.0.0.1");

    // A bad format changes nothing.
    EXPECT_THROW(records.Register("%s{x}", &edits.first), platform::Exception);
    EXPECT_EQ(records.Find(&edits.first)->Rule.Length, 4);
    EXPECT_THROW(records.Register("%q", &edits.second), platform::Exception);
    EXPECT_EQ(records.Find(&edits.second), nullptr);
}

TEST(QvConstraintRecords, RegisterAllGivesThePiecesToTheEditsInOrder)
{
    Edits edits;
    const std::array<QvConstraintRecords::EditKey, 2> two { &edits.first, &edits.second };

    QvConstraintRecords records(true);
    records.RegisterAll("%s{I}%u{n1x10}%h", two); // the third piece has no edit
    EXPECT_EQ(records.Count(), 2u);
    EXPECT_EQ(records.Find(&edits.first)->Rule.AddressKind, QvAddressKind::IPv4);
    EXPECT_EQ(records.Find(&edits.second)->Rule.Maximum, 10);

    QvConstraintRecords fewer(true);
    fewer.RegisterAll("%s", two); // the second edit has no piece
    EXPECT_EQ(fewer.Count(), 1u);

    // A bad piece raises; the pieces before it stay registered.
    const std::array<QvConstraintRecords::EditKey, 3> three { &edits.first, &edits.second, &edits.third };
    QvConstraintRecords bad(true);
    try {
        bad.RegisterAll("%s%q%u", three);
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), " Bad format specifier of edit's constraint!");
        EXPECT_EQ(e.helpContext(), -2);
    }
    EXPECT_NE(bad.Find(&edits.first), nullptr);
    EXPECT_EQ(bad.Find(&edits.second), nullptr);
    EXPECT_EQ(bad.Find(&edits.third), nullptr);
}

} // namespace
