// The module's --help and --version: answered on standard output before any
// window or session exists, so they work without a display and write no file.

#include "shell/module_usage.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

TEST(ModuleUsage, HelpAndVersionPrintAndEndWithoutAWindow)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string outputStart;
    };
    const Case cases[] = {
        { { "--help" }, "usage: ARX_7300_02Module /I<address> [launch switch...]\n" },
        { { "-h" }, "usage: ARX_7300_02Module /I<address> [launch switch...]\n" },
        { { "--version" }, "ARX_7300_02Module 1.02\n" },
        { { "/I10.1.1.5", "/Rpublic", "--version", "--help" }, "ARX_7300_02Module 1.02\n" },
    };
    const char* binary = std::getenv("ARX_BINARY_DIR");
    const fs::path program = fs::absolute(fs::path(binary ? binary : "build") / "bin" / "ARX_7300_02Module");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        TempDir dir;
        fs::create_directory(dir.file("work"));
        testsupport::ChildOptions options;
        options.arguments = { program.string() };
        options.arguments.insert(options.arguments.end(), c.arguments.begin(), c.arguments.end());
        options.workingDirectory = dir.file("work");
        // A window would need this display, which is not there: Qt would
        // end the program with an error.
        options.environment = { { "QT_QPA_PLATFORM", "xcb" }, { "DISPLAY", ":7300" },
            { "QUILLON_REGISTRY", dir.file("registry.reg").string() } };
        options.standardOutput = dir.file("stdout");
        options.standardError = dir.file("stderr");
        EXPECT_EQ(testsupport::runToEnd(options), 0) << testsupport::readFile(dir.file("stderr"));
        const std::string out = testsupport::readFile(dir.file("stdout"));
        EXPECT_EQ(out.substr(0, c.outputStart.size()), c.outputStart) << out;
        EXPECT_EQ(testsupport::readFile(dir.file("stderr")), "");
        EXPECT_TRUE(fs::is_empty(dir.file("work"))) << "the boot counter was written";
        EXPECT_FALSE(fs::exists(dir.file("registry.reg"))) << "the registry was touched";
    }
}

TEST(ModuleUsage, HelpNamesEverySwitchAndOnlyExactArgumentsAsk)
{
    std::ostringstream help;
    ASSERT_EQ(AnswerModuleInformationRequest({ "--help" }, help), 0);
    for (const char* launchSwitch :
        { "/I", "/R", "/W", "/v", "/t", "/c", "/d", "/m", "/l", "/n", "/A", "/P", "/a", "/p" })
        EXPECT_NE(help.str().find(std::string("\n  ") + launchSwitch + "<"), std::string::npos)
            << launchSwitch;
    EXPECT_NE(help.str().find("\nexample: ARX_7300_02Module /I"), std::string::npos);

    // The host's launch switches, and anything that is not exactly an
    // option, start the module.
    std::ostringstream out;
    for (const std::vector<std::string>& arguments : { std::vector<std::string> {},
             { "/I10.1.1.5", "/Rpublic" }, { "--helpme" }, { "/R--help" }, { "-H" }, { "--version=2" } })
        EXPECT_EQ(AnswerModuleInformationRequest(arguments, out), std::nullopt)
            << ::testing::PrintToString(arguments);
    EXPECT_EQ(out.str(), "");
}

} // namespace
