#pragma once

#include <string_view>

namespace platform {

// Small text helpers shared by the readers of the host's settings files.
// Names in those files compare without letter case for the ASCII letters
// only; other bytes must match exactly, as the host treats them.

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Removes blanks (space, tab, and the other white-space control characters)
// from both ends.
std::string_view trimBlanks(std::string_view text);

// A file saved by some editors starts with the UTF-8 byte order mark; it is
// no part of the first line's text.
std::string_view withoutUtf8Bom(std::string_view text);

// The value of a hex digit of either case, -1 for any other character.
int hexDigitValue(char c);

} // namespace platform
