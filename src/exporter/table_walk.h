#pragma once

#include "catalogue/device_tables.h"
#include "exporter/table_metrics.h"
#include "snmplib/QvReporting.h"
#include "snmplib/QvSNMPRequest2Controls.h"
#include "snmplib/QvSession.h"

#include <functional>
#include <string>
#include <vector>

namespace exporter {

// Requests copy the process-wide settings when they are made: the
// appliance's settings stand there from this base's construction until the
// walk's constructor body puts the saved ones back.
class RequestSettingsScope {
protected:
    explicit RequestSettingsScope(const QvSessionSettings& settings);
    void RestoreSettings() { QvSNMPSettings = m_saved; }

private:
    const QvSessionSettings m_saved;
};

// One table of a probe, walked with the asynchronous engine like a table
// window walks it, its rows kept as display texts. Several walks of one
// or more probes may be under way at once: each is a request of its own
// on the library's one session.
class TableWalk : private RequestSettingsScope, public QvSNMPRequest2Controls, private QvStatusControl {
public:
    enum class State { Waiting, Running, Done, Failed, Stopped };

    // settings: the appliance's; ended runs once when the walk has ended,
    // whichever way.
    TableWalk(const TableDefinition& table, const QvSessionSettings& settings, std::function<void()> ended);
    // Only once no answer is pending (Idle()).
    ~TableWalk() override;

    void Start();
    // Ends the walk at the next answer; the walk then counts as stopped.
    void Stop();
    // Marks a walk that never started as stopped.
    void Cancel();
    // Stops the walk and tells no one of its end any more: its owner goes.
    void Detach();

    // A walk whose answer handling raised ends without its completion
    // event; this finds it no longer busy and ends it as failed.
    void CheckEnded();

    const TableDefinition& Table() const { return m_table; }
    State CurrentState() const { return m_state; }
    bool Ended() const { return m_state != State::Waiting && m_state != State::Running; }
    // No answer on its way: the walk may go.
    bool Idle() const { return !Busy && Request.Pending == 0; }
    const std::vector<TableRow>& Rows() const { return m_rows; }
    // Why the walk failed: the engine's result text.
    const std::string& FailureText() const { return m_failure; }

protected:
    void RowReceived() override;

private:
    void ShowLogLine(const std::string& line) override { m_lastLogLine = line; }
    void End(State state, const std::string& failure);

    const TableDefinition& m_table;
    std::function<void()> m_ended;
    State m_state = State::Waiting;
    bool m_stopAsked = false;
    std::vector<TableRow> m_rows;
    std::string m_failure;
    std::string m_lastLogLine;
};

} // namespace exporter
