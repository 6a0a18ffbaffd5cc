#pragma once

#include "exporter/device_settings.h"
#include "exporter/exporter_metrics.h"
#include "exporter/exporter_options.h"

#include <QHttpServer>
#include <QObject>

#include <string>

class QHttpServerRequest;
class QHttpServerResponder;

namespace exporter {

// The exporter's HTTP side on Qt HTTP Server, which runs on the event loop
// the engine's answers arrive on: GET /probe walks an appliance's tables,
// GET /metrics gives the exporter's own metrics, GET / a page of links. A
// probe holds its connection's responder until it answers; no thread is
// made for it.
class ExporterServer : public QObject {
    Q_OBJECT

public:
    ExporterServer(const ExporterOptions& options, DeviceSettings& devices);
    // The probes in flight go first, while the connections they would
    // answer still exist.
    ~ExporterServer() override;

    // Listens on the options' address; the port listened on (the system's
    // choice for port 0), or 0 with why filled when it cannot.
    quint16 Listen(std::string& why);

private:
    void Probe(const QHttpServerRequest& request, QHttpServerResponder&& responder);

    const ExporterOptions m_options;
    DeviceSettings& m_devices;
    ExporterMetrics m_metrics;
    QHttpServer m_server;
};

} // namespace exporter
