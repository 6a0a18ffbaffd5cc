#include "support/file_locks.h"

#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

bool waitsForFileLock(pid_t pid)
{
    // A blocked request is listed under the lock it waits for:
    //   "1: FLOCK  ADVISORY  WRITE 28901 fe:00:10953635 0 EOF"
    //   "1: -> FLOCK  ADVISORY  WRITE 28905 fe:00:10953635 0 EOF"
    std::ifstream table("/proc/locks");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string number, arrow, kind, mode, access;
        pid_t holder = 0;
        if (fields >> number >> arrow >> kind >> mode >> access >> holder && arrow == "->" && holder == pid)
            return true;
    }
    return false;
}

} // namespace testsupport
