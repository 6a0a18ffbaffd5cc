#pragma once

#include <cstdint>
#include <string>

// Partial data: values of one syntax packed into and taken out of the octet
// image of an octet-string variable, for controls bound to a few bytes of a
// variable. Octet images are held in std::string, one char per octet.
//
// Every syntax has its image: numbers of 32 bits as 4 octets little-endian
// (boolean 1/0, integer, counter, guage, uinteger, timeticks), counter64 and
// the doubles of double and bcdatetime as 8 octets little-endian, hex texts
// (bitstr, octetstr, opaque, bitlist, macaddress, ipv6address) as their
// octets, objectid as 4 little-endian octets per sub-identifier, ipaddress
// and nsapaddr as one octet per dotted number, datetime as its 11 octets,
// displaystr as its characters, inetaddress as an address (16 characters
// or fewer) or hex text, and the partial syntaxes bool8/int8/uint8 as one
// octet and bool16/int16/uint16 as two octets, most significant first.
// A syntax without an image raises -511.

// The image of a value text. "(NULL)" (and any text of syntax null) gives
// no octets.
std::string QvPackPartial(std::int32_t syntax, const std::string& text);

// The value text of an image: the reverse of QvPackPartial. No octets give
// "(NULL)" (displaystr: the empty text); an image shorter than its syntax
// needs (4 octets for 32-bit numbers and ipaddress, 8 for counter64 and the
// doubles, 6 macaddress, 11 datetime, 16 ipv6address, 1 and 2 for the partial
// syntaxes; a whole number of 4-octet sub-identifiers for objectid; 4 for an
// inetaddress of 15 octets or fewer) raises -518.
std::string QvUnpackPartial(std::int32_t syntax, const std::string& octets);

// The image of one value of a syntax that starts at a byte position of a
// larger image: its fixed width (inetaddress: 16 when the whole image is
// longer than 15 octets, else 4), or the rest of the image for bitstr,
// octetstr, objectid, opaque, bitlist and displaystr; no octets for null and
// for an empty image. A value that does not lie wholly inside the image
// raises -519.
std::string QvSlicePartial(const std::string& octets, int bytePosition, std::int32_t syntax);
