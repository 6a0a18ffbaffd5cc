/*
 * Maps a bound part's text to the state of single option controls (a check box, or a combo box
 * with a companion edit) and builds the part's text back from that state. The functions keep no
 * state between calls.
 */
#include "snmplib/binding/QvControlTexts.h"

#include "snmplib/QvMessages.h"
#include "snmplib/QvOptionList.h"
#include "snmplib/QvSyntax.h"

#include <algorithm>

namespace {

constexpr int BadPartialSyntax = -517;
constexpr int NoOptionList = -520;

bool IsBooleanSyntax(std::int32_t syntax)
{
    return syntax == SYNTAX_BOOLEAN || syntax == SYNTAX_BOOL8 || syntax == SYNTAX_BOOL16;
}

} // namespace

bool QvOptionTicked(const QvOptionList& options, std::string_view text)
{
    // Item 0 and any index below it count as unticked.
    return options.SelectIndex(text) > 0;
}

std::string QvOptionTickedText(const QvOptionList& options, bool ticked)
{
    if (options.Count() < 2)
        QvRaise(NoOptionList);
    return options.ItemAt(ticked ? 1 : 0).Text;
}

bool QvBooleanTicked(std::int32_t syntax, std::string_view text)
{
    if (!IsBooleanSyntax(syntax))
        QvRaise(BadPartialSyntax);
    return text == "true";
}

std::string QvBooleanText(std::int32_t syntax, bool ticked)
{
    if (!IsBooleanSyntax(syntax))
        QvRaise(BadPartialSyntax);
    return ticked ? "true" : "false";
}

std::string QvCompanionText(
    std::int32_t syntax, std::string_view text, int selectedIndex, const QvOptionList& options)
{
    if (selectedIndex < 0 || selectedIndex >= options.Count())
        return std::string(text);
    // std::min keeps the cut in range when the text is shorter than the item's text, which leaves
    // an empty rest. For an objectid with text "1.3.6.1.4" and item "1.3.6", the rest is ".1.4",
    // and dropping the dot gives "1.4".
    std::string_view rest = text.substr(std::min(text.size(), options.ItemAt(selectedIndex).Text.size()));
    if (syntax == SYNTAX_OBJECTID && !rest.empty())
        rest.remove_prefix(1);
    return std::string(rest);
}

std::string QvComboPartText(
    std::int32_t syntax, std::string_view selectedText, std::string_view companionText)
{
    std::string text(selectedText);
    // This undoes QvCompanionText: "1.3.6", then ".", then "1.4" gives back "1.3.6.1.4". An empty
    // companion text still gets the dot.
    if (syntax == SYNTAX_OBJECTID)
        text += '.';
    text += companionText;
    return text;
}
