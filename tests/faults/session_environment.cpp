#include "snmplib/QvMessages.h"
#include "snmplib/QvSession.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// One session for the whole program, its boot counter in a folder of its
// own, and the built-in message texts the tests compare with.
class SessionEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (QvMessageTable* table :
            { &QvLogFormats, &QvLibraryMessages, &QvSnmpClassMessages, &QvSnmpErrorMessages })
            table->Reset();
        QvCreateSNMPSession(m_dir.path().string());
    }
    void TearDown() override { QvDestroySNMPSession(); }

private:
    testsupport::TempDir m_dir;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment);

} // namespace
