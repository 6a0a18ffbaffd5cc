#include "exporter/exporter_log.h"

#include <QDateTime>

#include <iostream>

namespace exporter {

namespace {

LogLevel g_level = LogLevel::Info;

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warn:
        return "warn";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

// logfmt quotes a value with a quote, backslash or line break inside.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (c == '\n')
            quoted += "\\n";
        else
            quoted += c;
    }
    return quoted + '"';
}

} // namespace

bool ParseLogLevel(std::string_view text, LogLevel& level)
{
    for (const LogLevel candidate : { LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error })
        if (text == LevelName(candidate)) {
            level = candidate;
            return true;
        }
    return false;
}

void SetLogLevel(LogLevel level)
{
    g_level = level;
}

void Log(LogLevel level, const std::string& message)
{
    if (level < g_level)
        return;
    const std::string time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    std::cerr << "ts=" << time << " level=" << LevelName(level) << " msg=" << Quoted(message) << std::endl;
}

} // namespace exporter
