#pragma once

#include "exporter/credentials.h"
#include "exporter/probe_target.h"
#include "snmplib/QvSession.h"
#include "startup/startup.h"

#include <string>

namespace exporter {

// The SNMP settings of each appliance, found as the module finds them: the
// host's registry names the configuration folder, which holds the device's
// configuration file (address + ".cfg"); the credentials file adds the
// communities and SNMPv3 users, which the module would take from its
// command line.
class DeviceSettings {
public:
    // The start-up has read the registry and created the library's session.
    DeviceSettings(TModuleStartup& startup, Credentials credentials, int maxRepetitions);

    enum class Outcome {
        Found,
        Unknown, // no configuration file for the address
        Broken, // a configuration file that cannot be used
    };

    // The settings of a target, or why there are none (why: a sentence
    // without any secret).
    Outcome For(const ProbeTarget& target, QvSessionSettings& settings, std::string& why);

private:
    TModuleStartup& m_startup;
    const Credentials m_credentials;
    const int m_maxRepetitions;
    // The library's settings as the session started them.
    const QvSessionSettings m_defaults;
};

} // namespace exporter
