// The exporter's pieces that need no agent: the column rules against the
// catalogue, display texts read as numbers, probe targets, the text
// format's escaping, the options and the credentials file.
#include "catalogue/device_tables.h"
#include "exporter/column_rules.h"
#include "exporter/credentials.h"
#include "exporter/exporter_options.h"
#include "exporter/metric_writer.h"
#include "exporter/probe_target.h"
#include "exporter/table_metrics.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

namespace {

using namespace exporter;

// Every entry of the device menu has its rules, one per column in the
// catalogue's order: a column added to the catalogue without a rule would
// otherwise shift every later column onto the wrong rule.
TEST(ColumnRules, MatchTheCatalogueColumnByColumn)
{
    for (const TableDefinition& table : DeviceTables()) {
        SCOPED_TRACE(table.MenuCaption);
        const TableRules* rules = RulesForTable(table.MenuCaption);
        ASSERT_NE(rules, nullptr);
        const QvSNMPVarList list = BuildVarList(table);
        ASSERT_EQ(static_cast<int>(rules->Columns.size()), list.Count());
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(rules->Columns[static_cast<std::size_t>(i)].Caption, list.Var(i).Caption);
    }
}

// Metric and label names follow Prometheus' rules, and no two tables make
// the same metric.
TEST(ColumnRules, GiveValidDistinctNames)
{
    const std::regex name("[a-z_][a-z0-9_]*");
    std::set<std::string> metrics;
    for (const TableRules& table : AllTableRules()) {
        SCOPED_TRACE(table.MenuCaption);
        EXPECT_TRUE(std::regex_match(table.Stem, name)) << table.Stem;
        EXPECT_TRUE(metrics.insert(table.Stem + "_info").second);
        for (const ColumnRule& column : table.Columns) {
            if (column.Kind == ColumnKind::Index)
                continue;
            EXPECT_TRUE(std::regex_match(column.Name, name)) << column.Caption;
            if (column.Kind == ColumnKind::Number || column.Kind == ColumnKind::State) {
                const std::string metric = table.Stem + '_' + column.Name + UnitSuffix(column.NumberUnit);
                EXPECT_TRUE(metrics.insert(metric).second) << metric;
                // Suffixes that Prometheus keeps for counters and histograms.
                EXPECT_FALSE(std::regex_search(metric, std::regex("_(count|sum|bucket|total)$"))) << metric;
            }
        }
    }
}

TEST(ColumnRules, ReadDisplayTexts)
{
    const double TiB = std::pow(2.0, 40);
    struct Case {
        Unit unit;
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        { Unit::Celsius, "35 C", 35 },
        { Unit::Celsius, "-5 C", -5 },
        { Unit::Celsius, "35C", 35 },
        { Unit::Bytes, "1.8 TB", 1.8 * TiB },
        { Unit::Bytes, "2048 MB", 2048.0 * 1024 * 1024 },
        { Unit::Bytes, "500 GB", 500.0 * 1024 * 1024 * 1024 },
        { Unit::Bytes, "12 B", 12 },
        { Unit::Rpm, "2400 RPM", 2400 },
        { Unit::Percent, "100 %", 1.0 },
        { Unit::Percent, "35 %", 0.35 },
        { Unit::None, "7", 7 },
        // Texts that do not fit their rule give no number at all.
        { Unit::Celsius, "35 F", std::nullopt },
        { Unit::Celsius, "hot", std::nullopt },
        { Unit::Celsius, "", std::nullopt },
        { Unit::Bytes, "1.8 TiB", std::nullopt },
        { Unit::Bytes, "1.8", std::nullopt },
        { Unit::Bytes, "1. TB", std::nullopt },
        { Unit::Bytes, ".5 TB", std::nullopt },
        { Unit::Bytes, "1.8  TB", std::nullopt },
        { Unit::Bytes, "TB", std::nullopt },
        { Unit::None, "Online", std::nullopt },
        { Unit::None, "7 C", std::nullopt },
        { Unit::Percent, "100", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = ReadDisplayNumber(c.unit, c.text);
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.expected);
        }
    }
}

