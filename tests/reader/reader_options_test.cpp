// The reader's command line as a person types it: help and version, options
// in either form and anywhere, captions in any case or by their beginning,
// quiet runs, and wrong usage that says what is wrong.
#include "catalogue/device_tables.h"
#include "reader_fixture.h"
#include "support/sim_agent.h"

#include <gtest/gtest.h>

namespace {

using readertest::ReaderTest;
using readertest::RunResult;
using testsupport::SimAgent;

TEST_F(ReaderTest, HelpAndVersionPrintAndExit)
{
    for (const char* help : { "--help", "-h", "disk --help /I127.0.0.1" }) {
        const RunResult result = Run(help);
        EXPECT_EQ(result.status, 0) << help;
        EXPECT_TRUE(result.err.empty()) << help << ": " << result.err;
        EXPECT_EQ(result.out.rfind("usage: arx-7300-02-table ", 0), 0u) << result.out;
        // Every option on a line of its own, and an example to copy.
        for (const char* option :
            { "\n  -h, --help ", "\n      --version ", "\n      --list ", "\n      --format=FORMAT ",
                "\n      --getnext ", "\n      --max-repetitions=N ", "\n      --max-rows=N ",
                "\n      --timeout=SECONDS ", "\n      --retries=N ", "\n  -q, --quiet " })
            EXPECT_NE(result.out.find(option), std::string::npos) << "no line for" << option;
        EXPECT_NE(result.out.find("Example:\n  arx-7300-02-table "), std::string::npos);
    }
    const RunResult version = Run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "arx-7300-02-table " ARX_PROJECT_VERSION "\n");
}

// Wrong usage ends with status 2, the reason and the usage line on standard
// error, and nothing on standard output.
TEST_F(ReaderTest, WrongUsageSaysWhatIsWrong)
{
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        { "--format=xml disk", "unknown format 'xml' (text, csv, json or jsonl)" },
        { "disk --format xml /I127.0.0.1", "unknown format 'xml'" },
        { "disk --format", "option '--format' needs a value" },
        { "--colour disk", "unknown option '--colour'" },
        { "disk -x", "unknown option '-x'" },
        { "--list=all", "option '--list' takes no value" },
        { "/I127.0.0.1 disk", "no table caption before the launch switches" },
        { "disk /I127.0.0.1 --quiet Information", "argument 4 is no launch switch" },
        // "--" ends the options: what follows is a caption or a launch switch.
        { "-- disk /I127.0.0.1 --format=csv", "argument 4 is no launch switch" },
        { "--max-rows=0 disk", "'0' is no number of rows (1 or more)" },
        { "--timeout=0 disk", "'0' is no time-out in seconds" },
        { "--timeout 1.234 disk", "'1.234' is no time-out in seconds" },
        { "--timeout=86400.01 disk", "'86400.01' is no time-out in seconds" },
        { "--timeout=2s disk", "'2s' is no time-out in seconds" },
        { "--retries=-1 disk", "'-1' is no number of retries (0 or more)" },
        { "--max-repetitions 0 disk", "'0' is no number of rows per exchange (1 or more)" },
        { "", "no table caption given" },
    };
    for (const auto& c : cases) {
        const RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_TRUE(result.out.empty()) << c.arguments << ": " << result.out;
        EXPECT_EQ(result.err.rfind("arx-7300-02-table: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << ": " << result.err;
        EXPECT_NE(result.err.find("\nusage: arx-7300-02-table "), std::string::npos) << result.err;
    }

    // A caption that names no table, or whose beginning names several.
    const RunResult none = Run("'Printer Table' /I127.0.0.1");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(
        none.err, "arx-7300-02-table: 'Printer Table' is no table of the device menu (--list shows them)\n");
    const RunResult several = Run("ISCSI /I127.0.0.1");
    EXPECT_EQ(several.status, 2);
    EXPECT_EQ(several.err,
        "arx-7300-02-table: 'ISCSI' begins the captions of several tables:\n  iSCSI Information Table\n"
        "  iSCSI Taget Table\n  iSCSI LUN Table\n  iSCSI ACL Table\n");
}

// Options before, between and after the caption are all taken; the caption
// may be in any case or a unique beginning; -q leaves out the log line of
// a successful read.
TEST_F(ReaderTest, OptionsStandAnywhereAndCaptionsMatchLoosely)
{
    SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    UsePort(agent.port());
    const std::string header = "Number,Name,Model,Temperature,Capacity,State\r\n";

    const RunResult reference = Run("--format=csv 'Disk Information Table' /I127.0.0.1 /Rkivrel");
    ASSERT_EQ(reference.status, 0) << reference.err;
    ASSERT_EQ(reference.out.rfind(header, 0), 0u) << reference.out;
    for (const char* arguments : {
             "'Disk Information Table' --format=csv /I127.0.0.1 /Rkivrel",
             "'disk information TABLE' /I127.0.0.1 /Rkivrel --format csv",
             "disk /I127.0.0.1 --format=csv /Rkivrel",
             "--format json --format=csv Disk /I127.0.0.1 /Rkivrel",
         }) {
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 0) << arguments << ": " << result.err;
        EXPECT_EQ(result.out, reference.out) << arguments;
        EXPECT_EQ(result.err.rfind("Get: Ok! Receive at ", 0), 0u) << arguments << ": " << result.err;
    }

    const RunResult quiet = Run("agent -q /I127.0.0.1 /Rkivrel --format=jsonl");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "{\"Version\": \"ARX-7300-02 Agent V2.3.1\"}\n");
    EXPECT_EQ(quiet.err, "");

    // A failed read is never quiet: its log line is the only word of why.
    UsePort(testsupport::freeUdpPort());
    const RunResult failed = Run("--quiet --retries=0 agent /I127.0.0.1 /Rkivrel");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err.rfind("Get: (SNMPClass) SNMP request timed out! Receive at ", 0), 0u) << failed.err;
}

} // namespace
