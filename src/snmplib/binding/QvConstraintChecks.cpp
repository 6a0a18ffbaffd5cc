/*
 * Checks text typed into a constrained edit, once on each change and once on leaving.
 * QvCheckChange removes the first next-field character or the first character the rule's type does
 * not allow, and moves the caret with it; QvLengthReached reports when an exact length should
 * advance to the next field. QvCheckExit lets placeholder texts through with a default result and
 * handles empty text by the not-empty flag. Other texts go, by rule type, to a number range check,
 * a text or hex length or address-kind check, or a number-list count and range check. A refusal
 * carries the message number and the text from QvConstraintText with its placeholders filled in.
 */
#include "snmplib/binding/QvConstraintChecks.h"

#include "platform/ascii_text.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvNumList.h"
#include "snmplib/binding/QvExpression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Constraint messages by number.
constexpr int emptyRefused = 3;
constexpr int textTooLong = 4;
constexpr int textNotExact = 5;
constexpr int hexTooLong = 6;
constexpr int hexNotExact = 7;
constexpr int numberOutOfRange = 8;
constexpr int tooManyNumbers = 9;
constexpr int wrongCountOfNumbers = 10;
constexpr int listNumberOutOfRange = 11;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return platform::hexDigitValue(c) >= 0;
}

// Whether the character at pos may stand there under the rule's type; the
// characters before pos are known to be allowed.
bool isAllowedAt(const QvConstraintRule& rule, std::string_view text, std::size_t pos)
{
    const char c = text[pos];
    switch (rule.Type) {
    case 'f':
        if (c == '.')
            return text.substr(0, pos).find('.') == std::string_view::npos;
        return isDigit(c) || (c == '-' && pos == 0);
    case 'i':
        return isDigit(c) || (c == '-' && pos == 0);
    case 'u':
        return isDigit(c);
    case 'h':
        return isHexDigit(c);
    case 'n':
        if (isDigit(c))
            return true;
        // In a number list a delimiter may not come first or follow another delimiter: ",1" and
        // "1,,2" are refused at the comma. A trailing delimiter passes while typing.
        return c == rule.Delimiter && pos > 0 && text[pos - 1] != rule.Delimiter;
    default:
        // Any other type allows every character.
        return true;
    }
}

// The text without the character at pos, with the caret following it.
QvChangeResult withoutCharacter(
    QvChangeResult::Action action, std::string_view text, std::size_t pos, int caret)
{
    QvChangeResult result;
    result.Do = action;
    result.Text.assign(text.substr(0, pos));
    result.Text.append(text.substr(pos + 1));
    // A caret behind the removed character moves back one. Example: "12a3" with pos 2 and caret 3
    // gives "123" with caret 2.
    const int clamped = std::clamp(caret, 0, static_cast<int>(text.size()));
    result.Caret = static_cast<std::size_t>(clamped) > pos ? clamped - 1 : clamped;
    return result;
}

std::string message(int number, std::initializer_list<std::pair<const char*, std::string>> values)
{
    std::string text = QvConstraintText(number);
    // Each placeholder is replaced everywhere in the message, in list order.
    for (const auto& [placeholder, value] : values)
        text = ReplaceAll(text, placeholder, value);
    return text;
}

QvExitResult refused(int number, std::string text)
{
    QvExitResult result;
    result.Result = QvExitResult::Outcome::Refused;
    result.MessageNumber = number;
    result.Message = std::move(text);
    return result;
}

QvExitResult passed()
{
    QvExitResult result;
    result.Result = QvExitResult::Outcome::Passed;
    return result;
}

int addressMessage(QvAddressKind kind)
{
    switch (kind) {
    case QvAddressKind::IPv4:
        return 19;
    case QvAddressKind::IPv4Multicast:
        return 20;
    case QvAddressKind::IPv6:
        return 21;
    case QvAddressKind::IPv6Multicast:
        return 22;
    case QvAddressKind::Mac:
        return 23;
    case QvAddressKind::MulticastMac:
        return 24;
    case QvAddressKind::UnicastMac:
        return 25;
    case QvAddressKind::None:
        break;
    }
    return 0;
}

