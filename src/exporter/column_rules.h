#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exporter {

// How the exporter turns one column of a device table into metrics.
enum class ColumnKind {
    Index, // the row's number: a label named after the table on every sample
    Name, // the row's naming column: the label name="..." on every sample
    Info, // a text: a label of the table's _info metric
    State, // an enumeration: a state set, the current state with the value 1
    Number, // a display text such as "35 C" read through its unit
};

// The units the agent writes after its numbers, and the base unit each
// becomes in the metric's name.
enum class Unit {
    None, // a bare number
    Celsius, // "35 C"
    Bytes, // "1.8 TB", "2048 MB": binary multiples
    Rpm, // "2400 RPM"
    Percent, // "100 %": becomes a ratio from 0 to 1
};

struct ColumnRule {
    std::string Caption; // the catalogue's caption
    ColumnKind Kind;
    // The part of the metric or label name the column gives ("temperature").
    std::string Name;
    Unit NumberUnit = Unit::None;
};

struct TableRules {
    std::string MenuCaption; // the catalogue's caption
    // The table's part of every metric name and the name of its index label
    // ("disk": arx_disk_temperature_celsius{disk="3"}).
    std::string Stem;
    std::vector<ColumnRule> Columns;
};

// The rules of every entry of the device menu, the agent version group
// first; one rule per column of the catalogue, in the catalogue's order.
const std::vector<TableRules>& AllTableRules();

// The rules of a menu caption, or null.
const TableRules* RulesForTable(std::string_view menuCaption);

// The suffix a unit gives a metric name ("_celsius", "_bytes", ...; "" for
// a bare number).
std::string UnitSuffix(Unit unit);

// The number a display text stands for in its unit's base unit: "1.8 TB"
// as bytes is 1.8 * 2^40. Nothing when the text does not have the unit's
// form: a number, optionally one blank, the unit's symbol.
std::optional<double> ReadDisplayNumber(Unit unit, std::string_view text);

} // namespace exporter
