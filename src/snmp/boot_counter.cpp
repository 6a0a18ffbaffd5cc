#include "snmp/boot_counter.h"

#include "snmp/octet_str.h"

#include "platform/ascii_text.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace snmp {
namespace {

struct Entry {
    std::string engineId;  // the octets
    unsigned int boots = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view text)
{
    return platform::trimBlanks(text);
}

// The engine ID is written as hex digits without blanks, two per octet.
std::optional<std::string> decodeHex(std::string_view hex)
{
    if (hex.empty() || hex.size() % 2 != 0)
        return std::nullopt;
    const OctetStr octets = OctetStr::from_hex_string(hex);
    if (!octets.valid())
        return std::nullopt;
    return octets.get_printable();
}

std::string encodeHex(std::string_view octets)
{
    std::string hex = OctetStr(octets).get_printable_hex();
    std::erase(hex, ' ');
    return hex;
}

// One line of the file: "<hex engine ID> <decimal counter>", blanks around.
std::optional<Entry> parseLine(std::string_view line)
{
    line = trim(line);
    std::size_t gap = 0;
    while (gap < line.size() && !isBlank(line[gap]))
        ++gap;
    const auto engineId = decodeHex(line.substr(0, gap));
    const std::string_view number = trim(line.substr(gap));
    if (!engineId || number.empty())
        return std::nullopt;
    Entry entry{*engineId, 0};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), entry.boots);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return entry;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The whole file, or nothing when it cannot be opened. A folder of that
// name opens on this platform but is no file.
std::optional<std::string> readWholeFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return text.str();
}

} // namespace

int getBootCounter(const std::string& fileName, const std::string& engineId, unsigned int& boots)
{
    boots = 0;
    const auto text = readWholeFile(platform::toFileSystemPath(fileName));
    if (!text)
        return BOOT_COUNTER_FILE_OPEN_ERROR;

    std::optional<unsigned int> found;
    for (const std::string& line : splitLines(*text)) {
        if (trim(line).empty())
            continue;
        const auto entry = parseLine(line);
        if (!entry)
            return BOOT_COUNTER_FILE_CORRUPT;
        if (!found && entry->engineId == engineId)
            found = entry->boots;
    }
    if (!found)
        return BOOT_COUNTER_NO_ENTRY;
    boots = *found;
    return BOOT_COUNTER_OK;
}

int saveBootCounter(const std::string& fileName, const std::string& engineId, unsigned int boots)
{
    if (engineId.empty())
        return BOOT_COUNTER_BAD_ENGINE_ID;
    const std::filesystem::path path = platform::toFileSystemPath(fileName);
    const std::string ownLine = encodeHex(engineId) + " " + std::to_string(boots);

    // Other engines' lines are kept as they are, even ones this reader does
    // not understand; only this engine's line is replaced (or added).
    std::string text;
    bool replaced = false;
    if (const auto old = readWholeFile(path)) {
        for (const std::string& line : splitLines(*old)) {
            if (trim(line).empty())
                continue;
            const auto entry = parseLine(line);
            if (entry && entry->engineId == engineId) {
                if (!replaced)
                    text += ownLine + "\n";
                replaced = true;
                continue;
            }
            text += std::string(trim(line)) + "\n";
        }
    }
    if (!replaced)
        text += ownLine + "\n";
    // Written beside the old file, synced and renamed over it: a crash while
    // saving leaves the old counter or the new one, never a damaged file.
    return platform::replaceFileAtomically(path, text) ? BOOT_COUNTER_OK : BOOT_COUNTER_FILE_WRITE_ERROR;
}

int replaceBootCounterFile(const std::string& fileName, const std::string& engineId, unsigned int boots)
{
    if (engineId.empty())
        return BOOT_COUNTER_BAD_ENGINE_ID;
    const std::string text = encodeHex(engineId) + " " + std::to_string(boots) + "\n";
    return platform::replaceFileAtomically(platform::toFileSystemPath(fileName), text) ? BOOT_COUNTER_OK
                                                                                       : BOOT_COUNTER_FILE_WRITE_ERROR;
}

} // namespace snmp
