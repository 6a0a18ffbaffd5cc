#include "read_outcome.h"

#include "snmplib/QvSNMPError.h"

namespace faultstest {
namespace {

// The request's error callback is a plain function; the read in progress
// names where its failures go.
std::vector<std::string>* g_failures = nullptr;

void KeepFailure(QvSNMPError* error)
{
    if (g_failures)
        g_failures->push_back(error->Text);
}

} // namespace

std::string ReadOutcome::report() const
{
    std::string text;
    for (const std::string& line : log.empty() ? failures : log)
        text += line + "\n";
    return text;
}

ReadOutcome ReadWith(enginetest::RowCollector& requester, std::uint8_t mode,
    const std::function<void(enginetest::RowCollector&)>& prepare)
{
    ReadOutcome outcome;
    enginetest::RecordingStatus status;
    requester.rows.clear();
    requester.Mode = mode;
    requester.SetStatusControl(&status);
    requester.Request.ErrorCallback = &KeepFailure;
    g_failures = &outcome.failures;
    if (prepare)
        prepare(requester);
    outcome.ok = requester.Get();
    // Long enough for a walk of a thousand rows under the sanitizers; a
    // read that has not ended by then counts as hung.
    outcome.finished = enginetest::WaitUntil([&] { return requester.Busy == 0; }, 60000);
    outcome.pending = requester.Request.Pending;
    outcome.rows = requester.rows;
    outcome.log = status.lines;
    g_failures = nullptr;
    requester.Request.ErrorCallback = nullptr;
    requester.SetStatusControl(nullptr);
    return outcome;
}

ReadOutcome ReadTable(
    const char* caption, std::uint8_t mode, const std::function<void(enginetest::RowCollector&)>& prepare)
{
    enginetest::RowCollector requester;
    requester.Request.VarList = BuildVarList(*FindTableByCaption(caption));
    return ReadWith(requester, mode, prepare);
}

std::vector<std::vector<std::string>> DiskRows(int rows)
{
    std::vector<std::vector<std::string>> result;
    for (int row = 1; row <= rows; ++row) {
        std::vector<std::string> cells { std::to_string(row) };
        for (int column = 2; column <= 6; ++column)
            cells.push_back("r" + std::to_string(row) + "c" + std::to_string(column));
        result.push_back(cells);
    }
    return result;
}

} // namespace faultstest