// A bound of a number list cut to a whole number an unsigned 32-bit number
// can hold: a negative minimum means no lower bound, a maximum beyond the
// range none above.
std::uint32_t wholeBound(double bound)
{
    // Examples: -5 gives 0, 70000.7 gives 70000, and 5e9 gives 4294967295; NaN gives 0.
    constexpr double largest = std::numeric_limits<std::uint32_t>::max();
    if (std::isnan(bound) || bound <= 0)
        return 0;
    if (bound >= largest)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(bound);
}

QvExitResult checkNumber(const QvConstraintRule& rule, std::string_view text)
{
    // Only the leading number counts, so "12abc" is checked as 12 and text without a leading
    // number as 0. Both bounds are inclusive.
    const double value = QvLeadingReal(text);
    if (value >= rule.Minimum && value <= rule.Maximum)
        return passed();
    return refused(numberOutOfRange,
        message(numberOutOfRange,
            { { "[MIN]", FloatToStr(rule.Minimum) }, { "[MAX]", FloatToStr(rule.Maximum) } }));
}

QvExitResult checkText(const QvConstraintRule& rule, std::string_view text)
{
    const std::string length = std::to_string(rule.Length);
    // An address kind takes precedence over the length rules; its message receives the length as
    // [MAXLEN].
    if (rule.AddressKind != QvAddressKind::None) {
        if (QvIsAddress(rule.AddressKind, text))
            return passed();
        const int number = addressMessage(rule.AddressKind);
        return refused(number, message(number, { { "[MAXLEN]", length } }));
    }
    // A length of 0 or below means no length limit.
    if (rule.Length <= 0)
        return passed();
    const auto size = text.size();
    const auto limit = static_cast<std::size_t>(rule.Length);
    // The length counts characters of the text, hex digits included; hex only selects its own
    // messages.
    const bool hex = rule.Type == 'h';
    if (rule.Has(QvLengthExact)) {
        if (size == limit)
            return passed();
        const int number = hex ? hexNotExact : textNotExact;
        return refused(number, message(number, { { "[LEN]", length } }));
    }
    if (size <= limit)
        return passed();
    const int number = hex ? hexTooLong : textTooLong;
    return refused(number, message(number, { { "[MAXLEN]", length } }));
}

QvExitResult checkNumberList(const QvConstraintRule& rule, std::string_view text)
{
    const QvNumList<unsigned int> numbers(text, rule.Delimiter);
    const std::string delimiter(1, rule.Delimiter);
    const std::string length = std::to_string(rule.Length);
    // The count is checked only when a positive Length is set: an exact flag needs that count,
    // otherwise it is a maximum.
    if (rule.Length > 0) {
        const auto count = numbers.Count();
        if (rule.Has(QvLengthExact) && count != rule.Length)
            return refused(wrongCountOfNumbers,
                message(wrongCountOfNumbers, { { "[DELIMITER]", delimiter }, { "[COUNT]", length } }));
        if (!rule.Has(QvLengthExact) && count > rule.Length)
            return refused(tooManyNumbers,
                message(tooManyNumbers, { { "[DELIMITER]", delimiter }, { "[MAXCOUNT]", length } }));
    }
    // The message shows the cut bounds, not the rule's own values.
    const std::uint32_t minimum = wholeBound(rule.Minimum);
    const std::uint32_t maximum = wholeBound(rule.Maximum);
    // The first number outside the bounds refuses the whole list.
    for (const unsigned int number : numbers) {
        if (number < minimum || number > maximum)
            return refused(listNumberOutOfRange,
                message(listNumberOutOfRange,
                    { { "[DELIMITER]", delimiter }, { "[MIN]", std::to_string(minimum) },
                        { "[MAX]", std::to_string(maximum) } }));
    }
    return passed();
}

