#include "panels/table_export.h"

#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "snmplib/QvSyntax.h"
#include "snmplib/binding/QvBitList.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "tableformat/table_clipboard.h"
#include "tableformat/table_file.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>
#include <cctype>

namespace {

// A list column that the reader prints, and the variable it shows.
struct TPrintedColumn {
    int ListColumn;
    int Variable;
};

// The list holds the variables in the controller's column order: the
// hidden ones first, then those the window shows, which are the reader's
// columns in the reader's order.
std::vector<TPrintedColumn> PrintedColumns(const TSNMPListViewPanel& panel)
{
    const QvSNMPVarList& list = panel.Controller->Request.VarList;
    const std::vector<int> order = panel.Controller->ColumnOrder();
    const int columns = std::min(static_cast<int>(order.size()), panel.ListViewPanel->View->ColumnCount());
    std::vector<TPrintedColumn> printed;
    for (int column = 0; column < columns; ++column) {
        const int variable = order[static_cast<std::size_t>(column)];
        if (list.IsShown(variable) && !list.IsHiddenInTable(variable))
            printed.push_back({ column, variable });
    }
    return printed;
}

std::vector<std::string> Captions(const TSNMPListViewPanel& panel, const std::vector<TPrintedColumn>& columns)
{
    std::vector<std::string> captions;
    for (const TPrintedColumn& column : columns)
        captions.push_back(panel.Controller->Request.VarList.Var(column.Variable).Caption);
    return captions;
}

// The cell as the reader prints it: the variable's value. A bit list is
// shown by its bit names; the value is its hex form, as a Set writes it.
std::string PrintedCell(
    const TSNMPListViewPanel& panel, const toolkit::ListItem& item, const TPrintedColumn& column)
{
    std::string cell;
    if (column.ListColumn == 0)
        cell = item.Caption();
    else if (column.ListColumn - 1 < item.SubItemCount())
        cell = item.SubItem(column.ListColumn - 1);
    if (panel.Controller->Request.VarList.Var(column.Variable).Syntax == SYNTAX_BITLIST)
        return BracketedHex(cell);
    return cell;
}

std::vector<std::string> PrintedRow(const TSNMPListViewPanel& panel, const toolkit::ListItem& item,
    const std::vector<TPrintedColumn>& columns)
{
    std::vector<std::string> row;
    row.reserve(columns.size());
    for (const TPrintedColumn& column : columns)
        row.push_back(PrintedCell(panel, item, column));
    return row;
}

void PutOnClipboard(const std::string& text, const std::string& html)
{
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    data->setHtml(QString::fromStdString(html));
    QApplication::clipboard()->setMimeData(data);
}

void PutOnClipboard(const TTableContent& table)
{
    PutOnClipboard(TabSeparatedText(table), HtmlTable(table));
}

// The window's caption ("Connection Table: 127.0.0.1") as a file name.
std::string ProposedFileName(const TSNMPListViewPanel& panel)
{
    std::string name = panel.window()->windowTitle().toStdString();
    for (std::size_t colon = name.find(": "); colon != std::string::npos; colon = name.find(": "))
        name.erase(colon, 1);
    std::replace(name.begin(), name.end(), '/', '-');
    return (name.empty() ? std::string("table") : name) + ".csv";
}

bool EndsWith(const std::string& name, const std::string& suffix)
{
    return name.size() >= suffix.size()
        && std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a))
                   == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

TTableContent ShownTable(const TSNMPListViewPanel& panel)
{
    const std::vector<TPrintedColumn> columns = PrintedColumns(panel);
    const toolkit::ListView& view = *panel.ListViewPanel->View;
    TTableContent table;
    table.Captions = Captions(panel, columns);
    table.IsScalarGroup = !panel.Controller->Request.VarList.IsTable();
    table.Rows.reserve(static_cast<std::size_t>(view.ShownCount()));
    for (int position = 0; position < view.ShownCount(); ++position)
        table.Rows.push_back(PrintedRow(panel, view.ShownItem(position), columns));
    return table;
}

bool CopyCurrentCell(const TSNMPListViewPanel& panel)
{
    const toolkit::ListView& view = *panel.ListViewPanel->View;
    const toolkit::ListItem item = view.Selected();
    const std::vector<TPrintedColumn> columns = PrintedColumns(panel);
    if (!item || columns.empty())
        return false;
    const int current = view.currentIndex().column();
    const auto column = std::find_if(columns.begin(), columns.end(),
        [current](const TPrintedColumn& printed) { return printed.ListColumn == current; });
    const TTableContent cell { {},
        { { PrintedCell(panel, item, column != columns.end() ? *column : columns.front()) } } };
    std::string text = TabSeparatedText(cell);
    // One value pastes into a field or a line: no line break after it.
    text.pop_back();
    PutOnClipboard(text, HtmlTable(cell));
    return true;
}

bool CopySelectedRow(const TSNMPListViewPanel& panel)
{
    const toolkit::ListItem item = panel.ListViewPanel->View->Selected();
    if (!item)
        return false;
    const std::vector<TPrintedColumn> columns = PrintedColumns(panel);
    PutOnClipboard(TTableContent { Captions(panel, columns), { PrintedRow(panel, item, columns) } });
    return true;
}

void CopyShownRows(const TSNMPListViewPanel& panel)
{
    PutOnClipboard(ShownTable(panel));
}

bool SaveShownRowsAs(const TSNMPListViewPanel& panel)
{
    static const std::vector<toolkit::FileType> Types = { { "CSV", "csv" }, { "JSON", "json" } };
    QWidget* const owner = panel.window();
    const toolkit::FileNameAnswer answer
        = toolkit::AskSaveFileName({ owner, "Save As", ProposedFileName(panel), Types });
    if (answer.fileName.empty())
        return false;
    const bool json
        = EndsWith(answer.fileName, ".json") || (!EndsWith(answer.fileName, ".csv") && answer.type == 1);
    try {
        WriteTableFile(answer.fileName, ShownTable(panel), json ? TTableFormat::Json : TTableFormat::Csv);
    } catch (const std::exception& error) {
        toolkit::ShowMessage(
            error.what(), {}, toolkit::MessageKind::Error, toolkit::MessageButtons::Ok, owner);
        return false;
    }
    return true;
}
