#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One registry export file as lines, each with its understood meaning. The
// raw text and line end of every line are kept so that a change touches only
// the lines it is about.
class RegistryDocument {
public:
    // Continuation: a line that carries on the hex value before it.
    enum class LineKind { Other, Header, Value, Continuation };
    enum class ValueKind { Text, NotText, Removed };

    struct Line {
        std::string text; // without its line end
        // "\n", "\r\n"; for a last line without "\n", empty or a lone "\r".
        std::string ending;
        LineKind kind = LineKind::Other;

        // Header: whether it names a key of HKEY_LOCAL_MACHINE, and that key's
        // path below it, one entry per level.
        bool isLocalMachine = false;
        std::vector<std::string> keyParts;

        // Value: its name (empty for the default value "@"), kind, text, the
        // type word of a value that is not text ("dword", "hex(2)") and the
        // number of continuation lines of a long hex value that follow.
        std::string valueName;
        ValueKind valueKind = ValueKind::Text;
        std::string valueText;
        std::string typeName;
        std::size_t continuationLines = 0;
    };

    static RegistryDocument parse(std::string_view content);
    std::string serialize() const;

    // Why the content is no registry export file, or nothing when it is one.
    // Its first line (after a byte order mark, blanks after it allowed) is
    // "REGEDIT4" or "Windows Registry Editor Version 5.00", as the host's
    // import demands; empty content is an empty registry.
    std::optional<std::string> formatProblem() const;

    // Splits a key path at its backslashes, dropping empty levels.
    static std::vector<std::string> splitKeyPath(std::string_view keyPath);
    static bool sameKey(const std::vector<std::string>& a, const std::vector<std::string>& b);

    static std::string headerLine(const std::vector<std::string>& keyParts);
    static std::string stringValueLine(const std::string& valueName, const std::string& value);

    std::vector<Line>& lines() { return m_lines; }
    const std::vector<Line>& lines() const { return m_lines; }

    // Whether the last line still carries on a hex value ("\" at its end),
    // so that a line appended after it would be read as part of that value.
    bool valueOpenAtEnd() const { return m_valueOpenAtEnd; }

    // The line end the file uses ("\r\n" when its first line has one).
    std::string lineEnd() const;

    bool keyExists(const std::vector<std::string>& keyParts) const;

    // Index of the value line that counts (the last one of that name in any
    // section of the key), if any.
    std::optional<std::size_t> findValue(
        const std::vector<std::string>& keyParts, std::string_view valueName) const;

    // Index of the last section header of exactly that key, if any.
    std::optional<std::size_t> findLastHeader(const std::vector<std::string>& keyParts) const;

    // Inserts a line before index, giving the line before it a line end when
    // it had none (or only the CR of one).
    void insertLine(std::size_t index, std::string text);

    // Appends a new section of the key, after a blank line; an empty document
    // first gets the format's first line.
    void appendSection(const std::vector<std::string>& keyParts);

private:
    std::vector<Line> m_lines;
    bool m_valueOpenAtEnd = false;
};

} // namespace platform
