#include "platform/number_scan.h"

#include <charconv>

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text, std::size_t position)
{
    while (position < text.size() && isBlank(text[position]))
        ++position;
    return position;
}

// The number at position (blanks already skipped); false when there is none
// or it does not fit an int. position moves past it only when it is read.
bool readInteger(std::string_view text, std::size_t& position, int& value)
{
    std::size_t end = position;
    const bool negative = end < text.size() && text[end] == '-';
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    const std::size_t digits = end;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    if (end == digits)
        return false;

    // from_chars takes a "-" but no "+"; the sign goes with the digits so
    // that the most negative int still fits.
    const char* first = text.data() + (negative ? digits - 1 : digits);
    int result = 0;
    const auto [stop, error] = std::from_chars(first, text.data() + end, result);
    if (error != std::errc() || stop != text.data() + end)
        return false;
    value = result;
    position = end;
    return true;
}

} // namespace

int scanIntegers(std::string_view text, std::string_view pattern, std::span<int> numbers, std::size_t* used)
{
    int read = 0;
    std::size_t position = 0;
    std::size_t next = 0;
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        const char c = pattern[p];
        if (c == '%' && p + 1 < pattern.size() && pattern[p + 1] == 'd') {
            ++p;
            position = skipBlanks(text, position);
            if (next >= numbers.size() || !readInteger(text, position, numbers[next]))
                return read;
            ++next;
            ++read;
        } else if (c == '%' && p + 1 < pattern.size() && pattern[p + 1] == 'n') {
            ++p;
            if (used != nullptr)
                *used = position;
        } else if (isBlank(c)) {
            position = skipBlanks(text, position);
        } else {
            if (position >= text.size() || text[position] != c)
                return read;
            ++position;
        }
    }
    return read;
}

bool scanWholeInteger(std::string_view text, int& value)
{
    int number = 0;
    std::size_t used = 0;
    if (scanIntegers(text, "%d%n", std::span<int>(&number, 1), &used) != 1 || used != text.size())
        return false;
    value = number;
    return true;
}

} // namespace platform
