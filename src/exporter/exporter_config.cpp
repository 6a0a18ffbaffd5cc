#include "exporter/exporter_config.h"

#include "exporter/key_value_file.h"
#include "platform/exception.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace exporter {

ExporterConfig LoadExporterConfig(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw platform::Exception("the configuration file " + fileName + " cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    const KeyValueSections sections = ParseKeyValueText(text.str(), fileName);

    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    auto resolved = [&](const std::string& path) {
        return std::filesystem::path(path).is_absolute() ? path : (folder / path).string();
    };
    ExporterConfig config;
    for (const auto& [section, keys] : sections) {
        if (!section.empty())
            throw platform::Exception(fileName + ": the file has no sections ([" + section + "])");
        for (const auto& [key, value] : keys) {
            if (key == "credentials_file")
                config.CredentialsFile = resolved(value);
            else if (key == "registry_file")
                config.RegistryFile = resolved(value);
            else
                throw platform::Exception(
                    fileName + ": unknown key " + key + " (credentials_file, registry_file)");
        }
    }
    return config;
}

} // namespace exporter
