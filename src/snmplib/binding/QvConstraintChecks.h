#pragma once

#include "snmplib/binding/QvConstraintFormat.h"

#include <string>
#include <string_view>

// What a constrained edit does while the user types and when it loses the
// focus, as functions of the rule and the edit's text. They touch no widget:
// the edit's handlers call them and carry out what they answer. Texts are
// 8-bit texts, one character per byte, as everywhere in the library.

// "(NOTDONE)" and "(NULL)": texts that stand for a missing value and are
// never checked or edited by a constraint.
bool QvIsPlaceholderText(std::string_view text);

// Outcome of one text change.
struct QvChangeResult {
    enum class Action {
        LeaveAlone, // a placeholder or empty text: nothing to do
        NextField, // the next-field character was typed: Text lacks it, move the focus on
        Refused, // a character the type does not allow: Text lacks it, beep
        PassOn, // the text is allowed: call the saved change handler, then QvLengthReached
    };
    Action Do = Action::LeaveAlone;
    std::string Text; // the text the edit gets (NextField and Refused)
    int Caret = 0; // the caret in Text: where it was, less the removed character if it stood before it
};

// The change check. The first occurrence of the next-field character goes
// first; otherwise the text is scanned from its start and the first
// character the type does not allow is removed: f digits, one ".", "-" as
// the first character; i digits, "-" as the first character; u digits; h hex
// digits of either case; n digits and the delimiter, the delimiter only from
// the second character on and never right after another; s anything. Caret
// is the caret position in text (clamped to it).
QvChangeResult QvCheckChange(const QvConstraintRule& rule, std::string_view text, int caret);

// True when the focus moves on because the text has reached the length: the
// advance flag is set, the length is above 0 and the text has exactly that
// many characters. Never for type n, whose length counts numbers: reaching a
// count of numbers does not tell that the last number is complete.
bool QvLengthReached(const QvConstraintRule& rule, std::string_view text);

// Outcome of the check when the edit loses the focus.
struct QvExitResult {
    enum class Outcome {
        LeaveAlone, // a placeholder text: nothing to do
        AcceptedEmpty, // an empty text without the not-empty flag: accepted at once,
                       // the saved exit handler is not called and nothing is remembered
        Passed, // call the saved exit handler; then remember the text
        Refused, // show Message, give the edit its last accepted text, focus it again
    };
    Outcome Result = Outcome::LeaveAlone;
    int MessageNumber = 0; // the constraint message of a refusal, 0 otherwise
    std::string Message; // its current text with every placeholder replaced
};

// The exit check of the whole text:
// - empty: refused with message 3 under the not-empty flag;
// - f, i, u: the leading number of the text (QvLeadingReal) must lie within
//   the bounds, else message 8 with [MIN] and [MAX] written by FloatToStr;
// - s, h with an address kind: the address check of the kind (QvIsAddress),
//   else 19 (IPv4), 20 (IPv4 multicast), 21 (IPv6), 22 (IPv6 multicast),
//   23 (MAC), 24 (multicast MAC), 25 (unicast MAC), [MAXLEN] replaced by the
//   length;
// - s, h without an address kind and with a length: exact length, else 5 (s)
//   or 7 (h) with [LEN]; or at most the length, else 4 (s) or 6 (h) with
//   [MAXLEN];
// - n: the numbers of the text as QvNumList<unsigned int> reads them; with a
//   length, an exact count (else 10 with [COUNT]) or at most that count
//   (else 9 with [MAXCOUNT]); then every number within the bounds cut to
//   whole numbers of 0 to 4294967295 (else 11 with [MIN] and [MAX] in
//   decimal); [DELIMITER] is the delimiter in all three.
QvExitResult QvCheckExit(const QvConstraintRule& rule, std::string_view text);

// The decimal number a text starts with, read as a real (after blanks and
// an optional sign: digits, point, exponent); 0 when it starts with none.
// A number beyond the double range is infinite, one below it is 0.
double QvLeadingReal(std::string_view text);

// Address checks on the whole text.
// IPv4: at most 16 characters, four "."-separated parts, each a non-empty run
// of decimal digits worth less than 256.
bool QvIsIPv4Address(std::string_view text);
// An IPv4 address whose first part lies in 224 to 239.
bool QvIsIPv4MulticastAddress(std::string_view text);
// Exactly 32 hex digits of either case, no separators.
bool QvIsIPv6Address(std::string_view text);
// An IPv6 address whose first two hex digits are "ff" in either case.
bool QvIsIPv6MulticastAddress(std::string_view text);
// Six groups separated by "-" (when the text has one) or else "." (when it
// has one), each group beginning with two hex digits; without either
// separator exactly 12 hex digits.
bool QvIsMacAddress(std::string_view text);
// A MAC address without exactly twelve "F"/"f" characters, with at most nine
// "0" characters after its second character, and whose second character is
// an odd hex digit.
bool QvIsMulticastMacAddress(std::string_view text);
// A MAC address with fewer than twelve "0" characters whose second character
// is an even hex digit.
bool QvIsUnicastMacAddress(std::string_view text);
// The check of the kind; true for QvAddressKind::None.
bool QvIsAddress(QvAddressKind kind, std::string_view text);
