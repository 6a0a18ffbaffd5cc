#pragma once

#include <string>
#include <string_view>

namespace platform {

// How a value received from an agent is shown to a person: an agent may
// send any octets, and control characters reaching a terminal or a window
// would move the cursor, change colours or break a table's lines.

// Whether a text can be shown as it is: well-formed UTF-8 (plain ASCII is)
// holding no control character (U+0000 to U+001F, U+007F, U+0080 to
// U+009F). The tab counts as a control character: it breaks columns.
bool isPrintableText(std::string_view text);

// Octets as two upper-case hex digits each, separated by blanks ("1B 5B").
std::string hexOctets(std::string_view octets);

// The one rule for showing a value: the text itself when it is printable,
// else the hex form of all its octets.
std::string displayText(std::string_view text);

} // namespace platform
