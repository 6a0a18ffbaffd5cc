// The requester against the simulator where things go wrong: handlers that
// raise, a requester destroyed with answers on their way, writes that must
// leave the variable list as it was, and the name lookups of a walk.

#include "catalogue/device_tables.h"
#include "support/engine_fixture.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvSession.h"
#include "snmplib/QvSyntax.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <netdb.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// Raised by the getaddrinfo override below. The walk test resets it before a read and compares it
// after, to learn how many times "localhost" was resolved.
std::atomic<int> localhostLookups { 0 };

} // namespace

// Counts the lookups of "localhost" made by this program and hands every
// lookup to the system's resolver.
extern "C" int getaddrinfo(const char* __restrict node, const char* __restrict service,
                           const struct addrinfo* __restrict hints, struct addrinfo** __restrict result)
{
    using Resolver = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    // RTLD_NEXT finds the next getaddrinfo in link order, so the override forwards to the C
    // library instead of calling itself. The function-local static looks the symbol up only once.
    static const auto system = reinterpret_cast<Resolver>(dlsym(RTLD_NEXT, "getaddrinfo"));
    // A null node is forwarded without being counted, since strcmp must not be given a null
    // pointer.
    if (node && std::strcmp(node, "localhost") == 0)
        ++localhostLookups;
    // Every lookup is passed through unchanged, so results and error codes are the system's own.
    return system(node, service, hints, result);
}

namespace {

using namespace enginetest;
using testsupport::SimAgent;

// FindTableByCaption's result is dereferenced unchecked, so the caption must name a table in the
// catalogue.
QvSNMPVarList TableList(const char* caption)
{
    return BuildVarList(*FindTableByCaption(caption));
}

// A requester whose hooks may be made to raise.
class RaisingRequester : public QvSNMPRequest2Controls {
public:
    // An empty hook does nothing. The tests fill these to raise or to stop a walk.
    std::function<void()> afterGet;
    std::function<void()> afterSet;
    std::function<void()> onRow;
    // Counts RowReceived calls.
    int rows = 0;

protected:
    // The count goes up before the hook runs, so a hook that stops the walk still has its own row
    // counted.
    void RowReceived() override
    {
        ++rows;
        if (onRow)
            onRow();
    }
    void AfterGet() override
    {
        if (afterGet)
            afterGet();
    }
    void AfterSet() override
    {
        if (afterSet)
            afterSet();
    }
};

// A status line that fails to show anything.
class BrokenStatus : public QvStatusControl {
public:
    // Every line it is asked to show raises, which forces the requester to fall back to a message
    // box.
    void ShowLogLine(const std::string&) override { throw std::runtime_error("status line is gone"); }
};

class RequesterSafetyTest : public ::testing::Test {
protected:
    // Clears both message tables so no text from an earlier test carries over. The hook records
    // message-box texts in place of showing a dialog.
    void SetUp() override
    {
        for (QvMessageTable* table : { &QvLogFormats, &QvLibraryMessages })
            table->Reset();
        QvSetMessageBoxHook([this](QWidget*, const std::string& text, const std::string&) { boxes.push_back(text); });
    }
    // The hook captures this, so it must be cleared before the fixture and its boxes vector are
    // destroyed.
    void TearDown() override { QvSetMessageBoxHook({}); }

    std::vector<std::string> boxes;
};

// Each case makes a different completion path raise. The raised text must end up on the status
// line, never in a message box, and a fresh requester must then read all 8 rows.
TEST_F(RequesterSafetyTest, WhatAHandlerRaisesIsShownAndTheRequesterStaysUsable)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    // No agent listens on this port, so a read sent to it can only time out.
    const std::uint16_t silentPort = testsupport::freeUdpPort();
    const std::string scratch = std::string(Root) + ".99.1.2";
    // The empty entry ends the definition list.
    const UISnmpVarDef writable[] = { { scratch.c_str(), "Text", SYNTAX_DISPLAYSTR, ACCESS_READWRITE }, {} };

