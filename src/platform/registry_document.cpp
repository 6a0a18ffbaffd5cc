/*
 * Holds a registry export file as its lines, each keeping its exact text and line ending, so that
 * serialize gives back the same bytes and edits touch only the lines they insert. parse splits the
 * content and classifies each line as a header, a value or a continuation of a multi-line hex
 * value. The lookups consider only headers under HKEY_LOCAL_MACHINE and compare key parts without
 * letter case. insertLine and appendSection add lines using the ending of the first line.
 */
#include "platform/registry_document.h"

#include "platform/ascii_text.h"

namespace platform {

namespace {

constexpr std::string_view localMachine = "HKEY_LOCAL_MACHINE";
// formatProblem compares against these exactly, after trimming and removing a BOM, so letter case
// matters; appendSection writes the first one into an empty document.
constexpr std::string_view formatLines[] = { "REGEDIT4", "Windows Registry Editor Version 5.00" };

// Only spaces and tabs; parse has already removed the CR of a CR LF.
std::string_view trimSpaces(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Reads a quoted text starting at pos (which holds the opening quote); "\\"
// and "\"" stand for a backslash and a quote, any other backslash is taken as
// it is. pos ends just after the closing quote. Nothing when unterminated.
std::optional<std::string> readQuoted(std::string_view text, std::size_t& pos)
{
    std::string result;
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos];
        // A backslash before any other character stays: "C:\dir" reads as C:\dir. A backslash as
        // the last character is kept, and the loop then runs out without a closing quote.
        if (c == '\\' && pos + 1 < text.size() && (text[pos + 1] == '\\' || text[pos + 1] == '"')) {
            result += text[pos + 1];
            pos += 2;
        } else if (c == '"') {
            ++pos;
            return result;
        } else {
            result += c;
            ++pos;
        }
    }
    return std::nullopt;
}

std::string quoted(const std::string& text)
{
    // Escapes what readQuoted unescapes, so readQuoted gives the text back: a"b becomes "a\"b".
    std::string result = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            result += '\\';
        result += c;
    }
    result += '"';
    return result;
}

// Fills a value line's fields; false when the line is no well-formed value.
bool parseValue(std::string_view text, RegistryDocument::Line& line)
{
    std::size_t pos = 0;
    // The default value is stored with an empty name; stringValueLine writes an empty name back as
    // "@".
    if (text.front() == '@') {
        line.valueName.clear();
        pos = 1;
    } else {
        auto name = readQuoted(text, pos);
        if (!name)
            return false;
        line.valueName = std::move(*name);
    }
    std::string_view rest = trimSpaces(text.substr(pos));
    if (rest.empty() || rest.front() != '=')
        return false;
    rest = trimSpaces(rest.substr(1));
    if (rest.empty())
        return false;

    if (rest.front() == '"') {
        std::size_t valuePos = 0;
        auto value = readQuoted(rest, valuePos);
        // Text after the closing quote makes the line no value.
        if (!value || !trimSpaces(rest.substr(valuePos)).empty())
            return false;
        line.valueKind = RegistryDocument::ValueKind::Text;
        line.valueText = std::move(*value);
        return true;
    }
    if (rest == "-") {
        line.valueKind = RegistryDocument::ValueKind::Removed;
        return true;
    }
    // Only dword, hex and hex(...) are accepted; their data is neither checked nor kept, typeName
    // records the type as written: "x"=dword:00000001 gives NotText with typeName "dword".
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view type = rest.substr(0, colon);
    if (!equalsIgnoringCase(type, "dword") && !equalsIgnoringCase(type, "hex")
        && !startsWithIgnoringCase(type, "hex("))
        return false;
    line.valueKind = RegistryDocument::ValueKind::NotText;
    line.typeName = std::string(type);
    return true;
}

void classify(RegistryDocument::Line& line, std::string_view text)
{
    text = trimSpaces(text);
    if (text.empty() || text.front() == ';')
        return;
    // A header whose first part is not the root, such as "[-HKEY_LOCAL_MACHINE\X]", is still a
    // Header but not local-machine, so its keyParts stay empty and the lookups skip it.
    if (text.front() == '[' && text.back() == ']') {
        const auto parts = RegistryDocument::splitKeyPath(text.substr(1, text.size() - 2));
        line.kind = RegistryDocument::LineKind::Header;
        line.isLocalMachine = !parts.empty() && equalsIgnoringCase(parts.front(), localMachine);
        // The root is left out: "[HKEY_LOCAL_MACHINE\Software\X]" gives {"Software", "X"}.
        if (line.isLocalMachine)
            line.keyParts.assign(parts.begin() + 1, parts.end());
        return;
    }
    if (text.front() == '"' || text.front() == '@') {
        // A line that does not parse keeps the kind it had, as blank and comment lines do.
        if (parseValue(text, line))
            line.kind = RegistryDocument::LineKind::Value;
    }
}

bool continues(std::string_view text)
{
    text = trimSpaces(text);
    return !text.empty() && text.back() == '\\';
}

} // namespace

