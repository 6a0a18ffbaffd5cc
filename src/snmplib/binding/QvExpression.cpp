#include "snmplib/binding/QvExpression.h"

#include "platform/ascii_text.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "snmplib/QvMessages.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Both evaluators call themselves on pieces of the text. Only the nested
// calls (a bracket's contents, the left part of an operator) use the stack;
// chains of operators are walked in a loop, so "1+1+...+1" costs no depth.
// A text nested deeper than this is refused rather than allowed to exhaust
// the stack.
constexpr int maxNestingDepth = 200;

// Raised inside the numeric evaluator when the nesting is too deep; the
// evaluation as a whole then gives 0.
struct NestedTooDeep { };

// Characters already known to be missing from a text. Every piece the
// evaluators go on with is part of that text, or the text with a bracket
// replaced by "true", "false" or a number, so a character once missing stays
// missing (a negative number brings back "-", which is noted where it is
// written) and long chains are not searched again and again for it.
struct Missing {
    bool open = false;
    bool plus = false;
    bool minus = false;
    bool times = false;
    bool divide = false;
    bool bar = false;
    bool ampersand = false;
    bool bang = false;
    bool quote = false;
};

std::size_t findChar(std::string_view text, char c, bool& missing)
{
    if (missing)
        return std::string_view::npos;
    const std::size_t position = text.find(c);
    if (position == std::string_view::npos)
        missing = true;
    return position;
}

// The ")" that closes the "(" at open, nesting counted from there on.
std::size_t matchingClose(std::string_view text, std::size_t open)
{
    int level = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++level;
        } else if (text[i] == ')') {
            if (--level == 0)
                return i;
        }
    }
    return std::string_view::npos;
}

bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view trimBlanksAndControls(std::string_view text)
{
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isNow(std::string_view text)
{
    return platform::equalsIgnoringCase(trimBlanksAndControls(text), "NOW");
}

// A real number in its shortest general form with up to 15 significant
// digits: fixed notation from 0.0001 up to 15 integer digits, otherwise
// "dE[-]x" ("3", "0.1", "-2.5", "1E20", "1E-5"). Written without the locale,
// so the decimal separator is always ".".
std::string realText(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    char buffer[64];
    const auto written
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    // "[-]d.dddddddddddddde[+-]xx"
    const bool negative = scientific.front() == '-';
    const std::size_t mark = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, mark)) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    std::string_view exponentText = scientific.substr(mark + 1);
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string text = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent);
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits);
            text += '.';
            text += digits.substr(integerDigits);
        }
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal number a text starts with (after blanks, as the C runtime's
// atof reads it: sign, digits, point, exponent), 0 when it starts with none.
double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t significantStart = std::string_view::npos;
    int integerDigits = 0;
    int leadingFractionZeros = 0;
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        anyDigit = true;
        if (significantStart == std::string_view::npos && text[i] != '0')
            significantStart = i;
        if (significantStart != std::string_view::npos)
            ++integerDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            anyDigit = true;
            if (significantStart == std::string_view::npos) {
                if (text[i] != '0')
                    significantStart = i;
                else
                    ++leadingFractionZeros;
            }
        }
    }
    if (!anyDigit)
        return 0.0;

    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j) {
                if (exponent < 100000)
                    exponent = exponent * 10 + (text[j] - '0');
            }
            if (negativeExponent)
                exponent = -exponent;
            i = j;
        }
    }

    double value = 0.0;
    const auto parsed
        = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: decide by the magnitude.
        const long magnitude = significantStart == std::string_view::npos
            ? -1
            : (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
        value = magnitude > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

double numberLeaf(std::string_view text)
{
    if (isNow(text))
        return platform::nowAsDayNumber();
    return leadingNumber(text);
}

double applyOperator(double left, char op, double right)
{
    switch (op) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '*':
        return left * right;
    default:
        return left / right;
    }
}

double evaluateNumber(std::string_view text, int depth, Missing missing);

