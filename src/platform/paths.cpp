/*
 * Maps Windows-form names to filesystem paths and checks whether such a name is a regular file.
 */
#include "platform/paths.h"

#include <string>
#include <system_error>

namespace platform {

std::filesystem::path toFileSystemPath(std::string_view windowsPath)
{
    std::string mapped(windowsPath);
    for (char& c : mapped) {
        if (c == '\\')
            c = '/';
    }
    return std::filesystem::path(mapped);
}

bool fileExists(std::string_view windowsPath)
{
    if (windowsPath.empty())
        return false;
    // The error_code form makes an unreadable or missing folder give false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(toFileSystemPath(windowsPath), ec);
}

} // namespace platform
