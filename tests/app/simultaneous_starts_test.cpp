// The SNMPv3 boot counter under starts at the same moment in one working
// directory, as the host starts one program per device: every start counts
// once, and a lock left by a killed start holds up nobody.

#include "module_run.h"

#include "platform/file_lock.h"
#include "support/file_locks.h"
#include "support/sim_agent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace bootkilltest;
namespace fs = std::filesystem;

// Lists every entry of the folder except the counter file, so a test can require that counting
// left no other file beside it; an empty vector means the folder holds at most the counter.
std::vector<std::string> FilesBesideTheCounter(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "QvSNMP_PP_BootCounter")
            names.push_back(entry.path().filename().string());
    return names;
}

// Five rounds of twenty simultaneous reader starts in one working directory; after each round the
// stored count must exceed the previous round's count by exactly twenty.
TEST(BootCounterRaces, TwentyReadersStartedAtOnceCountTwentyStarts)
{
    testsupport::SimAgent agent;
    ASSERT_TRUE(agent.running()) << agent.startError();
    testsupport::TempDir sandbox;
    // out holds one .out/.err pair per reader, so no two readers share an output file.
    for (const char* folder : { "work", "home", "tmp", "out" })
        fs::create_directories(sandbox.path() / folder);
    // The help key is there, so no start writes the registry.
    sandbox.write("registry.reg", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Modules\\HelpPath]\n");

    const char* binary = std::getenv("ARX_BINARY_DIR");
    testsupport::ChildOptions options;
    // Every reader gets the same arguments; only the output files differ per reader, and those are
    // set inside the loop.
    options.arguments = {
        fs::absolute(fs::path(binary && *binary ? binary : "build") / "bin" / "arx-7300-02-table").string(),
        "Agent Version Information", "/I127.0.0.1", "/v3", "/t" + std::to_string(agent.port()), "/m3",
        "/nshaaes", "/l3", "/a3", "/p4", "/Ashaaes-auth-pass", "/Pshaaes-priv-pass"
    };
    options.workingDirectory = sandbox.path() / "work";
    options.environment = {
        { "QUILLON_REGISTRY", (sandbox.path() / "registry.reg").string() },
        { "TMPDIR", (sandbox.path() / "tmp").string() },
        { "HOME", (sandbox.path() / "home").string() },
    };
    const fs::path counter = options.workingDirectory / "QvSNMP_PP_BootCounter";

    constexpr int kReaders = 20;
    // The working directory is new, so the first round compares against 0 + 20.
    long long boots = 0;
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::unique_ptr<testsupport::ChildProcess>> readers;
        // All twenty children are created before any is waited on, so their starts overlap.
        for (int i = 0; i < kReaders; ++i) {
            options.standardOutput = sandbox.path() / "out" / (std::to_string(i) + ".out");
            options.standardError = sandbox.path() / "out" / (std::to_string(i) + ".err");
            readers.push_back(std::make_unique<testsupport::ChildProcess>(options));
        }
        for (int i = 0; i < kReaders; ++i) {
            // WIFEXITED guards WEXITSTATUS, so a reader ended by a signal fails the check instead
            // of yielding a meaningless exit code.
            const int status = readers[i]->wait();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "reader " << i << " ended with status " << status << ": "
                << testsupport::readFile(sandbox.path() / "out" / (std::to_string(i) + ".err"));
        }
        // Example: if boots is 40 after round 2, a third round that lost one increment reads 59
        // and fails against 60.
        const long long now = StoredBoots(counter);
        EXPECT_EQ(now, boots + kReaders) << "the counter went from " << boots << " to " << now;
        EXPECT_EQ(FilesBesideTheCounter(options.workingDirectory), std::vector<std::string> {});
        boots = now;
    }
}

// A forked child takes the counter's lock and is then killed with SIGKILL. A module started in the
// meantime must wait on the lock and count nothing. Once the holder is gone, it must count exactly
// one start and keep running.
TEST(BootCounterRaces, LockOfAKilledStartHoldsUpNobody)
{
    testsupport::TempDir sandbox;
    const ModuleRun run(sandbox);
    const fs::path counter = run.counterFile();

    // Another start holds the counter's lock and is killed while it does.
    int ready[2];
    // The pipe carries one byte from the forked child, '1' if it got the lock and '0' if not.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    // The child holds the lock for as long as it lives, since pause() only returns when a signal
    // is handled; _exit avoids running the test framework's exit handlers in the fork if the write
    // fails.
    if (holder == 0) {
        const platform::FileLock lock(counter);
        const char byte = lock.locked() ? '1' : '0';
        if (::write(ready[1], &byte, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ASSERT_GT(holder, 0);
    ::close(ready[1]);
    pollfd readable { ready[0], POLLIN, 0 };
    char byte = 0;
    // Waits at most 20000 ms for the byte.
    ASSERT_EQ(::poll(&readable, 1, 20000), 1) << "the holder did not answer";
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, '1') << "the holder could not lock the counter";

    auto module = run.start();
    // The module waits for the lock and has not counted.
    for (int i = 0; i < 2000 && !testsupport::waitsForFileLock(module->pid()) && !module->ended(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The poll above gives up after 2000 waits of 10 ms, about 20 s; this check reports whether
    // the module was ever seen blocked on a file lock.
    EXPECT_TRUE(testsupport::waitsForFileLock(module->pid())) << "the module did not wait for the lock";
    // Less than 1 covers both -1 (no counter file yet) and a count of 0.
    EXPECT_LT(StoredBoots(counter), 1);

    ::kill(holder, SIGKILL);
    // Reaping the holder ensures it has ended before the module's count is awaited.
    int holderStatus = 0;
    ::waitpid(holder, &holderStatus, 0);

    // Same 20 s bound, stopping early once the count reaches 1 or the module ends.
    for (int i = 0; i < 2000 && StoredBoots(counter) < 1 && !module->ended(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(StoredBoots(counter), 1) << "the start was held up by the killed holder's lock";
    EXPECT_FALSE(module->ended()) << "the module ended by itself";
    // The module is killed rather than ended in order, so any file it would only remove on an
    // orderly exit would show up in the check below.
    module->signal(SIGKILL);
    module->wait();
    EXPECT_EQ(FilesBesideTheCounter(run.workingDirectory()), std::vector<std::string> {});
}

} // namespace
