#include "tableformat/table_file.h"

#include "platform/exception.h"

#include <QFile>
#include <QSaveFile>

#include <sstream>

namespace {

std::string PrintedTable(const TTableContent& table, TTableFormat format)
{
    std::ostringstream text;
    const std::unique_ptr<TRowPrinter> printer
        = MakeRowPrinter(format, table.IsScalarGroup, table.Captions, text);
    for (const std::vector<std::string>& row : table.Rows)
        printer->Row(row);
    // The table is saved whole: its captions are written even without a row.
    printer->Close(true);
    return text.str();
}

} // namespace

void WriteTableFile(const std::string& path, const TTableContent& table, TTableFormat format)
{
    const std::string content = PrintedTable(table, format);
    QSaveFile file(QFile::decodeName(path.c_str()));
    // QSaveFile never writes the path itself: where its temporary file
    // cannot be made, nothing is written.
    const bool written = file.open(QIODevice::WriteOnly)
        && file.write(content.data(), static_cast<qint64>(content.size()))
            == static_cast<qint64>(content.size())
        && file.commit();
    if (!written)
        throw platform::Exception(
            "The file " + path + " could not be written: " + file.errorString().toStdString());
}
