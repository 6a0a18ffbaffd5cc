#pragma once

namespace platform {

// A short audible signal. Best effort: the bell character goes to the error
// output when that is a terminal; pitch and length are wishes the terminal
// decides about. Never waits for the sound to end.
void beep(int frequencyHz, int durationMs);

} // namespace platform
