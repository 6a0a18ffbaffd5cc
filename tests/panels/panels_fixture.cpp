#include "engine/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// One session and the built-in message texts for the whole program.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new enginetest::SessionEnvironment);

} // namespace
