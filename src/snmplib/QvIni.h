#pragma once

#include <string>

// Read-only access to one INI file, such as a device's configuration file.
class QvIni {
public:
    // The name may be in Windows form ("..\Conf\MBF\10.1.1.5.cfg").
    explicit QvIni(std::string fileName);

    const std::string& FileName() const;

    // The key's value without leading and trailing blanks and control
    // characters; the default when the key is missing or its value is empty.
    // At most 4095 characters of a value are read.
    std::string ReadString(
        const std::string& section, const std::string& key, const std::string& defaultValue) const;

private:
    std::string m_fileName;
};
