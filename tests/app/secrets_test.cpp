// SNMPv3 passwords, from the command line or from the device's configuration
// file, must not show in anything the programs write: standard output and
// error (where the reader's log line goes) or any file they create, also on
// failures that name the user (a wrong password, an agent that is not there).

#include "support/child_process.h"
#include "support/sim_agent.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

namespace fs = std::filesystem;
using testsupport::SimAgent;
using testsupport::TempDir;

// The ways a password could be spelt out: as given, and as hex octets with
// and without blanks, in either case.
std::vector<std::string> Spellings(const std::string& secret)
{
    std::string upper;
    std::string lower;
    std::string upperSpaced;
    for (const unsigned char c : secret) {
        char octet[4];
        std::snprintf(octet, sizeof octet, "%02X", c);
        upper += octet;
        upperSpaced += std::string(octet) + " ";
        std::snprintf(octet, sizeof octet, "%02x", c);
        lower += octet;
    }
    return { secret, upper, lower, upperSpaced };
}

// Every file below the folder (skipping the one that holds our own
// configuration) that contains a spelling of a secret, with the spelling.
std::vector<std::string> Leaks(
    const fs::path& folder, const fs::path& skipped, const std::vector<std::string>& secrets)
{
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == skipped) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file())
            continue;
        const std::string content = testsupport::readFile(it->path());
        for (const std::string& secret : secrets)
            for (const std::string& spelling : Spellings(secret))
                if (content.find(spelling) != std::string::npos)
                    found.push_back(fs::relative(it->path(), folder).string() + ": " + spelling);
    }
    return found;
}

// A program of the build run as the host would, in a sandbox: working
// directory, home and temporary folder of its own, and a registry that
// points the configuration directory at conf/.
class Sandbox {
public:
    Sandbox()
    {
        for (const char* folder : { "work", "home", "tmp", "conf" })
            fs::create_directories(m_dir.path() / folder);
        m_dir.write("registry.reg",
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile]\n"
            "\"Path\"=\""
                + (m_dir.path() / "conf").string() + "/\"\n");
    }

    void WriteConfiguration(const std::string& text) const { m_dir.write("conf/127.0.0.1.cfg", text); }

    testsupport::ChildOptions Options(
        const std::string& program, const std::vector<std::string>& arguments) const
    {
        const char* binary = std::getenv("ARX_BINARY_DIR");
        testsupport::ChildOptions options;
        options.arguments = { fs::absolute(fs::path(binary ? binary : "build") / "bin" / program).string() };
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        options.workingDirectory = m_dir.path() / "work";
        options.environment = {
            { "QT_QPA_PLATFORM", "offscreen" },
            { "QUILLON_REGISTRY", (m_dir.path() / "registry.reg").string() },
            { "TMPDIR", (m_dir.path() / "tmp").string() },
            { "HOME", (m_dir.path() / "home").string() },
            { "XDG_CONFIG_HOME", (m_dir.path() / "home" / ".config").string() },
            { "XDG_RUNTIME_DIR", (m_dir.path() / "tmp").string() },
        };
        options.standardOutput = m_dir.path() / "stdout";
        options.standardError = m_dir.path() / "stderr";
        return options;
    }

    // Everything the program wrote: its output and every file it created.
    std::vector<std::string> Leaks(const std::vector<std::string>& secrets) const
    {
        return ::Leaks(m_dir.path(), m_dir.path() / "conf", secrets);
    }
    std::string Output(const char* name) const { return testsupport::readFile(m_dir.path() / name); }

private:
    TempDir m_dir;
};

std::string Configuration(
    std::uint16_t port, const std::string& authPassword, const std::string& privPassword)
{
    // The file counts from 0: level 2 is auth+priv, protocol 2 SHA, 3 AES.
    return "[Program Information]\nAgentPort=" + std::to_string(port)
        + "\nVersion=3\nContextName=\nContextEngineID=\nSecurityModel=3\nSecurityLevel=2\n"
          "SecurityName=shaaes\nAuthProtocol=2\nPrivProtocol=3\nAuthPassword="
        + authPassword + "\nPrivPassword=" + privPassword + "\n";
}

const std::string kAuth = "shaaes-auth-pass";
const std::string kPriv = "shaaes-priv-pass";

