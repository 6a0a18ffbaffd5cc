#pragma once

#include "exporter/exporter_log.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace exporter {

// The port the exporter listens on unless told otherwise. Prometheus'
// list of exporter ports has handed out all of 9100-9999, so this one lies
// outside it, clear of the well-known services and below the system's
// ephemeral ports.
inline constexpr std::uint16_t DefaultPort = 17300;

// The exporter's command line, in the Prometheus exporters' convention:
// "--name=value" or "--name value".
struct ExporterOptions {
    // "[host]:port", the host an IP address; an empty host listens on every
    // address.
    std::string ListenAddress = ":" + std::to_string(DefaultPort);
    std::string ConfigFile;
    LogLevel Level = LogLevel::Info;
    // Tables of one probe walked at the same time.
    int ParallelTables = 4;
    // Probes served at the same time; more are answered 503.
    int MaxProbes = 64;
    // Rows asked for per GET-BULK exchange over SNMPv2c and SNMPv3; 0
    // walks with get-next (SNMPv1 always does).
    int MaxRepetitions = 25;
    // How long a probe may take when the scrape does not say, in seconds.
    double ProbeTimeout = 10.0;
};

enum class OptionsOutcome {
    Run,
    Done, // --help or --version printed: exit 0
    WrongUsage, // the error printed: exit 2
};

OptionsOutcome ParseExporterOptions(const std::vector<std::string>& arguments, ExporterOptions& options,
    std::ostream& out, std::ostream& err);

// The host and port of a listen address; false when it is no "[host]:port"
// with an IP address (or nothing) as host and a port from 0 to 65535.
bool SplitListenAddress(const std::string& address, std::string& host, std::uint16_t& port);

} // namespace exporter
