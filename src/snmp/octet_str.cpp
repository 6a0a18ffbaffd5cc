#include "snmp/octet_str.h"

namespace snmp {

namespace {

// The value of a hex digit, or -1 for any other character.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

OctetStr::OctetStr(std::string_view text)
    : m_bytes(text.begin(), text.end())
{
}

OctetStr::OctetStr(const std::uint8_t* data, std::size_t length)
    : m_bytes(data, data + length)
{
}

OctetStr::OctetStr(std::vector<std::uint8_t> bytes)
    : m_bytes(std::move(bytes))
{
}

OctetStr OctetStr::from_hex_string(std::string_view hex)
{
    std::vector<std::uint8_t> digits;
    digits.reserve(hex.size());
    for (const char c : hex) {
        if (isBlank(c))
            continue;
        const int value = hexDigitValue(c);
        if (value < 0) {
            OctetStr invalid;
            invalid.m_valid = false;
            return invalid;
        }
        digits.push_back(static_cast<std::uint8_t>(value));
    }

    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2 + 1);
    std::size_t i = 0;
    if (digits.size() % 2 != 0)
        bytes.push_back(digits[i++]);
    for (; i < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(digits[i] << 4 | digits[i + 1]));
    return OctetStr(std::move(bytes));
}

std::string OctetStr::get_printable() const
{
    return std::string(m_bytes.begin(), m_bytes.end());
}

std::string OctetStr::get_printable_hex() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(m_bytes.size() * 3);
    for (const std::uint8_t octet : m_bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[octet >> 4];
        text += digits[octet & 0x0F];
    }
    return text;
}

} // namespace snmp
