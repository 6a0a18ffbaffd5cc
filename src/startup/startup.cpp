#include "startup/startup.h"

#include "catalogue/Oid_arx_620003.h"
#include "platform/exception.h"
#include "platform/number_scan.h"
#include "platform/paths.h"
#include "snmplib/QvIni.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvSession.h"

#include <cstdint>
#include <iostream>
#include <limits>

const char* const HelpPathKey = "\\SOFTWARE\\Quillon\\Modules\\HelpPath";
const char* const HelpPathValueName = "1.3.6.1.4.1.64999.50.1.1.1";

const char* const MessageFileNames[7] = {
    "errmsg\\common.err",   "errmsg\\snmp.err",   "errmsg\\snmpv3.err", "errmsg\\snmpusm.err",
    "errmsg\\snmpclass.err", "errmsg\\qvsnmp.err", "errmsg\\snmp.msg",
};

namespace {

const char* const ExePathKey = "\\SOFTWARE\\Quillon\\Tessera5.1\\ExePath";
const char* const MibFileKey = "\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile";
const char* const ProgramInformation = "Program Information";

// The message tables in the order of MessageFileNames.
QvMessageTable* const MessageTables[7] = {
    &QvConstraintMessages, &QvSnmpErrorMessages, &QvSnmpV3Messages,  &QvSnmpUsmMessages,
    &QvSnmpClassMessages,  &QvLibraryMessages,   &QvLogFormats,
};

// The value after the first occurrence of a switch, or nothing when the
// argument does not hold it. Switches are case-sensitive.
bool FindSwitch(const std::string& argument, const char* switchText, std::string& value)
{
    const std::size_t at = argument.find(switchText);
    if (at == std::string::npos)
        return false;
    value = argument.substr(at + 2);
    return true;
}

[[noreturn]] void RaiseConversionError(const std::string& text)
{
    throw platform::Exception("'" + text + "' is not a valid integer value");
}

// A level or protocol of the configuration file, which counts from 0, as
// the library counts it, from 1. The largest int has no successor: it is no
// valid level either.
int CountedFromOne(const std::string& text)
{
    const int value = StrToInt(text);
    if (value == std::numeric_limits<int>::max())
        RaiseConversionError(text);
    return value + 1;
}

} // namespace

int StrToInt(const std::string& text)
{
    // Spaces may lead and a sign may stand before the digits; no other blank.
    const std::size_t start = text.find_first_not_of(' ');
    const bool numberStarts = start != std::string::npos
        && (text[start] == '+' || text[start] == '-' || (text[start] >= '0' && text[start] <= '9'));
    int value = 0;
    if (!numberStarts || !platform::scanWholeInteger(std::string_view(text).substr(start), value))
        RaiseConversionError(text);
    return value;
}

std::uint16_t StrToPort(const std::string& text)
{
    const int value = StrToInt(text);
    // Cut to 16 bits, 70000 would quietly become port 4464 and -1 port 65535.
    if (value < 0 || value > 65535)
        RaiseConversionError(text);
    return static_cast<std::uint16_t>(value);
}

std::uint8_t StrToVersion(const std::string& text)
{
    const int value = StrToInt(text);
    // Cut to 8 bits, version 259 would quietly become SNMPv3.
    if (value < 0 || value > 255)
        RaiseConversionError(text);
    return static_cast<std::uint8_t>(value);
}

std::int32_t StrToRepetitions(const std::string& text)
{
    const int value = StrToInt(text);
    // A negative count of rows means nothing; taken as 0 it would quietly
    // hide a typing error.
    if (value < 0)
        RaiseConversionError(text);
    return value;
}

std::uint32_t StrToTimeoutSeconds(const std::string& text)
{
    const int value = StrToInt(text);
    // The session waits at most a day for an answer; a longer wait would
    // quietly be cut, and no wait at all is no time-out.
    if (value < 1 || value > MaxTimeoutSeconds)
        RaiseConversionError(text);
    return static_cast<std::uint32_t>(value);
}

