// The exporter run whole against the simulator and against agents that
// fail: what a probe answers, what /metrics counts, and that no secret of
// the credentials file shows anywhere.
#include "exporter_fixture.h"

#include "catalogue/device_tables.h"
#include "exporter/column_rules.h"
#include "support/fault_agent.h"
#include "support/silent_port.h"
#include "support/sim_agent.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <csignal>
#include <sys/wait.h>

namespace exportertest {
namespace {

using namespace exporter;

std::string LabelValue(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Every table of a full probe holds the simulator's rows, cell by cell as
// the column rules say; the texts that fit no rule are counted, and
// promtool finds nothing wrong with the output.
TEST_F(ExporterTest, FullProbeHoldsTheSimulatorsData)
{
    testsupport::SimAgent sim;
    ASSERT_TRUE(sim.running()) << sim.startError();
    WriteV2cDeviceFile("127.0.0.1", sim.port());
    ASSERT_TRUE(StartExporter());

    const HttpAnswer probe = Get("/probe?target=127.0.0.1");
    ASSERT_EQ(probe.status, 200) << probe.body << Log();
    const std::string& body = probe.body;
    EXPECT_EQ(SampleValue(body, "arx_probe_success"), 1);

    const std::map<std::string, std::string> data = SimulatorData();
    double dropped = 0;
    for (const TableDefinition& table : DeviceTables()) {
        SCOPED_TRACE(table.MenuCaption);
        const TableRules& rules = *RulesForTable(table.MenuCaption);
        const std::string tableLabel = "{table=\"" + table.MenuCaption + "\"}";
        EXPECT_EQ(SampleValue(body, "arx_table_walk_success" + tableLabel), 1);
        // The rows: their numbers from the index column, or the scalar's one.
        std::vector<std::string> indexes;
        const std::string base = std::string(DeviceMibRoot) + "." + std::to_string(table.TableNumber) + ".1.";
        if (!table.IsTable())
            indexes.push_back("");
        for (int row = 1; row <= 2000 && table.IsTable(); ++row)
            if (data.count(base + "1." + std::to_string(row)))
                indexes.push_back(std::to_string(row));
        EXPECT_EQ(SampleValue(body, "arx_table_walk_rows" + tableLabel), static_cast<double>(indexes.size()));

        for (const std::string& index : indexes) {
            auto cell = [&](std::size_t column) {
                const std::string oid = table.IsTable() ? base + std::to_string(column + 1) + "." + index
                                                        : std::string(DeviceMibRoot) + ".1.0";
                const auto found = data.find(oid);
                return found == data.end() ? std::string() : found->second;
            };
            std::string rowLabels = table.IsTable() ? rules.Stem + "=\"" + index + "\"" : "";
            std::string infoLabels;
            for (std::size_t c = 0; c < rules.Columns.size(); ++c) {
                const ColumnRule& column = rules.Columns[c];
                if (column.Kind == ColumnKind::Name)
                    rowLabels += ",name=\"" + LabelValue(cell(c)) + "\"";
                if (column.Kind == ColumnKind::Info)
                    infoLabels += "," + column.Name + "=\"" + LabelValue(cell(c)) + "\"";
            }
            const std::string info = rowLabels.empty() ? infoLabels.substr(1) : rowLabels + infoLabels;
            EXPECT_EQ(SampleValue(body, "arx_" + rules.Stem + "_info{" + info + "}"), 1) << info;
            for (std::size_t c = 0; c < rules.Columns.size(); ++c) {
                const ColumnRule& column = rules.Columns[c];
                const std::string metric
                    = "arx_" + rules.Stem + "_" + column.Name + UnitSuffix(column.NumberUnit);
                if (column.Kind == ColumnKind::State) {
                    EXPECT_EQ(SampleValue(body, metric + "{" + rowLabels + ",state=\"" + cell(c) + "\"}"), 1)
                        << metric << " " << index;
                } else if (column.Kind == ColumnKind::Number) {
                    const std::optional<double> expected = ReadDisplayNumber(column.NumberUnit, cell(c));
                    const double value = SampleValue(body, metric + "{" + rowLabels + "}");
                    if (expected) {
                        EXPECT_DOUBLE_EQ(value, *expected) << metric << " " << index;
                    } else {
                        EXPECT_TRUE(std::isnan(value)) << metric << " " << index << " from " << cell(c);
                    }
                    dropped += !expected;
                }
            }
        }
    }
    // The snapshot table reads the iSCSI table's state as its Count, so some
    // samples must have been left out.
    EXPECT_GT(dropped, 0);
    const HttpAnswer metrics = Get("/metrics");
    double counted = 0;
    std::istringstream lines(metrics.body);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("arx_exporter_samples_dropped_total{", 0) == 0)
            counted += std::stod(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(counted, dropped) << metrics.body;
    EXPECT_EQ(SampleValue(metrics.body, "arx_exporter_probes_total"), 1);
    EXPECT_GT(SampleValue(metrics.body, "process_resident_memory_bytes"), 0);
    EXPECT_GT(SampleValue(metrics.body, "process_start_time_seconds"), 0);

    // promtool (Debian's prometheus package) checks both outputs.
    if (std::system("command -v promtool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "promtool is not installed";
    for (const auto& [name, text] : { std::pair { "probe", body }, std::pair { "metrics", metrics.body } }) {
        m_dir.write(std::string(name) + ".txt", text);
        const std::string command = "promtool check metrics <'"
            + m_dir.file(std::string(name) + ".txt").string() + "' >'" + m_dir.file("promtool.txt").string()
            + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0)
            << name << ": " << testsupport::readFile(m_dir.file("promtool.txt"));
        EXPECT_EQ(testsupport::readFile(m_dir.file("promtool.txt")), "") << name;
    }
}

// Two appliances probed at the same moment each answer with their own
// data: one has a failed, hot disk 3, the other not.
TEST_F(ExporterTest, AppliancesProbedTogetherKeepTheirOwnData)
{
    testsupport::SimAgent sound;
    testsupport::SimAgent failing;
    ASSERT_TRUE(sound.running()) << sound.startError();
    ASSERT_TRUE(failing.running()) << failing.startError();
    const std::string disk3 = std::string(DeviceMibRoot) + ".3.1.";
    ASSERT_EQ(
        failing.setObjects({ { disk3 + "6.3", "STRING", "Failed" }, { disk3 + "4.3", "STRING", "51 C" } }),
        "");
    WriteV2cDeviceFile("127.0.0.1", sound.port());
    ASSERT_TRUE(StartExporter());

    const std::string disks = "&table=Disk+Information+Table";
    const auto first = StartGet("/probe?target=127.0.0.1" + disks);
    const auto second = StartGet("/probe?target=127.0.0.1:" + std::to_string(failing.port()) + disks);
    const HttpAnswer soundAnswer = Finish(*first);
    const HttpAnswer failingAnswer = Finish(*second);
    const std::string row = "{disk=\"3\",name=\"Disk 3\"";
    EXPECT_EQ(SampleValue(soundAnswer.body, "arx_disk_state" + row + ",state=\"Normal\"}"), 1)
        << soundAnswer.body;
    EXPECT_EQ(SampleValue(soundAnswer.body, "arx_disk_temperature_celsius" + row + "}"), 36);
    EXPECT_EQ(SampleValue(failingAnswer.body, "arx_disk_state" + row + ",state=\"Failed\"}"), 1)
        << failingAnswer.body;
    EXPECT_EQ(SampleValue(failingAnswer.body, "arx_disk_temperature_celsius" + row + "}"), 51);
    EXPECT_TRUE(std::isnan(SampleValue(failingAnswer.body, "arx_disk_state" + row + ",state=\"Normal\"}")));
}

// Requests that cannot be probed get 400 with the reason; the exporter
// goes on serving, and counts them.
TEST_F(ExporterTest, WrongRequestsGetClearAnswers)
{
    testsupport::SimAgent sim;
    ASSERT_TRUE(sim.running()) << sim.startError();
    WriteV2cDeviceFile("127.0.0.1", sim.port());
    ASSERT_TRUE(StartExporter());

    struct Case {
        const char* path;
        int status;
        const char* says;
    };
    const Case cases[] = {
        { "/probe", 400, "the probe needs a target" },
        { "/probe?target=", 400, "the probe needs a target" },
        { "/probe?target=10.1.1.256", 400, "no IPv4 address or host name: '10.1.1.256'" },
        { "/probe?target=not%20an%20address", 400, "no IPv4 address or host name" },
        { "/probe?target=127.0.0.1:99999", 400, "port" },
        { "/probe?target=127.0.0.1&target=127.0.0.2", 400, "one target" },
        { "/probe?target=10.9.9.9", 400, "unknown target 10.9.9.9: no device configuration file" },
        { "/probe?target=127.0.0.1&table=Nothing", 400, "'Nothing' is no table of the device menu" },
        { "/probe?target=127.0.0.1&table=iSCSI", 400, "begins the captions of several tables" },
        { "/nowhere", 404, "" },
        { "/", 200, "href=\"/metrics\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpAnswer answer = Get(c.path);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_TRUE(Holds(answer.body, c.says)) << answer.body;
    }
    // A caption as Prometheus writes it, blanks as "+", and its beginning.
    const HttpAnswer disks = Get("/probe?target=127.0.0.1&table=Disk+Information+Table&table=port%20forw");
    EXPECT_EQ(disks.status, 200);
    EXPECT_EQ(SampleValue(disks.body, "arx_table_walk_success{table=\"Disk Information Table\"}"), 1);
    EXPECT_EQ(SampleValue(disks.body, "arx_table_walk_success{table=\"Port Forwarding Table\"}"), 1);
    EXPECT_TRUE(std::isnan(SampleValue(disks.body, "arx_table_walk_success{table=\"Connection Table\"}")));

    const std::string metrics = Get("/metrics").body;
    EXPECT_EQ(SampleValue(metrics, "arx_exporter_probe_failures_total{kind=\"bad_request\"}"), 8);
    EXPECT_EQ(SampleValue(metrics, "arx_exporter_probe_failures_total{kind=\"unknown_target\"}"), 1);
    EXPECT_EQ(SampleValue(metrics, "arx_exporter_probes_total"), 1);
}

// An appliance that does not answer, and one whose table never ends, each
// fail their own probe, probed at the same moment as a sound one, which
// succeeds. The scrape's time-out ends the endless walk in time, with the
// rows read so far.
TEST_F(ExporterTest, FailingAppliancesLeaveTheOthersServed)
{
    testsupport::SimAgent sim;
    ASSERT_TRUE(sim.running()) << sim.startError();
    testsupport::SilentPort silent;
    faultstest::FaultAgent endless("endless", 0, { "--delay", "0.05" });
    ASSERT_NE(endless.port(), 0) << endless.startError();
    WriteV2cDeviceFile("127.0.0.1", sim.port());
    // Without the scrape's time-out the endless walk would outlast the
    // test's wait for its answer.
    ASSERT_TRUE(StartExporter({ "--web.probe-timeout=600" }));

    const std::string disks = "&table=Disk+Information+Table";
    const auto quiet = StartGet("/probe?target=127.0.0.1:" + std::to_string(silent.port()) + disks);
    const auto sound = StartGet("/probe?target=127.0.0.1" + disks);
    const HttpAnswer cut = Get("/probe?target=127.0.0.1:" + std::to_string(endless.port()) + disks,
        { { "X-Prometheus-Scrape-Timeout-Seconds", "1.5" } });
    const HttpAnswer silentAnswer = Finish(*quiet);
    const HttpAnswer soundAnswer = Finish(*sound);

    const std::string walk = "arx_table_walk_success{table=\"Disk Information Table\"}";
    EXPECT_EQ(silentAnswer.status, 200);
    EXPECT_EQ(SampleValue(silentAnswer.body, walk), 0) << silentAnswer.body;
    EXPECT_EQ(SampleValue(silentAnswer.body, "arx_probe_success"), 0);
    EXPECT_EQ(cut.status, 200);
    EXPECT_EQ(SampleValue(cut.body, walk), 0) << cut.body;
    EXPECT_EQ(SampleValue(cut.body, "arx_probe_success"), 0);
    EXPECT_GT(SampleValue(cut.body, "arx_table_walk_rows{table=\"Disk Information Table\"}"), 0);
    EXPECT_EQ(soundAnswer.status, 200);
    EXPECT_EQ(SampleValue(soundAnswer.body, "arx_probe_success"), 1) << soundAnswer.body;

    const std::string metrics = Get("/metrics").body;
    EXPECT_EQ(SampleValue(metrics, "arx_exporter_probe_failures_total{kind=\"table_failed\"}"), 1) << metrics;
    EXPECT_EQ(SampleValue(metrics, "arx_exporter_probe_failures_total{kind=\"table_timed_out\"}"), 1);
    EXPECT_EQ(SampleValue(metrics, "arx_exporter_probes_total"), 3);
    EXPECT_EQ(SampleValue(metrics, "arx_exporter_probes_in_flight"), 0);
    // The exporter still serves.
    EXPECT_EQ(SampleValue(Get("/probe?target=127.0.0.1" + disks).body, "arx_probe_success"), 1);
}

// A probe walks at most --snmp.parallel-tables tables at once: against an
// appliance that never answers, the scrape's time-out comes while the
// first walks still wait for their answers, so only they have sent
// anything, and every table counts as cut short.
TEST_F(ExporterTest, ParallelTablesBoundTheWalksUnderWay)
{
    testsupport::SilentPort silent;
    // Requests wait three seconds, far longer than the probe's 0.72.
    WriteDeviceFile("127.0.0.1",
        "AgentPort=" + std::to_string(silent.port())
            + "\nVersion=1\nSecurityModel=2\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\nTimeout=3\n"
              "Retries=0\n");
    ASSERT_TRUE(StartExporter({ "--snmp.parallel-tables=3" }));

    const HttpAnswer answer
        = Get("/probe?target=127.0.0.1", { { "X-Prometheus-Scrape-Timeout-Seconds", "0.8" } });
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(silent.takeDatagrams(), 3);
    const int tables = static_cast<int>(DeviceTables().size());
    for (const TableDefinition& table : DeviceTables())
        EXPECT_EQ(SampleValue(answer.body, "arx_table_walk_success{table=\"" + table.MenuCaption + "\"}"), 0)
            << table.MenuCaption;
    EXPECT_EQ(
        SampleValue(Get("/metrics").body, "arx_exporter_probe_failures_total{kind=\"table_timed_out\"}"),
        tables);
}

// Past --web.max-probes in flight a probe gets 503 at once; the one in
// flight still gets its answer.
TEST_F(ExporterTest, ProbesPastTheLimitAreTurnedAway)
{
    testsupport::SimAgent sim;
    ASSERT_TRUE(sim.running()) << sim.startError();
    testsupport::SilentPort silent;
    WriteV2cDeviceFile("127.0.0.1", sim.port());
    ASSERT_TRUE(StartExporter({ "--web.max-probes=1" }));

    const auto waiting = StartGet("/probe?target=127.0.0.1:" + std::to_string(silent.port()) + "&table=Disk");
    // The silent probe stays in flight for the one second its request waits.
    ASSERT_TRUE(WaitForProbesInFlight(1));
    const HttpAnswer refused = Get("/probe?target=127.0.0.1&table=Disk");
    EXPECT_EQ(refused.status, 503);
    EXPECT_TRUE(Holds(refused.body, "too many probes in flight")) << refused.body;
    EXPECT_EQ(Finish(*waiting).status, 200);
    EXPECT_EQ(SampleValue(Get("/metrics").body, "arx_exporter_probe_failures_total{kind=\"overloaded\"}"), 1);
}

// SIGTERM with probes in flight ends the exporter in order (status 0, and
// in the sanitizer build nothing leaked); their connections close
// unanswered.
TEST_F(ExporterTest, StopsInOrderWithProbesInFlight)
{
    testsupport::SilentPort silent;
    WriteV2cDeviceFile("127.0.0.1", silent.port());
    ASSERT_TRUE(StartExporter());
    const auto first = StartGet("/probe?target=127.0.0.1");
    const auto second = StartGet("/probe?target=127.0.0.1");
    ASSERT_TRUE(WaitForProbesInFlight(2));
    ASSERT_TRUE(m_exporter->signal(SIGTERM));
    const int status = m_exporter->wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status << "\n" << Log();
    EXPECT_TRUE(Holds(Log(), "stopping on signal 15")) << Log();
    EXPECT_EQ(Finish(*first).status, 0);
    EXPECT_EQ(Finish(*second).status, 0);
}

// SNMPv3 users and passwords come from the credentials file: the right
// password reads the table, a wrong one fails the probe, and neither
// password shows in an answer, in /metrics or in the log.
TEST_F(ExporterTest, CredentialsFileGivesTheUsersWithoutShowingThem)
{
    testsupport::SimAgent sim;
    ASSERT_TRUE(sim.running()) << sim.startError();
    const std::string v3 = "AgentPort=" + std::to_string(sim.port())
        + "\nVersion=3\nSecurityModel=3\nSecurityLevel=1\nAuthProtocol=1\nPrivProtocol=0\nTimeout=1\nRetries="
          "0\n";
    WriteDeviceFile("127.0.0.1", v3);
    WriteDeviceFile("localhost", v3);
    WriteCredentials("[default]\nsecurity_name = md5des\n[127.0.0.1]\nauth_password = md5des-auth-pass\n"
                     "[localhost]\nauth_password = not-the-md5des-pass\n");
    ASSERT_TRUE(StartExporter());

    const HttpAnswer right = Get("/probe?target=127.0.0.1&table=Disk+Information+Table");
    EXPECT_EQ(SampleValue(right.body, "arx_probe_success"), 1) << right.body << Log();
    EXPECT_EQ(SampleValue(right.body, "arx_disk_temperature_celsius{disk=\"1\",name=\"Disk 1\"}"), 34);
    const HttpAnswer wrong = Get("/probe?target=localhost&table=Disk+Information+Table");
    EXPECT_EQ(wrong.status, 200);
    EXPECT_EQ(SampleValue(wrong.body, "arx_probe_success"), 0) << wrong.body;

    const std::string everything = right.body + wrong.body + Get("/metrics").body + Log();
    EXPECT_FALSE(Holds(everything, "md5des-auth-pass"));
    EXPECT_FALSE(Holds(everything, "not-the-md5des-pass"));
}

// Start-up refusals: a wrong option (status 2) and a credentials file that
// others may read (status 1), each with the reason and without a secret.
TEST_F(ExporterTest, StartRefusalsSayWhy)
{
    EXPECT_EQ(RunExporterToEnd({ "--snmp.parallel-tables=0" }), 2);
    EXPECT_TRUE(Holds(Log(), "'0' is no valid value of --snmp.parallel-tables")) << Log();

    WriteCredentials("[default]\ncommunity = private-community\n", 0644);
    EXPECT_EQ(RunExporterToEnd({}), 1);
    EXPECT_TRUE(Holds(Log(), "may be read or changed by others (mode 0644)")) << Log();
    EXPECT_FALSE(Holds(Log(), "private-community"));
}

} // namespace
} // namespace exportertest
