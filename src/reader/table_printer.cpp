#include "reader/table_reader.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

// RFC 4180: a field with a comma, a quote or a line break is quoted, and
// its quotes are doubled.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

bool IsValidUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0
            : (lead & 0xE0) == 0xC0   ? 1
            : (lead & 0xF0) == 0xE0   ? 2
            : (lead & 0xF8) == 0xF0   ? 3
                                      : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// A JSON string. Texts are 8-bit; one that is not UTF-8 is taken as
// Latin-1 so that every octet stays visible.
std::string JsonString(const std::string& text)
{
    const bool utf8 = IsValidUtf8(text);
    std::string json = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': json += "\\\""; continue;
        case '\\': json += "\\\\"; continue;
        case '\n': json += "\\n"; continue;
        case '\r': json += "\\r"; continue;
        case '\t': json += "\\t"; continue;
        default: break;
        }
        if (c < 0x20 || (c >= 0x80 && !utf8)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            json += escape;
        } else {
            json += ch;
        }
    }
    return json + '"';
}

void PrintText(const TTableText& table, std::ostream& out)
{
    std::vector<std::size_t> widths;
    for (const std::string& caption : table.Captions)
        widths.push_back(caption.size());
    for (const auto& row : table.Rows)
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());

    auto printLine = [&](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            line += cells[c];
            if (c + 1 < cells.size())
                line += std::string(widths[c] - cells[c].size() + 2, ' ');
        }
        out << line << '\n';
    };
    printLine(table.Captions);
    for (const auto& row : table.Rows)
        printLine(row);
}

void PrintCsv(const TTableText& table, std::ostream& out)
{
    auto printLine = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            out << (c ? "," : "") << CsvField(cells[c]);
        out << "\r\n";
    };
    printLine(table.Captions);
    for (const auto& row : table.Rows)
        printLine(row);
}

void PrintJsonObject(const TTableText& table, const std::vector<std::string>& row, std::ostream& out)
{
    out << '{';
    for (std::size_t c = 0; c < table.Captions.size() && c < row.size(); ++c)
        out << (c ? ", " : "") << JsonString(table.Captions[c]) << ": " << JsonString(row[c]);
    out << '}';
}

void PrintJson(const TTableText& table, std::ostream& out)
{
    if (table.IsScalarGroup) {
        PrintJsonObject(table, table.Rows.empty() ? std::vector<std::string>() : table.Rows.front(), out);
        out << '\n';
        return;
    }
    out << '[';
    for (std::size_t r = 0; r < table.Rows.size(); ++r) {
        out << (r ? ",\n " : "\n ");
        PrintJsonObject(table, table.Rows[r], out);
    }
    out << (table.Rows.empty() ? "]\n" : "\n]\n");
}

} // namespace

void PrintTable(const TTableText& table, TTableFormat format, std::ostream& out)
{
    switch (format) {
    case TTableFormat::Text:
        PrintText(table, out);
        break;
    case TTableFormat::Csv:
        PrintCsv(table, out);
        break;
    case TTableFormat::Json:
        PrintJson(table, out);
        break;
    }
}
