#include "panels/table_auto_refresh.h"

#include <algorithm>
#include <utility>

const std::vector<int>& TableAutoRefresh::Intervals()
{
    static const std::vector<int> offered { 0, 5, 10, 30, 60, 300 };
    return offered;
}

bool TableAutoRefresh::Offered(int seconds)
{
    const std::vector<int>& offered = Intervals();
    return std::find(offered.begin(), offered.end(), seconds) != offered.end();
}

std::string TableAutoRefresh::IntervalText(int seconds)
{
    if (seconds > 0 && seconds % 60 == 0)
        return std::to_string(seconds / 60) + " min";
    return std::to_string(seconds) + " s";
}

std::string TableAutoRefresh::StatusSuffix(int seconds, int changes)
{
    return " Every " + IntervalText(seconds) + ": " + std::to_string(changes)
        + (changes == 1 ? " change." : " changes.");
}

TableAutoRefresh::TableAutoRefresh(QObject* parent, std::function<bool()> startRound)
    : QObject(parent)
    , m_startRound(std::move(startRound))
{
    // One shot for the one round that is due next, never a ticking timer.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { due(); });
}

void TableAutoRefresh::SetSeconds(int seconds)
{
    m_seconds = Offered(seconds) ? seconds : 0;
    schedule();
}

void TableAutoRefresh::ReadStarted()
{
    m_readRunning = true;
    m_timer.stop();
}

void TableAutoRefresh::ReadEnded()
{
    m_readRunning = false;
    // A round whose end went untold ends with its read.
    if (m_roundRunning)
        RoundEnded();
    schedule();
}

void TableAutoRefresh::RoundEnded()
{
    if (!m_roundRunning)
        return;
    m_roundRunning = false;
    ++m_roundsDone;
}

void TableAutoRefresh::Pause()
{
    ++m_pauses;
    m_timer.stop();
}

void TableAutoRefresh::Resume()
{
    if (m_pauses > 0)
        --m_pauses;
    schedule();
}

void TableAutoRefresh::SetWaitForTesting(int milliseconds)
{
    m_testWaitMs = milliseconds;
    schedule();
}

void TableAutoRefresh::StartRoundNow()
{
    m_timer.stop();
    due();
}

void TableAutoRefresh::schedule()
{
    m_timer.stop();
    if (m_seconds == 0 || m_pauses > 0 || m_readRunning || m_roundRunning)
        return;
    m_timer.start(m_testWaitMs >= 0 ? m_testWaitMs : m_seconds * 1000);
}

void TableAutoRefresh::due()
{
    if (m_seconds == 0 || m_pauses > 0 || m_readRunning || m_roundRunning)
        return;
    m_roundRunning = true;
    m_roundSeconds = m_seconds;
    ++m_roundsStarted;
    if (!m_startRound || !m_startRound()) {
        // Nothing went out: the round is due again an interval later.
        m_roundRunning = false;
        --m_roundsStarted;
        schedule();
    }
}