// A row becomes samples labelled with its index and name; a text that
// does not fit is left out and reported, a cell the agent left out is
// left out silently.
TEST(ColumnRules, TurnRowsIntoSamples)
{
    const TableRules* disks = RulesForTable("Disk Information Table");
    ASSERT_NE(disks, nullptr);
    const std::vector<TableRow> rows = {
        { "3", "Disk 3", "WDC \"Red\"", "35 C", "2048 MB", "Failed" },
        { "4", "Disk 4", "(NOTDONE)", "warm", "(NOTDONE)", "Normal" },
    };
    MetricSet metrics;
    std::vector<std::string> dropped;
    AddTableMetrics(*disks, rows, metrics, [&](const std::string& table, const std::string& column) {
        dropped.push_back(table + "/" + column);
    });
    const std::string text = WriteTextFormat(metrics.Families());
    EXPECT_NE(text.find("arx_disk_info{disk=\"3\",name=\"Disk 3\",model=\"WDC \\\"Red\\\"\"} 1\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("arx_disk_info{disk=\"4\",name=\"Disk 4\",model=\"\"} 1\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("arx_disk_temperature_celsius{disk=\"3\",name=\"Disk 3\"} 35\n"), std::string::npos);
    EXPECT_NE(
        text.find("arx_disk_capacity_bytes{disk=\"3\",name=\"Disk 3\"} 2147483648\n"), std::string::npos);
    EXPECT_NE(
        text.find("arx_disk_state{disk=\"3\",name=\"Disk 3\",state=\"Failed\"} 1\n"), std::string::npos);
    EXPECT_NE(
        text.find("arx_disk_state{disk=\"4\",name=\"Disk 4\",state=\"Normal\"} 1\n"), std::string::npos);
    EXPECT_EQ(text.find("arx_disk_temperature_celsius{disk=\"4\""), std::string::npos);
    EXPECT_EQ(text.find("arx_disk_capacity_bytes{disk=\"4\""), std::string::npos);
    EXPECT_EQ(dropped, std::vector<std::string> { "Disk Information Table/Temperature" });
    // Each family once, its samples together.
    EXPECT_EQ(text.find("# TYPE arx_disk_state gauge"), text.rfind("# TYPE arx_disk_state gauge"));
}

TEST(MetricWriter, EscapesAndFormats)
{
    MetricSet metrics;
    metrics.Add("m", "a \\ help\nline", "gauge", { { "l", "back\\slash \"quoted\"\nnext" } }, 0.1);
    metrics.Add("m", "", "gauge", {}, 1e21);
    EXPECT_EQ(WriteTextFormat(metrics.Families()),
        "# HELP m a \\\\ help\\nline\n# TYPE m gauge\n"
        "m{l=\"back\\\\slash \\\"quoted\\\"\\nnext\"} 0.1\n"
        "m 1e+21\n");
    EXPECT_EQ(FormatValue(std::nan("")), "NaN");
    EXPECT_EQ(FormatValue(-HUGE_VAL), "-Inf");
    EXPECT_EQ(FormatValue(3), "3");
}

TEST(ProbeTargets, AddressesAndWhatIsNone)
{
    struct Case {
        const char* text;
        bool valid;
        const char* address;
        int port; // 0: none given
    };
    const Case cases[] = {
        { "10.1.1.5", true, "10.1.1.5", 0 },
        { "10.1.1.5:1161", true, "10.1.1.5", 1161 },
        { "nas-01.example.org", true, "nas-01.example.org", 0 },
        { "localhost:161", true, "localhost", 161 },
        { "", false, "", 0 },
        { "10.1.1.256", false, "", 0 },
        { "10.1.1", false, "", 0 },
        { "10.1.1.5:0", false, "", 0 },
        { "10.1.1.5:65536", false, "", 0 },
        { "10.1.1.5:", false, "", 0 },
        { "10.1.1.5:x", false, "", 0 },
        { "nas 01", false, "", 0 },
        { "-nas", false, "", 0 },
        { "../etc/passwd", false, "", 0 },
        { "nas/../x", false, "", 0 },
        { "a..b", false, "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        const std::optional<ProbeTarget> target = ParseProbeTarget(c.text, why);
        ASSERT_EQ(target.has_value(), c.valid) << why;
        if (!target) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(target->Address, c.address);
        EXPECT_EQ(target->Port.value_or(0), c.port);
    }
}

TEST(ExporterOptions, ReadsFlagsAndRefusesWrongOnes)
{
    struct Case {
        std::vector<std::string> arguments;
        OptionsOutcome outcome;
    };
    const Case cases[] = {
        { {}, OptionsOutcome::Run },
        { { "--web.listen-address=127.0.0.1:9999", "--snmp.parallel-tables", "2" }, OptionsOutcome::Run },
        { { "--help" }, OptionsOutcome::Done },
        { { "--version" }, OptionsOutcome::Done },
        { { "--bogus" }, OptionsOutcome::WrongUsage },
        { { "--snmp.parallel-tables=0" }, OptionsOutcome::WrongUsage },
        { { "--snmp.parallel-tables=two" }, OptionsOutcome::WrongUsage },
        { { "--web.listen-address=17300" }, OptionsOutcome::WrongUsage },
        { { "--web.listen-address=:70000" }, OptionsOutcome::WrongUsage },
        { { "--web.listen-address=localhost:17300" }, OptionsOutcome::WrongUsage },
        { { "--web.listen-address=[::1]:17300" }, OptionsOutcome::Run },
        { { "--log.level=loud" }, OptionsOutcome::WrongUsage },
        { { "--web.max-probes" }, OptionsOutcome::WrongUsage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        ExporterOptions options;
        std::ostringstream out, err;
        EXPECT_EQ(ParseExporterOptions(c.arguments, options, out, err), c.outcome) << err.str();
        EXPECT_EQ(err.str().empty(), c.outcome != OptionsOutcome::WrongUsage);
    }
    ExporterOptions defaults;
    EXPECT_EQ(defaults.ListenAddress, ":17300");
    EXPECT_EQ(defaults.ParallelTables, 4);
}

TEST(Credentials, TargetSectionsOverrideTheDefault)
{
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.write("credentials",
        "# communities and users\n[default]\ncommunity = kivrel\n\n[10.1.1.5]\nsecurity_name = md5des\n"
        "auth_password = secret-one\n[10.1.1.6]\ncommunity = other\n");
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const Credentials credentials = Credentials::Load(file.string());
    EXPECT_EQ(credentials.For("10.1.1.5").Community.value_or(""), "kivrel");
    EXPECT_EQ(credentials.For("10.1.1.5").AuthPassword.value_or(""), "secret-one");
    EXPECT_EQ(credentials.For("10.1.1.6").Community.value_or(""), "other");
    EXPECT_FALSE(credentials.For("10.1.1.7").SecurityName.has_value());
}

// A file others may read is refused, and so is one that does not parse;
// the error names the file and never a value of it.
TEST(Credentials, RefusedFilesSayWhyWithoutSecrets)
{
    using std::filesystem::perms;
    struct Case {
        const char* text;
        perms mode;
        const char* expected;
    };
    const Case cases[] = {
        { "[default]\nauth_password = secret-two\n", perms::owner_read | perms::group_read, "mode 0440" },
        { "[default]\nauth_password = secret-two\n", perms::owner_read | perms::others_read, "chmod 600" },
        { "[default]\npassword = secret-two\n", perms::owner_read, "unknown key password" },
        { "auth_password = secret-two\n", perms::owner_read, "under [default]" },
        { "[default]\nsecret-two\n", perms::owner_read, "line 2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        testsupport::TempDir dir;
        const std::filesystem::path file = dir.write("credentials", c.text);
        std::filesystem::permissions(file, c.mode);
        try {
            Credentials::Load(file.string());
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(file.string()), std::string::npos) << text;
            EXPECT_NE(text.find(c.expected), std::string::npos) << text;
            EXPECT_EQ(text.find("secret-two"), std::string::npos) << text;
        }
    }
}

} // namespace
