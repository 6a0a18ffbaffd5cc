/*
 * Maps the raw values of a variable to display texts and back, for integer values, text values or
 * text prefixes. Each constructor checks the kind, and Append copies a pair array that ends with a
 * null Text into m_items, keeping the given order. IndexOfText and IndexOfValue scan the items in
 * order, so the first match wins, and they compare through Equal and StartsWith under
 * m_caseSensitive. TextToValue, ValueToText and SelectIndex are built on those two searches; a
 * text that matches no item comes back unchanged.
 */
#include "snmplib/QvOptionList.h"

#include "platform/exception.h"
#include "platform/number_scan.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameChar(char a, char b, bool caseSensitive)
{
    if (caseSensitive)
        return a == b;
    // The cast to unsigned char is needed because std::tolower on a negative char value is
    // undefined.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// A whole decimal integer with an optional leading "-" that fits 32 bits.
bool ParseInt32(std::string_view text, std::int32_t& value)
{
    // No blank may lead and no "+" stand before the digits.
    if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    int number = 0;
    if (!platform::scanWholeInteger(text, number))
        return false;
    value = number;
    return true;
}

} // namespace

QvOptionList::QvOptionList(std::int32_t kind, bool caseSensitive)
    : m_kind(kind)
    , m_caseSensitive(caseSensitive)
{
    // Rejecting every other number here lets the later branches assume one of the three kinds;
    // kind 0, for example, throws "Wrong kind: 0".
    if (kind != IntegerValues && kind != TextValues && kind != TextPrefixes)
        throw platform::Exception("QvOptionList::QvOptionList - Wrong kind: " + std::to_string(kind));
}

QvOptionList::QvOptionList(std::int32_t kind, bool caseSensitive, const IntPair* pairs)
    : m_kind(kind)
    , m_caseSensitive(caseSensitive)
{
    if (kind != IntegerValues)
        throw platform::Exception(
            "QvOptionList::QvOptionList - Wrong kind for integer values: " + std::to_string(kind));
    Append(pairs);
}

QvOptionList::QvOptionList(std::int32_t kind, bool caseSensitive, const TextPair* pairs)
    : m_kind(kind)
    , m_caseSensitive(caseSensitive)
{
    if (kind != TextValues && kind != TextPrefixes)
        throw platform::Exception(
            "QvOptionList::QvOptionList - Wrong kind for text values: " + std::to_string(kind));
    Append(pairs);
}

void QvOptionList::Append(const IntPair* pairs)
{
    if (m_kind != IntegerValues)
        throw platform::Exception("QvOptionList::Append - Integer values for a text list");
    // The loop stops at a null pair pointer or at the closing pair. Duplicates are kept, so an
    // earlier item hides a later one in every search.
    for (; pairs != nullptr && pairs->Text != nullptr; ++pairs)
        m_items.push_back(Item { pairs->Value, {}, pairs->Text });
}

void QvOptionList::Append(const TextPair* pairs)
{
    if (m_kind == IntegerValues)
        throw platform::Exception("QvOptionList::Append - Text values for an integer list");
    for (; pairs != nullptr && pairs->Text != nullptr; ++pairs)
        m_items.push_back(Item { 0, pairs->Value != nullptr ? pairs->Value : "", pairs->Text });
}

bool QvOptionList::Equal(std::string_view a, std::string_view b) const
{
    // Comparing the sizes first keeps std::equal inside b's range.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [this](char x, char y) {
        return SameChar(x, y, m_caseSensitive);
    });
}

bool QvOptionList::StartsWith(std::string_view text, std::string_view prefix) const
{
    return text.size() >= prefix.size() && Equal(text.substr(0, prefix.size()), prefix);
}

int QvOptionList::IndexOfText(std::string_view text) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& display = m_items[static_cast<std::size_t>(i)].Text;
        // Under TextPrefixes the display text only has to lead the text: the display text "mib-2"
        // matches "mib-2.1.1".
        if (m_kind == TextPrefixes ? StartsWith(text, display) : Equal(text, display))
            return i;
    }
    return -1;
}

int QvOptionList::IndexOfValue(std::string_view text) const
{
    if (m_kind == IntegerValues) {
        std::int32_t value = 0;
        // A text that is not a whole 32-bit integer cannot equal any IntValue, so the search ends
        // at once.
        if (!ParseInt32(text, value))
            return -1;
        for (int i = 0; i < Count(); ++i) {
            if (m_items[static_cast<std::size_t>(i)].IntValue == value)
                return i;
        }
        return -1;
    }
    for (int i = 0; i < Count(); ++i) {
        const std::string& value = m_items[static_cast<std::size_t>(i)].TextValue;
        if (m_kind == TextPrefixes ? StartsWith(text, value) : Equal(text, value))
            return i;
    }
    return -1;
}

std::string QvOptionList::TextToValue(std::string_view text) const
{
    const int index = IndexOfText(text);
    if (index < 0)
        return std::string(text);
    const Item& item = m_items[static_cast<std::size_t>(index)];
    if (m_kind == IntegerValues)
        return std::to_string(item.IntValue);
    if (m_kind == TextValues)
        return item.TextValue;
    // The remainder is cut at the display text's length, which is valid because StartsWith already
    // checked that text is at least that long. Example: value "1.3.6.1.2.1" with display text
    // "mib-2" turns "mib-2.1.1" into "1.3.6.1.2.1.1.1".
    return item.TextValue + std::string(text.substr(item.Text.size()));
}

std::string QvOptionList::ValueToText(std::string_view text) const
{
    const int index = IndexOfValue(text);
    if (index < 0)
        return std::string(text);
    const Item& item = m_items[static_cast<std::size_t>(index)];
    if (m_kind != TextPrefixes)
        return item.Text;
    // This is the reverse exchange: "1.3.6.1.2.1.1.1" becomes "mib-2.1.1". The remainder keeps the
    // case of the input even when the match ignored case.
    return item.Text + std::string(text.substr(item.TextValue.size()));
}

std::vector<std::string> QvOptionList::DisplayTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(m_items.size());
    for (const Item& item : m_items)
        texts.push_back(item.Text);
    return texts;
}

int QvOptionList::SelectIndex(std::string_view text) const
{
    const int index = IndexOfText(text);
    // Display texts are searched first, so a text that is one item's display text and another
    // item's value selects the first of these two items.
    return index >= 0 ? index : IndexOfValue(text);
}
