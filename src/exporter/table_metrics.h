#pragma once

#include "exporter/column_rules.h"
#include "exporter/metric_writer.h"

#include <functional>
#include <string>
#include <vector>

namespace exporter {

// One row as read: the display text of every column, in the catalogue's
// order (the index column first).
using TableRow = std::vector<std::string>;

// Called for each sample left out because its text does not fit its
// column's rule: the table's and the column's captions.
using DroppedSample = std::function<void(const std::string& table, const std::string& column)>;

// Adds a table's rows to the metrics as its column rules say: numbers in
// base units, states as state sets, texts as the labels of one _info
// metric per row; every sample labelled with the row's index and name.
// A cell the agent left out adds nothing; a text that does not fit its rule
// adds nothing and is reported to dropped.
void AddTableMetrics(const TableRules& rules, const std::vector<TableRow>& rows, MetricSet& metrics,
    const DroppedSample& dropped);

} // namespace exporter
