#pragma once

// The fixture of the table-window tests: one agent with the simulator's
// default data for every test of a suite, and a message box that shows is
// a failure.

#include "support/engine_fixture.h"
#include "support/sim_agent.h"
#include "toolkit/message_service.h"

#include <gtest/gtest.h>

#include <memory>

namespace panelstest {

class SimulatorWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { agent = std::make_unique<testsupport::SimAgent>(); }
    static void TearDownTestSuite() { agent.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(agent->running()) << agent->startError();
        enginetest::UseCommunityAgent(agent->port());
    }

    void TearDown() override
    {
        for (const auto& shown : messages->Shown())
            ADD_FAILURE() << "message box: " << shown.text;
    }

    static inline std::unique_ptr<testsupport::SimAgent> agent;
    toolkit::ScopedRecordingMessages messages;
};

} // namespace panelstest
