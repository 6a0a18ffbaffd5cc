#include "exporter/exporter_options.h"

#include <QHostAddress>
#include <QString>

#include <charconv>
#include <functional>
#include <map>
#include <ostream>

namespace exporter {

namespace {

const char* const Program = "arx-7300-02-exporter";

const char* const Help = R"(usage: arx-7300-02-exporter [options]

Serves the tables of ARX-7300-02 appliances as Prometheus metrics:
  GET /probe?target=ADDRESS[:PORT][&table=CAPTION...]   one appliance's tables
  GET /metrics                                          the exporter's own metrics

Options:
  --web.listen-address=[HOST]:PORT  where to listen (default :17300, every address)
  --config.file=FILE                the exporter's configuration (credentials_file, registry_file)
  --log.level=LEVEL                 debug, info, warn or error (default info)
  --snmp.parallel-tables=N          tables of one probe walked at once (default 4)
  --snmp.max-repetitions=N          rows per GET-BULK exchange, 0 for get-next (default 25)
  --web.max-probes=N                probes served at once; more are answered 503 (default 64)
  --web.probe-timeout=SECONDS       a probe's time when the scrape sends none (default 10)
  --help                            this text
  --version                         the version
)";

bool ReadWholeNumber(const std::string& text, int low, int high, int& value)
{
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end && !text.empty() && value >= low && value <= high;
}

bool ReadSeconds(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end && !text.empty() && value > 0 && value <= 86400;
}

} // namespace

bool SplitListenAddress(const std::string& address, std::string& host, std::uint16_t& port)
{
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos)
        return false;
    int number = 0;
    if (!ReadWholeNumber(address.substr(colon + 1), 0, 65535, number))
        return false;
    host = address.substr(0, colon);
    // "[::1]:17300" names an IPv6 address in brackets.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    port = static_cast<std::uint16_t>(number);
    // The server listens on an address, never on a name it would resolve.
    return host.empty() || !QHostAddress(QString::fromStdString(host)).isNull();
}

OptionsOutcome ParseExporterOptions(
    const std::vector<std::string>& arguments, ExporterOptions& options, std::ostream& out, std::ostream& err)
{
    auto wrong = [&](const std::string& text) {
        err << Program << ": " << text << " (--help lists the options)\n";
        return OptionsOutcome::WrongUsage;
    };
    // Each option's reader: false when its value does not fit.
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        { "--web.listen-address",
            [&](const std::string& value) {
                std::string host;
                std::uint16_t port = 0;
                options.ListenAddress = value;
                return SplitListenAddress(value, host, port);
            } },
        { "--config.file",
            [&](const std::string& value) {
                options.ConfigFile = value;
                return !value.empty();
            } },
        { "--log.level", [&](const std::string& value) { return ParseLogLevel(value, options.Level); } },
        { "--snmp.parallel-tables",
            [&](const std::string& value) { return ReadWholeNumber(value, 1, 64, options.ParallelTables); } },
        { "--snmp.max-repetitions",
            [&](const std::string& value) {
                return ReadWholeNumber(value, 0, 1000, options.MaxRepetitions);
            } },
        { "--web.max-probes",
            [&](const std::string& value) { return ReadWholeNumber(value, 1, 100000, options.MaxProbes); } },
        { "--web.probe-timeout",
            [&](const std::string& value) { return ReadSeconds(value, options.ProbeTimeout); } },
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            out << Help;
            return OptionsOutcome::Done;
        }
        if (argument == "--version") {
            out << Program << ' ' << ARX_PROJECT_VERSION << '\n';
            return OptionsOutcome::Done;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const auto option = valued.find(name);
        if (option == valued.end())
            return wrong("unknown option '" + name + "'");
        std::string value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return wrong(name + " needs a value");
        if (!option->second(value))
            return wrong("'" + value + "' is no valid value of " + name);
    }
    return OptionsOutcome::Run;
}

} // namespace exporter
