/*
 * Decides whether received text can be shown as it is: isPrintableText walks it one UTF-8 sequence
 * at a time through decodeUtf8 and stops at the first malformed sequence or control code point,
 * and displayText falls back to the hex form when it does.
 */
#include "platform/display_text.h"

#include <cstdint>

namespace platform {

namespace {

bool isControl(std::uint32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// The code point of the UTF-8 sequence at text[at], its length in `length`;
// false for a sequence that is cut short, overlong, a surrogate or beyond
// U+10FFFF.
bool decodeUtf8(std::string_view text, std::size_t at, std::uint32_t& codePoint, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        length = 1;
        return true;
    }
    // lowest is the smallest code point each length may encode; a smaller result is overlong, as
    // C0 80 decoding to 0.
    if ((lead & 0xE0) == 0xC0) {
        codePoint = lead & 0x1Fu;
        length = 2;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        codePoint = lead & 0x0Fu;
        length = 3;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        codePoint = lead & 0x07u;
        length = 4;
        lowest = 0x10000;
    } else {
        return false;
    }
    // at is below the size here, so the subtraction cannot wrap; a 3-byte lead one byte before the
    // end fails at this check.
    if (text.size() - at < length)
        return false;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return false;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    return codePoint >= lowest && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

} // namespace

bool isPrintableText(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::uint32_t codePoint = 0;
        std::size_t length = 0;
        if (!decodeUtf8(text, at, codePoint, length) || isControl(codePoint))
            return false;
        at += length;
    }
    // An empty text counts as printable.
    return true;
}

std::string hexOctets(std::string_view octets)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(octets.size() * 3);
    for (const char c : octets) {
        const auto octet = static_cast<unsigned char>(c);
        if (!text.empty())
            text += ' ';
        text += digits[octet >> 4];
        text += digits[octet & 0x0F];
    }
    return text;
}

std::string displayText(std::string_view text)
{
    return isPrintableText(text) ? std::string(text) : hexOctets(text);
}

} // namespace platform
