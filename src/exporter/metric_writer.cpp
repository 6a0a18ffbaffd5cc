#include "exporter/metric_writer.h"

#include <charconv>
#include <cmath>

namespace exporter {

const char* const TextFormatContentType = "text/plain; version=0.0.4; charset=utf-8";

namespace {

// A label value escapes backslash, double quote and line feed; the help
// text only backslash and line feed.
std::string Escaped(const std::string& text, bool quotes)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '"' && quotes)
            escaped += "\\\"";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

MetricFamily& MetricSet::Family(const std::string& name, const std::string& help, const std::string& type)
{
    const auto [at, added] = m_byName.emplace(name, m_families.size());
    if (added)
        m_families.push_back({ name, help, type, {} });
    return m_families[at->second];
}

void MetricSet::Add(
    const std::string& name, const std::string& help, const std::string& type, Labels labels, double value)
{
    Family(name, help, type).Samples.push_back({ std::move(labels), value, {} });
}

std::string FormatValue(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string WriteTextFormat(const std::vector<MetricFamily>& families)
{
    std::string text;
    for (const MetricFamily& family : families) {
        text += "# HELP " + family.Name + ' ' + Escaped(family.Help, false) + '\n';
        text += "# TYPE " + family.Name + ' ' + family.Type + '\n';
        for (const Sample& sample : family.Samples) {
            text += family.Name + sample.Suffix;
            if (!sample.SampleLabels.empty()) {
                text += '{';
                bool first = true;
                for (const auto& [label, value] : sample.SampleLabels) {
                    if (!first)
                        text += ',';
                    first = false;
                    text += label + "=\"" + Escaped(value, true) + '"';
                }
                text += '}';
            }
            text += ' ' + FormatValue(sample.Value) + '\n';
        }
    }
    return text;
}

} // namespace exporter
