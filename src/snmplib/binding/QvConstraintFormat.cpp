/*
 * Turns a constraint format text into a QvConstraintRule. QvParseConstraint checks the "%", the
 * type letter and the delimiter of n, then sets the type's default bounds. It hands the text
 * between the braces to ModifierReader, which overwrites rule fields one modifier letter at a
 * time. Every rejection goes through raiseBadFormat, so a caller gets either a complete rule or an
 * exception. QvSplitConstraints cuts a combined text into pieces for this parser, and
 * QvEditMaxLength derives an edit's length limit from a parsed rule.
 */
#include "snmplib/binding/QvConstraintFormat.h"

#include "platform/exception.h"
#include "snmplib/QvMessages.h"

#include <charconv>
#include <limits>

namespace {

constexpr int badFormatMessage = 2;
constexpr int badFormatHelpContext = -2;

[[noreturn]] void raiseBadFormat()
{
    throw platform::Exception(QvConstraintText(badFormatMessage), badFormatHelpContext);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBoundCharacter(char c)
{
    return isDigit(c) || c == '-' || c == '.';
}

// Reads the modifiers between "{" and the final "}" one after another.
class ModifierReader {
public:
    ModifierReader(std::string_view text, QvConstraintRule& rule)
        : m_text(text)
        , m_rule(rule)
    {
    }

    void ReadAll()
    {
        // Each case consumes its own argument, so m_pos keeps advancing and the loop ends. A
        // repeated modifier overwrites the earlier one: "n1n5" leaves Minimum at 5.
        while (m_pos < m_text.size()) {
            const char letter = m_text[m_pos++];
            switch (letter) {
            case 'l':
                m_rule.Length = ReadWholeNumber();
                ReadLengthLetters();
                break;
            case 'w':
                m_rule.Width = ReadWholeNumber();
                break;
            case 'n':
                m_rule.Minimum = ReadBound();
                break;
            case 'x':
                m_rule.Maximum = ReadBound();
                break;
            case 'e':
                // The character is taken as it stands, whatever it is: "{e}}" gives the inner text
                // "e}" and makes "}" the next-field character.
                if (m_pos >= m_text.size())
                    raiseBadFormat();
                m_rule.NextFieldChar = m_text[m_pos++];
                break;
            case 'I':
                m_rule.AddressKind = QvAddressKind::IPv4;
                // The suffixes are tried in a fixed order, so "I6m" gives IPv6Multicast. "Im6"
                // stops at IPv4Multicast and then raises, because "6" is read as the next modifier
                // letter.
                if (Take('m'))
                    m_rule.AddressKind = QvAddressKind::IPv4Multicast;
                else if (Take('6'))
                    m_rule.AddressKind = Take('m') ? QvAddressKind::IPv6Multicast : QvAddressKind::IPv6;
                break;
            case 'M':
                m_rule.AddressKind = QvAddressKind::Mac;
                if (Take('m'))
                    m_rule.AddressKind = QvAddressKind::MulticastMac;
                else if (Take('u'))
                    m_rule.AddressKind = QvAddressKind::UnicastMac;
                break;
            case 'Z':
                m_rule.Custom = true;
                break;
            default:
                raiseBadFormat();
            }
        }
    }

private:
    bool Take(char c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // A run of digits that fits a 32-bit signed number.
    std::int32_t ReadWholeNumber()
    {
        // Only unsigned digit runs are accepted; a "-" ends the run at once, and the empty-run
        // check then raises. "2147483648" makes from_chars report out of range and raises. "l0" is
        // accepted and means no limit.
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
            ++m_pos;
        std::int32_t value = 0;
        const auto result = std::from_chars(m_text.data() + start, m_text.data() + m_pos, value);
        if (m_pos == start || result.ec != std::errc())
            raiseBadFormat();
        return value;
    }

    // The letters a, f and n after a length, at most three of them.
    void ReadLengthLetters()
    {
        // The loop stops at the first letter that is not a, f or n, and after three letters. In
        // "lafnn3" the second "n" goes back to ReadAll as a minimum modifier with the bound 3. A
        // repeated letter only sets its flag again.
        for (int i = 0; i < 3 && m_pos < m_text.size(); ++i) {
            const char c = m_text[m_pos];
            if (c == 'a')
                m_rule.LengthFlags |= QvLengthAdvance;
            else if (c == 'f')
                m_rule.LengthFlags |= QvLengthExact;
            else if (c == 'n')
                m_rule.LengthFlags |= QvLengthNotEmpty;
            else
                return;
            ++m_pos;
        }
    }

    // A run of "-0123456789." that must read as one decimal number: "1-2" or
    // "--" would otherwise become a bound nobody wrote.
    double ReadBound()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && isBoundCharacter(m_text[m_pos]))
            ++m_pos;
        if (m_pos == start)
            raiseBadFormat();
        double value = 0;
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        // The fixed format rejects exponents. Requiring ptr to reach last turns a partial read
        // into an error: in "1-2" from_chars stops after "1", so the whole modifier raises.
        const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
        if (result.ec != std::errc() || result.ptr != last)
            raiseBadFormat();
        return value;
    }

    std::string_view m_text;
    QvConstraintRule& m_rule;
    std::size_t m_pos = 0;
};

} // namespace

