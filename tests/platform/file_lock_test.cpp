#include "platform/file_lock.h"

#include "platform/atomic_file.h"
#include "support/file_locks.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// Whether someone else holds the lock of the file the name leads to now.
bool LockedByOthers(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

TEST(FileLock, MissingFileIsCreatedAndLockedUntilReleased)
{
    testsupport::TempDir dir;
    const auto file = dir.file("counter");
    {
        const platform::FileLock lock(file);
        ASSERT_TRUE(lock.locked());
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        EXPECT_TRUE(LockedByOthers(file));
    }
    EXPECT_FALSE(LockedByOthers(file));

    // A folder in the file's place cannot be locked; the holder is told so.
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(platform::FileLock(dir.file("folder")).locked());
}

TEST(FileLock, WaiterLocksTheFileThatReplacedTheOneItWaitedFor)
{
    testsupport::TempDir dir;
    const auto file = dir.write("counter", "old\n");
    auto holder = std::make_unique<platform::FileLock>(file);
    ASSERT_TRUE(holder->locked());

    std::promise<void> release;
    auto waiter = std::async(std::launch::async, [&] {
        const platform::FileLock lock(file);
        // Held until the test has looked at it from outside.
        release.get_future().wait();
        return lock.locked();
    });
    // The waiter blocks on the old file before the holder replaces it.
    for (int i = 0; i < 2000 && !testsupport::waitsForFileLock(::getpid()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(testsupport::waitsForFileLock(::getpid())) << "the waiter never waited for the lock";

    ASSERT_TRUE(platform::replaceFileAtomically(file, "new\n"));
    holder.reset();
    // The waiter now holds the lock of the file that bears the name.
    bool lockedByWaiter = false;
    for (int i = 0; i < 2000 && !(lockedByWaiter = LockedByOthers(file)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    release.set_value();
    EXPECT_TRUE(waiter.get());
    EXPECT_TRUE(lockedByWaiter) << "the waiter kept the lock of the replaced file";
}

} // namespace
