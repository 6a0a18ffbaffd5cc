#include "exporter_fixture.h"

#include "support/sim_agent.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/wait.h>

namespace exportertest {

namespace {

// The network classes need an application object; one serves every test.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "test_exporter";
    static char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

QNetworkAccessManager& Network()
{
    EnsureApplication();
    static QNetworkAccessManager* manager = new QNetworkAccessManager;
    return *manager;
}

} // namespace

void ExporterTest::SetUp()
{
    m_dir.write("registry.reg",
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile]\n"
        "\"Path\"=\""
            + m_dir.path().string() + "/\"\n");
}

void ExporterTest::TearDown()
{
    // SIGTERM ends the exporter in order, with status 0 (and in the
    // sanitizer build, with nothing leaked).
    if (m_exporter && m_exporter->signal(SIGTERM)) {
        const int status = m_exporter->wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status << "\n"
                                                                   << Log();
    }
}

void ExporterTest::WriteDeviceFile(const std::string& address, const std::string& keys)
{
    m_dir.write(address + ".cfg", "[Program Information]\n" + keys);
}

void ExporterTest::WriteV2cDeviceFile(const std::string& address, std::uint16_t port)
{
    WriteDeviceFile(address,
        "AgentPort=" + std::to_string(port)
            + "\nVersion=1\nSecurityModel=2\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\nTimeout=1\n"
              "Retries=0\n");
}

void ExporterTest::WriteCredentials(const std::string& text, unsigned mode)
{
    const std::filesystem::path file = m_dir.write("credentials", text);
    std::filesystem::permissions(file, static_cast<std::filesystem::perms>(mode));
    m_dir.write("exporter.conf", "credentials_file = credentials\n");
    m_withConfig = true;
}

std::string ExporterPath()
{
    const char* binaryDir = std::getenv("ARX_BINARY_DIR");
    return std::string(binaryDir ? binaryDir : ".") + "/bin/arx-7300-02-exporter";
}

static testsupport::ChildOptions ExporterOptions(
    const testsupport::TempDir& dir, bool withConfig, const std::vector<std::string>& options)
{
    testsupport::ChildOptions child;
    child.arguments = { ExporterPath(), "--web.listen-address=127.0.0.1:0", "--log.level=debug" };
    if (withConfig)
        child.arguments.push_back("--config.file=" + dir.file("exporter.conf").string());
    child.arguments.insert(child.arguments.end(), options.begin(), options.end());
    child.workingDirectory = dir.path();
    child.environment = { { "QUILLON_REGISTRY", dir.file("registry.reg").string() } };
    child.standardOutput = dir.file("out.txt");
    child.standardError = dir.file("err.txt");
    return child;
}

bool ExporterTest::StartExporter(const std::vector<std::string>& options)
{
    m_exporter = std::make_unique<testsupport::ChildProcess>(ExporterOptions(m_dir, m_withConfig, options));
    // The exporter says which port it listens on once it does.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until && !m_exporter->ended()) {
        const std::string log = testsupport::readFile(m_dir.file("err.txt"));
        const std::size_t at = log.find("(port ");
        if (at != std::string::npos) {
            m_port = static_cast<std::uint16_t>(std::stoi(log.substr(at + 6)));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the exporter did not come to listen:\n" << Log();
    return false;
}

int ExporterTest::RunExporterToEnd(const std::vector<std::string>& options)
{
    return testsupport::runToEnd(ExporterOptions(m_dir, m_withConfig, options));
}

std::unique_ptr<ExporterTest::Pending> ExporterTest::StartGet(const std::string& path)
{
    auto pending = std::make_unique<Pending>();
    QNetworkRequest request(
        QUrl(QString::fromStdString("http://127.0.0.1:" + std::to_string(m_port) + path)));
    pending->reply = Network().get(request);
    return pending;
}

HttpAnswer ExporterTest::Finish(Pending& pending)
{
    QNetworkReply* reply = pending.reply;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    HttpAnswer answer;
    if (reply->isFinished()) {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll().toStdString();
    }
    reply->abort();
    reply->deleteLater();
    pending.reply = nullptr;
    return answer;
}

HttpAnswer ExporterTest::Get(
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& headers)
{
    return GetAt(m_port, path, headers);
}

HttpAnswer ExporterTest::GetAt(std::uint16_t port, const std::string& path,
    const std::vector<std::pair<std::string, std::string>>& headers)
{
    QNetworkRequest request(QUrl(QString::fromStdString("http://127.0.0.1:" + std::to_string(port) + path)));
    for (const auto& [name, value] : headers)
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    Pending pending;
    pending.reply = Network().get(request);
    return Finish(pending);
}

bool ExporterTest::WaitForProbesInFlight(int count)
{
    for (int i = 0; i < 400; ++i) {
        if (SampleValue(Get("/metrics").body, "arx_exporter_probes_in_flight") == count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::string ExporterTest::Log() const
{
    return testsupport::readFile(m_dir.file("out.txt")) + testsupport::readFile(m_dir.file("err.txt"));
}

std::map<std::string, std::string> SimulatorData()
{
    std::ifstream file(testsupport::SimAgent::sourceDirectory() / "sim/data/arx-7300-02.txt");
    std::map<std::string, std::string> data;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '@')
            continue;
        std::istringstream fields(line);
        std::string oid, type, value;
        fields >> oid >> type;
        std::getline(fields >> std::ws, value);
        data[oid] = value;
    }
    return data;
}

double SampleValue(const std::string& metrics, const std::string& nameAndLabels)
{
    std::istringstream lines(metrics);
    std::string line;
    while (std::getline(lines, line))
        if (line.size() > nameAndLabels.size() && line.compare(0, nameAndLabels.size(), nameAndLabels) == 0
            && line[nameAndLabels.size()] == ' ')
            return std::stod(line.substr(nameAndLabels.size() + 1));
    return std::nan("");
}

} // namespace exportertest