std::int32_t StrToRetries(const std::string& text)
{
    const int value = StrToInt(text);
    if (value < 0)
        RaiseConversionError(text);
    return value;
}

int StrToStatusIntervalSeconds(const std::string& text)
{
    const int value = StrToInt(text);
    // A negative interval means nothing, and one longer than a day is
    // more likely a typing error than a wish.
    if (value < 0 || value > MaxStatusIntervalSeconds)
        RaiseConversionError(text);
    return value;
}

TModuleStartup::TModuleStartup(platform::RegistryStore registry) : m_registry(std::move(registry)) { }

void TModuleStartup::InitialiseLibrary()
{
    QvCreateSNMPSession("");
}

bool TModuleStartup::ReadHelpPath()
{
    m_helpPath.clear();
    const bool opened = m_registry.openOrCreateKey(HelpPathKey);
    ReportRegistryProblem();
    if (!opened)
        return false;
    try {
        m_helpPath = m_registry.readString(HelpPathKey, HelpPathValueName).value_or("");
    } catch (const platform::Exception&) {
        // A value that is not text: go on with an empty help path and the
        // menu as laid out.
        m_helpPath.clear();
        return false;
    }
    return true;
}

std::string TModuleStartup::MessageDirectory() const
{
    return m_helpPath.size() > 12 ? m_helpPath.substr(0, m_helpPath.size() - 12) : std::string();
}

void TModuleStartup::LoadMessageFiles()
{
    const std::string directory = MessageDirectory();
    for (int i = 0; i < 7; ++i)
        QvLoadMessageFile(*MessageTables[i], directory + MessageFileNames[i]);
}

void TModuleStartup::ReadConfigurationDirectory()
{
    m_configurationDirectory.clear();
    if (m_registry.keyExists(ExePathKey))
        m_configurationDirectory = m_registry.readString(ExePathKey, "Path").value_or("") + "..\\Conf\\MBF\\";
    if (m_registry.keyExists(MibFileKey))
        m_configurationDirectory = m_registry.readString(MibFileKey, "Path").value_or("");
    ReportRegistryProblem();
}

void TModuleStartup::ReportRegistryProblem()
{
    // Every read of an unusable registry file meets the same problem; the
    // person starting the module hears of it once.
    if (m_registryProblemReported || m_registry.lastProblem().empty())
        return;
    std::cerr << m_registry.lastProblem() << std::endl;
    m_registryProblemReported = true;
}

std::string TModuleStartup::ConfigurationFileName() const
{
    return m_configurationDirectory + m_addressText + ".cfg";
}

std::string TModuleStartup::UnreadConfigurationFileNote() const
{
    const std::string fileName = ConfigurationFileName();
    if (m_fileReadForAddress || !platform::fileExists(fileName))
        return {};
    // A user who keeps the agent's port in the file would otherwise wait for
    // a time-out without knowing why.
    return platform::toFileSystemPath(fileName).string()
        + " was not read: the device's configuration file is read only before a switch that follows the"
          " address (add one, such as /R<community>)";
}

void TModuleStartup::ApplyArguments(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        std::string address;
        if (FindSwitch(argument, "/I", address)) {
            m_addressText = address;
            QvSNMPSettings.AgentAddress = address;
            DeviceAddressText = address;
            m_fileReadForAddress = false;
            continue;
        }
        const std::string fileName = ConfigurationFileName();
        if (platform::fileExists(fileName))
            ApplyConfigurationFile(fileName);
        m_fileReadForAddress = true;
        ApplySwitch(argument);
    }
}

