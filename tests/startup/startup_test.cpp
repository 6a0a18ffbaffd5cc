// Start-up: the launch switches, the configuration file, the registry and
// the message files turned into the session settings.

#include "catalogue/Oid_arx_620003.h"
#include "platform/exception.h"
#include "startup/startup.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvSNMPRequest.h"
#include "snmplib/QvSession.h"
#include "support/startup_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using testsupport::fullConfig;
using testsupport::StartupTest;
using testsupport::TempDir;

TEST_F(StartupTest, AddressAndCommunityFromTheCommandLine)
{
    const TModuleStartup result = startup({ "/I10.1.1.5", "/Rpublic" });
    EXPECT_EQ(result.AddressText(), "10.1.1.5");
    EXPECT_EQ(DeviceAddressText, "10.1.1.5");
    EXPECT_EQ(QvSNMPSettings.AgentAddress, "10.1.1.5");
    EXPECT_EQ(QvSNMPSettings.ReadCommunity, "public");
    EXPECT_EQ(QvSNMPSettings.WriteCommunity, "mordane");
    EXPECT_EQ(result.ConfigurationFileName(), m_configDir + "10.1.1.5.cfg");
}

struct SwitchCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string configAddress; // where a configuration file is written; "-" for none
    std::string configKeys;
    std::function<void()> check;
};

class SwitchParsing : public StartupTest, public ::testing::WithParamInterface<int> { };

const std::vector<SwitchCase>& switchCases()
{
    static const std::vector<SwitchCase> cases = {
        { "RestOfArgumentIsTheValue", { "/I1.2.3.4", "/Rabc/Wdef" }, "-", "",
          [] {
              EXPECT_EQ(QvSNMPSettings.ReadCommunity, "abc/Wdef");
              EXPECT_EQ(QvSNMPSettings.WriteCommunity, "mordane");
          } },
        { "LowerCaseIIsNoAddress", { "/i1.2.3.4" }, "-", "",
          [] { EXPECT_EQ(QvSNMPSettings.AgentAddress, "127.0.0.1"); } },
        { "SwitchFoundAnywhereInTheArgument", { "x/W/R" }, "-", "",
          [] { EXPECT_EQ(QvSNMPSettings.ReadCommunity, ""); } },
        { "PortIgnoredBeforeVersion3", { "/I1.2.3.4", "/t2000", "/n" + std::string("bob") }, "-", "",
          [] {
              EXPECT_EQ(QvSNMPSettings.AgentPort, 161);
              EXPECT_EQ(QvSNMPSettings.SecurityName, "");
          } },
        { "Version3SwitchOpensTheV3Switches",
          { "/I1.2.3.4", "/v3", "/t2000", "/nbob", "/l3", "/a2", "/p2", "/Aauth", "/Ppriv", "/cctx", "/dengine",
            "/m3" },
          "-", "",
          [] {
              EXPECT_EQ(QvSNMPSettings.Version, 3);
              EXPECT_EQ(QvSNMPSettings.AgentPort, 2000);
              EXPECT_EQ(QvSNMPSettings.SecurityName, "bob");
              EXPECT_EQ(QvSNMPSettings.SecurityLevel, 3);
              EXPECT_EQ(QvSNMPSettings.AuthProtocol, 2);
              EXPECT_EQ(QvSNMPSettings.PrivProtocol, 2);
              EXPECT_EQ(QvSNMPSettings.AuthPassword, "auth");
              EXPECT_EQ(QvSNMPSettings.PrivPassword, "priv");
              EXPECT_EQ(QvSNMPSettings.ContextName, "ctx");
              EXPECT_EQ(QvSNMPSettings.ContextEngineID, "engine");
              EXPECT_EQ(QvSNMPSettings.SecurityModel, 3);
          } },
        { "CommandLineValuesAreStoredUnchanged", { "/v3", "/a0", "/A" }, "-", "",
          [] {
              EXPECT_EQ(QvSNMPSettings.AuthProtocol, 0);
              EXPECT_EQ(QvSNMPSettings.AuthPassword, "");
          } },
        { "FileValuesAreRaisedByOne", { "/I1.2.3.4", "/Rr" }, "1.2.3.4",
          "AgentPort=1161\nVersion=3\nSecurityModel=3\nSecurityLevel=2\nAuthProtocol=1\nPrivProtocol=1\n"
          "SecurityName=  alice  \nAuthPassword=\"a-pass\"\nPrivPassword=p-pass\nContextName=\nContextEngineID=E1\n",
          [] {
              EXPECT_EQ(QvSNMPSettings.AgentPort, 1161);
              EXPECT_EQ(QvSNMPSettings.Version, 3);
              EXPECT_EQ(QvSNMPSettings.SecurityLevel, 3);
              EXPECT_EQ(QvSNMPSettings.AuthProtocol, 2);
              EXPECT_EQ(QvSNMPSettings.PrivProtocol, 2);
              EXPECT_EQ(QvSNMPSettings.SecurityName, "alice");
              EXPECT_EQ(QvSNMPSettings.AuthPassword, "a-pass");
              EXPECT_EQ(QvSNMPSettings.PrivPassword, "p-pass");
              EXPECT_EQ(QvSNMPSettings.ContextName, "");
              EXPECT_EQ(QvSNMPSettings.ContextEngineID, "E1");
          } },
        { "FileZeroLeavesTheDefault", { "/I1.2.3.4", "/Rr" }, "1.2.3.4", fullConfig("1"),
          [] {
              EXPECT_EQ(QvSNMPSettings.SecurityLevel, 1);
              EXPECT_EQ(QvSNMPSettings.AuthProtocol, 1);
              EXPECT_EQ(QvSNMPSettings.PrivProtocol, 1);
              EXPECT_EQ(QvSNMPSettings.Version, 1);
          } },
        { "FileVersion3OpensTheV3Switches", { "/I1.2.3.4", "/t2000" }, "1.2.3.4", fullConfig("3"),
          [] { EXPECT_EQ(QvSNMPSettings.AgentPort, 2000); } },
        { "FileIsReadAgainBeforeEveryArgument", { "/I1.2.3.4", "/v0", "/Rr" }, "1.2.3.4", fullConfig("1"),
          [] { EXPECT_EQ(QvSNMPSettings.Version, 1); } },
        { "SwitchInTheLastArgumentSurvivesTheFile", { "/I1.2.3.4", "/Rr", "/v0" }, "1.2.3.4", fullConfig("1"),
          [] { EXPECT_EQ(QvSNMPSettings.Version, 0); } },
        { "SwitchBeforeAnyAddressReadsTheBareCfg", { "/Rr", "/I1.2.3.4" }, "", fullConfig("1"),
          [] {
              EXPECT_EQ(QvSNMPSettings.AgentPort, 1161);
              EXPECT_EQ(QvSNMPSettings.AgentAddress, "1.2.3.4");
          } },
    };
    return cases;
}

