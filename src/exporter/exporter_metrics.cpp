#include "exporter/exporter_metrics.h"

namespace exporter {

namespace {

const char* KindLabel(FailureKind kind)
{
    switch (kind) {
    case FailureKind::BadRequest:
        return "bad_request";
    case FailureKind::UnknownTarget:
        return "unknown_target";
    case FailureKind::Configuration:
        return "configuration";
    case FailureKind::Overloaded:
        return "overloaded";
    case FailureKind::TableFailed:
        return "table_failed";
    case FailureKind::TableTimedOut:
        return "table_timed_out";
    }
    return "unknown";
}

constexpr FailureKind AllKinds[]
    = { FailureKind::BadRequest, FailureKind::UnknownTarget, FailureKind::Configuration,
          FailureKind::Overloaded, FailureKind::TableFailed, FailureKind::TableTimedOut };

} // namespace

ExporterMetrics::ExporterMetrics()
{
    for (const double bound : { 0.05, 0.1, 0.25, 0.5, 1.0, 2.5, 5.0, 10.0, 30.0 })
        m_durationBuckets[bound] = 0;
    // Every kind is there from the start, so rate() sees its first failure.
    for (const FailureKind kind : AllKinds)
        m_failures[kind] = 0;
}

void ExporterMetrics::ProbeServed(double seconds)
{
    ++m_probesServed;
    m_durationSum += seconds;
    for (auto& [bound, count] : m_durationBuckets)
        if (seconds <= bound)
            ++count;
}

void ExporterMetrics::Failure(FailureKind kind, int count)
{
    m_failures[kind] += count;
}

void ExporterMetrics::SampleDropped(const std::string& table, const std::string& column)
{
    ++m_dropped[{ table, column }];
}

std::string ExporterMetrics::Text() const
{
    MetricSet metrics;
    metrics.Add("arx_exporter_probes_total", "Probes answered with metrics", "counter", {}, m_probesServed);
    MetricFamily& durations = metrics.Family(
        "arx_exporter_probe_duration_seconds", "How long the answered probes took", "histogram");
    for (const auto& [bound, count] : m_durationBuckets)
        durations.Samples.push_back({ { { "le", FormatValue(bound) } }, count, "_bucket" });
    durations.Samples.push_back({ { { "le", "+Inf" } }, m_probesServed, "_bucket" });
    durations.Samples.push_back({ {}, m_durationSum, "_sum" });
    durations.Samples.push_back({ {}, m_probesServed, "_count" });
    for (const auto& [kind, count] : m_failures)
        metrics.Add("arx_exporter_probe_failures_total",
            "Probes refused, and tables whose walk failed or was cut short, by kind", "counter",
            { { "kind", KindLabel(kind) } }, count);
    metrics.Add("arx_exporter_probes_in_flight", "Probes under way", "gauge", {}, m_inFlight);
    metrics.Family("arx_exporter_samples_dropped_total",
        "Samples left out because the agent's text did not fit the column's rule", "counter");
    for (const auto& [where, count] : m_dropped)
        metrics.Add("arx_exporter_samples_dropped_total", "", "counter",
            { { "table", where.first }, { "column", where.second } }, count);
    AddProcessMetrics(metrics);
    return WriteTextFormat(metrics.Families());
}

} // namespace exporter
