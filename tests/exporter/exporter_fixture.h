#pragma once

#include "support/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QNetworkReply;

namespace exportertest {

struct HttpAnswer {
    int status = 0; // 0: no answer
    std::string body;
};

// The exporter run as a program in a folder of its own: a registry that
// points the configuration folder there, device configuration files
// written by the test, and an optional credentials file. The exporter
// listens on a free loopback port that it picks itself.
class ExporterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device configuration file of an address.
    void WriteDeviceFile(const std::string& address, const std::string& keys);
    // SNMPv2c with the simulator's read community, one second's wait and
    // no re-send.
    void WriteV2cDeviceFile(const std::string& address, std::uint16_t port);
    // The credentials file with the owner's permissions only (mode given
    // otherwise) and a configuration file that names it.
    void WriteCredentials(const std::string& text, unsigned mode = 0600);

    // Starts the exporter with these options besides the listen address and
    // the configuration file; false (and a failed test) when it did not
    // come to listen.
    bool StartExporter(const std::vector<std::string>& options = {});
    // Runs the exporter to its end (it must not come to listen): the exit
    // status.
    int RunExporterToEnd(const std::vector<std::string>& options);

    // A GET of a path ("/probe?target=...") with extra headers; waits at
    // most 30 s.
    HttpAnswer Get(
        const std::string& path, const std::vector<std::pair<std::string, std::string>>& headers = {});
    // The same GET of another server on the loopback (Prometheus' API).
    HttpAnswer GetAt(std::uint16_t port, const std::string& path,
        const std::vector<std::pair<std::string, std::string>>& headers = {});
    // Starts a GET and leaves it under way; Finish waits for it.
    struct Pending {
        QNetworkReply* reply = nullptr;
    };
    std::unique_ptr<Pending> StartGet(const std::string& path);
    HttpAnswer Finish(Pending& pending);

    // Waits, a bounded number of times, until /metrics shows this many
    // probes in flight; false when it never did.
    bool WaitForProbesInFlight(int count);

    // What the exporter wrote to its standard output and error so far.
    std::string Log() const;

    testsupport::TempDir m_dir;
    std::unique_ptr<testsupport::ChildProcess> m_exporter;
    std::uint16_t m_port = 0;
    bool m_withConfig = false;
};

// The exporter program in the build tree.
std::string ExporterPath();

// The simulator's data file: OID -> value text.
std::map<std::string, std::string> SimulatorData();

// The value of the sample whose line begins with the text (name and
// labels); NaN when there is none.
double SampleValue(const std::string& metrics, const std::string& nameAndLabels);

} // namespace exportertest
