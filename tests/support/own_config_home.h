#pragma once

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace testsupport {

// Gives every test a configuration folder of its own ($XDG_CONFIG_HOME, where
// programs keep the person's settings), so that no test and no program a test
// starts reads or writes the settings of the person who runs the tests, and no
// test sees what another one kept. Between the tests the program has a folder
// of its own as well. Every folder goes with its test, and the last with the
// program. Installed by the test programs' main().
class OwnConfigHome : public ::testing::EmptyTestEventListener {
public:
    // Told each new folder, for settings that a program reads the folder of
    // only once.
    using FolderChange = std::function<void(const std::filesystem::path& folder)>;

    explicit OwnConfigHome(FolderChange onChange = {});

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    void Use(const std::filesystem::path& folder);

    FolderChange m_onChange;
    TempDir m_program;
    std::unique_ptr<TempDir> m_test;
};

} // namespace testsupport
