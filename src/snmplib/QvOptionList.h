#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A value/text table that maps the raw values of a variable to the words
// shown to the user and back. The first matching item wins in every search;
// items keep the order they were given in.
class QvOptionList {
public:
    // Kinds of value an item holds.
    static constexpr std::int32_t IntegerValues = 1;
    static constexpr std::int32_t TextValues = 2;
    // Values made of a fixed leading part and a free remainder (an object
    // identifier below a known subtree): the leading value text and the
    // leading display text are exchanged, the remainder stays as it is.
    static constexpr std::int32_t TextPrefixes = 3;

    struct Item {
        std::int32_t IntValue = 0; // kind 1
        std::string TextValue; // kinds 2 and 3
        std::string Text; // display text
    };

    // Definition pairs; a list of them ends with a pair whose Text is null.
    struct IntPair {
        std::int32_t Value;
        const char* Text;
    };
    struct TextPair {
        const char* Value;
        const char* Text;
    };

    // An empty list of any of the three kinds, to be appended to.
    QvOptionList(std::int32_t kind, bool caseSensitive);
    // The integer pairs need kind 1, the text pairs kind 2 or 3; any other
    // combination raises the general exception. A null pair list gives no items.
    QvOptionList(std::int32_t kind, bool caseSensitive, const IntPair* pairs);
    QvOptionList(std::int32_t kind, bool caseSensitive, const TextPair* pairs);

    void Append(const IntPair* pairs);
    void Append(const TextPair* pairs);

    std::int32_t Kind() const { return m_kind; }
    bool CaseSensitive() const { return m_caseSensitive; }
    int Count() const { return static_cast<int>(m_items.size()); }
    const Item& ItemAt(int index) const { return m_items.at(static_cast<std::size_t>(index)); }

    // Position of the first item whose display text equals the text (kind 3:
    // is a prefix of it), or -1.
    int IndexOfText(std::string_view text) const;
    // Position of the first item whose value equals the text (kind 3: whose
    // value text is a prefix of it), or -1. Kind 1 takes only a whole decimal
    // integer with an optional "-"; "(NULL)" and anything else give -1.
    int IndexOfValue(std::string_view text) const;

    // Display text to raw value; a text that matches no item comes back unchanged.
    std::string TextToValue(std::string_view text) const;
    // Raw value to display text; a text that matches no item comes back unchanged.
    std::string ValueToText(std::string_view text) const;

    // What a combo box or radio group filled from this list shows, in item order.
    std::vector<std::string> DisplayTexts() const;
    // The item a combo box or radio group selects for a value text: the
    // display text first, else the raw value; -1 selects nothing.
    int SelectIndex(std::string_view text) const;

private:
    bool Equal(std::string_view a, std::string_view b) const;
    bool StartsWith(std::string_view text, std::string_view prefix) const;

    std::int32_t m_kind;
    bool m_caseSensitive;
    std::vector<Item> m_items;
};
