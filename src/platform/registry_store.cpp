#include "platform/registry_store.h"

#include "platform/atomic_file.h"
#include "platform/registry_document.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The file as a document, or why it cannot be one. A file that exists but
// cannot be read, or does not parse, must never be mistaken for an empty
// registry that a write would then replace or append to; a missing file is
// an empty registry only in a folder that exists, since the store creates
// the file but never a tree of folders.
struct Loaded {
    std::optional<RegistryDocument> document;
    std::string problem;
};

Loaded readDocument(const fs::path& file)
{
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        if (!fs::is_directory(folder, ec))
            return { std::nullopt, "its folder " + folder.string() + " does not exist" };
        return { RegistryDocument {}, {} };
    }
    if (!fs::is_regular_file(status))
        return { std::nullopt, "it is not a regular file" };
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return { std::nullopt, std::string("it cannot be opened: ") + std::strerror(errno) };
    const std::string content { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    if (in.bad())
        return { std::nullopt, "it cannot be read" };
    RegistryDocument document = RegistryDocument::parse(content);
    if (auto problem = document.formatProblem())
        return { std::nullopt, std::move(*problem) };
    return { std::move(document), {} };
}

// Line breaks and zero bytes cannot be written into a line of the file; a
// "]" would end a section header early.
bool canWrite(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool canWriteKey(const std::vector<std::string>& keyParts)
{
    for (const std::string& part : keyParts) {
        if (!canWrite(part) || part.find(']') != std::string::npos)
            return false;
    }
    return true;
}

std::string describeKey(const std::string& keyPath)
{
    std::string key = keyPath;
    if (key.empty() || key.front() != '\\')
        key.insert(0, "\\");
    return "HKEY_LOCAL_MACHINE" + key;
}

} // namespace

RegistryStore::RegistryStore(std::filesystem::path file)
    : m_file(std::move(file))
{
}

std::optional<RegistryDocument> RegistryStore::load() const
{
    Loaded loaded = readDocument(m_file);
    m_lastProblem = loaded.problem.empty()
        ? std::string()
        : "The registry file " + m_file.string() + " could not be read: " + loaded.problem;
    return std::move(loaded.document);
}

std::filesystem::path RegistryStore::defaultFile()
{
    const char* configured = std::getenv("QUILLON_REGISTRY");
    if (configured && *configured)
        return configured;
    return "/etc/quillon/registry.reg";
}

bool RegistryStore::keyExists(const std::string& keyPath) const
{
    const auto keyParts = RegistryDocument::splitKeyPath(keyPath);
    if (keyParts.empty())
        return true;
    const auto document = load();
    return document && document->keyExists(keyParts);
}

bool RegistryStore::openOrCreateKey(const std::string& keyPath)
{
    const auto keyParts = RegistryDocument::splitKeyPath(keyPath);
    if (keyParts.empty())
        return true;
    auto document = load();
    if (!document)
        return false;
    if (document->keyExists(keyParts))
        return true;
    if (!canWriteKey(keyParts))
        return false;
    document->appendSection(keyParts);
    return replaceFileAtomically(m_file, document->serialize());
}

std::optional<std::string> RegistryStore::readString(
    const std::string& keyPath, const std::string& valueName) const
{
    const auto keyParts = RegistryDocument::splitKeyPath(keyPath);
    const auto document = load();
    if (!document)
        return std::nullopt;
    const auto index = document->findValue(keyParts, valueName);
    if (!index)
        return std::nullopt;
    const RegistryDocument::Line& line = document->lines()[*index];
    switch (line.valueKind) {
    case RegistryDocument::ValueKind::Text:
        return line.valueText;
    case RegistryDocument::ValueKind::Removed:
        return std::nullopt;
    case RegistryDocument::ValueKind::NotText:
        break;
    }
    throw RegistryError("The registry value \"" + (valueName.empty() ? std::string("@") : valueName)
        + "\" of " + describeKey(keyPath) + " is not text (" + line.typeName + ")");
}

bool RegistryStore::writeString(
    const std::string& keyPath, const std::string& valueName, const std::string& value)
{
    const auto keyParts = RegistryDocument::splitKeyPath(keyPath);
    if (!canWriteKey(keyParts) || !canWrite(valueName) || !canWrite(value))
        return false;
    auto document = load();
    if (!document)
        return false;

    const std::string valueLine = RegistryDocument::stringValueLine(valueName, value);
    auto& lines = document->lines();
    if (const auto index = document->findValue(keyParts, valueName)) {
        RegistryDocument::Line& line = lines[*index];
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(*index) + 1;
        lines.erase(first, first + static_cast<std::ptrdiff_t>(line.continuationLines));
        line.text = valueLine;
        line.continuationLines = 0;
    } else {
        if (!document->findLastHeader(keyParts))
            document->appendSection(keyParts);
        // The new value goes after the last line of the key's last section,
        // before the blank lines that separate it from the next one, but
        // never among the lines of a hex value that is carried on.
        const std::size_t header = *document->findLastHeader(keyParts);
        std::size_t end = header + 1;
        while (end < lines.size() && lines[end].kind != RegistryDocument::LineKind::Header)
            ++end;
        while (end > header + 1 && lines[end - 1].kind == RegistryDocument::LineKind::Other
            && lines[end - 1].text.find_first_not_of(" \t") == std::string::npos)
            --end;
        // A hex value still carried on at the end of the file would take the
        // new line for its own: a blank line ends it first.
        if (end == lines.size() && document->valueOpenAtEnd())
            document->insertLine(end++, "");
        document->insertLine(end, valueLine);
    }
    return replaceFileAtomically(m_file, document->serialize());
}

} // namespace platform
