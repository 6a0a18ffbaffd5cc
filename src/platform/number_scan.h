#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace platform {

// Reads whole numbers out of a text by a pattern, as the C runtime's scanf
// reads "%d" and "%n", but with a checked conversion, so that a number too
// large for int is refused instead of being undefined:
// - "%d" skips blanks, then takes an optional sign and at least one digit
//   into the next element of numbers;
// - "%n" stores how many characters have been read so far in *used (when
//   used is given); it counts no number;
// - a blank skips any number of blanks (none too);
// - any other character must be the next one of the text.
// Reading stops at the first part of the pattern the text does not match;
// a number outside the range of int is such a part. Returns how many
// numbers were read; the elements after them are left as they were.
// Blanks are space, tab, line feed, vertical tab, form feed and carriage
// return.
int scanIntegers(
    std::string_view text, std::string_view pattern, std::span<int> numbers, std::size_t* used = nullptr);

// A text that is one whole number as "%d" reads it (leading blanks, an
// optional sign, at least one digit) and nothing after it. False when the
// text is anything else or the number does not fit an int; value is then
// left as it was.
bool scanWholeInteger(std::string_view text, int& value);

} // namespace platform
