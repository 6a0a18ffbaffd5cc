#include "tableformat/table_clipboard.h"

namespace {

std::string TabSeparatedLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0)
            line += '\t';
        for (const char ch : cells[c])
            line += ch == '\t' || ch == '\r' || ch == '\n' ? ' ' : ch;
    }
    return line + '\n';
}

std::string HtmlEscaped(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += ch;
            break;
        }
    }
    return escaped;
}

std::string HtmlRow(const std::vector<std::string>& cells, const char* cellTag)
{
    std::string row = "<tr>";
    for (const std::string& cell : cells)
        row += std::string("<") + cellTag + ">" + HtmlEscaped(cell) + "</" + cellTag + ">";
    return row + "</tr>\n";
}

} // namespace

std::string TabSeparatedText(const TTableContent& table)
{
    std::string text;
    if (!table.Captions.empty())
        text += TabSeparatedLine(table.Captions);
    for (const std::vector<std::string>& row : table.Rows)
        text += TabSeparatedLine(row);
    return text;
}

std::string HtmlTable(const TTableContent& table)
{
    std::string html = "<table>\n";
    if (!table.Captions.empty())
        html += HtmlRow(table.Captions, "th");
    for (const std::vector<std::string>& row : table.Rows)
        html += HtmlRow(row, "td");
    return html + "</table>\n";
}
