// Debian's Prometheus scraping three simulated appliances through the
// exporter, in the multi-target pattern and with the relabelling of
// docs/exporter/prometheus.yml: what it stores is each simulator's data,
// and a disk changed in one simulator shows there after the next scrape.
#include "exporter_fixture.h"

#include "catalogue/device_tables.h"
#include "support/sim_agent.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include <csignal>
#include <unistd.h>

namespace exportertest {
namespace {

// The program's path as the shell would find it on PATH; empty when it is
// not installed.
std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// One sample of an instant query: its labels and its value.
struct Sample {
    std::map<std::string, std::string> labels;
    double value = 0;
};

class PrometheusTest : public ExporterTest {
protected:
    void TearDown() override
    {
        if (m_prometheus && m_prometheus->signal(SIGTERM))
            m_prometheus->wait();
        ExporterTest::TearDown();
    }

    // Starts Prometheus with this configuration, its storage in the test's
    // folder, and waits until it is ready; false (and a failed test) when
    // it never was.
    bool StartPrometheus(const std::string& configuration)
    {
        m_dir.write("prometheus.yml", configuration);
        m_prometheusPort = testsupport::freeTcpPort();
        testsupport::ChildOptions child;
        child.arguments
            = { FindProgram("prometheus"), "--config.file=" + m_dir.file("prometheus.yml").string(),
                  "--storage.tsdb.path=" + m_dir.file("tsdb").string(),
                  "--web.listen-address=127.0.0.1:" + std::to_string(m_prometheusPort), "--log.level=warn" };
        child.workingDirectory = m_dir.path();
        child.standardOutput = m_dir.file("prometheus.out");
        child.standardError = m_dir.file("prometheus.err");
        m_prometheus = std::make_unique<testsupport::ChildProcess>(child);
        for (int i = 0; i < 300 && !m_prometheus->ended(); ++i) {
            if (GetAt(m_prometheusPort, "/-/ready").status == 200)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << "Prometheus did not become ready:\n" << PrometheusLog();
        return false;
    }

    // The samples of an instant query through Prometheus' HTTP API.
    std::vector<Sample> Query(const std::string& expression)
    {
        const HttpAnswer answer = GetAt(m_prometheusPort,
            "/api/v1/query?query="
                + QUrl::toPercentEncoding(QString::fromStdString(expression)).toStdString());
        const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(answer.body)).object();
        EXPECT_EQ(reply.value("status").toString().toStdString(), "success")
            << expression << ": " << answer.body;
        std::vector<Sample> samples;
        for (const QJsonValue result : reply.value("data").toObject().value("result").toArray()) {
            Sample sample;
            const QJsonObject metric = result.toObject().value("metric").toObject();
            for (auto label = metric.begin(); label != metric.end(); ++label)
                sample.labels[label.key().toStdString()] = label.value().toString().toStdString();
            sample.value
                = std::stod(result.toObject().value("value").toArray().at(1).toString().toStdString());
            samples.push_back(std::move(sample));
        }
        return samples;
    }

