#pragma once

#include <string>
#include <string_view>

// The bit-list form of a variable of syntax bitlist. Its value is a hex
// text, two digits per octet (blanks between octets are allowed and do not
// count); bit n, counting from 1, is the bit 7 - ((n - 1) mod 8) of octet
// (n - 1) div 8, so bit 1 is the most significant bit of the first octet.
// The list names the set bits: "1-3,5" for E8.

// The set bits in ascending order, a single bit as its number and a run of
// two or more as "first-last", separated by ","; "0" when no bit is set.
// With withHex, "[" + hex + "]" follows (E8 gives "1-3,5[E8]"). Characters
// of the hex text that are no hex digits are skipped.
std::string BitListToText(std::string_view hex, bool withHex);

// The hex part of a list cell: the text between the first "[" and the first
// "]" after it; without "[" from the start, without "]" to the end.
std::string BracketedHex(std::string_view cell);

// Reads a bit list typed into an edit back into hex. The current hex value
// sets the width: four bits per hex digit, and the result has as many hex
// digits, lower case ("1-3,5" over "00" gives "e8"). "all" sets every bit
// and "0" alone, the list of no set bit, clears them all; otherwise the
// text is split at ",", each piece a bit number or a range "first-last"
// (both ends included), blanks around numbers allowed and empty pieces
// ignored. Returns false and leaves hexText as it was when the text is not
// such a list: a number below 1 or beyond the width, a range that ends
// before it starts, a piece that is no number or range, a text longer than
// 255 characters or a number longer than 7 characters.
bool TextToBitList(std::string_view editText, std::string_view currentHex, std::string& hexText);
