#include "exporter/credentials.h"

#include "exporter/key_value_file.h"
#include "platform/exception.h"

#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace exporter {

namespace {

std::string OctalMode(mode_t mode)
{
    std::ostringstream text;
    text << '0' << std::oct << (mode & 07777);
    return text.str();
}

TargetCredentials ReadSection(
    const std::map<std::string, std::string>& keys, const std::string& fileName, const std::string& section)
{
    TargetCredentials credentials;
    for (const auto& [key, value] : keys) {
        if (key == "community")
            credentials.Community = value;
        else if (key == "security_name")
            credentials.SecurityName = value;
        else if (key == "auth_password")
            credentials.AuthPassword = value;
        else if (key == "priv_password")
            credentials.PrivPassword = value;
        else
            throw platform::Exception(fileName + " [" + section + "]: unknown key " + key
                + " (community, security_name, auth_password, priv_password)");
    }
    return credentials;
}

void Override(TargetCredentials& base, const TargetCredentials& over)
{
    if (over.Community)
        base.Community = over.Community;
    if (over.SecurityName)
        base.SecurityName = over.SecurityName;
    if (over.AuthPassword)
        base.AuthPassword = over.AuthPassword;
    if (over.PrivPassword)
        base.PrivPassword = over.PrivPassword;
}

} // namespace

Credentials Credentials::Load(const std::string& fileName)
{
    struct stat status { };
    if (::stat(fileName.c_str(), &status) != 0)
        throw platform::Exception("the credentials file " + fileName + " cannot be read");
    // Passwords that others may read are no secret any more: refuse them
    // rather than go on using them.
    if (status.st_mode & (S_IRWXG | S_IRWXO))
        throw platform::Exception("the credentials file " + fileName
            + " may be read or changed by others (mode " + OctalMode(status.st_mode)
            + "); allow its owner only: chmod 600 " + fileName);
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw platform::Exception("the credentials file " + fileName + " cannot be read");
    std::ostringstream text;
    text << file.rdbuf();

    Credentials credentials;
    for (const auto& [section, keys] : ParseKeyValueText(text.str(), fileName)) {
        if (section.empty() && !keys.empty())
            throw platform::Exception(fileName + ": keys before the first section; put them under [default]");
        if (section == "default")
            credentials.m_default = ReadSection(keys, fileName, section);
        else if (!section.empty())
            credentials.m_targets[section] = ReadSection(keys, fileName, section);
    }
    return credentials;
}

TargetCredentials Credentials::For(const std::string& address) const
{
    TargetCredentials credentials = m_default;
    if (const auto target = m_targets.find(address); target != m_targets.end())
        Override(credentials, target->second);
    return credentials;
}

} // namespace exporter
