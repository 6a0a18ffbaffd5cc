#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QvOptionList;

// The rules by which single option controls show a bound part's text and
// give it back, apart from the widgets themselves. The text is the part's
// display text (QvShowPart) and the option list the one in use for the
// binding.

// A check box bound through an option list: ticked when the text selects an
// item after the first (item 0 is the unticked state; the display text is
// looked up first, then the raw value).
bool QvOptionTicked(const QvOptionList& options, std::string_view text);
// What it gives back: the display text of item 1 when ticked, of item 0 when
// not. A list of fewer than two items raises -520.
std::string QvOptionTickedText(const QvOptionList& options, bool ticked);

// A check box bound to a boolean part without bits or option list: ticked
// for "true", and gives back "true" or "false". Only the syntaxes boolean,
// bool8 and bool16 can be bound so; any other raises -517.
bool QvBooleanTicked(std::int32_t syntax, std::string_view text);
std::string QvBooleanText(std::int32_t syntax, bool ticked);

// A combo box with a companion edit, for option lists of text prefixes: the
// combo box selects the item of the leading part and the edit holds the
// rest, the text less as many leading characters as the selected item's
// display text has; for an objectid one more (the "." after the prefix)
// when anything is left. Nothing selected leaves the whole text to the edit.
std::string QvCompanionText(
    std::int32_t syntax, std::string_view text, int selectedIndex, const QvOptionList& options);
// What the two give back: the selected display text, for an objectid
// followed by ".", then the companion edit's text.
std::string QvComboPartText(
    std::int32_t syntax, std::string_view selectedText, std::string_view companionText);
