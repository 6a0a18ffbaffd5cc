// The reader against agents that are slow, never end a table, or send
// values with control bytes.
#include "catalogue/device_tables.h"
#include "support/fault_agent.h"
#include "reader_fixture.h"
#include "support/sim_agent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include <sys/wait.h>

namespace {

using faultstest::FaultAgent;
using readertest::ReaderTest;
using readertest::RunResult;
using testsupport::SimAgent;

const std::string DiskHeader = "Number,Name,Model,Temperature,Capacity,State\r\n";

// The fault agent's disk rows as CSV lines.
std::string FaultAgentRows(int from, int to)
{
    std::string csv;
    for (int row = from; row <= to; ++row) {
        const std::string r = "r" + std::to_string(row);
        csv += std::to_string(row) + "," + r + "c2," + r + "c3," + r + "c4," + r + "c5," + r + "c6\r\n";
    }
    return csv;
}

std::size_t LineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Parses a JSON file with python3 and checks what the reader must have
// printed: an array (or, for jsonl, one object a line) of disk rows
// numbered 1, 2, 3 and so on. The number of rows, or -1 when the file does
// not parse or the rows are not those.
int ParsedDiskRows(const testsupport::TempDir& dir, const std::string& file, bool lines)
{
    const std::string program = lines ? "import json,sys\nrows=[json.loads(l) for l in open(sys.argv[1])]\n"
                                      : "import json,sys\nrows=json.load(open(sys.argv[1]))\n";
    testsupport::ChildOptions options;
    options.arguments = { "/usr/bin/python3", "-c",
        program
            + "assert all(r['Number']==str(i+1) and r['State']=='r%dc6'%(i+1) and len(r)==6"
              " for i,r in enumerate(rows))\nprint(len(rows))\n",
        (dir.path() / file).string() };
    options.standardOutput = dir.file("parsed.txt");
    if (testsupport::runToEnd(options) != 0)
        return -1;
    return std::stoi(testsupport::readFile(dir.file("parsed.txt")));
}

// Waits (at most 30 s) until the file holds that many lines.
bool WaitForLines(const std::filesystem::path& file, std::size_t lines)
{
    for (int i = 0; i < 3000; ++i) {
        if (LineCount(testsupport::readFile(file)) >= lines)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// An agent that answers only after 2.5 s is read once the reader waits
// longer, by its option or by the device's file; the default second (one
// try) is not enough for it.
TEST_F(ReaderTest, SlowAgentIsReadWithALongerTimeout)
{
    FaultAgent agent("none", 3, { "--delay", "2.5" });
    ASSERT_NE(agent.port(), 0) << agent.startError();
    const std::string expected = DiskHeader + FaultAgentRows(1, 3);

    UsePort(agent.port());
    const RunResult byOption = Run("--timeout=4 --format=csv disk /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(byOption.status, 0) << byOption.err;
    EXPECT_EQ(byOption.out, expected);

    UsePort(agent.port(), 1, "Timeout=4\nRetries=0\n");
    const RunResult byFile = Run("--format=csv disk /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(byFile.status, 0) << byFile.err;
    EXPECT_EQ(byFile.out, expected);

    // The option overrides the file.
    const RunResult tooShort = Run("--timeout=1 --format=csv disk /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(tooShort.status, 1);
    EXPECT_EQ(tooShort.out, "");
    EXPECT_EQ(tooShort.err.rfind("Get: (SNMPClass) SNMP request timed out! Receive at ", 0), 0u)
        << tooShort.err;
}

// A table that never ends is read in part: --max-rows ends the walk after
// that many rows in every format, with a note; a table of exactly that many
// rows is read whole, without one.
TEST_F(ReaderTest, MaxRowsEndsAnEndlessTable)
{
    FaultAgent endless("endless", 0);
    ASSERT_NE(endless.port(), 0) << endless.startError();
    UsePort(endless.port());
    const std::string note
        = "arx-7300-02-table: the walk ended after 5 rows (--max-rows); the table holds more\n";
    for (const char* walk : { "", "--getnext" }) {
        const std::string arguments = std::string(walk) + " --max-rows=5 disk /I127.0.0.1 /Rkivrel --format=";

        const RunResult csv = Run(arguments + "csv");
        EXPECT_EQ(csv.status, 0) << csv.err;
        EXPECT_EQ(csv.out, DiskHeader + FaultAgentRows(1, 5));
        EXPECT_EQ(csv.err, note);

        const RunResult text = Run(arguments + "text");
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(LineCount(text.out), 6u) << text.out;
        EXPECT_EQ(text.err, note);

        for (const char* format : { "json", "jsonl" }) {
            const RunResult json = Run(arguments + format);
            EXPECT_EQ(json.status, 0) << json.err;
            EXPECT_EQ(ParsedDiskRows(m_dir, "out.txt", std::string(format) == "jsonl"), 5) << json.out;
            EXPECT_EQ(json.err, note);
        }
    }

    FaultAgent bounded("none", 5);
    ASSERT_NE(bounded.port(), 0) << bounded.startError();
    UsePort(bounded.port());
    const RunResult whole = Run("--max-rows=5 --format=csv disk /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, DiskHeader + FaultAgentRows(1, 5));
    EXPECT_EQ(whole.err.rfind("Get: Ok! Receive at ", 0), 0u) << whole.err;
}

// Ctrl+C (SIGINT) or SIGTERM during an endless walk: the rows printed so far
// are whole (a JSON array closed), standard error says how many, and the
// exit status is 128 + the signal.
TEST_F(ReaderTest, InterruptedWalkKeepsTheRowsPrinted)
{
    FaultAgent endless("endless", 0);
    ASSERT_NE(endless.port(), 0) << endless.startError();
    UsePort(endless.port());
    // The reader leaves an ignored SIGINT ignored, as a job of a shell
    // without job control; this test wants it delivered.
    struct sigaction defaultAction { };
    defaultAction.sa_handler = SIG_DFL;
    struct sigaction before { };
    ::sigaction(SIGINT, &defaultAction, &before);

    const struct {
        const char* format;
        int signal;
    } cases[] = { { "json", SIGINT }, { "csv", SIGTERM }, { "jsonl", SIGINT } };
    for (const auto& c : cases) {
        auto reader = Start({ "--format", c.format, "disk", "/I127.0.0.1", "/Rkivrel" });
        ASSERT_TRUE(reader->started());
        ASSERT_TRUE(WaitForLines(m_dir.file("out.txt"), 100)) << Output().err;
        reader->signal(c.signal);
        bool ended = false;
        for (int i = 0; i < 3000 && !ended; ++i) {
            ended = reader->ended();
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(ended) << c.format << ": the reader went on after the signal";
        const int status = reader->wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.signal) << c.format << " " << status;

        const RunResult result = Output();
        long long rows = -1;
        std::istringstream(result.err.substr(result.err.find("after ") + 6)) >> rows;
        EXPECT_EQ(result.err, "arx-7300-02-table: interrupted after " + std::to_string(rows) + " rows\n");
        EXPECT_GE(rows, 100);
        if (std::string(c.format) == "csv")
            EXPECT_EQ(result.out, DiskHeader + FaultAgentRows(1, static_cast<int>(rows)));
        else
            EXPECT_EQ(ParsedDiskRows(m_dir, "out.txt", std::string(c.format) == "jsonl"), rows) << c.format;
    }
    ::sigaction(SIGINT, &before, nullptr);
}

// A real agent sends names with an escape sequence, a line break, a tab, a
// UTF-8 letter and a Latin-1 one. Text and CSV show the values that are not
// printable text as hex octets, so no control byte reaches the terminal
// and every row stays one line; JSON keeps every value as it is.
TEST_F(ReaderTest, ValuesWithControlBytesAreShownInHex)
{
    const std::string disk = std::string(DeviceMibRoot) + ".3.1.";
    std::string data = std::string(DeviceMibRoot) + ".1.0 STRING agent\n";
    const char* names[] = { "OCTET 1b 5b 33 31 6d 52 65 64 0a 6c 69 6e 65", "OCTET 4d c3 bc 6c 6c 65 72",
        "OCTET 4d fc 6c 6c 65 72", "STRING \"say \\\"hi\\\", twice\"" };
    for (int row = 1; row <= 4; ++row) {
        const std::string n = "." + std::to_string(row) + " ";
        data += disk + "1" + n + "INTEGER " + std::to_string(row) + "\n";
        data += disk + "2" + n + names[row - 1] + "\n";
        data += disk + "3" + n + (row == 1 ? "OCTET 61 09 62" : "STRING m") + "\n";
        for (int column = 4; column <= 6; ++column)
            data += disk + std::to_string(column) + n + "STRING c" + std::to_string(column) + "\n";
    }
    SimAgent agent(m_dir.write("control.txt", data).string());
    ASSERT_TRUE(agent.running()) << agent.startError();
    UsePort(agent.port());

    const RunResult csv = Run("--format=csv disk /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out,
        DiskHeader
            + "1,1B 5B 33 31 6D 52 65 64 0A 6C 69 6E 65,61 09 62,c4,c5,c6\r\n"
              "2,M\xc3\xbcller,m,c4,c5,c6\r\n"
              "3,4D FC 6C 6C 65 72,m,c4,c5,c6\r\n"
              "4,\"say \"\"hi\"\", twice\",m,c4,c5,c6\r\n");

    const RunResult text = Run("disk /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(LineCount(text.out), 5u) << text.out;
    EXPECT_EQ(text.out.find_first_of(std::string("\x1b\t\r\0", 4)), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("1B 5B 33 31 6D 52 65 64 0A 6C 69 6E 65"), std::string::npos) << text.out;

    const RunResult json = Run("--format=jsonl disk /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(json.status, 0) << json.err;
    const std::string firstRow = json.out.substr(0, json.out.find('\n'));
    EXPECT_EQ(firstRow,
        "{\"Number\": \"1\", \"Name\": \"\\u001b[31mRed\\nline\", \"Model\": \"a\\tb\", \"Temperature\": "
        "\"c4\","
        " \"Capacity\": \"c5\", \"State\": \"c6\"}");
    EXPECT_NE(json.out.find("\"Name\": \"M\xc3\xbcller\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"Name\": \"M\\u00fcller\""), std::string::npos) << json.out;
}

} // namespace
