#include "tableformat/table_printer.h"

#include "platform/display_text.h"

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

// Aligned columns need every row's width: the text format keeps the rows
// until the output is closed.
class TTextPrinter : public TRowPrinter {
public:
    using TRowPrinter::TRowPrinter;

protected:
    void BeginOutput() override { }
    void PrintRow(const std::vector<std::string>& cells) override
    {
        std::vector<std::string> shown;
        shown.reserve(cells.size());
        for (const std::string& cell : cells)
            shown.push_back(platform::displayText(cell));
        m_rows.push_back(std::move(shown));
    }
    void EndOutput() override
    {
        std::vector<std::size_t> widths;
        for (const std::string& caption : m_captions)
            widths.push_back(caption.size());
        for (const auto& row : m_rows)
            for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
                widths[c] = std::max(widths[c], row[c].size());

        auto printLine = [&](const std::vector<std::string>& cells) {
            std::string line;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                line += cells[c];
                if (c + 1 < cells.size())
                    line += std::string(widths[c] - cells[c].size() + 2, ' ');
            }
            m_out << line << '\n';
        };
        printLine(m_captions);
        for (const auto& row : m_rows)
            printLine(row);
        m_rows.clear();
    }

private:
    std::vector<std::vector<std::string>> m_rows;
};

class TCsvPrinter : public TRowPrinter {
public:
    using TRowPrinter::TRowPrinter;

protected:
    void BeginOutput() override { PrintLine(m_captions); }
    void PrintRow(const std::vector<std::string>& cells) override { PrintLine(cells); }
    void EndOutput() override { }

private:
    void PrintLine(const std::vector<std::string>& cells)
    {
        for (std::size_t c = 0; c < cells.size(); ++c)
            m_out << (c ? "," : "") << CsvField(platform::displayText(cells[c]));
        m_out << "\r\n";
    }
};

void PrintJsonObject(
    const std::vector<std::string>& captions, const std::vector<std::string>& row, std::ostream& out)
{
    out << '{';
    for (std::size_t c = 0; c < captions.size() && c < row.size(); ++c)
        out << (c ? ", " : "") << JsonString(captions[c]) << ": " << JsonString(row[c]);
    out << '}';
}

// One array, written as the rows come: "[", a row a line, "]".
class TJsonArrayPrinter : public TRowPrinter {
public:
    using TRowPrinter::TRowPrinter;

protected:
    void BeginOutput() override { m_out << '['; }
    void PrintRow(const std::vector<std::string>& cells) override
    {
        m_out << (m_anyRow ? ",\n " : "\n ");
        PrintJsonObject(m_captions, cells, m_out);
        m_anyRow = true;
    }
    void EndOutput() override { m_out << (m_anyRow ? "\n]\n" : "]\n"); }

private:
    bool m_anyRow = false;
};

// One object a line; a scalar group in JSON is its one object alone.
class TJsonObjectPrinter : public TRowPrinter {
public:
    TJsonObjectPrinter(std::vector<std::string> captions, std::ostream& out, bool isScalarGroup)
        : TRowPrinter(std::move(captions), out)
        , m_isScalarGroup(isScalarGroup)
    {
    }

protected:
    void BeginOutput() override { }
    void PrintRow(const std::vector<std::string>& cells) override
    {
        PrintJsonObject(m_captions, cells, m_out);
        m_out << '\n';
        m_anyRow = true;
    }
    void EndOutput() override
    {
        // A group read without a value is still one object.
        if (m_isScalarGroup && !m_anyRow)
            m_out << "{}\n";
    }

private:
    const bool m_isScalarGroup;
    bool m_anyRow = false;
};

} // namespace

TRowPrinter::TRowPrinter(std::vector<std::string> captions, std::ostream& out)
    : m_captions(std::move(captions))
    , m_out(out)
{
}

void TRowPrinter::Row(const std::vector<std::string>& cells)
{
    if (m_closed)
        return;
    if (!m_begun) {
        BeginOutput();
        m_begun = true;
    }
    PrintRow(cells);
    ++m_rowCount;
    // A row is out whole before the next answer is waited for: a reader
    // stopped then, or a program reading the other end, has every row so far.
    m_out.flush();
}

void TRowPrinter::Close(bool complete)
{
    if (m_closed)
        return;
    m_closed = true;
    if (!m_begun && !complete)
        return;
    if (!m_begun)
        BeginOutput();
    EndOutput();
    m_out.flush();
}

std::unique_ptr<TRowPrinter> MakeRowPrinter(
    TTableFormat format, bool isScalarGroup, std::vector<std::string> captions, std::ostream& out)
{
    switch (format) {
    case TTableFormat::Text:
        return std::make_unique<TTextPrinter>(std::move(captions), out);
    case TTableFormat::Csv:
        return std::make_unique<TCsvPrinter>(std::move(captions), out);
    case TTableFormat::Json:
        if (isScalarGroup)
            return std::make_unique<TJsonObjectPrinter>(std::move(captions), out, true);
        return std::make_unique<TJsonArrayPrinter>(std::move(captions), out);
    case TTableFormat::JsonLines:
        return std::make_unique<TJsonObjectPrinter>(std::move(captions), out, isScalarGroup);
    }
    return nullptr;
}
