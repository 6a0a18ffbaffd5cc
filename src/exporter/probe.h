#pragma once

#include "catalogue/device_tables.h"
#include "exporter/table_metrics.h"
#include "exporter/table_walk.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace exporter {

// What a probe ended with: the metrics text and what the exporter's own
// metrics count of it.
struct ProbeOutcome {
    std::string Body;
    bool Success = false;
    double Seconds = 0;
    int TablesFailed = 0; // the agent's failures, time-outs of requests among them
    int TablesStopped = 0; // walks the probe's own time-out ended
};

// One probe of one appliance: walks its tables, at most parallelTables at
// a time, and answers once every walk has ended or when the deadline comes,
// whichever is first; at the deadline the walks still under way or never
// started count as failed. The object then stays until no answer of its
// walks is on its way, and deletes itself.
class Probe : public QObject {
    Q_OBJECT

public:
    using Finished = std::function<void(const ProbeOutcome& outcome)>;

    Probe(const QvSessionSettings& settings, std::vector<const TableDefinition*> tables, int parallelTables,
        int deadlineMilliseconds, DroppedSample dropped, Finished finished);
    ~Probe() override;

    void Start();

private:
    void StartWaitingWalks();
    void WalkEnded();
    void Deadline();
    void Answer();
    void Check();

    std::vector<std::unique_ptr<TableWalk>> m_walks;
    const int m_parallelTables;
    const int m_deadlineMilliseconds;
    DroppedSample m_dropped;
    Finished m_finished;
    bool m_answered = false;
    QElapsedTimer m_clock;
    QTimer m_deadline;
    // Finds walks that ended without their event, and the moment the
    // object may go.
    QTimer m_watch;
};

} // namespace exporter
