#pragma once

#include <sys/types.h>

namespace testsupport {

// Whether the process waits for a file lock (flock or fcntl) just now, as
// the system's lock table (/proc/locks) lists the blocked requests.
bool waitsForFileLock(pid_t pid);

} // namespace testsupport
