#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Whether the open file is still the one the name leads to (following a
// link, as the writers do).
bool isFileOfName(int fd, const std::filesystem::path& file)
{
    struct stat held { };
    struct stat named { };
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

} // namespace

FileLock::FileLock(const std::filesystem::path& file)
{
    for (;;) {
        // Read-only is enough for flock, and opens a file without write
        // permission too.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0)
            return;
        int result = 0;
        while ((result = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) { }
        if (result != 0) {
            ::close(fd);
            return;
        }
        if (isFileOfName(fd, file)) {
            m_fd = fd;
            return;
        }
        // The holder before us replaced the file while we waited.
        ::close(fd);
    }
}

FileLock::~FileLock()
{
    // Closing the last descriptor of the open file releases the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
