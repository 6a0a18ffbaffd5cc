/*
 * Points XDG_CONFIG_HOME at a program-wide temporary folder, swaps in a fresh folder for each
 * test, and reports every change to the callback.
 */
#include "support/own_config_home.h"

#include <cstdlib>

namespace testsupport {

OwnConfigHome::OwnConfigHome(FolderChange onChange)
    : m_onChange(std::move(onChange))
{
    Use(m_program.path());
}

void OwnConfigHome::OnTestStart(const ::testing::TestInfo&)
{
    m_test = std::make_unique<TempDir>();
    Use(m_test->path());
}

void OwnConfigHome::OnTestEnd(const ::testing::TestInfo&)
{
    // The program folder is restored before the test's folder is deleted.
    Use(m_program.path());
    m_test.reset();
}

void OwnConfigHome::Use(const std::filesystem::path& folder)
{
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    if (m_onChange)
        m_onChange(folder);
}

} // namespace testsupport
