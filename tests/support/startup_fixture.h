#pragma once

// A start-up of the module in a folder of its own: a working directory, a
// registry file and a configuration directory for every test.

#include "platform/registry_store.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvSession.h"
#include "startup/startup.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A configuration file with every required key; levels and protocols 0.
inline std::string fullConfig(const std::string& version)
{
    return "AgentPort=1161\nVersion=" + version + "\nSecurityModel=3\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n";
}

// A working directory, a registry file and a configuration directory of
// their own for every test; the session is created anew by each start-up.
class StartupTest : public ::testing::Test {
protected:
    StartupTest() : m_workingDir(m_dir.path())
    {
        m_configDir = (m_dir.path() / "conf").string() + "/";
        writeRegistry("\"Path\"=\"" + m_configDir + "\"");
    }

    ~StartupTest() override
    {
        QvDestroySNMPSession();
        for (QvMessageTable* table : { &QvLibraryMessages, &QvConstraintMessages, &QvLogFormats })
            table->Reset();
    }

    // A registry whose MibFile key names the configuration directory, plus
    // any further lines.
    void writeRegistry(const std::string& mibFileValue, const std::string& more = {})
    {
        m_registryFile = m_dir.write("registry.reg",
                                     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile]\r\n"
                                         + mibFileValue + "\r\n" + more);
    }

    void writeConfig(const std::string& address, const std::string& keys)
    {
        m_dir.write("conf/" + address + ".cfg", "[Program Information]\r\n" + keys);
    }

    TModuleStartup startup(const std::vector<std::string>& arguments)
    {
        TModuleStartup result { platform::RegistryStore(m_registryFile) };
        result.InitialiseLibrary();
        result.ReadHelpPath();
        result.LoadMessageFiles();
        result.ReadConfigurationDirectory();
        result.ApplyArguments(arguments);
        return result;
    }

    TempDir m_dir;
    testsupport::ScopedWorkingDir m_workingDir;
    std::filesystem::path m_registryFile;
    std::string m_configDir;
};

} // namespace testsupport
