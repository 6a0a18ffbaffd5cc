#include "platform/private_profile.h"

#include "platform/ascii_text.h"

#include <fstream>
#include <optional>

namespace platform {

namespace {

std::string cutToBuffer(std::string_view text, std::size_t bufferSize)
{
    if (bufferSize == 0)
        return {};
    return std::string(text.substr(0, bufferSize - 1));
}

std::string_view withoutEnclosingQuotes(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The name of a section header line, or nothing when the line is none.
std::optional<std::string_view> sectionName(std::string_view line)
{
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trimBlanks(line.substr(1, close - 1));
}

// The value of the key on this line, when the line is a line of that key.
std::optional<std::string_view> valueOfKey(std::string_view line, std::string_view key)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    if (!equalsIgnoringCase(trimBlanks(line.substr(0, equals)), key))
        return std::nullopt;
    return trimBlanks(line.substr(equals + 1));
}

} // namespace

std::string getPrivateProfileString(const std::filesystem::path& file, std::string_view section,
    std::string_view key, std::string_view defaultValue, std::size_t bufferSize)
{
    section = trimBlanks(section);
    key = trimBlanks(key);

    std::ifstream in(file, std::ios::binary);
    if (!in)
        return cutToBuffer(defaultValue, bufferSize);

    // Lines before the first header belong to a section without a name.
    bool inSection = section.empty();
    bool sectionSeen = inSection;
    bool firstLine = true;
    std::string raw;
    while (std::getline(in, raw)) {
        std::string_view line = raw;
        if (firstLine) {
            line = withoutUtf8Bom(line);
            firstLine = false;
        }
        line = trimBlanks(line);
        if (line.empty() || line.front() == ';')
            continue;

        if (const auto name = sectionName(line)) {
            if (inSection)
                break; // only the first section of the name is searched
            if (!sectionSeen && equalsIgnoringCase(*name, section)) {
                inSection = true;
                sectionSeen = true;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (const auto value = valueOfKey(line, key))
            return cutToBuffer(withoutEnclosingQuotes(*value), bufferSize);
        // A line of the key without "=" holds no value; the reader still
        // stops there, so a later line of the same key is never seen.
        if (line.find('=') == std::string_view::npos && equalsIgnoringCase(line, key))
            break;
    }
    return cutToBuffer(defaultValue, bufferSize);
}

} // namespace platform
