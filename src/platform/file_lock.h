#pragma once

#include <filesystem>

namespace platform {

// An exclusive lock on a file that writers replace whole
// (replaceFileAtomically), for a read-modify-write that other processes do
// too: while one holds it, the others wait in the constructor. It is an
// advisory flock(2) on the file itself, which the system releases when the
// holder ends, also when it is killed, so no stale lock can block anyone,
// and no file of its own is left behind.
//
// A replacement gives the name a new file, while a waiter's lock is on the
// old one; a waiter that gets the lock on a file that is no longer the
// file's name therefore tries again on the new one. A missing file is
// created empty, so that there is something to lock.
class FileLock {
public:
    // Waits until the lock is held, or gives up at once when the file cannot
    // be opened or locked (a folder in its place, a missing file in a folder
    // without write permission); locked() tells which.
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace platform
