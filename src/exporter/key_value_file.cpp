#include "exporter/key_value_file.h"

#include "platform/exception.h"

#include <sstream>

namespace exporter {

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

KeyValueSections ParseKeyValueText(const std::string& text, const std::string& fileName)
{
    KeyValueSections sections;
    std::string section;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';')
            continue;
        const std::string where = fileName + " line " + std::to_string(number);
        if (trimmed.front() == '[') {
            if (trimmed.back() != ']' || trimmed.size() < 3)
                throw platform::Exception(where + ": a section header is \"[name]\"");
            section = Trimmed(trimmed.substr(1, trimmed.size() - 2));
            sections[section];
            continue;
        }
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string::npos || equals == 0)
            throw platform::Exception(where + ": expected \"key = value\"");
        const std::string key = Trimmed(trimmed.substr(0, equals));
        if (sections[section].count(key))
            throw platform::Exception(where + ": the key " + key + " is given twice");
        sections[section][key] = Trimmed(trimmed.substr(equals + 1));
    }
    return sections;
}

} // namespace exporter
