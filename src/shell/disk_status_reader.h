#pragma once

#include "shell/disk_bays.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class TTableRowsRequester;

// Reads the Disk Information Table, and then the first row of the RAID
// Information Table, in the background with the asynchronous engine: no
// window waits, nothing is ever written to the agent, and a read never
// starts while another is under way. After each read the next one is due
// after the interval (one single-shot timer; nothing runs in between), so a
// slow agent stretches the interval instead of piling reads up.
class TDiskStatusReader : public QObject {
public:
    // intervalSeconds: 0 reads only when asked (ReadNow).
    explicit TDiskStatusReader(int intervalSeconds, QObject* parent = nullptr);
    // Lets the answers still on their way arrive (see
    // QvSNMPRequest::WaitForPendingAnswers); OnRead is not called for them.
    ~TDiskStatusReader() override;
    TDiskStatusReader(const TDiskStatusReader&) = delete;
    TDiskStatusReader& operator=(const TDiskStatusReader&) = delete;

    // Starts a read now, unless one is under way: that one is the read asked for.
    void ReadNow();

    // Called after each read with what it found.
    std::function<void(const DiskReading&)> OnRead;

    const DiskReading& Last() const { return m_reading; }
    bool Reading() const { return m_readUnderWay; }
    // Reads ended since construction.
    int ReadsEnded() const { return m_readsEnded; }
    int IntervalSeconds() const { return m_intervalSeconds; }
    // Whether the next read is due by itself (the single-shot timer runs).
    bool NextReadScheduled() const { return m_next.isActive(); }

private:
    void DiskReadEnded(bool ok, const std::string& failure);
    void RaidReadEnded(bool ok);
    void Finish();

    const int m_intervalSeconds;
    QTimer m_next;
    std::unique_ptr<TTableRowsRequester> m_disks;
    std::unique_ptr<TTableRowsRequester> m_raids;
    DiskReading m_reading;
    bool m_readUnderWay = false;
    int m_readsEnded = 0;
};