std::size_t countOf(std::string_view text, char c)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

} // namespace

bool QvIsPlaceholderText(std::string_view text)
{
    // These texts stand for no value, and both checks skip them.
    return text == "(NOTDONE)" || text == "(NULL)";
}

QvChangeResult QvCheckChange(const QvConstraintRule& rule, std::string_view text, int caret)
{
    QvChangeResult result;
    // Empty and placeholder texts return a default-constructed result without any check.
    if (text.empty() || QvIsPlaceholderText(text))
        return result;
    // Only the first next-field character is removed, and it takes precedence over any character
    // the type refuses.
    if (rule.NextFieldChar != 0) {
        const std::size_t pos = text.find(rule.NextFieldChar);
        if (pos != std::string_view::npos)
            return withoutCharacter(QvChangeResult::Action::NextField, text, pos, caret);
    }
    // Only the first refused character is removed, which is the one just typed when each change is
    // checked.
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (!isAllowedAt(rule, text, pos))
            return withoutCharacter(QvChangeResult::Action::Refused, text, pos, caret);
    }
    result.Do = QvChangeResult::Action::PassOn;
    result.Text.assign(text);
    result.Caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    return result;
}

bool QvLengthReached(const QvConstraintRule& rule, std::string_view text)
{
    // Number lists never advance on length, and the advance happens only at exactly Length
    // characters.
    return rule.Type != 'n' && rule.Has(QvLengthAdvance) && rule.Length > 0
        && text.size() == static_cast<std::size_t>(rule.Length);
}

QvExitResult QvCheckExit(const QvConstraintRule& rule, std::string_view text)
{
    if (QvIsPlaceholderText(text))
        return {};
    if (text.empty()) {
        if (rule.Has(QvLengthNotEmpty))
            return refused(emptyRefused, QvConstraintText(emptyRefused));
        QvExitResult result;
        result.Result = QvExitResult::Outcome::AcceptedEmpty;
        return result;
    }
    switch (rule.Type) {
    case 'f':
    case 'i':
    case 'u':
        return checkNumber(rule, text);
    case 's':
    case 'h':
        return checkText(rule, text);
    case 'n':
        return checkNumberList(rule, text);
    default:
        return passed();
    }
}

double QvLeadingReal(std::string_view text)
{
    std::size_t i = 0;
    // The skipped characters are space and \t through \r.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only digits and a point may begin the number: from_chars would also
    // take "inf" and "nan", which are no numbers a user types.
    if (i >= text.size()
        || !(isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]))))
        return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto parsed = std::from_chars(first, last, value, std::chars_format::general);
    // On this error from_chars leaves value unchanged, so the size of the number is worked out
    // from the digits.
    if (parsed.ec == std::errc::result_out_of_range) {
        // Beyond the double range either way: the position of the first
        // significant digit against the point, moved by the exponent, tells
        // which way.
        long magnitude = 0;
        bool pointSeen = false;
        bool significant = false;
        const char* p = first;
        // Digits from the first significant one up to the point add 1, and zeros between the point
        // and the first significant digit subtract 1. Example: "0.001e-400" gives -2 - 400 = -402,
        // so the result is 0; "1e400" gives 1 + 400 = 401, so the result is HUGE_VAL.
        for (; p != parsed.ptr && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                pointSeen = true;
            } else if (!significant && *p == '0') {
                if (pointSeen)
                    --magnitude;
            } else {
                significant = true;
                if (!pointSeen)
                    ++magnitude;
            }
        }
        if (p != parsed.ptr) {
            long exponent = 0;
            const char* e = p + 1;
            const bool negativeExponent = *e == '-';
            if (*e == '+' || *e == '-')
                ++e;
            for (; e != parsed.ptr; ++e)
                exponent = std::min(exponent * 10 + (*e - '0'), 100000L);
            magnitude += negativeExponent ? -exponent : exponent;
        }
        value = significant && magnitude > 0 ? HUGE_VAL : 0.0;
    }
    // The sign is applied last, so "-1e400" gives -HUGE_VAL.
    return negative ? -value : value;
}

