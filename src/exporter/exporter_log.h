#pragma once

#include <string>
#include <string_view>

namespace exporter {

// The exporter's log on standard error, one logfmt line per event
// ("level=info msg=..."), as the Prometheus exporters write theirs. A line
// never holds a community or a password: callers pass only addresses,
// table captions and the engine's result texts.
enum class LogLevel { Debug, Info, Warn, Error };

// "debug", "info", "warn" or "error"; false for any other text.
bool ParseLogLevel(std::string_view text, LogLevel& level);

void SetLogLevel(LogLevel level);
void Log(LogLevel level, const std::string& message);

} // namespace exporter
