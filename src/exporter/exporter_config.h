#pragma once

#include <string>

namespace exporter {

// The exporter's own configuration file (--config.file), "key = value"
// lines:
//
//   credentials_file = /etc/arx-7300-02/credentials   # communities and SNMPv3 users
//   registry_file = /etc/quillon/registry.reg          # instead of QUILLON_REGISTRY
//
// Relative paths count from the configuration file's folder. Both keys may
// be left out.
struct ExporterConfig {
    std::string CredentialsFile;
    std::string RegistryFile;
};

// Reads the file; raises a platform::Exception naming the file and what is
// wrong with it.
ExporterConfig LoadExporterConfig(const std::string& fileName);

} // namespace exporter