    // Asks, a bounded number of times, until the samples satisfy the
    // condition; false when they never did.
    bool WaitFor(const std::string& expression, const std::function<bool(const std::vector<Sample>&)>& holds)
    {
        for (int i = 0; i < 120; ++i) {
            if (holds(Query(expression)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }

    std::string PrometheusLog() const
    {
        return testsupport::readFile(m_dir.file("prometheus.out"))
            + testsupport::readFile(m_dir.file("prometheus.err"));
    }

    std::unique_ptr<testsupport::ChildProcess> m_prometheus;
    std::uint16_t m_prometheusPort = 0;
};

// The scrape configuration of this folder for these appliances and this
// exporter.
std::string ScrapeConfiguration(const std::vector<std::string>& targets, std::uint16_t exporterPort)
{
    std::string text = testsupport::readFile(
        testsupport::SimAgent::sourceDirectory() / "tests/exporter/prometheus_scrape.yml");
    std::string list;
    for (const std::string& target : targets)
        list += (list.empty() ? "" : ", ") + target;
    const std::pair<std::string, std::string> fields[]
        = { { "@TARGETS@", list }, { "@EXPORTER@", "127.0.0.1:" + std::to_string(exporterPort) } };
    for (const auto& [field, value] : fields)
        for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at))
            text.replace(at, field.size(), value);
    return text;
}

// What each disk of one appliance shows: its temperature in degrees and
// its state, by the disk's index.
struct Disk {
    double celsius = 0;
    std::string state;
};
using Disks = std::map<std::string, Disk>;

const std::string DiskColumn = std::string(DeviceMibRoot) + ".3.1.";

Disks DisksOf(const std::map<std::string, std::string>& data)
{
    Disks disks;
    for (int row = 1; data.count(DiskColumn + "1." + std::to_string(row)); ++row) {
        const std::string index = std::to_string(row);
        disks[index] = { std::stod(data.at(DiskColumn + "4." + index)), data.at(DiskColumn + "6." + index) };
    }
    return disks;
}

// Stored disks by instance: the temperatures, and the state whose state
// set sample is 1.
std::map<std::string, Disks> StoredDisks(
    const std::vector<Sample>& temperatures, const std::vector<Sample>& states)
{
    std::map<std::string, Disks> stored;
    for (const Sample& sample : temperatures)
        stored[sample.labels.at("instance")][sample.labels.at("disk")].celsius = sample.value;
    for (const Sample& sample : states)
        stored[sample.labels.at("instance")][sample.labels.at("disk")].state = sample.labels.at("state");
    return stored;
}

std::string Describe(const std::map<std::string, Disks>& byInstance)
{
    std::string text;
    for (const auto& [instance, disks] : byInstance)
        for (const auto& [index, disk] : disks)
            text += instance + " disk " + index + ": " + std::to_string(disk.celsius) + " " + disk.state
                + "\n";
    return text;
}

bool operator==(const Disk& a, const Disk& b)
{
    return a.celsius == b.celsius && a.state == b.state;
}

TEST_F(PrometheusTest, StoresEachAppliancesDisksAndTheirChanges)
{
    if (FindProgram("prometheus").empty())
        GTEST_SKIP() << "prometheus is not installed";

    // Three appliances, the second with a hot disk 3 and the third with a
    // failed disk 5, so that a mixed-up target shows.
    std::array<testsupport::SimAgent, 3> sims;
    for (testsupport::SimAgent& sim : sims)
        ASSERT_TRUE(sim.running()) << sim.startError();
    ASSERT_EQ(sims[1].setObjects({ { DiskColumn + "4.3", "STRING", "47 C" } }), "");
    ASSERT_EQ(sims[2].setObjects({ { DiskColumn + "6.5", "STRING", "Failed" } }), "");
    const Disks simulated = DisksOf(SimulatorData());
    ASSERT_EQ(simulated.size(), 8U);
    std::map<std::string, Disks> expected;
    std::vector<std::string> targets;
    for (const testsupport::SimAgent& sim : sims) {
        targets.push_back("127.0.0.1:" + std::to_string(sim.port()));
        expected[targets.back()] = simulated;
    }
    expected[targets[1]]["3"].celsius = 47;
    expected[targets[2]]["5"].state = "Failed";

    // One device configuration file serves the three: each target names
    // its simulator's port.
    WriteV2cDeviceFile("127.0.0.1", sims[0].port());
    ASSERT_TRUE(StartExporter());
    ASSERT_TRUE(StartPrometheus(ScrapeConfiguration(targets, m_port)));

    // Two scrapes of every appliance.
    const bool scrapedTwice = WaitFor("count_over_time(arx_probe_success{job=\"arx\"}[5m]) >= 2",
        [&](const std::vector<Sample>& samples) { return samples.size() == targets.size(); });
    ASSERT_TRUE(scrapedTwice) << PrometheusLog() << Log();

    for (const char* expression :
        { "arx_probe_success", "up{job=\"arx\"}", "arx_table_walk_success{table=\"Disk Information Table\"}",
            "arx_table_walk_success{table=\"Agent Version Information\"}" }) {
        const std::vector<Sample> samples = Query(expression);
        EXPECT_EQ(samples.size(), targets.size()) << expression;
        for (const Sample& sample : samples)
            EXPECT_EQ(sample.value, 1) << expression << " of " << sample.labels.at("instance");
    }
    for (const Sample& sample : Query("arx_agent_info"))
        EXPECT_EQ(sample.labels.at("version"), "ARX-7300-02 Agent V2.3.1") << sample.labels.at("instance");
    const std::vector<Sample> exporterUp = Query("up{job=\"exporter\"}");
    ASSERT_EQ(exporterUp.size(), 1U);
    EXPECT_EQ(exporterUp[0].value, 1);

    const std::string temperatures = "arx_disk_temperature_celsius{job=\"arx\"}";
    const std::string states = "arx_disk_state{job=\"arx\"} == 1";
    const auto stored = StoredDisks(Query(temperatures), Query(states));
    EXPECT_TRUE(stored == expected) << "stored:\n" << Describe(stored) << "expected:\n" << Describe(expected);

    // The first appliance's disk 2 fails hot: the next scrape brings it,
    // and the others keep theirs.
    ASSERT_EQ(sims[0].setObjects(
                  { { DiskColumn + "4.2", "STRING", "58 C" }, { DiskColumn + "6.2", "STRING", "Failed" } }),
        "");
    expected[targets[0]]["2"] = { 58, "Failed" };
    std::map<std::string, Disks> after;
    const bool changed = WaitFor(states, [&](const std::vector<Sample>& stateSamples) {
        after = StoredDisks(Query(temperatures), stateSamples);
        return after == expected;
    });
    EXPECT_TRUE(changed) << "stored:\n" << Describe(after) << "expected:\n" << Describe(expected);
}

} // namespace
} // namespace exportertest
