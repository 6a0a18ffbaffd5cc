#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The input rule of one constrained edit, read from a constraint format such
// as "%s", "%s{I}", "%u{n1x10}", "%n,{l3f}" or "%h{l4a}".
//
// Grammar of one constraint (case-sensitive):
//   "%" type              type one of s (text), h (hex text), i (signed
//                          integer), u (unsigned integer), f (real number)
//   "%n" delimiter        a delimited list of unsigned numbers
//   then optionally "{" modifiers "}", the "}" being the last character.
// Modifiers, in any order:
//   l digits [a|f|n]...   length (count of numbers for n); up to three of the
//                          letters a (advance when reached), f (exact),
//                          n (not empty) may follow the digits
//   w digits              width of the edit in pixels
//   n number, x number    minimum, maximum; a number is a run of
//                          "-0123456789." that reads as one decimal number
//   e character           next-field character
//   I Im I6 I6m           address kind IPv4, IPv4 multicast, IPv6, IPv6 multicast
//   M Mm Mu               address kind MAC, multicast MAC, unicast MAC
//   Z                     custom flag (no effect on the checks)

enum class QvAddressKind : std::uint8_t {
    None = 0,
    IPv4 = 1,
    IPv4Multicast = 2,
    IPv6 = 3,
    IPv6Multicast = 4,
    Mac = 5,
    MulticastMac = 6,
    UnicastMac = 7,
};

// Length flags of a rule.
constexpr std::uint16_t QvLengthAdvance = 1; // move the focus on when the length is reached
constexpr std::uint16_t QvLengthExact = 2; // the length is exact, not a maximum
constexpr std::uint16_t QvLengthNotEmpty = 4; // an empty text is refused

struct QvConstraintRule {
    char Type = 's'; // s, h, i, u, f or n
    char Delimiter = 0; // list delimiter of type n, 0 otherwise
    double Minimum = 0; // bounds of f, i, u and n (both included)
    double Maximum = 0;
    std::int32_t Length = 0; // maximum or exact text length (count for n); 0 = no limit
    bool Custom = false;
    QvAddressKind AddressKind = QvAddressKind::None;
    std::uint16_t LengthFlags = 0;
    char NextFieldChar = 0; // 0 = none
    std::optional<int> Width; // pixel width, when the format gives one

    bool Has(std::uint16_t flag) const { return (LengthFlags & flag) != 0; }
};

// Default bounds of a type: i -2147483648 to 2147483647; u and n 0 to
// 4294967295; f the whole range of finite doubles, negative numbers and 0
// included; s and h carry the same bounds as f but never use them.
void QvSetDefaultRange(QvConstraintRule& rule);

// Reads one constraint format. Raises platform::Exception with constraint
// message 2 (" Bad format specifier of edit's constraint!") and help
// context -2 for a text of fewer than two characters, a first character
// other than "%", an unknown type, "%n" without a delimiter, modifiers not
// enclosed in "{" and a final "}", an unknown modifier letter, a missing
// number or character after l, w, n, x or e, a length or width too large for
// 32 bits, and a bound that is not one decimal number.
QvConstraintRule QvParseConstraint(std::string_view format);

// Cuts a text holding several constraints one after another before every
// "%" that is not its first character, so "%s%u{x9}" gives "%s" and
// "%u{x9}". An empty text gives no pieces. Nothing is checked here.
std::vector<std::string> QvSplitConstraints(std::string_view formats);

// The maximum length the edit gets at registration: the length for every
// type except n, whose length counts numbers, not characters, so its edit is
// not limited; 0 = no limit.
int QvEditMaxLength(const QvConstraintRule& rule);