    struct Case {
        const char* name;
        std::function<void(RaisingRequester&)> prepare;
        bool write;
        bool silentAgent;
        const char* raised;
    };
    const Case cases[] = {
        { "completion event after a time-out",
          [](RaisingRequester& r) {
              r.OnGetComplete = [](QvSNMPRequest2Controls*, QvSNMPError*) { throw std::runtime_error("event raised"); };
          },
          false, true, "event raised" },
        { "after-read hook of a stopped walk",
          [](RaisingRequester& r) {
              // Clearing Active on the first row stops the walk, so afterGet runs on the stopped
              // path instead of the finished one.
              r.onRow = [&r] { r.Request.Active = 0; };
              r.afterGet = [] { throw std::runtime_error("stop raised"); };
          },
          false, false, "stop raised" },
        { "after-read hook of a finished walk", [](RaisingRequester& r) {
              r.afterGet = [] { throw std::runtime_error("finish raised"); };
          },
          false, false, "finish raised" },
        { "after-write hook", [](RaisingRequester& r) {
              r.afterSet = [] { throw std::runtime_error("write raised"); };
          },
          true, false, "write raised" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseCommunityAgent(c.silentAgent ? silentPort : agent.port());
        // A timeout of 20 with Retries at 0 keeps the time-out case short.
        QvSNMPSettings.Timeout = 20;
        RecordingStatus status;
        RaisingRequester requester;
        requester.Request.Retries = 0;
        requester.SetStatusControl(&status);
        if (c.write) {
            requester.Request.VarList = QvSNMPVarList(writable, SVT_SV, 0);
            requester.Request.VarList.Var(0).Value = "written";
        } else {
            requester.Request.VarList = TableList("Disk Information Table");
        }
        c.prepare(requester);

        // The raise can come later, while the answer or time-out is handled, so the status line is
        // checked only once Busy has dropped to 0.
        EXPECT_NO_THROW(c.write ? requester.Set(false, false, "", nullptr) : requester.Get());
        ASSERT_TRUE(WaitUntil([&] { return requester.Busy == 0; }));
        ASSERT_FALSE(status.lines.empty());
        EXPECT_NE(status.lines.back().find(c.raised), std::string::npos) << status.lines.back();

        // The window goes on: the next read works.
        UseCommunityAgent(agent.port());
        // A new requester against the real agent shows that the raise left the shared engine state
        // usable.
        RaisingRequester next;
        next.Request.VarList = TableList("Disk Information Table");
        next.Get();
        ASSERT_TRUE(WaitUntil([&] { return next.Busy == 0; }));
        EXPECT_EQ(next.rows, 8);
    }
    // Across all cases the status line took the text, so no message box was shown.
    EXPECT_TRUE(boxes.empty());
}

// When the status line itself raises, its text goes to exactly one message box and the walk still
// delivers all 8 rows.
TEST_F(RequesterSafetyTest, AStatusLineThatRaisesLeavesTheMessageBox)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    BrokenStatus status;
    RaisingRequester requester;
    requester.SetStatusControl(&status);
    requester.Request.VarList = TableList("Disk Information Table");
    EXPECT_NO_THROW(requester.Get());
    ASSERT_TRUE(WaitUntil([&] { return requester.Busy == 0; }));
    EXPECT_EQ(requester.rows, 8);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "status line is gone");
}

