#include "exporter/exporter_server.h"

#include "exporter/exporter_log.h"
#include "exporter/metric_writer.h"
#include "exporter/probe.h"
#include "exporter/probe_target.h"
#include "reader/table_caption.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <algorithm>
#include <charconv>
#include <memory>

namespace exporter {

namespace {

using Status = QHttpServerResponder::StatusCode;

const char* const IndexPage = R"(<!DOCTYPE html>
<html><head><title>arx-7300-02-exporter</title></head>
<body>
<h1>arx-7300-02-exporter</h1>
<p>The tables of ARX-7300-02 appliances as Prometheus metrics.</p>
<ul>
<li><a href="/metrics">/metrics</a>: the exporter's own metrics</li>
<li><a href="/probe?target=127.0.0.1">/probe?target=127.0.0.1</a>: every table of an appliance;
add <code>&amp;table=Disk+Information+Table</code> for some tables only</li>
</ul>
</body></html>
)";

void WriteText(QHttpServerResponder& responder, const std::string& text, Status status)
{
    responder.write(QByteArray::fromStdString(text), "text/plain; charset=utf-8", status);
}

// A text from a request goes into an answer or a log line cut short.
std::string Shown(const std::string& text)
{
    return text.size() > 80 ? text.substr(0, 80) + "..." : text;
}

// The query's values of a key. Prometheus writes a blank in a parameter as
// "+", which QUrlQuery leaves as it is.
QStringList QueryValues(const QHttpServerRequest& request, const QString& key)
{
    QString query = request.url().query(QUrl::FullyEncoded);
    query.replace('+', "%20");
    return QUrlQuery(query).allQueryItemValues(key, QUrl::FullyDecoded);
}

// The scrape's own time-out, when it sends one.
std::optional<double> ScrapeTimeout(const QHttpServerRequest& request)
{
    for (const auto& [name, value] : request.headers()) {
        if (name.compare("X-Prometheus-Scrape-Timeout-Seconds", Qt::CaseInsensitive) != 0)
            continue;
        const std::string text = value.trimmed().toStdString();
        double seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error == std::errc() && end == text.data() + text.size() && seconds > 0)
            return seconds;
    }
    return std::nullopt;
}

// The probe ends a little before the scrape gives up, so that its answer
// still arrives: a tenth of the time, at most half a second.
int DeadlineMilliseconds(double timeoutSeconds)
{
    const double margin = std::min(0.5, timeoutSeconds / 10);
    return std::max(50, static_cast<int>((timeoutSeconds - margin) * 1000));
}

} // namespace

ExporterServer::ExporterServer(const ExporterOptions& options, DeviceSettings& devices)
    : m_options(options)
    , m_devices(devices)
{
    m_server.route("/", QHttpServerRequest::Method::Get, [](QHttpServerResponder&& responder) {
        responder.write(QByteArray(IndexPage), "text/html; charset=utf-8");
    });
    m_server.route("/metrics", QHttpServerRequest::Method::Get, [this](QHttpServerResponder&& responder) {
        responder.write(QByteArray::fromStdString(m_metrics.Text()), TextFormatContentType);
    });
    m_server.route("/probe", QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            Probe(request, std::move(responder));
        });
}

ExporterServer::~ExporterServer()
{
    // A probe that goes lets pending events run, which may delete another
    // one first.
    std::vector<QPointer<exporter::Probe>> probes;
    for (exporter::Probe* probe : findChildren<exporter::Probe*>(Qt::FindDirectChildrenOnly))
        probes.emplace_back(probe);
    for (const QPointer<exporter::Probe>& probe : probes)
        delete probe.data();
}

quint16 ExporterServer::Listen(std::string& why)
{
    std::string host;
    std::uint16_t port = 0;
    SplitListenAddress(m_options.ListenAddress, host, port);
    // The options have made sure that a host is an IP address.
    const QHostAddress address
        = host.empty() ? QHostAddress(QHostAddress::Any) : QHostAddress(QString::fromStdString(host));
    const quint16 listening = m_server.listen(address, port);
    if (listening == 0)
        why = "cannot listen on " + m_options.ListenAddress;
    return listening;
}

