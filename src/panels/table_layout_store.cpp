#include "panels/table_layout_store.h"

#include "panels/table_auto_refresh.h"
#include "platform/number_scan.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

namespace {

// The person's settings file: <configuration folder>/<Organisation>/<Application>.ini.
constexpr const char* Organisation = "arx-7300-02";
constexpr const char* Application = "table-windows";

constexpr const char* WindowSizeKey = "windowSize";
constexpr const char* ColumnWidthsKey = "columnWidths";
constexpr const char* ColumnOrderKey = "columnOrder";
constexpr const char* SortColumnKey = "sortColumn";
constexpr const char* SortDescendingKey = "sortDescending";
constexpr const char* AutoRefreshSecondsKey = "autoRefreshSeconds";

// A window smaller than this on either side was never a person's choice.
constexpr int MinimumWindowSide = 50;

// A table's group. The settings file nests groups at a slash, so a name
// keeps none.
QString GroupOf(const std::string& table)
{
    QString group = QString::fromStdString(table);
    group.replace(QLatin1Char('/'), QLatin1Char('_'));
    group.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return group.isEmpty() ? QStringLiteral("Table") : group;
}

// The value of a key when it is plain text; a list, a serialised value or a
// missing key gives nothing.
std::optional<QString> TextOf(const QSettings& settings, const char* key)
{
    const QVariant value = settings.value(QLatin1String(key));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// Whole numbers separated by blanks, and nothing else.
std::optional<std::vector<int>> NumbersOf(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    std::vector<int> numbers;
    for (const QString& part : text->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int number = 0;
        if (!platform::scanWholeInteger(part.toStdString(), number))
            return std::nullopt;
        numbers.push_back(number);
    }
    return numbers;
}

QString TextOf(const std::vector<int>& numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts << QString::number(number);
    return parts.join(QLatin1Char(' '));
}

bool IsOrderOf(std::vector<int> order, std::size_t count)
{
    if (order.size() != count)
        return false;
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] != static_cast<int>(i))
            return false;
    return true;
}

// The entry of the group the settings are in, when every key of it is there
// and of its kind; the screen and the table are not looked at yet.
std::optional<TableLayout> ReadEntry(const QSettings& settings)
{
    const auto size = NumbersOf(TextOf(settings, WindowSizeKey));
    const auto widths = NumbersOf(TextOf(settings, ColumnWidthsKey));
    const auto order = NumbersOf(TextOf(settings, ColumnOrderKey));
    const auto sort = NumbersOf(TextOf(settings, SortColumnKey));
    const auto descending = TextOf(settings, SortDescendingKey);
    if (!size || !widths || !order || !sort || !descending)
        return std::nullopt;
    if (size->size() != 2 || (*size)[0] < MinimumWindowSide || (*size)[1] < MinimumWindowSide)
        return std::nullopt;
    if (widths->empty() || !IsOrderOf(*order, widths->size()))
        return std::nullopt;
    if (std::any_of(widths->begin(), widths->end(), [](int width) { return width < 0; }))
        return std::nullopt;
    if (sort->size() != 1 || (*sort)[0] < -1 || (*sort)[0] >= static_cast<int>(widths->size()))
        return std::nullopt;
    if (*descending != QLatin1String("true") && *descending != QLatin1String("false"))
        return std::nullopt;
    TableLayout layout;
    layout.WindowSize = QSize((*size)[0], (*size)[1]);
    layout.ColumnWidths = *widths;
    layout.ColumnOrder = *order;
    layout.SortColumn = (*sort)[0];
    layout.SortDescending = *descending == QLatin1String("true");
    const auto seconds = NumbersOf(TextOf(settings, AutoRefreshSecondsKey));
    if (seconds && seconds->size() == 1 && TableAutoRefresh::Offered(seconds->front()))
        layout.AutoRefreshSeconds = seconds->front();
    return layout;
}

void WriteEntry(QSettings& settings, const QString& group, const TableLayout& layout)
{
    settings.remove(group);
    settings.beginGroup(group);
    settings.setValue(QLatin1String(WindowSizeKey),
        TextOf(std::vector<int> { layout.WindowSize.width(), layout.WindowSize.height() }));
    settings.setValue(QLatin1String(ColumnWidthsKey), TextOf(layout.ColumnWidths));
    settings.setValue(QLatin1String(ColumnOrderKey), TextOf(layout.ColumnOrder));
    settings.setValue(QLatin1String(SortColumnKey), QString::number(layout.SortColumn));
    settings.setValue(
        QLatin1String(SortDescendingKey), QLatin1String(layout.SortDescending ? "true" : "false"));
    settings.setValue(QLatin1String(AutoRefreshSecondsKey), QString::number(layout.AutoRefreshSeconds));
    settings.endGroup();
}

// The sound entries of a file, and whether the whole file is sound: it
// parses, and holds nothing but sound entries.
struct FileContents {
    std::map<QString, TableLayout> Entries;
    bool Sound = true;
};

FileContents ReadFile(const QString& fileName)
{
    FileContents contents;
    QSettings settings(fileName, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return { {}, false };
    if (!settings.childKeys().isEmpty())
        contents.Sound = false;
    for (const QString& group : settings.childGroups()) {
        settings.beginGroup(group);
        const std::optional<TableLayout> entry
            = settings.childGroups().isEmpty() ? ReadEntry(settings) : std::nullopt;
        settings.endGroup();
        if (entry)
            contents.Entries.emplace(group, *entry);
        else
            contents.Sound = false;
    }
    return contents;
}

// Writes the entries as the whole file: into a new file beside it, which then
// replaces it, so that nothing of the damaged file stays.
bool ReplaceFile(const QString& fileName, const std::map<QString, TableLayout>& entries)
{
    const QString fresh = fileName + QStringLiteral(".new");
    // A new file left by a writer that did not finish would be merged in.
    QFile::remove(fresh);
    {
        QSettings settings(fresh, QSettings::IniFormat);
        for (const auto& [group, layout] : entries)
            WriteEntry(settings, group, layout);
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            QFile::remove(fresh);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(fresh.toStdString(), fileName.toStdString(), error);
    if (error)
        QFile::remove(fresh);
    return !error;
}

} // namespace

TableLayoutStore::TableLayoutStore()
    : m_fileName(QSettings(
        QSettings::IniFormat, QSettings::UserScope, QLatin1String(Organisation), QLatin1String(Application))
                     .fileName())
{
}

TableLayoutStore::TableLayoutStore(QString fileName)
    : m_fileName(std::move(fileName))
{
}

std::optional<TableLayout> TableLayoutStore::Load(
    const std::string& table, int columnCount, const QSize& screenArea) const
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    settings.beginGroup(GroupOf(table));
    std::optional<TableLayout> layout = ReadEntry(settings);
    settings.endGroup();
    if (!layout)
        return std::nullopt;
    if (static_cast<int>(layout->ColumnWidths.size()) != columnCount)
        return std::nullopt;
    if (layout->WindowSize.width() > screenArea.width() || layout->WindowSize.height() > screenArea.height())
        return std::nullopt;
    for (const int width : layout->ColumnWidths)
        if (width > screenArea.width())
            return std::nullopt;
    return layout;
}

bool TableLayoutStore::Save(const std::string& table, const TableLayout& layout) const
{
    FileContents contents = ReadFile(m_fileName);
    if (!contents.Sound) {
        contents.Entries.insert_or_assign(GroupOf(table), layout);
        return ReplaceFile(m_fileName, contents.Entries);
    }
    QSettings settings(m_fileName, QSettings::IniFormat);
    WriteEntry(settings, GroupOf(table), layout);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