TEST_P(SwitchParsing, Applies)
{
    const SwitchCase& c = switchCases()[GetParam()];
    if (c.configAddress != "-")
        writeConfig(c.configAddress, c.configKeys);
    startup(c.arguments);
    c.check();
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchParsing,
                         ::testing::Range(0, static_cast<int>(switchCases().size())),
                         [](const auto& info) { return std::string(switchCases()[info.param].name); });

TEST_F(StartupTest, BadNumbersStopStartupWithTheConversionError)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "AgentPort=abc\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n",
          "'abc' is not a valid integer value" },
        { "AgentPort=161\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n",
          "'' is not a valid integer value" },
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=x1\n",
          "'x1' is not a valid integer value" },
        // A port outside 16 bits is no port, not one cut down to 16 bits.
        { "AgentPort=70000\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n",
          "'70000' is not a valid integer value" },
        { "AgentPort=-1\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n",
          "'-1' is not a valid integer value" },
        // Nor is a version outside 8 bits one cut down to them (259 would be SNMPv3).
        { "AgentPort=161\nVersion=259\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n",
          "'259' is not a valid integer value" },
        // Counted from 1 by the library, the largest int would overflow.
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=2147483647\nAuthProtocol=0\nPrivProtocol=0\n",
          "'2147483647' is not a valid integer value" },
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=2147483647\n",
          "'2147483647' is not a valid integer value" },
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n"
          "MaxRepetitions=many\n",
          "'many' is not a valid integer value" },
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n"
          "MaxRepetitions=-5\n",
          "'-5' is not a valid integer value" },
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n"
          "Timeout=2.5\n",
          "'2.5' is not a valid integer value" },
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n"
          "Timeout=0\n",
          "'0' is not a valid integer value" },
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n"
          "Timeout=86401\n",
          "'86401' is not a valid integer value" },
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n"
          "Retries=-1\n",
          "'-1' is not a valid integer value" },
        { "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n"
          "Retries=two\n",
          "'two' is not a valid integer value" },
    };
    for (const auto& [keys, message] : cases) {
        writeConfig("10.1.1.5", keys);
        try {
            startup({ "/I10.1.1.5", "/Rpublic" });
            ADD_FAILURE() << "no error for " << keys;
        } catch (const platform::Exception& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
        QvDestroySNMPSession();
    }
    for (const std::string port : { "12x", "70000", "65536", "-1" }) {
        try {
            startup({ "/v3", "/t" + port });
            ADD_FAILURE() << "no error for /t" << port;
        } catch (const platform::Exception& error) {
            EXPECT_EQ(std::string(error.what()), "'" + port + "' is not a valid integer value");
        }
        QvDestroySNMPSession();
    }
    try {
        startup({ "/v259" });
        ADD_FAILURE() << "no error for /v259";
    } catch (const platform::Exception& error) {
        EXPECT_EQ(std::string(error.what()), "'259' is not a valid integer value");
    }
    QvDestroySNMPSession();
}

