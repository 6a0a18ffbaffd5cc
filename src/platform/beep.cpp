#include "platform/beep.h"

#include <unistd.h>

namespace platform {

void beep(int frequencyHz, int durationMs)
{
    (void)frequencyHz;
    (void)durationMs;
    if (isatty(STDERR_FILENO) != 1)
        return;
    const char bell = '\a';
    // One byte to a terminal; a failed write is of no consequence.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, &bell, 1);
}

} // namespace platform