void TModuleStartup::ApplyConfigurationFile(const std::string& fileName)
{
    const QvIni ini(fileName);
    auto read = [&](const char* key) { return ini.ReadString(ProgramInformation, key, ""); };
    QvSessionSettings& settings = QvSNMPSettings;

    settings.AgentPort = StrToPort(read("AgentPort"));
    m_versionText = read("Version");
    settings.Version = StrToVersion(m_versionText);
    if (std::string name = read("ContextName"); !name.empty())
        settings.ContextName = name;
    settings.ContextEngineID = read("ContextEngineID");
    settings.SecurityModel = StrToInt(read("SecurityModel"));
    // The file counts levels and protocols from 0, the library from 1; the
    // file's 0 leaves the setting as it is.
    if (std::string level = read("SecurityLevel"); level != "0")
        settings.SecurityLevel = CountedFromOne(level);
    settings.SecurityName = read("SecurityName");
    if (std::string protocol = read("AuthProtocol"); protocol != "0")
        settings.AuthProtocol = CountedFromOne(protocol);
    if (std::string protocol = read("PrivProtocol"); protocol != "0")
        settings.PrivProtocol = CountedFromOne(protocol);
    if (std::string password = read("AuthPassword"); !password.empty())
        settings.AuthPassword = password;
    if (std::string password = read("PrivPassword"); !password.empty())
        settings.PrivPassword = password;
    // Table walks with GET-BULK only when the file asks for it: without the
    // key, or with 0, the module walks with get-next.
    if (std::string repetitions = read("MaxRepetitions"); !repetitions.empty())
        settings.MaxRepetitions = StrToRepetitions(repetitions);
    else
        settings.MaxRepetitions = 0;
    // How long to wait for an answer and how often to send again: without
    // the keys, as the session starts (one second, one retry).
    const QvSessionSettings defaults;
    if (std::string timeout = read("Timeout"); !timeout.empty())
        settings.Timeout = StrToTimeoutSeconds(timeout) * 100;
    else
        settings.Timeout = defaults.Timeout;
    if (std::string retries = read("Retries"); !retries.empty())
        settings.Retries = StrToRetries(retries);
    else
        settings.Retries = defaults.Retries;
    // How often the main window reads the disks' state.
    if (std::string interval = read("StatusInterval"); !interval.empty())
        m_statusIntervalSeconds = StrToStatusIntervalSeconds(interval);
    else
        m_statusIntervalSeconds = DefaultStatusIntervalSeconds;
}

bool TModuleStartup::IsSnmpV3Now() const
{
    return QvSNMPSettings.Version == 3 || m_versionText == "3";
}

void TModuleStartup::ApplySwitch(const std::string& argument)
{
    QvSessionSettings& settings = QvSNMPSettings;
    std::string value;
    if (FindSwitch(argument, "/R", value)) {
        settings.ReadCommunity = value;
    } else if (FindSwitch(argument, "/W", value)) {
        settings.WriteCommunity = value;
    } else if (FindSwitch(argument, "/v", value)) {
        settings.Version = StrToVersion(value);
    } else if (!IsSnmpV3Now()) {
        return;
    } else if (FindSwitch(argument, "/t", value)) {
        settings.AgentPort = StrToPort(value);
    } else if (FindSwitch(argument, "/c", value)) {
        settings.ContextName = value;
    } else if (FindSwitch(argument, "/d", value)) {
        settings.ContextEngineID = value;
    } else if (FindSwitch(argument, "/m", value)) {
        settings.SecurityModel = StrToInt(value);
    } else if (FindSwitch(argument, "/l", value)) {
        settings.SecurityLevel = StrToInt(value);
    } else if (FindSwitch(argument, "/n", value)) {
        settings.SecurityName = value;
    } else if (FindSwitch(argument, "/A", value)) {
        settings.AuthPassword = value;
    } else if (FindSwitch(argument, "/P", value)) {
        settings.PrivPassword = value;
    } else if (FindSwitch(argument, "/a", value)) {
        settings.AuthProtocol = StrToInt(value);
    } else if (FindSwitch(argument, "/p", value)) {
        settings.PrivProtocol = StrToInt(value);
    }
}