void QvSetDefaultRange(QvConstraintRule& rule)
{
    // Both bounds are always overwritten, whatever they held before.
    switch (rule.Type) {
    case 'i':
        rule.Minimum = std::numeric_limits<std::int32_t>::min();
        rule.Maximum = std::numeric_limits<std::int32_t>::max();
        break;
    case 'u':
    case 'n':
        rule.Minimum = 0;
        rule.Maximum = std::numeric_limits<std::uint32_t>::max();
        break;
    default:
        // The lowest double, not the smallest positive one: a real-number
        // edit without bounds takes 0 and negative numbers.
        rule.Minimum = std::numeric_limits<double>::lowest();
        rule.Maximum = std::numeric_limits<double>::max();
        break;
    }
}

QvConstraintRule QvParseConstraint(std::string_view format)
{
    if (format.size() < 2 || format[0] != '%')
        raiseBadFormat();
    QvConstraintRule rule;
    rule.Type = format[1];
    std::size_t pos = 2;
    switch (rule.Type) {
    case 's':
    case 'h':
    case 'i':
    case 'u':
    case 'f':
        break;
    case 'n':
        // The delimiter is taken as it stands, even "{": "%n{l3}" uses "{" as its delimiter, and
        // "l3}" then fails the brace check.
        if (format.size() < 3)
            raiseBadFormat();
        rule.Delimiter = format[2];
        pos = 3;
        break;
    default:
        raiseBadFormat();
    }
    // The defaults are set before the modifiers are read, so n and x can replace them.
    QvSetDefaultRange(rule);

    const std::string_view modifiers = format.substr(pos);
    if (modifiers.empty())
        return rule;
    // "{}" passes this check and yields an empty inner text, which sets no modifier. A lone "{" is
    // caught by the size test.
    if (modifiers.size() < 2 || modifiers.front() != '{' || modifiers.back() != '}')
        raiseBadFormat();
    ModifierReader(modifiers.substr(1, modifiers.size() - 2), rule).ReadAll();
    return rule;
}

std::vector<std::string> QvSplitConstraints(std::string_view formats)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < formats.size()) {
        // The search starts one past start so that the "%" opening the current piece is not found
        // again. A text not starting with "%" keeps its head as a piece: "x%s" gives "x" and "%s".
        const std::size_t next = formats.find('%', start + 1);
        pieces.emplace_back(formats.substr(start, next == std::string_view::npos ? next : next - start));
        start = next == std::string_view::npos ? formats.size() : next;
    }
    return pieces;
}

int QvEditMaxLength(const QvConstraintRule& rule)
{
    return rule.Type == 'n' ? 0 : rule.Length;
}
