#pragma once

#include "platform/registry_store.h"

#include <cstdint>
#include <string>
#include <vector>

// The disks' state is read this often, in seconds, unless the device's
// configuration file says otherwise; at most once a day.
inline constexpr int DefaultStatusIntervalSeconds = 60;
inline constexpr int MaxStatusIntervalSeconds = 86400;

// The module's start-up without any window: it turns the launch contract
// (command line, the host's registry entries, the per-device configuration
// file) into the library's session settings and loads the message files.
// The main window runs it during its construction; the command-line table
// reader runs the same steps.
class TModuleStartup {
public:
    explicit TModuleStartup(platform::RegistryStore registry);

    // Creates the library's SNMP session with an empty directory, so the
    // boot counter lives in the working directory.
    void InitialiseLibrary();

    // Reads the help path from the host's registry, creating its key when
    // missing. A registry file that cannot be used is never written; its
    // keys count as absent, and standard error hears once which file it is
    // and why. True when the key opened and its value could be read: only
    // then does the main window adjust its menu.
    bool ReadHelpPath();

    // Loads the seven message files from the help path's directory.
    void LoadMessageFiles();

    // Finds the host's configuration directory in the registry.
    void ReadConfigurationDirectory();

    // Applies the command-line arguments one by one, reading the
    // configuration file again before every argument that is not an address.
    void ApplyArguments(const std::vector<std::string>& arguments);

    const std::string& HelpPath() const { return m_helpPath; }
    // The help path less its last 12 characters.
    std::string MessageDirectory() const;
    const std::string& ConfigurationDirectory() const { return m_configurationDirectory; }
    const std::string& AddressText() const { return m_addressText; }
    // The "Version" text of the configuration file last read.
    const std::string& VersionText() const { return m_versionText; }
    // Configuration directory + address known now + ".cfg".
    std::string ConfigurationFileName() const;
    // Whether an argument followed the last address, so that the
    // configuration file of that address was looked for.
    bool ConfigurationFileReadForAddress() const { return m_fileReadForAddress; }
    // When the configuration file of the address exists but was not read,
    // because no argument followed the address: the sentence that says so
    // ("<file> was not read: ..."). The empty text otherwise.
    std::string UnreadConfigurationFileNote() const;
    // How often the main window reads the disks' state, in seconds: the
    // configuration file's "StatusInterval", 60 without it; 0 reads them
    // only when asked.
    int StatusIntervalSeconds() const { return m_statusIntervalSeconds; }

private:
    void ApplyConfigurationFile(const std::string& fileName);
    void ApplySwitch(const std::string& argument);
    bool IsSnmpV3Now() const;
    // Says on standard error, once, why the registry file cannot be used.
    void ReportRegistryProblem();

    platform::RegistryStore m_registry;
    std::string m_helpPath;
    std::string m_configurationDirectory;
    std::string m_addressText;
    std::string m_versionText;
    bool m_fileReadForAddress = false;
    int m_statusIntervalSeconds = DefaultStatusIntervalSeconds;
    bool m_registryProblemReported = false;
};

// The registry key of the help path and its value name (the module's own
// object identifier).
extern const char* const HelpPathKey;
extern const char* const HelpPathValueName;

// The message files, in loading order, relative to the message directory.
extern const char* const MessageFileNames[7];

// Reads a whole decimal number; anything else raises the conversion error
// "'<text>' is not a valid integer value".
int StrToInt(const std::string& text);

// Reads a port number: a whole number from 0 to 65535. Anything else,
// including a number outside that range, raises the same conversion error.
std::uint16_t StrToPort(const std::string& text);

// Reads an SNMP version number: a whole number from 0 to 255. Anything else
// raises the same conversion error.
std::uint8_t StrToVersion(const std::string& text);

// Reads the rows per GET-BULK exchange: a whole number, 0 or more. Anything
// else raises the same conversion error.
std::int32_t StrToRepetitions(const std::string& text);

// The longest wait for an answer, in seconds: a day, as the session allows.
inline constexpr int MaxTimeoutSeconds = 86400;

// Reads the configuration file's time-out: whole seconds, 1 to
// MaxTimeoutSeconds. Anything else raises the same conversion error.
std::uint32_t StrToTimeoutSeconds(const std::string& text);

// Reads the number of sends after the first: a whole number, 0 or more.
// Anything else raises the same conversion error.
std::int32_t StrToRetries(const std::string& text);

// Reads the configuration file's status interval: whole seconds, 0 (off)
// to MaxStatusIntervalSeconds. Anything else raises the same conversion
// error.
int StrToStatusIntervalSeconds(const std::string& text);
