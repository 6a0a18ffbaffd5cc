#pragma once

#include <map>
#include <optional>
#include <string>

namespace exporter {

// What the credentials file gives for a target; a field left out keeps
// what the device's configuration file (or the library's default) says.
struct TargetCredentials {
    std::optional<std::string> Community;
    std::optional<std::string> SecurityName;
    std::optional<std::string> AuthPassword;
    std::optional<std::string> PrivPassword;
};

// The communities and SNMPv3 users of the appliances, kept apart from the
// device configuration files and out of every URL:
//
//   [default]                  # every target without a section of its own
//   community = kivrel
//   [10.1.1.5]                 # one target, by the address in its probes
//   security_name = md5des
//   auth_password = ...
//   priv_password = ...
//
// A target's section overrides the default field by field.
class Credentials {
public:
    Credentials() = default;

    // Reads the file. Raises a platform::Exception when the file cannot be
    // read, when its group or anyone else may read or write it, or when it
    // holds a line or key it does not know; the text names the file, the
    // line and the key, never a value.
    static Credentials Load(const std::string& fileName);

    TargetCredentials For(const std::string& address) const;

private:
    std::map<std::string, TargetCredentials> m_targets;
    TargetCredentials m_default;
};

} // namespace exporter