bool QvIsIPv4Address(std::string_view text)
{
    // Texts longer than 16 characters are refused before splitting.
    if (text.size() > 16)
        return false;
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        // An empty part, as from "1..2" or a trailing point, is refused. Leading zeros pass, so
        // "010" reads 10.
        if (part.empty() || !std::all_of(part.begin(), part.end(), isDigit))
            return false;
        unsigned value = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        if (result.ec != std::errc() || value > 255)
            return false;
        ++parts;
        if (end == text.size())
            break;
        start = end + 1;
    }
    return parts == 4;
}

bool QvIsIPv4MulticastAddress(std::string_view text)
{
    if (!QvIsIPv4Address(text))
        return false;
    unsigned first = 0;
    // The first number is read up to the first point; 224 through 239 count as multicast.
    std::from_chars(text.data(), text.data() + text.find('.'), first);
    return first >= 224 && first <= 239;
}

bool QvIsIPv6Address(std::string_view text)
{
    // An IPv6 address is accepted only as 32 hex digits without separators.
    return text.size() == 32 && std::all_of(text.begin(), text.end(), isHexDigit);
}

bool QvIsIPv6MulticastAddress(std::string_view text)
{
    return QvIsIPv6Address(text) && (text[0] == 'f' || text[0] == 'F') && (text[1] == 'f' || text[1] == 'F');
}

bool QvIsMacAddress(std::string_view text)
{
    // If the text holds a '-', that is the separator, even if it also holds a point.
    char separator = 0;
    if (text.find('-') != std::string_view::npos)
        separator = '-';
    else if (text.find('.') != std::string_view::npos)
        separator = '.';
    if (separator == 0)
        return text.size() == 12 && std::all_of(text.begin(), text.end(), isHexDigit);

    int groups = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const std::string_view group = text.substr(start, end - start);
        // Each group needs at least two characters, of which the first two must be hex digits;
        // exactly six groups are required.
        if (group.size() < 2 || !isHexDigit(group[0]) || !isHexDigit(group[1]))
            return false;
        ++groups;
        if (end == text.size())
            break;
        start = end + 1;
    }
    return groups == 6;
}

bool QvIsMulticastMacAddress(std::string_view text)
{
    if (!QvIsMacAddress(text))
        return false;
    // The test refuses the all-F address and texts with more than 9 zeros after the first two
    // characters, and requires the second character's hex value to be odd. Example:
    // "01-00-5E-00-00-01" has 7 such zeros and '1' is odd, so it counts as multicast.
    const std::size_t fs = countOf(text, 'F') + countOf(text, 'f');
    return fs != 12 && countOf(text.substr(2), '0') <= 9 && platform::hexDigitValue(text[1]) % 2 == 1;
}

bool QvIsUnicastMacAddress(std::string_view text)
{
    // The test refuses a text whose zeros number 12 or more, and requires the second hex digit to
    // be even.
    return QvIsMacAddress(text) && countOf(text, '0') < 12 && platform::hexDigitValue(text[1]) % 2 == 0;
}

bool QvIsAddress(QvAddressKind kind, std::string_view text)
{
    switch (kind) {
    case QvAddressKind::None:
        return true;
    case QvAddressKind::IPv4:
        return QvIsIPv4Address(text);
    case QvAddressKind::IPv4Multicast:
        return QvIsIPv4MulticastAddress(text);
    case QvAddressKind::IPv6:
        return QvIsIPv6Address(text);
    case QvAddressKind::IPv6Multicast:
        return QvIsIPv6MulticastAddress(text);
    case QvAddressKind::Mac:
        return QvIsMacAddress(text);
    case QvAddressKind::MulticastMac:
        return QvIsMulticastMacAddress(text);
    case QvAddressKind::UnicastMac:
        return QvIsUnicastMacAddress(text);
    }
    // This is reached only by a value outside the named kinds.
    return false;
}
