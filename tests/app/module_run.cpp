/*
 * Builds the command line, working directory, environment and output files for starting the module
 * program inside a test's temporary folder, and reads back the boot count the module stores in its
 * counter file. The constructor creates the folders once, so start() can be called repeatedly,
 * each call building a new ChildProcess from the same options.
 */
#include "module_run.h"

#include "snmp/boot_counter.h"

#include <cstdlib>

namespace bootkilltest {

namespace fs = std::filesystem;

ModuleRun::ModuleRun(const testsupport::TempDir& sandbox)
    : m_workingDirectory(sandbox.path() / "work")
{
    // The working directory must exist before a child can start in it, and home and tmp back HOME
    // and TMPDIR below.
    for (const char* folder : { "work", "home", "tmp" })
        fs::create_directories(sandbox.path() / folder);
    m_options.arguments = { program().string(), "/I127.0.0.1" };
    m_options.workingDirectory = m_workingDirectory;
    // HOME, XDG_CONFIG_HOME, TMPDIR and XDG_RUNTIME_DIR all point inside the sandbox, with the
    // last two sharing tmp.
    m_options.environment = {
        { "QT_QPA_PLATFORM", "offscreen" },
        { "QUILLON_REGISTRY", (sandbox.path() / "registry.reg").string() },
        { "TMPDIR", (sandbox.path() / "tmp").string() },
        { "HOME", (sandbox.path() / "home").string() },
        { "XDG_CONFIG_HOME", (sandbox.path() / "home" / ".config").string() },
        { "XDG_RUNTIME_DIR", (sandbox.path() / "tmp").string() },
    };
    m_options.standardOutput = sandbox.path() / "stdout";
    m_options.standardError = sandbox.path() / "stderr";
}

std::unique_ptr<testsupport::ChildProcess> ModuleRun::start() const
{
    return std::make_unique<testsupport::ChildProcess>(m_options);
}

fs::path ModuleRun::program()
{
    // An unset variable and an empty one both fall back to a relative build folder, which is made
    // absolute against the test's current directory.
    const char* binary = std::getenv("ARX_BINARY_DIR");
    // Absolute: the module starts in a working directory of its own.
    return fs::absolute(fs::path(binary && *binary ? binary : "build") / "bin" / "ARX_7300_02Module");
}

// A failing exists() also gives -1, since the error code is dropped and false returned; boots is
// unsigned, so a real count is never negative.
long long StoredBoots(const fs::path& file)
{
    std::error_code error;
    if (!fs::exists(file, error))
        return -1;
    unsigned int boots = 0;
    if (snmp::getBootCounter(file.string(), "QvSNMP_PP_Application", boots) != snmp::BOOT_COUNTER_OK)
        return -2;
    return boots;
}

} // namespace bootkilltest
