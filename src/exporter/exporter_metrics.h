#pragma once

#include "exporter/metric_writer.h"

#include <map>
#include <string>
#include <utility>

namespace exporter {

// Why a probe failed, as /metrics counts it.
enum class FailureKind {
    BadRequest, // no target, a target that is no address, or an unknown table (400)
    UnknownTarget, // no device configuration file for it (400)
    Configuration, // its configuration file cannot be used (500)
    Overloaded, // too many probes in flight (503)
    TableFailed, // a table's walk failed: the agent's error or its silence
    TableTimedOut, // the probe's time-out cut a walk short
};

// The exporter's own metrics, served on /metrics together with the
// process's.
class ExporterMetrics {
public:
    ExporterMetrics();

    void ProbeStarted() { ++m_inFlight; }
    // A probe answered (with 200): its duration and success.
    void ProbeServed(double seconds);
    void ProbeLeft() { --m_inFlight; }
    void Failure(FailureKind kind, int count = 1);
    void SampleDropped(const std::string& table, const std::string& column);

    int InFlight() const { return m_inFlight; }

    // The exporter's metrics and the process's, in the text format.
    std::string Text() const;

private:
    int m_inFlight = 0;
    double m_probesServed = 0;
    double m_durationSum = 0;
    std::map<double, double> m_durationBuckets; // upper bound -> probes at or below it
    std::map<FailureKind, double> m_failures;
    std::map<std::pair<std::string, std::string>, double> m_dropped;
};

// The process's standard metrics (process_cpu_seconds_total,
// process_resident_memory_bytes, process_start_time_seconds,
// process_open_fds, process_max_fds, process_virtual_memory_bytes), read
// from /proc.
void AddProcessMetrics(MetricSet& metrics);

} // namespace exporter
