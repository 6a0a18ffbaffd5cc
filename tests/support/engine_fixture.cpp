/*
 * Support code for the engine tests. A gtest environment resets the built-in message tables and
 * creates one session in a temporary folder that lasts for the whole program. Helpers overwrite
 * the global QvSNMPSettings for community or user access, write a data file with a disk table for
 * the simulator, and query an agent through net-snmp's snmpget, so that the engine's results can
 * be compared with the tool's. WaitUntil keeps the Qt event loop turning while a test waits for
 * asynchronous results.
 */
#include "support/engine_fixture.h"

#include "snmplib/QvMessages.h"
#include "snmplib/QvSession.h"
#include "support/temp_dir.h"

#include <QCoreApplication>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace enginetest {

void SessionEnvironment::SetUp()
{
    // The tables are reset before the session is created, so the session starts from the built-in
    // texts.
    for (QvMessageTable* table : { &QvLogFormats, &QvLibraryMessages, &QvSnmpClassMessages, &QvSnmpErrorMessages })
        table->Reset();
    QvCreateSNMPSession(m_dir.path().string());
}

void SessionEnvironment::TearDown()
{
    QvDestroySNMPSession();
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    // steady_clock is used so that a change of the wall clock does not shorten or stretch the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Each round handles events for at most 20 ms and then sleeps 1 ms, so the timeout can be
        // overrun by about one round.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void UseCommunityAgent(std::uint16_t port, std::uint8_t version)
{
    // The settings are reset to their defaults first, so nothing set by an earlier test carries
    // over.
    QvSNMPSettings = QvSessionSettings();
    QvSNMPSettings.AgentPort = port;
    QvSNMPSettings.Version = version;
}

void UseUserAgent(std::uint16_t port, const std::string& user, int authProtocol, int privProtocol,
                  const std::string& authPassword, const std::string& privPassword)
{
    QvSNMPSettings = QvSessionSettings();
    QvSNMPSettings.AgentPort = port;
    QvSNMPSettings.Version = 3;
    QvSNMPSettings.SecurityModel = 3;
    // privProtocol 2 gives level 3; privProtocol 1 with authProtocol 2 gives level 2; both at 1 or
    // below give level 1.
    QvSNMPSettings.SecurityLevel = privProtocol > 1 ? 3 : authProtocol > 1 ? 2 : 1;
    QvSNMPSettings.SecurityName = user;
    QvSNMPSettings.AuthProtocol = authProtocol;
    QvSNMPSettings.PrivProtocol = privProtocol;
    QvSNMPSettings.AuthPassword = authPassword;
    QvSNMPSettings.PrivPassword = privPassword;
}

std::string DiskTableData(const testsupport::TempDir& dir, int rows, const std::string& extra)
{
    std::string data = std::string(Root) + ".1.0 STRING test agent\n";
    // Indexed by column number 1 to 6; entry 0 is never read.
    const char* const columns[] = { nullptr, "INTEGER", "STRING", "STRING", "STRING", "STRING", "STRING" };
    // Column by column: with rows = 2 the lines are Root.3.1.1.1 INTEGER 1, Root.3.1.1.2 INTEGER
    // 2, Root.3.1.2.1 STRING r1c2, and so on.
    for (int column = 1; column <= 6; ++column)
        for (int row = 1; row <= rows; ++row) {
            data += std::string(Root) + ".3.1." + std::to_string(column) + "." + std::to_string(row) + " "
                + columns[column] + " ";
            data += column == 1 ? std::to_string(row) : "r" + std::to_string(row) + "c" + std::to_string(column);
            data += "\n";
        }
    // extra follows the table unchanged; the result is the path of the written file.
    return dir.write("disks.txt", data + extra).string();
}

namespace {

// net-snmp's snmpget with the given output options; its standard output
// without the trailing line break.
std::string RunSnmpGet(std::uint16_t port, const std::string& oid, const std::string& outputOptions)
{
    // The tool reads its configuration from, and keeps its state in, a folder
    // of its own: on a machine where no net-snmp tool has run yet it would
    // otherwise create /var/lib/snmp and say so. Only its standard output is
    // read; what it says on standard error stays apart.
    const testsupport::TempDir toolState;
    // Quoted, so that the shell reads the folder as one word.
    const std::string state = "'" + toolState.path().string() + "'";
    // With MIBS empty, -M /dev/null and -m '' no MIB is loaded, and -On prints OIDs as numbers.
    // The tool's standard error goes to a file in its state folder.
    const std::string command = "SNMPCONFPATH=" + state + " SNMP_PERSISTENT_DIR=" + state
        + " MIBS= MIBDIRS=/dev/null snmpget -v2c -c kivrel -M /dev/null -m '' -On " + outputOptions + " 127.0.0.1:"
        + std::to_string(port) + " " + oid + " 2>" + state + "/stderr.txt";
    // When popen fails the pipe is null, the read loop is skipped and the result is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 256> buffer {};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
        output += buffer.data();
    // pclose waits for the tool to end before its state folder is removed at the end of scope.
    pipe.reset();
    // Trailing spaces are removed along with line breaks.
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

} // namespace

std::string SnmpGetValue(std::uint16_t port, const std::string& oid)
{
    return RunSnmpGet(port, oid, "-Oqvx");
}

std::string SnmpGetText(std::uint16_t port, const std::string& oid)
{
    std::string text = RunSnmpGet(port, oid, "-Oqv");
    // "\"r1c2\"" becomes r1c2; a lone quote character is left as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

} // namespace enginetest
