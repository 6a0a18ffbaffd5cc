#pragma once

#include <map>
#include <string>

namespace exporter {

// The small text files of the exporter: "key = value" lines, grouped under
// "[section]" headers, with "#" or ";" starting a comment line. Keys
// before the first header belong to the section "". Blanks around keys
// and values do not count.
using KeyValueSections = std::map<std::string, std::map<std::string, std::string>>;

// Parses the text; a line that is none of the above raises a
// platform::Exception naming the file and the line's number (never the
// line's text, which may hold a password).
KeyValueSections ParseKeyValueText(const std::string& text, const std::string& fileName);

} // namespace exporter
