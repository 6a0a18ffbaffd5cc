/*
 * Converts a bitlist value between its hex text and a comma list of set bit numbers counted from
 * 1. BitsOf expands every hex digit into four bits, skipping other characters, and BitListToText
 * scans those bits for runs. TextToBitList parses a typed list into a bit vector as wide as the
 * current hex value and writes lower-case hex only when the whole text parses. BracketedHex
 * recovers the hex part of a cell that BitListToText built with withHex.
 */
#include "snmplib/binding/QvBitList.h"

#include "platform/ascii_text.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <vector>

namespace {

// TextToBitList accepts at most 255 characters of edit text and bit numbers of at most 7 digits.
constexpr std::size_t LongestListText = 255;
constexpr std::size_t LongestNumber = 7;

// The bits of the hex digits, most significant first; four per digit.
std::vector<bool> BitsOf(std::string_view hex)
{
    std::vector<bool> bits;
    for (const char c : hex) {
        const int value = platform::hexDigitValue(c);
        if (value < 0)
            continue;
        // Example: 'E' (14) gives the bits 1, 1, 1, 0.
        for (int shift = 3; shift >= 0; --shift)
            bits.push_back(((value >> shift) & 1) != 0);
    }
    return bits;
}

// Only hex digits count, so blanks between octets do not widen the bit list.
std::size_t HexDigitCount(std::string_view hex)
{
    std::size_t count = 0;
    for (const char c : hex) {
        if (platform::hexDigitValue(c) >= 0)
            ++count;
    }
    return count;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A bit number of at most seven digits, blanks around it allowed.
std::optional<std::size_t> BitNumber(std::string_view text)
{
    text = Trimmed(text);
    // The 7-digit cap keeps a number at or below 9999999, far inside size_t.
    if (text.empty() || text.size() > LongestNumber)
        return std::nullopt;
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A trailing character such as the 'x' in "3x", or a sign, leaves the piece unread.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

} // namespace

std::string BitListToText(std::string_view hex, bool withHex)
{
    const std::vector<bool> bits = BitsOf(hex);
    std::string text;
    std::size_t n = 0;
    // Example: E8 gives the bits 11101000. The run at indexes 0..2 becomes "1-3", index 4 becomes
    // "5", and the result is "1-3,5".
    while (n < bits.size()) {
        if (!bits[n]) {
            ++n;
            continue;
        }
        std::size_t last = n;
        while (last + 1 < bits.size() && bits[last + 1])
            ++last;
        if (!text.empty())
            text += ',';
        text += std::to_string(n + 1);
        // A lone set bit gets no dash; two adjacent set bits give "1-2".
        if (last > n)
            text += '-' + std::to_string(last + 1);
        n = last + 1;
    }
    // "0" is the text that TextToBitList reads back as no set bit.
    if (text.empty())
        text.push_back('0');
    if (withHex) {
        text += '[';
        text += hex;
        text += ']';
    }
    return text;
}

std::string BracketedHex(std::string_view cell)
{
    const std::size_t open = cell.find('[');
    const std::size_t start = open == std::string_view::npos ? 0 : open + 1;
    // The "]" is searched only after the "[". Example: "3[0a]" gives "0a", and "0a]x" without "["
    // gives "0a".
    const std::size_t close = cell.find(']', start);
    return std::string(cell.substr(start, close == std::string_view::npos ? cell.npos : close - start));
}

bool TextToBitList(std::string_view editText, std::string_view currentHex, std::string& hexText)
{
    // A rejected text returns before hexText is touched.
    if (editText.size() > LongestListText)
        return false;
    // The width comes from the current value: "00" gives 8 bits, and an empty current value gives
    // 0 bits, so every number is refused.
    const std::size_t bitCount = HexDigitCount(currentHex) * 4;
    std::vector<bool> bits(bitCount, false);
    // "all" must match exactly; blanks around it make it an ordinary piece, which then fails as no
    // number.
    if (editText == "all") {
        bits.assign(bitCount, true);
    } else if (Trimmed(editText) == "0") {
        // What BitListToText shows for no set bit reads back as no set bit,
        // so an edit left as it was collects the value it showed.
    } else {
        std::size_t start = 0;
        // The loop runs while start equals the size so that the piece after the last comma is
        // read. An empty text yields one empty piece and so clears every bit.
        while (start <= editText.size()) {
            std::size_t comma = editText.find(',', start);
            if (comma == std::string_view::npos)
                comma = editText.size();
            const std::string_view piece = editText.substr(start, comma - start);
            start = comma + 1;
            if (Trimmed(piece).empty())
                continue;
            // Without a dash, substr(0, npos) is the whole piece. With a second dash, as in
            // "1-2-3", "2-3" fails to parse.
            const std::size_t dash = piece.find('-');
            const auto first = BitNumber(piece.substr(0, dash));
            const auto last = dash == std::string_view::npos ? first : BitNumber(piece.substr(dash + 1));
            if (!first || !last || *first < 1 || *last > bitCount || *last < *first)
                return false;
            // Bit numbers count from 1, and the vector indexes from 0.
            for (std::size_t n = *first; n <= *last; ++n)
                bits[n - 1] = true;
        }
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bitCount / 4);
    // bitCount is a multiple of 4, so i + 3 is always in range. Example: the bits 11101000 give
    // "e8".
    for (std::size_t i = 0; i < bitCount; i += 4)
        hex += digits[(bits[i] ? 8 : 0) | (bits[i + 1] ? 4 : 0) | (bits[i + 2] ? 2 : 0)
            | (bits[i + 3] ? 1 : 0)];
    hexText = std::move(hex);
    return true;
}
