#pragma once

#include <concepts>
#include <cstddef>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

// A list of numbers read from a text with a one-character delimiter: variable
// positions ("0,2,5"), bit numbers and number ranges.
//
// Reading rules:
// - An empty text is an empty list. Otherwise the text is cut at every
//   delimiter and every piece gives one number, so the count is the number
//   of delimiters plus one and an empty piece is 0.
// - A number is made from the decimal digits of its piece; the digits after
//   a "." do not count, and every other character (blanks included) is
//   skipped.
// - For a signed T a "-" before the first digit makes the number negative;
//   for an unsigned T the "-" is skipped like any other character.
// - A number too large for T is held at T's largest (or, negative, smallest)
//   value, so a range check on it still fails.
// - The delimiter wins over every rule above: with "." or "-" as the
//   delimiter those characters only separate numbers.
template <std::integral T> class QvNumList {
public:
    QvNumList() = default;
    QvNumList(std::string_view text, char delimiter) { Parse(text, delimiter); }

    // Replaces the list with the numbers of the text.
    void Parse(std::string_view text, char delimiter)
    {
        m_numbers.clear();
        if (text.empty())
            return;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find(delimiter, start);
            m_numbers.push_back(
                ReadNumber(text.substr(start, end == std::string_view::npos ? end : end - start)));
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }

    int Count() const { return static_cast<int>(m_numbers.size()); }
    bool IsEmpty() const { return m_numbers.empty(); }
    T operator[](int index) const { return m_numbers[static_cast<std::size_t>(index)]; }

    // Position of the first occurrence of the number, or -1.
    int IndexOf(T number) const
    {
        for (std::size_t i = 0; i < m_numbers.size(); ++i) {
            if (m_numbers[i] == number)
                return static_cast<int>(i);
        }
        return -1;
    }

    auto begin() const { return m_numbers.begin(); }
    auto end() const { return m_numbers.end(); }
    const std::vector<T>& Numbers() const { return m_numbers; }

private:
    static T ReadNumber(std::string_view piece)
    {
        // The magnitude is held at the largest one T can take, so a long run
        // of digits never wraps around.
        using Wide = unsigned long long;
        constexpr Wide largestPositive = static_cast<Wide>(std::numeric_limits<T>::max());
        constexpr Wide largestMagnitude = std::is_signed_v<T> ? largestPositive + 1 : largestPositive;

        bool negative = false;
        bool seenDigit = false;
        Wide magnitude = 0;
        for (const char c : piece) {
            if (c == '.')
                break;
            if (c >= '0' && c <= '9') {
                seenDigit = true;
                const Wide digit = static_cast<Wide>(c - '0');
                magnitude
                    = magnitude > (largestMagnitude - digit) / 10 ? largestMagnitude : magnitude * 10 + digit;
            } else if (std::is_signed_v<T> && c == '-' && !seenDigit) {
                negative = true;
            }
        }
        if constexpr (std::is_signed_v<T>) {
            if (negative)
                return magnitude == largestMagnitude ? std::numeric_limits<T>::min()
                                                     : static_cast<T>(-static_cast<long long>(magnitude));
        }
        return magnitude >= largestPositive ? std::numeric_limits<T>::max() : static_cast<T>(magnitude);
    }

    std::vector<T> m_numbers;
};
