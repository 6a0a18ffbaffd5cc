/*
 * Registers SessionEnvironment as a global googletest environment for all tests here.
 */
#include "support/engine_fixture.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new enginetest::SessionEnvironment);

} // namespace
