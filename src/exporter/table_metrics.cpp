#include "exporter/table_metrics.h"

namespace exporter {

namespace {

const std::string Prefix = "arx_";

// The engine's texts for a cell the agent did not send.
bool IsMissing(const std::string& text)
{
    return text.empty() || text == "(NOTDONE)" || text == "(NULL)";
}

std::string UnitWords(Unit unit)
{
    switch (unit) {
    case Unit::None:
        return "";
    case Unit::Celsius:
        return ", in degrees Celsius";
    case Unit::Bytes:
        return ", in bytes";
    case Unit::Rpm:
        return ", in revolutions per minute";
    case Unit::Percent:
        return ", as a ratio from 0 to 1";
    }
    return "";
}

} // namespace

void AddTableMetrics(const TableRules& rules, const std::vector<TableRow>& rows, MetricSet& metrics,
    const DroppedSample& dropped)
{
    const std::string of = " of each row of the " + rules.MenuCaption;
    for (const TableRow& row : rows) {
        // The labels that name the row on every sample.
        Labels rowLabels;
        Labels infoLabels;
        for (std::size_t i = 0; i < rules.Columns.size() && i < row.size(); ++i) {
            const ColumnRule& column = rules.Columns[i];
            const std::string& text = row[i];
            if (column.Kind == ColumnKind::Index)
                rowLabels.emplace_back(rules.Stem, text);
            else if (column.Kind == ColumnKind::Name)
                rowLabels.emplace_back(column.Name, IsMissing(text) ? std::string() : text);
            else if (column.Kind == ColumnKind::Info)
                infoLabels.emplace_back(column.Name, IsMissing(text) ? std::string() : text);
        }
        if (!infoLabels.empty()) {
            Labels labels = rowLabels;
            labels.insert(labels.end(), infoLabels.begin(), infoLabels.end());
            metrics.Add(Prefix + rules.Stem + "_info", "The text columns" + of + ", as labels; always 1",
                "gauge", std::move(labels), 1);
        }
        for (std::size_t i = 0; i < rules.Columns.size() && i < row.size(); ++i) {
            const ColumnRule& column = rules.Columns[i];
            const std::string& text = row[i];
            if (IsMissing(text))
                continue;
            if (column.Kind == ColumnKind::State) {
                Labels labels = rowLabels;
                labels.emplace_back("state", text);
                metrics.Add(Prefix + rules.Stem + '_' + column.Name,
                    "The " + column.Caption + of + ": 1 for the state the appliance shows", "gauge",
                    std::move(labels), 1);
            } else if (column.Kind == ColumnKind::Number) {
                const std::optional<double> value = ReadDisplayNumber(column.NumberUnit, text);
                if (!value) {
                    dropped(rules.MenuCaption, column.Caption);
                    continue;
                }
                metrics.Add(Prefix + rules.Stem + '_' + column.Name + UnitSuffix(column.NumberUnit),
                    "The " + column.Caption + of + UnitWords(column.NumberUnit), "gauge", rowLabels, *value);
            }
        }
    }
}

} // namespace exporter
