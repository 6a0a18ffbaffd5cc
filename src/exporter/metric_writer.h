#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace exporter {

using Labels = std::vector<std::pair<std::string, std::string>>;

struct Sample {
    Labels SampleLabels;
    double Value = 0;
    // For a histogram's series: "_bucket", "_sum" or "_count"; else empty.
    std::string Suffix;
};

// One metric family: its name, help, type ("gauge", "counter",
// "histogram") and samples.
struct MetricFamily {
    std::string Name;
    std::string Help;
    std::string Type;
    std::vector<Sample> Samples;
};

// Families in the order they were first named, each with all its samples
// together, as the text format wants them.
class MetricSet {
public:
    // The family of this name, made with help and type when new.
    MetricFamily& Family(const std::string& name, const std::string& help, const std::string& type);
    void Add(const std::string& name, const std::string& help, const std::string& type, Labels labels,
        double value);
    const std::vector<MetricFamily>& Families() const { return m_families; }

private:
    std::vector<MetricFamily> m_families;
    std::map<std::string, std::size_t> m_byName;
};

// The content type of the Prometheus text exposition format 0.0.4.
extern const char* const TextFormatContentType;

// The families in the text exposition format 0.0.4: "# HELP" and "# TYPE"
// lines, then one line per sample with its labels' values escaped.
std::string WriteTextFormat(const std::vector<MetricFamily>& families);

// A value as the format writes it: the shortest text that reads back as
// the same double; "NaN", "+Inf" and "-Inf" for the others.
std::string FormatValue(double value);

} // namespace exporter
