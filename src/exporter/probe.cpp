#include "exporter/probe.h"

#include "exporter/column_rules.h"
#include "exporter/exporter_log.h"

namespace exporter {

Probe::Probe(const QvSessionSettings& settings, std::vector<const TableDefinition*> tables,
    int parallelTables, int deadlineMilliseconds, DroppedSample dropped, Finished finished)
    : m_parallelTables(parallelTables)
    , m_deadlineMilliseconds(deadlineMilliseconds)
    , m_dropped(std::move(dropped))
    , m_finished(std::move(finished))
{
    for (const TableDefinition* table : tables)
        m_walks.push_back(std::make_unique<TableWalk>(*table, settings, [this] { WalkEnded(); }));
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &Probe::Deadline);
    m_watch.setInterval(100);
    connect(&m_watch, &QTimer::timeout, this, &Probe::Check);
}

Probe::~Probe()
{
    // A walk that goes waits for its answers, and those end the other
    // walks: none of that may reach a probe that is going.
    m_answered = true;
    m_watch.stop();
    m_deadline.stop();
    for (auto& walk : m_walks)
        walk->Detach();
    m_walks.clear();
}

void Probe::Start()
{
    m_clock.start();
    m_deadline.start(m_deadlineMilliseconds);
    m_watch.start();
    StartWaitingWalks();
}

void Probe::StartWaitingWalks()
{
    // Starting a walk may end it at once (nothing sent), which starts the
    // next one from WalkEnded: count what runs anew each time.
    for (auto& walk : m_walks) {
        if (m_answered)
            return;
        int running = 0;
        for (const auto& other : m_walks)
            running += other->CurrentState() == TableWalk::State::Running;
        if (running >= m_parallelTables)
            return;
        if (walk->CurrentState() == TableWalk::State::Waiting)
            walk->Start();
    }
}

void Probe::WalkEnded()
{
    if (m_answered)
        return;
    for (const auto& walk : m_walks)
        if (!walk->Ended()) {
            StartWaitingWalks();
            return;
        }
    Answer();
}

void Probe::Deadline()
{
    if (m_answered)
        return;
    for (auto& walk : m_walks) {
        walk->Cancel();
        if (!walk->Ended())
            walk->Stop();
    }
    Answer();
}

void Probe::Answer()
{
    m_answered = true;
    m_deadline.stop();
    ProbeOutcome outcome;
    outcome.Success = true;
    MetricSet metrics;
    const std::string walkHelp
        = "1 when the table was walked to its end, 0 when its walk failed or was cut short";
    for (const auto& walk : m_walks) {
        const TableDefinition& table = walk->Table();
        const bool done = walk->CurrentState() == TableWalk::State::Done;
        metrics.Add(
            "arx_table_walk_success", walkHelp, "gauge", { { "table", table.MenuCaption } }, done ? 1 : 0);
        if (!done) {
            outcome.Success = false;
            // A walk still running when the deadline came is stopped but
            // not yet ended: it counts as cut short too.
            const bool stopped = walk->CurrentState() != TableWalk::State::Failed;
            ++(stopped ? outcome.TablesStopped : outcome.TablesFailed);
            Log(LogLevel::Debug,
                table.MenuCaption + ": "
                    + (stopped ? "the walk did not end before the probe's time-out" : walk->FailureText()));
        }
    }
    for (const auto& walk : m_walks) {
        metrics.Add("arx_table_walk_rows", "The rows each table's walk read", "gauge",
            { { "table", walk->Table().MenuCaption } }, static_cast<double>(walk->Rows().size()));
    }
    // What a table gave is kept even when its walk was cut short: every
    // value is the agent's, and arx_table_walk_success says the table is
    // not whole.
    for (const auto& walk : m_walks)
        if (const TableRules* rules = RulesForTable(walk->Table().MenuCaption))
            AddTableMetrics(*rules, walk->Rows(), metrics, m_dropped);
    outcome.Seconds = static_cast<double>(m_clock.nsecsElapsed()) / 1e9;
    metrics.Add("arx_probe_success", "1 when every table of the probe was walked to its end", "gauge", {},
        outcome.Success ? 1 : 0);
    metrics.Add("arx_probe_duration_seconds", "How long the probe took", "gauge", {}, outcome.Seconds);
    outcome.Body = WriteTextFormat(metrics.Families());
    // The rows are written out; the walks still under way keep only what
    // their answers need.
    if (m_finished)
        m_finished(outcome);
    Check();
}

void Probe::Check()
{
    for (auto& walk : m_walks)
        walk->CheckEnded();
    if (!m_answered)
        return;
    for (const auto& walk : m_walks)
        if (!walk->Idle())
            return;
    m_watch.stop();
    deleteLater();
}

} // namespace exporter