TEST(Secrets, ReaderOutputsAndFilesHoldNoPassword)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    const std::uint16_t nobody = testsupport::freeUdpPort();

    struct Case {
        const char* what;
        bool fromFile;
        std::uint16_t port;
        std::string auth;
        std::string priv;
        int status; // the reader's exit status
    };
    const Case cases[] = {
        { "command line, read", false, agent.port(), kAuth, kPriv, 0 },
        { "command line, wrong password", false, agent.port(), "wrong-" + kAuth, kPriv, 1 },
        { "command line, no agent", false, nobody, kAuth, kPriv, 1 },
        { "configuration file, read", true, agent.port(), kAuth, kPriv, 0 },
        { "configuration file, wrong password", true, agent.port(), "wrong-" + kAuth, kPriv, 1 },
        { "configuration file, no agent", true, nobody, kAuth, kPriv, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox sandbox;
        std::vector<std::string> arguments { "Disk Information Table", "/I127.0.0.1" };
        if (c.fromFile) {
            sandbox.WriteConfiguration(Configuration(c.port, c.auth, c.priv));
            arguments.push_back("/Rkivrel"); // the file is read before each argument after the address
        } else {
            const std::vector<std::string> switches { "/v3", "/t" + std::to_string(c.port), "/m3", "/nshaaes",
                "/l3", "/a3", "/p4", "/A" + c.auth, "/P" + c.priv };
            arguments.insert(arguments.end(), switches.begin(), switches.end());
        }
        const int status = testsupport::runToEnd(sandbox.Options("arx-7300-02-table", arguments));
        EXPECT_EQ(status, c.status) << sandbox.Output("stderr");
        // The read went as expected, so the outputs are the real ones.
        if (c.status == 0)
            EXPECT_NE(sandbox.Output("stdout").find("Disk 8"), std::string::npos) << sandbox.Output("stdout");
        else
            EXPECT_NE(sandbox.Output("stderr").find("Get: ("), std::string::npos) << sandbox.Output("stderr");
        EXPECT_EQ(sandbox.Leaks({ c.auth, c.priv }), std::vector<std::string> {});
    }
}

TEST(Secrets, ModuleStartUpWritesNoPassword)
{
    for (const bool fromFile : { false, true }) {
        SCOPED_TRACE(fromFile ? "configuration file" : "command line");
        Sandbox sandbox;
        std::vector<std::string> arguments { "/I127.0.0.1" };
        if (fromFile) {
            sandbox.WriteConfiguration(Configuration(161, kAuth, kPriv));
            arguments.push_back("/Rkivrel");
        } else {
            arguments.insert(arguments.end(),
                { "/v3", "/m3", "/nshaaes", "/l3", "/a3", "/p4", "/A" + kAuth, "/P" + kPriv });
        }
        testsupport::ChildProcess module(sandbox.Options("ARX_7300_02Module", arguments));
        ASSERT_TRUE(module.started());
        // Start-up is over once the boot counter has been written and the
        // window has had time to come up.
        const fs::path counter = sandbox.Options("", {}).workingDirectory / "QvSNMP_PP_BootCounter";
        for (int i = 0; i < 2000 && !fs::exists(counter) && !module.ended(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_FALSE(module.ended()) << "the module ended by itself: " << sandbox.Output("stderr");
        module.signal(SIGTERM);
        module.wait();
        EXPECT_TRUE(fs::exists(counter));
        EXPECT_EQ(sandbox.Leaks({ kAuth, kPriv }), std::vector<std::string> {});
    }
}

// The running programs' command line (/proc/<pid>/cmdline, which ps shows)
// holds the password switches with their values overwritten.
TEST(Secrets, CommandLineOfARunningProgramHoldsNoPassword)
{
    // Nobody answers there: the reader waits for its time-out, the module
    // sends nothing until a table is opened.
    const std::uint16_t silent = testsupport::freeUdpPort();
    const std::vector<std::string> switches { "/I127.0.0.1", "/v3", "/t" + std::to_string(silent), "/m3",
        "/nshaaes", "/l3", "/a3", "/p4", "/A" + kAuth, "/P" + kPriv };
    std::vector<std::string> readerArguments { "Agent Version Information" };
    readerArguments.insert(readerArguments.end(), switches.begin(), switches.end());

    for (const auto& [program, arguments] :
        { std::pair { "arx-7300-02-table", readerArguments }, std::pair { "ARX_7300_02Module", switches } }) {
        SCOPED_TRACE(program);
        Sandbox sandbox;
        const testsupport::ChildOptions options = sandbox.Options(program, arguments);
        testsupport::ChildProcess child(options);
        ASSERT_TRUE(child.started());
        // The passwords are overwritten before the session writes the boot
        // counter.
        const fs::path counter = options.workingDirectory / "QvSNMP_PP_BootCounter";
        for (int i = 0; i < 2000 && !fs::exists(counter) && !child.ended(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string commandLine
            = testsupport::readFile("/proc/" + std::to_string(child.pid()) + "/cmdline");
        ASSERT_FALSE(child.ended()) << "the program ended before its command line was read: "
                                    << sandbox.Output("stderr");

        // The arguments one a line, as ps shows them one after the other.
        std::string lines = commandLine;
        std::replace(lines.begin(), lines.end(), '\0', '\n');
        EXPECT_NE(lines.find("\n/I127.0.0.1\n"), std::string::npos) << lines;
        EXPECT_NE(lines.find("\n/A" + std::string(kAuth.size(), 'x') + "\n"), std::string::npos) << lines;
        EXPECT_NE(lines.find("\n/P" + std::string(kPriv.size(), 'x') + "\n"), std::string::npos) << lines;
        for (const std::string& secret : { kAuth, kPriv })
            EXPECT_EQ(lines.find(secret), std::string::npos) << lines;
        child.signal(SIGTERM);
        child.wait();
    }
}

} // namespace