RegistryDocument RegistryDocument::parse(std::string_view content)
{
    RegistryDocument document;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t newline = content.find('\n', start);
        // "a\r\nb" gives "a" ending in CR LF and "b" with no ending; content ending in LF yields
        // no empty last line, so serialize restores it unchanged.
        const std::size_t end = newline == std::string_view::npos ? content.size() : newline;
        Line line;
        line.text = std::string(content.substr(start, end - start));
        line.ending = newline == std::string_view::npos ? "" : "\n";
        // A CR at the very end of the content is kept in ending as a lone CR.
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.ending.insert(0, "\r");
        }
        document.m_lines.push_back(std::move(line));
        start = end + 1;
    }

    std::optional<std::size_t> openValue; // a hex value whose line ends in "\"
    for (std::size_t i = 0; i < document.m_lines.size(); ++i) {
        Line& line = document.m_lines[i];
        // Continuation lines are counted on their value line and not classified, so one starting
        // with "[" or a quote is never read as a header or value.
        if (openValue) {
            ++document.m_lines[*openValue].continuationLines;
            line.kind = LineKind::Continuation;
            if (!continues(line.text))
                openValue.reset();
            continue;
        }
        // The BOM can only be on the first line; it stays in the text so serialize keeps it.
        classify(line, i == 0 ? withoutUtf8Bom(line.text) : std::string_view(line.text));
        if (line.kind == LineKind::Value && line.valueKind == ValueKind::NotText && continues(line.text))
            openValue = i;
    }
    // True when the last hex value still ends in a backslash at the end of the content.
    document.m_valueOpenAtEnd = openValue.has_value();
    return document;
}

std::string RegistryDocument::serialize() const
{
    std::string content;
    for (const Line& line : m_lines) {
        content += line.text;
        content += line.ending;
    }
    return content;
}

std::optional<std::string> RegistryDocument::formatProblem() const
{
    // An empty document has no format problem.
    if (m_lines.empty())
        return std::nullopt;
    const std::string_view first = trimSpaces(withoutUtf8Bom(m_lines.front().text));
    for (const std::string_view formatLine : formatLines) {
        if (first == formatLine)
            return std::nullopt;
    }
    return "it does not start with " + std::string(formatLines[0]) + " or " + std::string(formatLines[1]);
}

std::vector<std::string> RegistryDocument::splitKeyPath(std::string_view keyPath)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets the part after the last backslash be read; doubled and trailing backslashes give
    // no empty parts: "A\\B\" gives {"A", "B"}.
    while (start <= keyPath.size()) {
        std::size_t end = keyPath.find('\\', start);
        if (end == std::string_view::npos)
            end = keyPath.size();
        if (end > start)
            parts.emplace_back(keyPath.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool RegistryDocument::sameKey(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!equalsIgnoringCase(a[i], b[i]))
            return false;
    }
    return true;
}

std::string RegistryDocument::headerLine(const std::vector<std::string>& keyParts)
{
    std::string header = "[" + std::string(localMachine);
    for (const std::string& part : keyParts)
        header += "\\" + part;
    header += "]";
    return header;
}

std::string RegistryDocument::stringValueLine(const std::string& valueName, const std::string& value)
{
    return (valueName.empty() ? std::string("@") : quoted(valueName)) + "=" + quoted(value);
}

std::string RegistryDocument::lineEnd() const
{
    // The first line decides: CR LF only when it ends so; a file whose first line ends in LF or
    // has no ending gets LF.
    if (!m_lines.empty() && m_lines.front().ending == "\r\n")
        return "\r\n";
    return "\n";
}

bool RegistryDocument::keyExists(const std::vector<std::string>& keyParts) const
{
    // No parts names the root itself, which counts as present.
    if (keyParts.empty())
        return true;
    for (const Line& line : m_lines) {
        if (line.kind != LineKind::Header || !line.isLocalMachine || line.keyParts.size() < keyParts.size())
            continue;
        // A key exists when any local-machine header names it or one of its subkeys: {"Software"}
        // is found through a header for Software\X.
        const std::vector<std::string> head(
            line.keyParts.begin(), line.keyParts.begin() + static_cast<std::ptrdiff_t>(keyParts.size()));
        if (sameKey(head, keyParts))
            return true;
    }
    return false;
}

std::optional<std::size_t> RegistryDocument::findValue(
    const std::vector<std::string>& keyParts, std::string_view valueName) const
{
    // The last matching value line anywhere wins, also across repeated sections of the key; any
    // header resets inKey, a non-local one to false.
    std::optional<std::size_t> found;
    bool inKey = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Header)
            inKey = line.isLocalMachine && sameKey(line.keyParts, keyParts);
        else if (line.kind == LineKind::Value && inKey && equalsIgnoringCase(line.valueName, valueName))
            found = i;
    }
    return found;
}

std::optional<std::size_t> RegistryDocument::findLastHeader(const std::vector<std::string>& keyParts) const
{
    // The last header, so a line inserted after it lands in the final section of the key.
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Header && line.isLocalMachine && sameKey(line.keyParts, keyParts))
            found = i;
    }
    return found;
}

void RegistryDocument::insertLine(std::size_t index, std::string text)
{
    const std::string end = lineEnd();
    // The line before must end before the new one starts. A last line may
    // end in a lone CR, which is no line end to a reader: it gets its LF.
    if (index > 0) {
        std::string& before = m_lines[index - 1].ending;
        if (before.empty())
            before = end;
        else if (before == "\r")
            before += '\n';
    }
    Line line;
    line.text = std::move(text);
    line.ending = end;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void RegistryDocument::appendSection(const std::vector<std::string>& keyParts)
{
    if (m_lines.empty())
        insertLine(m_lines.size(), std::string(formatLines[0]));
    // A blank line separates the new header unless the last line is already blank.
    if (!trimSpaces(withoutUtf8Bom(m_lines.back().text)).empty())
        insertLine(m_lines.size(), "");
    insertLine(m_lines.size(), headerLine(keyParts));
    // The fields are set directly so the document matches what parse would give, without parsing
    // again.
    m_lines.back().kind = LineKind::Header;
    m_lines.back().isLocalMachine = true;
    m_lines.back().keyParts = keyParts;
}

} // namespace platform