// Replaces the first bracket that has its match by the number its contents
// evaluate to, again and again while the text has one. The text before the
// first "(" never holds another one, so the work goes on behind the last
// replacement.
bool resolveNumberBrackets(std::string_view text, int depth, Missing& missing, std::string& storage)
{
    if (findChar(text, '(', missing.open) == std::string_view::npos)
        return false;
    std::string resolved;
    std::string_view rest = text;
    bool replaced = false;
    for (;;) {
        const std::size_t open = rest.find('(');
        if (open == std::string_view::npos)
            break;
        const std::size_t close = matchingClose(rest, open);
        if (close == std::string_view::npos)
            break;
        const std::string value
            = realText(evaluateNumber(rest.substr(open + 1, close - open - 1), depth + 1, missing));
        if (value.find('-') != std::string::npos)
            missing.minus = false;
        resolved.append(rest.substr(0, open));
        resolved += value;
        rest.remove_prefix(close + 1);
        replaced = true;
    }
    if (!replaced)
        return false;
    resolved.append(rest);
    storage = std::move(resolved);
    return true;
}

double evaluateNumber(std::string_view text, int depth, Missing missing)
{
    if (depth > maxNestingDepth)
        throw NestedTooDeep {};

    // The value is left0 op0 (left1 op1 (... (last))): the pending left
    // values are combined from the right once the last piece is reached.
    std::vector<std::pair<double, char>> pending;
    std::string storage;
    std::string_view current = text;
    double value = 0.0;
    for (;;) {
        if (resolveNumberBrackets(current, depth, missing, storage))
            current = storage;
        std::size_t position;
        if ((position = findChar(current, '+', missing.plus)) != std::string_view::npos
            || (position = findChar(current, '-', missing.minus)) != std::string_view::npos) {
            pending.emplace_back(
                evaluateNumber(current.substr(0, position), depth + 1, missing), current[position]);
            current.remove_prefix(position + 1);
            continue;
        }
        if ((position = findChar(current, '*', missing.times)) != std::string_view::npos
            || (position = findChar(current, '/', missing.divide)) != std::string_view::npos) {
            pending.emplace_back(numberLeaf(current.substr(0, position)), current[position]);
            current.remove_prefix(position + 1);
            continue;
        }
        value = numberLeaf(current);
        break;
    }
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        value = applyOperator(it->first, it->second, value);
    return value;
}

[[noreturn]] void raiseBadLogicOperand()
{
    throw platform::Exception(QvConstraintText(1), -1);
}

// From the first double quote to the next one after it. Without a closing
// quote there is no section.
struct QuotedSection {
    std::size_t first = std::string_view::npos;
    std::size_t last = std::string_view::npos;

    QuotedSection(std::string_view text, bool& noQuote)
    {
        const std::size_t open = findChar(text, '"', noQuote);
        if (open == std::string_view::npos)
            return;
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos)
            return;
        first = open;
        last = close;
    }

    bool holds(std::size_t position) const
    {
        return first != std::string_view::npos && position != std::string_view::npos && first < position
            && position < last;
    }
};

bool evaluateLogic(std::string_view text, int depth, Missing missing);