TEST_F(RequesterSafetyTest, DestroyingARequesterLetsItsPendingAnswerReachAWholeObject)
{
    // With no agent on this port the read stays pending until it times out.
    UseCommunityAgent(testsupport::freeUdpPort());
    QvSNMPSettings.Timeout = 20;
    std::vector<int> completions;
    {
        auto requester = std::make_unique<RaisingRequester>();
        requester->Request.Retries = 0;
        requester->Request.VarList = TableList("Disk Information Table");
        // A capture too large for std::function's own room: it lives on the
        // heap, so an event called after its requester's parts are gone is
        // a use after free.
        std::array<char, 128> padding {};
        // The event checks that Pending is already 0 by the time it runs.
        requester->OnGetComplete = [&completions, padding](QvSNMPRequest2Controls* sender, QvSNMPError* result) {
            completions.push_back(result->Code + padding[0]);
            EXPECT_EQ(sender->Request.Pending, 0);
        };
        ASSERT_TRUE(requester->Get());
        ASSERT_EQ(requester->Request.Pending, 1);
        // Destroying the requester must deliver the pending completion at once. The assertion
        // after the block does not wait.
        requester.reset();
    }
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NE(completions[0], 0); // the time-out
}

// Three writes with the same list must not move the variables or change their stored values, and
// must not add option lists. The agent must still receive the written value.
TEST_F(RequesterSafetyTest, WritesLeaveEveryVariableInPlace)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UseCommunityAgent(agent.port());
    const std::string scratch = std::string(Root) + ".99.1.";
    const std::string oids[] = { scratch + "1", scratch + "2" };
    const UISnmpVarDef defs[] = {
        { oids[0].c_str(), "Number", SYNTAX_INTEGER, ACCESS_READWRITE },
        { oids[1].c_str(), "Text", SYNTAX_DISPLAYSTR, ACCESS_READWRITE },
        {},
    };
    RecordingStatus status;
    RaisingRequester requester;
    requester.SetStatusControl(&status);
    requester.Mode = 0;
    QvSNMPVarList& list = requester.Request.VarList;
    list = QvSNMPVarList(defs, SVT_SV, 0);
    // The option list is owned by the variable list and attached to Var(1), so a duplicate made on
    // each write would show in OptionLists.size().
    list.OptionLists.push_back(std::make_unique<QvOptionList>(QvOptionList::IntegerValues, false));
    list.Var(1).OptionList = list.OptionLists.back().get();
    list.Var(0).Value = "5";
    list.Var(1).Value = "kept";

    const UISnmpVar* addresses[] = { &list.Var(0), &list.Var(1) };
    const QvOptionList* ownedList = list.OptionLists.back().get();
    // The value sent, 6, comes from this vector, while Var(0) keeps its stored "5".
    const std::vector<std::string> values { "6" };
    // Three rounds, so any reallocation or growth that builds up from write to write would show.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(requester.Set(false, false, "0", &values));
        EXPECT_EQ(&list.Var(0), addresses[0]);
        EXPECT_EQ(&list.Var(1), addresses[1]);
    }
    EXPECT_EQ(list.Var(0).Value, "5");
    EXPECT_EQ(list.Var(1).Value, "kept");
    ASSERT_EQ(list.OptionLists.size(), 1u);
    EXPECT_EQ(list.Var(1).OptionList, ownedList);
    // The agent stores the scalar under instance ".0".
    EXPECT_EQ(SnmpGetValue(agent.port(), oids[0] + ".0"), "6");
}

// In both modes, a walk of the 8-row table must resolve "localhost" once, not once for each
// request of the walk.
TEST_F(RequesterSafetyTest, AWalkLooksTheAgentsNameUpOnce)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    for (std::uint8_t mode : { 0, 1 }) {
        UseCommunityAgent(agent.port());
        QvSNMPSettings.AgentAddress = "localhost";
        RaisingRequester requester;
        requester.Mode = mode;
        requester.Request.VarList = TableList("Disk Information Table");
        // Reset after setup, so only the lookups made by the walk are counted.
        localhostLookups = 0;
        requester.Get();
        ASSERT_TRUE(WaitUntil([&] { return requester.Busy == 0; }));
        EXPECT_EQ(requester.rows, 8) << "mode " << int(mode);
        EXPECT_EQ(localhostLookups, 1) << "mode " << int(mode);
    }
}

} // namespace
