#include "exporter/exporter_metrics.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <unistd.h>

namespace exporter {

namespace {

std::string ReadWhole(const char* fileName)
{
    std::ifstream file(fileName);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The fields of /proc/self/stat after the program's name, which may hold
// blanks and parentheses: field 3 (state) is the first.
std::vector<std::string> StatFields()
{
    const std::string stat = ReadWhole("/proc/self/stat");
    std::vector<std::string> fields;
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return fields;
    std::istringstream rest(stat.substr(close + 1));
    std::string field;
    while (rest >> field)
        fields.push_back(field);
    return fields;
}

// The system's boot time from /proc/stat ("btime"), in seconds since 1970.
double BootTime()
{
    std::istringstream lines(ReadWhole("/proc/stat"));
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("btime ", 0) == 0)
            return std::stod(line.substr(6));
    return 0;
}

} // namespace

void AddProcessMetrics(MetricSet& metrics)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    metrics.Add(
        "process_cpu_seconds_total", "Total user and system CPU time spent in seconds.", "counter", {}, cpu);

    const double pageSize = static_cast<double>(sysconf(_SC_PAGESIZE));
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    const std::vector<std::string> fields = StatFields();
    // Field 22 (starttime, in clock ticks after boot), 23 (vsize, bytes) and
    // 24 (rss, pages) stand at 19, 20 and 21 counted from field 3.
    if (fields.size() > 21) {
        metrics.Add("process_virtual_memory_bytes", "Virtual memory size in bytes.", "gauge", {},
            std::stod(fields[20]));
        metrics.Add("process_resident_memory_bytes", "Resident memory size in bytes.", "gauge", {},
            std::stod(fields[21]) * pageSize);
        metrics.Add("process_start_time_seconds", "Start time of the process since unix epoch in seconds.",
            "gauge", {}, BootTime() + std::stod(fields[19]) / ticks);
    }
    std::error_code error;
    double open = 0;
    for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
         entry.increment(error))
        ++open;
    metrics.Add("process_open_fds", "Number of open file descriptors.", "gauge", {}, open);
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0)
        metrics.Add("process_max_fds", "Maximum number of open file descriptors.", "gauge", {},
            static_cast<double>(limit.rlim_cur));
}

} // namespace exporter