// The device's file chooses the walk of the module's tables: get-next
// without the key or with 0, GET-BULK of that many rows otherwise.
TEST_F(StartupTest, MaxRepetitionsKeyChoosesTheWalk)
{
    const std::string keys = "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n";
    const std::pair<std::string, int> cases[] = {
        { "", 0 }, { "MaxRepetitions=0\n", 0 }, { "MaxRepetitions=1\n", 1 }, { "MaxRepetitions=40\n", 40 }
    };
    for (const auto& [key, repetitions] : cases) {
        writeConfig("10.1.1.5", keys + key);
        startup({ "/I10.1.1.5", "/Rpublic" });
        EXPECT_EQ(QvSNMPSettings.MaxRepetitions, repetitions) << key;
        QvDestroySNMPSession();
    }
}

// The device's file may give the wait for an answer (whole seconds) and the
// sends after the first; without the keys a request waits one second and
// sends once more. Each request copies what start-up left.
TEST_F(StartupTest, TimeoutAndRetriesKeysReachEveryRequest)
{
    const std::string keys = "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n";
    struct Case {
        std::string keys;
        std::uint32_t timeout;
        std::int32_t retries;
    };
    const Case cases[] = {
        { "", 100, 1 },
        { "Timeout=4\n", 400, 1 },
        { "Retries=0\n", 100, 0 },
        { "Timeout=86400\nRetries=5\n", 8640000, 5 },
    };
    for (const Case& c : cases) {
        writeConfig("10.1.1.5", keys + c.keys);
        startup({ "/I10.1.1.5", "/Rpublic" });
        const QvSNMPRequest request;
        EXPECT_EQ(request.Timeout, c.timeout) << c.keys;
        EXPECT_EQ(request.Retries, c.retries) << c.keys;
        QvDestroySNMPSession();
    }
}

