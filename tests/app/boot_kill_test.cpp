// The module's SNMPv3 boot counter under SIGKILL at any moment of start-up:
// the file must always parse and its counter never go backwards nor skip.
// ARX_KILL_ROUNDS sets the number of kills (bench/kill-loop runs 1000).

#include "module_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include <sys/wait.h>

namespace {

using namespace bootkilltest;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

int Rounds()
{
    const char* text = std::getenv("ARX_KILL_ROUNDS");
    const int rounds = text ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 50;
}

// Starts the module and waits until the counter file holds more than before
// (or the module ends, or 20 s pass); the time that took.
Clock::duration RunUntilCounted(const ModuleRun& run, long long before, int& waitStatus)
{
    const auto start = Clock::now();
    auto module = run.start();
    while (StoredBoots(run.counterFile()) <= before && !module->ended()
        && Clock::now() - start < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto taken = Clock::now() - start;
    module->signal(SIGKILL);
    waitStatus = module->wait();
    return taken;
}

std::size_t LeftoverFiles(const fs::path& folder)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename() != "QvSNMP_PP_BootCounter";
    return count;
}

TEST(BootCounterKills, KillsDuringStartUpNeverDamageTheCounterNorSetItBack)
{
    testsupport::TempDir sandbox;
    const ModuleRun run(sandbox);
    ASSERT_TRUE(fs::exists(ModuleRun::program())) << ModuleRun::program();

    // One start to the end of the counting shows how long start-up takes
    // here; kills then fall anywhere in twice that time.
    int status = 0;
    const auto startUp = RunUntilCounted(run, 0, status);
    ASSERT_EQ(StoredBoots(run.counterFile()), 1) << "the module did not count its start";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the module ended by itself: " << status;

    const int rounds = Rounds();
    const auto seed = std::random_device {}();
    std::mt19937 random(seed);
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(startUp * 2).count();
    std::uniform_int_distribution<long long> moment(0, window);

    long long boots = 1;
    int counted = 0;
    for (int round = 0; round < rounds; ++round) {
        auto module = run.start();
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        module->signal(SIGKILL);
        const int waited = module->wait();
        ASSERT_TRUE(WIFSIGNALED(waited) && WTERMSIG(waited) == SIGKILL)
            << "round " << round << " (seed " << seed << "): the module ended by itself, status " << waited;

        const long long now = StoredBoots(run.counterFile());
        ASSERT_GE(now, 0) << "round " << round << " (seed " << seed
                          << "): the counter file is damaged or gone";
        ASSERT_GE(now, boots) << "round " << round << " (seed " << seed << "): the counter went backwards";
        ASSERT_LE(now, boots + 1) << "round " << round << " (seed " << seed << "): one start counted twice";
        counted += now > boots;
        boots = now;
    }

    // And the counting goes on after all those kills.
    RunUntilCounted(run, boots, status);
    EXPECT_EQ(StoredBoots(run.counterFile()), boots + 1);

    const std::size_t leftovers = LeftoverFiles(run.workingDirectory());
    std::cout << "kill-loop: " << rounds << " kills within " << window / 1000 << " ms of start, " << counted
              << " after the count was saved, counter " << boots + 1 << " at the end, " << leftovers
              << " other files left in the working directory (seed " << seed << ")\n";
    EXPECT_EQ(leftovers, 0u) << "files left behind by killed starts";
}

TEST(BootCounterKills, CounterFileOfRandomBytesIsReplacedAndCountsFromOne)
{
    std::mt19937 random(7300);
    for (const std::size_t size : { 1, 64, 4096 }) {
        SCOPED_TRACE(std::to_string(size) + " random bytes");
        testsupport::TempDir sandbox;
        const ModuleRun run(sandbox);
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>(random() & 0xFF));
        // A single byte could be a blank line, which is no damage.
        if (size == 1)
            bytes = "\x9c";
        sandbox.write("work/QvSNMP_PP_BootCounter", bytes);
        ASSERT_EQ(StoredBoots(run.counterFile()), -2);

        int status = 0;
        RunUntilCounted(run, 0, status);
        EXPECT_EQ(StoredBoots(run.counterFile()), 1);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the module ended by itself: " << status;
    }
}

} // namespace
