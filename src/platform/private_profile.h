#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Reads one value of an INI file the way the Windows private-profile reader
// does:
// - "[name]" opens a section; section and key names compare without letter
//   case, blanks around them do not count;
// - only the first section of a name is searched, and its first key of the
//   name wins;
// - the value is the text after the first "=", without surrounding blanks,
//   and then without one pair of enclosing double or single quotes;
// - the result holds at most bufferSize - 1 characters (the reader's buffer
//   keeps one byte for the terminating zero);
// - a missing file, section or key, or a key line without "=", gives the
//   default, cut the same way.
// Lines starting with ";" are comments. Lines may end in CR LF and the file may
// start with a UTF-8 byte order mark; lines have no length limit.
std::string getPrivateProfileString(const std::filesystem::path& file, std::string_view section,
    std::string_view key, std::string_view defaultValue, std::size_t bufferSize = 4096);

} // namespace platform