// As for numbers, but a bracket counts only when neither of its ends lies
// inside the first quoted section of the text. Once the text copied in front
// of the next "(" holds a quote, that section lies wholly in front of every
// bracket still to come.
bool resolveLogicBrackets(std::string_view text, int depth, Missing& missing, std::string& storage)
{
    if (findChar(text, '(', missing.open) == std::string_view::npos)
        return false;
    std::string resolved;
    std::string_view rest = text;
    bool sectionPassed = false;
    bool replaced = false;
    // Missing from the rest is not missing from the text in front of it.
    bool noQuoteInRest = missing.quote;
    for (;;) {
        const std::size_t open = rest.find('(');
        if (open == std::string_view::npos)
            break;
        const std::size_t close = matchingClose(rest, open);
        if (close == std::string_view::npos)
            break;
        if (!sectionPassed) {
            const QuotedSection section(rest, noQuoteInRest);
            if (section.holds(open) || section.holds(close))
                break;
        }
        const bool value = evaluateLogic(rest.substr(open + 1, close - open - 1), depth + 1, missing);
        const std::string_view before = rest.substr(0, open);
        if (before.find('"') != std::string_view::npos)
            sectionPassed = true;
        resolved.append(before);
        resolved += value ? "true" : "false";
        rest.remove_prefix(close + 1);
        replaced = true;
    }
    if (!replaced)
        return false;
    resolved.append(rest);
    storage = std::move(resolved);
    return true;
}

bool evaluateLogic(std::string_view text, int depth, Missing missing)
{
    if (depth > maxNestingDepth)
        raiseBadLogicOperand();

    // "|" and "&" decide from their left part or pass the decision on to the
    // right part, and "!" negates the rest: all three continue in this loop.
    bool negate = false;
    std::string storage;
    std::string_view current = text;
    for (;;) {
        if (resolveLogicBrackets(current, depth, missing, storage))
            current = storage;
        const QuotedSection section(current, missing.quote);
        std::size_t position = findChar(current, '|', missing.bar);
        if (position != std::string_view::npos && !section.holds(position)) {
            if (evaluateLogic(current.substr(0, position), depth + 1, missing))
                return !negate;
            current.remove_prefix(position + 1);
            continue;
        }
        position = findChar(current, '&', missing.ampersand);
        if (position != std::string_view::npos && !section.holds(position)) {
            if (!evaluateLogic(current.substr(0, position), depth + 1, missing))
                return negate;
            current.remove_prefix(position + 1);
            continue;
        }
        position = findChar(current, '!', missing.bang);
        if (position != std::string_view::npos && !section.holds(position)) {
            // The "!" is taken to be the first character of the text.
            negate = !negate;
            current.remove_prefix(1);
            continue;
        }
        return CompareTexts(std::string(current)) != negate;
    }
}

// One side of a comparison: trimmed, one pair of enclosing quotes removed,
// "NOW" replaced by the current date-time.
std::string comparisonSide(std::string_view text)
{
    text = trimBlanksAndControls(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    if (isNow(text))
        return realText(platform::nowAsDayNumber());
    return std::string(text);
}

} // namespace

double EvaluateNumber(const std::string& text)
{
    try {
        return evaluateNumber(text, 0, Missing {});
    } catch (const NestedTooDeep&) {
        return 0.0;
    }
}

bool EvaluateLogic(const std::string& text)
{
    return evaluateLogic(text, 0, Missing {});
}

bool CompareTexts(const std::string& text)
{
    // The two-character operators come first so that they win over their
    // one-character parts.
    static constexpr std::string_view operators[] = { "<>", ">=", "<=", ">", "<", "=" };
    const std::string_view whole = text;
    for (const std::string_view op : operators) {
        const std::size_t position = whole.find(op);
        if (position == std::string_view::npos)
            continue;
        const std::string left = comparisonSide(whole.substr(0, position));
        const std::string right = comparisonSide(whole.substr(position + op.size()));
        if (op == "<>")
            return left != right;
        if (op == ">=")
            return left >= right;
        if (op == "<=")
            return left <= right;
        if (op == ">")
            return left > right;
        if (op == "<")
            return left < right;
        return left == right;
    }
    // A bracket already evaluated leaves "true" or "false" between blanks,
    // as in "(a=1) & (b=2)", so the word is taken without them.
    const std::string_view word = trimBlanksAndControls(whole);
    if (platform::equalsIgnoringCase(word, "true"))
        return true;
    if (platform::equalsIgnoringCase(word, "false"))
        return false;
    raiseBadLogicOperand();
}

std::string FloatToStr(double value)
{
    return realText(value);
}
