#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The module and its host write file names in Windows form ("errmsg\snmp.err",
// "..\Conf\MBF\"). Every backslash becomes a slash; nothing else changes, so a
// relative name stays relative to the working directory.
std::filesystem::path toFileSystemPath(std::string_view windowsPath);

// True when the name, mapped as above, is a regular file (or a link to one).
bool fileExists(std::string_view windowsPath);

} // namespace platform
