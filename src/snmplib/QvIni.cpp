/*
 * Reads string values from one INI file through the platform's private-profile call, trimming them
 * and falling back to a default.
 */
#include "snmplib/QvIni.h"

#include "platform/paths.h"
#include "platform/private_profile.h"

namespace {

constexpr std::size_t readBufferSize = 4096;

bool isBlankOrControl(char c)
{
    // Space and every control byte count; bytes above 0x7F are kept.
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

QvIni::QvIni(std::string fileName)
    : m_fileName(std::move(fileName))
{
}

const std::string& QvIni::FileName() const
{
    return m_fileName;
}

std::string QvIni::ReadString(
    const std::string& section, const std::string& key, const std::string& defaultValue) const
{
    // An empty default is passed, so a missing key and an empty value both yield defaultValue
    // below.
    const std::string value = platform::getPrivateProfileString(
        platform::toFileSystemPath(m_fileName), section, key, "", readBufferSize);
    if (value.empty())
        return defaultValue;
    std::size_t first = 0;
    std::size_t last = value.size();
    // A value of only blanks trims to empty text, which is returned instead of the default.
    while (first < last && isBlankOrControl(value[first]))
        ++first;
    while (last > first && isBlankOrControl(value[last - 1]))
        --last;
    return value.substr(first, last - first);
}
