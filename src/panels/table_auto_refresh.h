#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

// When a table window reads its table again by itself: the interval a
// person chose (Off, or one of the offered ones), the one timer of the next
// due round, and whether a round is under way.
//
// Rounds never overlap, nor run beside another read: the next round is due
// an interval after the last read ended, whatever read it was, and none is
// due while a read runs or the rounds are paused. With the interval Off no
// timer runs at all. A round due while it cannot start waits for the end
// of the read or the pause that kept it.
class TableAutoRefresh : public QObject {
public:
    // The intervals offered, in seconds, Off (0) first.
    static const std::vector<int>& Intervals();
    static bool Offered(int seconds);
    // "5 s", "10 s", "1 min", "5 min".
    static std::string IntervalText(int seconds);
    // What the status line adds to a round's outcome: " Every 10 s: 3 changes."
    static std::string StatusSuffix(int seconds, int changes);

    // startRound starts a round's read and says whether it could.
    TableAutoRefresh(QObject* parent, std::function<bool()> startRound);

    int Seconds() const { return m_seconds; }
    // A value that is not offered is taken as Off. Chosen while a read runs,
    // the interval counts from the end of that read.
    void SetSeconds(int seconds);

    bool RoundRunning() const { return m_roundRunning; }
    // The interval the round under way was started with.
    int RoundSeconds() const { return m_roundSeconds; }
    int RoundsStarted() const { return m_roundsStarted; }
    int RoundsDone() const { return m_roundsDone; }
    // Whether the timer of a next round runs.
    bool Due() const { return m_timer.isActive(); }

    // Every read, a round's or another, tells its start and its end; a
    // round's end is told before the read's.
    void ReadStarted();
    void ReadEnded();
    void RoundEnded();

    // While paused (a dialog over the window, the window closing) no round
    // starts; pauses nest.
    void Pause();
    void Resume();

    // For tests and benchmarks: the wait between rounds in milliseconds
    // instead of the interval (a negative wait: the interval again), and
    // the round due now rather than at the end of the wait.
    void SetWaitForTesting(int milliseconds);
    void StartRoundNow();

private:
    void schedule();
    void due();

    std::function<bool()> m_startRound;
    QTimer m_timer;
    int m_seconds = 0;
    int m_roundSeconds = 0;
    int m_testWaitMs = -1;
    int m_pauses = 0;
    bool m_readRunning = false;
    bool m_roundRunning = false;
    int m_roundsStarted = 0;
    int m_roundsDone = 0;
};