// How often the main window reads the disks: a minute without the key, never
// by itself with 0, up to a day; anything else stops start-up as any bad
// number of the file does.
TEST_F(StartupTest, StatusIntervalKeyGivesTheDiskReadInterval)
{
    const std::string keys = "AgentPort=161\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n";
    struct Case {
        std::string key;
        int seconds; // -1: the conversion error of the text after "="
    };
    const Case cases[] = {
        { "", 60 },
        { "StatusInterval=\n", 60 },
        { "StatusInterval=0\n", 0 },
        { "StatusInterval=5\n", 5 },
        { "StatusInterval= 30 \n", 30 },
        { "StatusInterval=86400\n", 86400 },
        { "StatusInterval=86401\n", -1 },
        { "StatusInterval=-1\n", -1 },
        { "StatusInterval=1m\n", -1 },
        { "StatusInterval=2.5\n", -1 },
        { "StatusInterval=99999999999\n", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        writeConfig("10.1.1.5", keys + c.key);
        if (c.seconds >= 0) {
            EXPECT_EQ(startup({ "/I10.1.1.5", "/Rpublic" }).StatusIntervalSeconds(), c.seconds);
        } else {
            std::string text = c.key.substr(c.key.find('=') + 1);
            text.pop_back();
            try {
                startup({ "/I10.1.1.5", "/Rpublic" });
                ADD_FAILURE() << "no error";
            } catch (const platform::Exception& error) {
                EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
            }
        }
        QvDestroySNMPSession();
    }
    // Without a configuration file the interval is a minute too.
    EXPECT_EQ(startup({ "/I10.9.9.9", "/Rpublic" }).StatusIntervalSeconds(), 60);
}

TEST_F(StartupTest, PortsAtTheEndsOfTheRangeAreTaken)
{
    for (const std::string port : { "0", "65535" }) {
        startup({ "/v3", "/t" + port });
        EXPECT_EQ(QvSNMPSettings.AgentPort, std::stoi(port));
        QvDestroySNMPSession();

        writeConfig("10.1.1.5", "AgentPort=" + port
                + "\nVersion=1\nSecurityModel=1\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n");
        startup({ "/I10.1.1.5", "/Rpublic" });
        EXPECT_EQ(QvSNMPSettings.AgentPort, std::stoi(port));
        QvDestroySNMPSession();
    }
}

TEST_F(StartupTest, RegistryFileThatIsNoRegistryIsLeftAloneAndNamedOnce)
{
    const std::string content = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile]\r\n"
                                "\"Path\"=\"/mib/\"\r\n";
    m_registryFile = m_dir.write("registry.reg", content);
    ::testing::internal::CaptureStderr();
    TModuleStartup result { platform::RegistryStore(m_registryFile) };
    const bool helpKeyOpened = result.ReadHelpPath();
    result.ReadConfigurationDirectory();
    result.ReadHelpPath();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(helpKeyOpened);
    EXPECT_EQ(result.ConfigurationDirectory(), "");
    std::ifstream in(m_registryFile, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), content);
    EXPECT_EQ(said,
        "The registry file " + m_registryFile.string()
            + " could not be read: it does not start with REGEDIT4 or Windows Registry Editor Version 5.00\n");
}

TEST_F(StartupTest, MessageFilesComeFromTheHelpPathLessTwelveCharacters)
{
    const std::string helpDir = (m_dir.path() / "help").string() + "/";
    writeRegistry("\"Path\"=\"" + m_configDir + "\"",
                  "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Modules\\HelpPath]\r\n"
                  "\"1.3.6.1.4.1.64999.50.1.1.1\"=\""
                      + helpDir + "arx73000.hlp\"\r\n");
    m_dir.write("help/errmsg/qvsnmp.err", "Bien!\r\n");
    const TModuleStartup result = startup({ "/I1.2.3.4" });
    EXPECT_EQ(result.MessageDirectory(), helpDir);
    EXPECT_EQ(QvLibraryText(0), "Bien!");
}

TEST_F(StartupTest, ShortHelpPathGivesTheWorkingDirectory)
{
    writeRegistry("\"Path\"=\"" + m_configDir + "\"",
                  "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Modules\\HelpPath]\r\n"
                  "\"1.3.6.1.4.1.64999.50.1.1.1\"=\"123456789012\"\r\n");
    m_dir.write("errmsg/snmp.msg", "G [ERROR] at [TIME]\nS [ERROR]\n");
    const TModuleStartup result = startup({ "/I1.2.3.4" });
    EXPECT_EQ(result.MessageDirectory(), "");
    EXPECT_EQ(QvLogFormats.Text(0), "G [ERROR] at [TIME]");
}

TEST_F(StartupTest, ConfigurationDirectoryFromExePathThenMibFile)
{
    writeRegistry("\"Path\"=\"/mib/\"", "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\ExePath]\r\n"
                                        "\"Path\"=\"/host/bin/\"\r\n");
    EXPECT_EQ(startup({ "/I1.2.3.4" }).ConfigurationDirectory(), "/mib/");

    m_registryFile = m_dir.write("registry.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\"
                                                 "Tessera5.1\\ExePath]\r\n\"Path\"=\"/host/bin/\"\r\n");
    QvDestroySNMPSession();
    EXPECT_EQ(startup({ "/I1.2.3.4" }).ConfigurationDirectory(), "/host/bin/..\\Conf\\MBF\\");
}

} // namespace