void ExporterServer::Probe(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    const QStringList targets = QueryValues(request, "target");
    const std::string targetText = targets.size() == 1 ? targets.front().toStdString() : std::string();
    std::string why;
    const std::optional<ProbeTarget> target = ParseProbeTarget(targetText, why);
    if (targets.size() > 1)
        why = "the probe takes one target";
    if (!target || targets.size() > 1) {
        m_metrics.Failure(FailureKind::BadRequest);
        Log(LogLevel::Debug, "probe refused: " + why + ": '" + Shown(targetText) + "'");
        WriteText(responder, why + ": '" + Shown(targetText) + "'\n", Status::BadRequest);
        return;
    }

    std::vector<const TableDefinition*> tables;
    const QStringList captions = QueryValues(request, "table");
    if (captions.isEmpty())
        for (const TableDefinition& table : DeviceTables())
            tables.push_back(&table);
    for (const QString& caption : captions) {
        const std::vector<const TableDefinition*> named = TablesNamedBy(caption.toStdString());
        if (named.size() != 1) {
            std::string text = "'" + Shown(caption.toStdString()) + "' "
                + (named.empty() ? "is no table of the device menu\n"
                                 : "begins the captions of several tables:\n");
            for (const TableDefinition* table : named)
                text += "  " + table->MenuCaption + '\n';
            m_metrics.Failure(FailureKind::BadRequest);
            WriteText(responder, text, Status::BadRequest);
            return;
        }
        if (std::find(tables.begin(), tables.end(), named.front()) == tables.end())
            tables.push_back(named.front());
    }

    QvSessionSettings settings;
    switch (m_devices.For(*target, settings, why)) {
    case DeviceSettings::Outcome::Found:
        break;
    case DeviceSettings::Outcome::Unknown:
        m_metrics.Failure(FailureKind::UnknownTarget);
        Log(LogLevel::Debug, "probe refused: " + why);
        WriteText(responder, why + '\n', Status::BadRequest);
        return;
    case DeviceSettings::Outcome::Broken:
        m_metrics.Failure(FailureKind::Configuration);
        Log(LogLevel::Warn, "probe refused: " + why);
        WriteText(responder, why + '\n', Status::InternalServerError);
        return;
    }

    if (m_metrics.InFlight() >= m_options.MaxProbes) {
        m_metrics.Failure(FailureKind::Overloaded);
        Log(LogLevel::Warn,
            "probe of " + targetText + " refused: " + std::to_string(m_metrics.InFlight())
                + " probes in flight");
        WriteText(responder,
            "too many probes in flight (--web.max-probes=" + std::to_string(m_options.MaxProbes)
                + "); try again later\n",
            Status::ServiceUnavailable);
        return;
    }

    const double timeout = ScrapeTimeout(request).value_or(m_options.ProbeTimeout);
    m_metrics.ProbeStarted();
    // The responder waits in the probe's answer until the walks are done.
    // The connection may close before: its socket is then gone, and the
    // answer is dropped.
    QPointer<QTcpSocket> socket = responder.socket();
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    auto* probe = new exporter::Probe(
        settings, tables, m_options.ParallelTables, DeadlineMilliseconds(timeout),
        [this](
            const std::string& table, const std::string& column) { m_metrics.SampleDropped(table, column); },
        [this, held, socket, targetText](const ProbeOutcome& outcome) {
            m_metrics.ProbeLeft();
            m_metrics.ProbeServed(outcome.Seconds);
            m_metrics.Failure(FailureKind::TableFailed, outcome.TablesFailed);
            m_metrics.Failure(FailureKind::TableTimedOut, outcome.TablesStopped);
            Log(outcome.Success ? LogLevel::Debug : LogLevel::Info,
                "probe of " + targetText + (outcome.Success ? " succeeded" : " failed") + ": "
                    + std::to_string(outcome.TablesFailed) + " tables failed, "
                    + std::to_string(outcome.TablesStopped) + " cut short by the time-out");
            if (socket)
                held->write(QByteArray::fromStdString(outcome.Body), TextFormatContentType);
        });
    // The server owns the probes it has not yet seen go.
    probe->setParent(this);
    probe->Start();
}

} // namespace exporter
