#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The forms in which a value is spread over several edits bound to one
// variable (four edits for an IP address, five for a time-ticks value, one
// edit per octet of an octet string, ...), chosen by the binding's syntax.
//
// Minimum number of edits: bitstr, octetstr, opaque: the octets of the
// image (any number when collecting); objectid: its sub-identifiers (any
// number when collecting); ipaddress, nsapaddr 4; timeticks 5; macaddress 6;
// datetime 10; bcdatetime 7; ipv6address 16; inetaddress 4 to 16; any other
// syntax 2. Fewer edits, or an inetaddress with more than 16, raise -522.

// The texts the edits show for a value: the value's text and image in the
// binding's syntax (as QvShowPart gives them). The result holds the texts of
// the first edits in order; edits beyond it keep their texts, so an empty
// result leaves every edit as it is (the value "(NULL)" of ipaddress,
// nsapaddr, timeticks, macaddress, datetime, bcdatetime, ipv6address and
// inetaddress).
//   bitstr, octetstr, opaque: one edit per octet, two upper-case hex digits
//   objectid: one edit per sub-identifier, decimal
//   ipaddress, nsapaddr: octets 0-3, decimal
//   timeticks: days, hours, minutes, seconds, hundredths
//   macaddress, ipv6address: octets 0-5 / 0-15, two upper-case hex digits
//   datetime: year, month, day, hour, minutes, seconds, deci-seconds,
//     direction, hours and minutes from UTC, read from the text
//   bcdatetime: year, month, day, hour, minute, second, millisecond
//   inetaddress: 16 edits as ipv6address; 4 to 15 edits: octets 0-3 in the
//     first four, decimal
//   any other syntax: the text in the first edit
// An image too short for its form (fewer than 4 octets for ipaddress,
// nsapaddr, timeticks and an inetaddress in 4 edits, 6 for macaddress, 8 for
// bcdatetime, 16 for ipv6address and an inetaddress in 16 edits, or an
// objectid image that is no whole number of sub-identifiers) raises -518.
std::vector<std::string> QvMultiEditTexts(
    std::int32_t syntax, const std::string& text, const std::string& image, int editCount);

// The part text that the edits' texts give back, in the binding's syntax:
//   bitstr, octetstr, opaque, macaddress, ipv6address, inetaddress in 16
//     edits: the edits' hex digits joined ("00" for an empty edit, a leading
//     "0" for a one-character edit)
//   objectid: the edits as decimal integers joined with "."
//   ipaddress, nsapaddr, inetaddress in 4 to 15 edits: edits 0-3 as decimal
//     integers joined with "."
//   timeticks: the printable form of the total of days, hours, minutes,
//     seconds and hundredths, held to the 32 bits of the value
//   datetime: the text of the date-and-time of the ten edits (an empty
//     direction edit counts as "+")
//   bcdatetime: "yyyy/mm/dd hh:nn:ss" of edits 0-5 (the milliseconds of edit
//     6 are below the text's precision); a date or time that does not exist
//     raises the conversion error "'<text>' is not a valid date and time"
//   any other syntax: the text of the first edit
// An edit read as a number takes the decimal number the text starts with, 0
// when there is none; sub-identifiers and address octets are held to
// 0..4294967295.
std::string QvMultiEditPartText(std::int32_t syntax, const std::vector<std::string>& editTexts);
