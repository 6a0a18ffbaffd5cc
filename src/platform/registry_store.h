#pragma once

#include "platform/exception.h"
#include "platform/registry_document.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A registry value that exists but does not hold text.
class RegistryError : public Exception {
public:
    using Exception::Exception;
};

// The host's registry branch HKEY_LOCAL_MACHINE, kept in one text file in the
// registry export format:
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Quillon\Tessera5.1\MibFile]
//   "Path"="/srv/tessera/conf/"
//   @="the default value"
//   "Count"=dword:0000000a
//
// Key paths are given relative to HKEY_LOCAL_MACHINE, with or without a
// leading "\". Keys and value names compare without letter case. The file is
// read again by every call, so changes made by the host are seen at once.
// Lines the store does not understand are left alone and otherwise ignored.
//
// A file that cannot be read, or is no registry file (it must start with
// "REGEDIT4" or "Windows Registry Editor Version 5.00"), holds no key for
// the store and is never written; lastProblem() says why. A missing file is
// an empty registry, which a write creates, but only in a folder that
// exists: a missing folder means no key, and no folder is ever created.
class RegistryStore {
public:
    explicit RegistryStore(std::filesystem::path file);

    // $QUILLON_REGISTRY when set and not empty, else /etc/quillon/registry.reg.
    static std::filesystem::path defaultFile();

    const std::filesystem::path& file() const { return m_file; }

    // A key exists when its own section is present or a section of one of its
    // subkeys is; the root always exists.
    bool keyExists(const std::string& keyPath) const;

    // True when the key is present or has been created (its section is added,
    // and the file is created when missing); false when the file cannot be
    // read or written.
    bool openOrCreateKey(const std::string& keyPath);

    // The text of a string value; nothing when the key or the value is absent
    // (or the file cannot be read). A value of another type (dword, hex)
    // throws RegistryError. The empty value name stands for the default value
    // "@". When a value is given more than once, the last one counts, as on
    // import.
    std::optional<std::string> readString(const std::string& keyPath, const std::string& valueName) const;

    // Sets a string value, creating the key and the file when needed. The file
    // is replaced as a whole (a temporary file renamed over it) and every
    // other line keeps its text and line end. False when it cannot be written
    // or when a name or the value holds a line break or a zero byte, which the
    // format cannot carry.
    bool writeString(const std::string& keyPath, const std::string& valueName, const std::string& value);

    // Why the last call could not use the file ("The registry file <name>
    // could not be read: <reason>"); empty when it could.
    const std::string& lastProblem() const { return m_lastProblem; }

private:
    // The file as a document; nothing when it cannot be used, noted in
    // m_lastProblem.
    std::optional<RegistryDocument> load() const;

    std::filesystem::path m_file;
    mutable std::string m_lastProblem;
};

} // namespace platform
