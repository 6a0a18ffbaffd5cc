#include "platform/atomic_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process ID that no process holds any more: a child that has ended.
pid_t DeadProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(AtomicFile, TemporaryFilesOfKilledWritersAreRemovedAndOthersKept)
{
    testsupport::TempDir dir;
    const std::string dead = ".counter." + std::to_string(DeadProcessId()) + ".Ab12Cd";
    const std::string alive = ".counter." + std::to_string(::getpid()) + ".Xy34Zw";
    const std::string otherTarget = ".other." + std::to_string(DeadProcessId()) + ".Qq56Rr";
    for (const std::string& name : { dead, alive, otherTarget })
        dir.write(name, "half written");

    ASSERT_TRUE(platform::replaceFileAtomically(dir.file("counter"), "new text\n"));
    EXPECT_EQ(testsupport::readFile(dir.file("counter")), "new text\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file(dead)));
    // A writer that still runs may be about to rename its file; another
    // target's files are not this write's business.
    EXPECT_TRUE(std::filesystem::exists(dir.file(alive)));
    EXPECT_TRUE(std::filesystem::exists(dir.file(otherTarget)));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 3) << "the write left a temporary file of its own";
}

} // namespace
