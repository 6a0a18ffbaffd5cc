#pragma once

#include "support/child_process.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace bootkilltest {

// The module started as the host starts it, isolated: offscreen, its own
// working directory (where the boot counter lives), registry file, temporary
// folder and home, so nothing it writes lands outside the test's folders.
class ModuleRun {
public:
    explicit ModuleRun(const testsupport::TempDir& sandbox);

    // The working directory's boot counter file.
    std::filesystem::path counterFile() const { return m_workingDirectory / "QvSNMP_PP_BootCounter"; }
    const std::filesystem::path& workingDirectory() const { return m_workingDirectory; }

    std::unique_ptr<testsupport::ChildProcess> start() const;

    // The module program of the build under test (ARX_BINARY_DIR).
    static std::filesystem::path program();

private:
    std::filesystem::path m_workingDirectory;
    testsupport::ChildOptions m_options;
};

// The counter the file holds for the module's engine; -1 when the file is
// missing, -2 when it does not parse or lacks the engine's line.
long long StoredBoots(const std::filesystem::path& file);

} // namespace bootkilltest
