// Expressions over the variables of the list: expansion, derived values and
// row conditions.

#include "snmplib/QvMessages.h"
#include "snmplib/QvSNMPRequest.h"
#include "snmplib/QvValueText.h"
#include "snmplib/binding/QvExpression.h"

#include "snmp/counter64.h"
#include "snmp/time_ticks.h"

#include <algorithm>
#include <limits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text a variable's value stands for inside an expression.
std::string ExpressionValue(const UISnmpVar& var, bool quoteStrings)
{
    // An option list maps the shown text back to its raw value, so the expression sees the value
    // and not the label.
    const std::string value = var.OptionList != nullptr ? var.OptionList->TextToValue(var.Value) : var.Value;
    if (value == QvNullText)
        QvRaise(-512);
    // Booleans become 1 or 0, numbers go in as written, time ticks as their tick count, and BCD
    // date-times as a day number.
    switch (var.Syntax) {
    case SYNTAX_BOOLEAN:
    case SYNTAX_BOOL8:
    case SYNTAX_BOOL16:
        return value == "true" ? "1" : "0";
    case SYNTAX_INTEGER:
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_COUNTER64:
    case SYNTAX_UINTEGER:
    case SYNTAX_DOUBLE:
    case SYNTAX_INT8:
    case SYNTAX_UINT8:
    case SYNTAX_INT16:
    case SYNTAX_UINT16:
        return value;
    case SYNTAX_TIMETICKS:
        return std::to_string(snmp::TimeTicks(value).ticks());
    case SYNTAX_BCDATETIME:
        return FloatToStr(QvDayNumberFromText(value));
    // Any other syntax is text. It is quoted when strings are allowed, as in conditions, and
    // otherwise raises -513.
    default:
        if (!quoteStrings)
            QvRaise(-513);
        return '"' + value + '"';
    }
}

} // namespace

// Replaces each marker followed by digits (for example "$2") with the text of the variable at that
// position in the list.
std::string QvSNMPRequest::ExpandExpression(
    const std::string& text, bool quoteStrings, const std::string& marker) const
{
    // An empty marker gives the text back unchanged; a search for it would match at every
    // position.
    if (marker.empty())
        return text;
    // References are replaced from left to right; the search goes on behind
    // each inserted value, so a value that itself holds a reference ("$0" in
    // a text) is taken as it is and can never make the expansion run on.
    std::string expanded;
    std::size_t from = 0;
    for (;;) {
        // A marker not followed by a digit is skipped and kept as plain text, so in "$1+$x" only
        // "$1" is replaced.
        std::size_t found = text.find(marker, from);
        while (found != std::string::npos
            && (found + marker.size() >= text.size() || !IsDigit(text[found + marker.size()])))
            found = text.find(marker, found + 1);
        if (found == std::string::npos)
            break;
        std::size_t end = found + marker.size();
        int position = 0;
        bool inRange = true;
        // Digits are read greedily: "$12" is position 12, never position 1 followed by "2".
        for (; end < text.size() && IsDigit(text[end]); ++end) {
            position = position * 10 + (text[end] - '0');
            // Once the number reaches the list size the reference is out of range. The clamp keeps
            // further digits from overflowing the int, and the clamped value stays at or past the
            // count. For a list of 3, "$35" reads 3, then 35, and both are out of range.
            if (position >= VarList.Count())
                inRange = false;
            position = std::min(position, VarList.Count());
        }
        // A reference to a position the list does not have has no value.
        if (!inRange)
            QvRaise(-512);
        expanded.append(text, from, found - from);
        expanded += ExpressionValue(VarList.Var(position), quoteStrings);
        from = end;
    }
    expanded.append(text, from, std::string::npos);
    return expanded;
}

void QvSNMPRequest::ApplyExpression(int position, bool afterRead)
{
    UISnmpVar& var = VarList.Var(position);
    // afterRead picks the expression for a value just read; otherwise the one for a value about to
    // be written.
    const std::string& expression = afterRead ? var.ReadExpression : var.WriteExpression;
    if (expression.empty())
        return;
    // Strings are not quoted here, so a reference to a text variable raises -513.
    const double number = EvaluateNumber(ExpandExpression(expression, false, "$"));

    std::string text;
    switch (var.Syntax) {
    case SYNTAX_BOOLEAN:
        text = number != 0 ? "true" : "false";
        break;
    case SYNTAX_INTEGER:
    case SYNTAX_COUNTER:
    case SYNTAX_GUAGE:
    case SYNTAX_UINTEGER:
        text = std::to_string(QvTruncToInt64(number));
        break;
    case SYNTAX_TIMETICKS: {
        const std::int64_t ticks = QvTruncToInt64(number);
        // Ticks are clamped to 0..4294967295 before the cast, so -5 gives 0 ticks instead of
        // wrapping.
        constexpr std::int64_t most = std::numeric_limits<std::uint32_t>::max();
        text = snmp::TimeTicks(static_cast<std::uint32_t>(std::clamp<std::int64_t>(ticks, 0, most)))
                   .get_printable();
        break;
    }
    case SYNTAX_COUNTER64:
        text = snmp::Counter64(number).get_printable();
        break;
    case SYNTAX_DOUBLE:
        text = FloatToStr(number);
        break;
    case SYNTAX_BCDATETIME:
        text = QvDayNumberText(number);
        break;
    default:
        QvRaise(-513);
    }
    // The raw result goes back through the option list to its shown text, the reverse of
    // ExpressionValue.
    if (var.OptionList != nullptr)
        text = var.OptionList->ValueToText(text);
    var.Value = std::move(text);
}

bool QvSNMPRequest::EvaluateCondition(const std::string& text) const
{
    // An empty condition is taken as true.
    if (text.empty())
        return true;
    // Strings are quoted here, so a condition can compare text values.
    return EvaluateLogic(ExpandExpression(text, true, "$"));
}
