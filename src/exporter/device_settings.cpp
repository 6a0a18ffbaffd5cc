#include "exporter/device_settings.h"

#include "platform/paths.h"

#include <exception>

namespace exporter {

namespace {

// Puts the process-wide settings back however the reading of a file ends.
class SettingsRestore {
public:
    SettingsRestore()
        : m_saved(QvSNMPSettings)
    {
    }
    ~SettingsRestore() { QvSNMPSettings = m_saved; }
    SettingsRestore(const SettingsRestore&) = delete;
    SettingsRestore& operator=(const SettingsRestore&) = delete;

private:
    const QvSessionSettings m_saved;
};

} // namespace

DeviceSettings::DeviceSettings(TModuleStartup& startup, Credentials credentials, int maxRepetitions)
    : m_startup(startup)
    , m_credentials(std::move(credentials))
    , m_maxRepetitions(maxRepetitions)
    , m_defaults(QvSNMPSettings)
{
}

DeviceSettings::Outcome DeviceSettings::For(
    const ProbeTarget& target, QvSessionSettings& settings, std::string& why)
{
    const std::string fileName = m_startup.ConfigurationDirectory() + target.Address + ".cfg";
    if (!platform::fileExists(fileName)) {
        why = "unknown target " + target.Address + ": no device configuration file "
            + platform::toFileSystemPath(fileName).string();
        return Outcome::Unknown;
    }
    const TargetCredentials credentials = m_credentials.For(target.Address);
    const SettingsRestore restore;
    QvSNMPSettings = m_defaults;
    try {
        // The module's start-up with the address and a switch after it,
        // before which the configuration file is read. The community itself
        // is set below: a text of the credentials file is no launch switch.
        m_startup.ApplyArguments({ "/I" + target.Address, "/R" });
    } catch (const std::exception& error) {
        // The start-up's conversion error quotes the file's number texts,
        // never a password or a community.
        why = "the device configuration file " + platform::toFileSystemPath(fileName).string()
            + " cannot be used: " + error.what();
        return Outcome::Broken;
    }
    settings = QvSNMPSettings;
    settings.ReadCommunity = credentials.Community.value_or(m_defaults.ReadCommunity);
    if (credentials.SecurityName)
        settings.SecurityName = *credentials.SecurityName;
    if (credentials.AuthPassword)
        settings.AuthPassword = *credentials.AuthPassword;
    if (credentials.PrivPassword)
        settings.PrivPassword = *credentials.PrivPassword;
    if (target.Port)
        settings.AgentPort = *target.Port;
    settings.MaxRepetitions = m_maxRepetitions;
    return Outcome::Found;
}

} // namespace exporter
