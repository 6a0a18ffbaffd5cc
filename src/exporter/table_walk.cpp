#include "exporter/table_walk.h"

#include <exception>

namespace exporter {

namespace {

// A failure to send reaches only the request's error callback, a plain
// function: the walk that sent reads it right after.
QvSNMPError g_sendFailure;

void KeepSendFailure(QvSNMPError* error)
{
    g_sendFailure = *error;
}

} // namespace

RequestSettingsScope::RequestSettingsScope(const QvSessionSettings& settings)
    : m_saved(QvSNMPSettings)
{
    QvSNMPSettings = settings;
}

TableWalk::TableWalk(
    const TableDefinition& table, const QvSessionSettings& settings, std::function<void()> ended)
    : RequestSettingsScope(settings)
    , m_table(table)
    , m_ended(std::move(ended))
{
    RestoreSettings();
    SetStatusControl(this);
    Request.VarList = BuildVarList(m_table);
    Request.ErrorCallback = KeepSendFailure;
    OnGetComplete = [this](QvSNMPRequest2Controls*, QvSNMPError* result) {
        if (m_stopAsked)
            End(State::Stopped, "the walk did not end before the probe's time-out");
        else if (result->Code != 0)
            End(State::Failed, result->Text);
        else
            End(State::Done, {});
    };
}

TableWalk::~TableWalk()
{
    Request.WaitForPendingAnswers();
}

void TableWalk::Start()
{
    m_state = State::Running;
    g_sendFailure = QvSNMPError();
    bool sent = false;
    try {
        sent = Get();
    } catch (const std::exception& error) {
        End(State::Failed, error.what());
        return;
    }
    if (!sent && !Ended())
        End(State::Failed, g_sendFailure.Text.empty() ? "SNMP request not sent!" : g_sendFailure.Text);
}

void TableWalk::Stop()
{
    m_stopAsked = true;
    Request.Active = 0;
}

void TableWalk::Cancel()
{
    if (m_state == State::Waiting)
        End(State::Stopped, "the walk did not start before the probe's time-out");
}

void TableWalk::Detach()
{
    m_ended = nullptr;
    Stop();
}

void TableWalk::CheckEnded()
{
    if (m_state == State::Running && !Busy)
        End(State::Failed, m_lastLogLine.empty() ? "the walk ended without an answer" : m_lastLogLine);
}

void TableWalk::RowReceived()
{
    TableRow row;
    row.reserve(Request.VarList.Count());
    for (int i = 0; i < Request.VarList.Count(); ++i)
        row.push_back(Request.VarList.Var(i).Value);
    m_rows.push_back(std::move(row));
}

void TableWalk::End(State state, const std::string& failure)
{
    if (Ended())
        return;
    m_state = state;
    m_failure = failure;
    if (m_ended)
        m_ended();
}

} // namespace exporter
