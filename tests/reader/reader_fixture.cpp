/*
 * Prepares a temporary folder for each reader test and runs the reader binary in it. SetUp writes
 * a registry export whose MibFile Path points at the folder. UsePort or UseMd5DesUser then writes
 * the agent's configuration file there, so SetUp must run before the reader starts. Run and Start
 * both point QUILLON_REGISTRY at that export and send standard output and error to out.txt and
 * err.txt, which Output reads back.
 */
#include "reader_fixture.h"

#include <cstdlib>
#include <sys/wait.h>

namespace readertest {

void ReaderTest::SetUp()
{
    // The Path value ends with a slash after the folder, so a configuration file name can be
    // appended to it directly.
    m_dir.write("registry.reg",
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile]\n"
        "\"Path\"=\""
            + m_dir.path().string() + "/\"\n");
}

void ReaderTest::UsePort(std::uint16_t port, int version, const std::string& extraKeys)
{
    // extraKeys follow "PrivProtocol=0\n" unchanged, so each extra key starts its own line but
    // must carry its own line end.
    m_dir.write("127.0.0.1.cfg",
        "[Program Information]\nAgentPort=" + std::to_string(port) + "\nVersion=" + std::to_string(version)
            + "\nSecurityModel=2\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n" + extraKeys);
}

void ReaderTest::UseMd5DesUser(std::uint16_t port)
{
    m_dir.write("127.0.0.1.cfg",
        "[Program Information]\nAgentPort=" + std::to_string(port)
            + "\nVersion=3\nSecurityModel=3\nSecurityLevel=2\nSecurityName=md5des\n"
              "AuthProtocol=1\nPrivProtocol=1\nAuthPassword=md5des-auth-pass\n"
              "PrivPassword=md5des-priv-pass\n");
}

std::string ReaderTest::ReaderPath()
{
    // If ARX_BINARY_DIR is unset, the binary is looked for under bin of the current working
    // folder.
    const char* binaryDir = std::getenv("ARX_BINARY_DIR");
    return std::string(binaryDir ? binaryDir : ".") + "/bin/arx-7300-02-table";
}

RunResult ReaderTest::Run(const std::string& arguments)
{
    // Paths are wrapped in single quotes for the shell. The redirections come after the cd, so
    // out.txt and err.txt land in the test folder.
    const std::string command = "cd '" + m_dir.path().string() + "' && QUILLON_REGISTRY='"
        + (m_dir.path() / "registry.reg").string() + "' '" + ReaderPath() + "' " + arguments
        + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    RunResult result = Output();
    // If the shell did not exit normally, for example because it was ended by a signal, the status
    // is -1 rather than an exit code.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::unique_ptr<testsupport::ChildProcess> ReaderTest::Start(const std::vector<std::string>& arguments)
{
    // A waiting test reads these files: nothing of an earlier run may be left.
    std::filesystem::remove(m_dir.file("out.txt"));
    std::filesystem::remove(m_dir.file("err.txt"));
    testsupport::ChildOptions options;
    options.arguments = { ReaderPath() };
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.workingDirectory = m_dir.path();
    options.environment = { { "QUILLON_REGISTRY", (m_dir.path() / "registry.reg").string() } };
    options.standardOutput = m_dir.file("out.txt");
    options.standardError = m_dir.file("err.txt");
    // Each output file goes to its own path in the folder, so Output can read them while the
    // reader is still running.
    return std::make_unique<testsupport::ChildProcess>(options);
}

RunResult ReaderTest::Output() const
{
    RunResult result;
    result.out = testsupport::readFile(m_dir.file("out.txt"));
    result.err = testsupport::readFile(m_dir.file("err.txt"));
    return result;
}

} // namespace readertest
