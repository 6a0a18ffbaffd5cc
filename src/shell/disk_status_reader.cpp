#include "shell/disk_status_reader.h"

#include "catalogue/device_tables.h"
#include "platform/clock.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvReporting.h"
#include "snmplib/QvSNMPRequest2Controls.h"

#include <QMetaObject>

#include <chrono>
#include <stdexcept>

namespace {

const TableDefinition& TableNamed(const char* menuCaption)
{
    const TableDefinition* table = FindTableByCaption(menuCaption);
    if (!table)
        throw std::logic_error(std::string("TDiskStatusReader - no table ") + menuCaption);
    return *table;
}

// The failure a request reports only through its error callback, which
// carries no context: a send that did not go out. Reads never overlap, so
// the last one is the read's own.
std::string& SendFailureText()
{
    static std::string text;
    return text;
}

} // namespace

// Walks one table and keeps its rows as caption and text pairs; with a row
// limit the walk ends after that many rows. The end of the read comes
// either as the completion event or, for an answer whose handling failed or
// a next step that could not be sent, as a requester no longer busy: every
// row and every log line has the end looked for once the events of the
// moment are handled.
class TTableRowsRequester : public QvSNMPRequest2Controls, private QvStatusControl {
public:
    using Rows = std::vector<std::vector<std::pair<std::string, std::string>>>;

    TTableRowsRequester(const TableDefinition& table, int rowLimit)
        : m_rowLimit(rowLimit)
    {
        Request.VarList = BuildVarList(table);
        Request.ErrorCallback = [](QvSNMPError* error) { SendFailureText() = error->Text; };
        SetStatusControl(this);
        OnGetComplete
            = [this](QvSNMPRequest2Controls*, QvSNMPError* result) { End(result->Code == 0, result->Text); };
    }

    ~TTableRowsRequester() override
    {
        m_onEnd = nullptr;
        Request.WaitForPendingAnswers();
    }

    // Starts the walk; onEnd runs once, when it has ended, with whether it
    // succeeded and the failure's text.
    void Start(std::function<void(bool ok, const std::string& failure)> onEnd)
    {
        m_rows.clear();
        m_lastLine.clear();
        m_ended = false;
        m_onEnd = std::move(onEnd);
        SendFailureText().clear();
        Request.Active = 1;
        bool sent = false;
        try {
            sent = Get();
        } catch (const std::exception& error) {
            Busy = 0;
            m_lastLine = error.what();
        }
        if (!sent && !Busy)
            LookForTheEnd();
    }

    const Rows& RowsRead() const { return m_rows; }
    // The position of the column with this caption; -1 when the table has none.
    int Column(const char* caption) const
    {
        for (int i = 0; i < Request.VarList.Count(); ++i)
            if (Request.VarList.Var(i).Caption == caption)
                return i;
        return -1;
    }

protected:
    void RowReceived() override
    {
        std::vector<std::pair<std::string, std::string>> row;
        for (int i = 0; i < Request.VarList.Count(); ++i)
            row.emplace_back(Request.VarList.Var(i).Caption, Request.VarList.Var(i).Value);
        m_rows.push_back(std::move(row));
        if (m_rowLimit > 0 && static_cast<int>(m_rows.size()) >= m_rowLimit)
            Request.Active = 0;
        LookForTheEnd();
    }

private:
    void ShowLogLine(const std::string& line) override
    {
        m_lastLine = line;
        LookForTheEnd();
    }

    void LookForTheEnd()
    {
        QMetaObject::invokeMethod(
            &m_events,
            [this] {
                if (!Busy && !m_ended) {
                    const std::string& failure = SendFailureText().empty() ? m_lastLine : SendFailureText();
                    End(false, failure.empty() ? QvLibraryText(-528) : failure);
                }
            },
            Qt::QueuedConnection);
    }

    void End(bool ok, const std::string& failure)
    {
        if (m_ended)
            return;
        m_ended = true;
        // A walk this requester ended after its row limit is a whole read.
        const bool stoppedAtLimit = m_rowLimit > 0 && static_cast<int>(m_rows.size()) >= m_rowLimit;
        if (auto onEnd = std::move(m_onEnd))
            onEnd(ok || stoppedAtLimit, failure);
    }

    // Looks for the end from the event loop; what it was asked to do goes
    // with the requester.
    QObject m_events;
    const int m_rowLimit;
    Rows m_rows;
    std::string m_lastLine;
    bool m_ended = true;
    std::function<void(bool, const std::string&)> m_onEnd;
};

TDiskStatusReader::TDiskStatusReader(int intervalSeconds, QObject* parent)
    : QObject(parent)
    , m_intervalSeconds(intervalSeconds)
{
    m_next.setSingleShot(true);
    connect(&m_next, &QTimer::timeout, this, [this] { ReadNow(); });
}

TDiskStatusReader::~TDiskStatusReader()
{
    OnRead = nullptr;
    m_next.stop();
    // The requesters wait for their answers while this reader is still whole.
    m_raids.reset();
    m_disks.reset();
}

void TDiskStatusReader::ReadNow()
{
    if (m_readUnderWay)
        return;
    m_next.stop();
    m_readUnderWay = true;
    // Made at the first read, after start-up has set the session: each
    // request keeps the settings of its making.
    if (!m_disks) {
        m_disks = std::make_unique<TTableRowsRequester>(TableNamed("Disk Information Table"), 0);
        m_raids = std::make_unique<TTableRowsRequester>(TableNamed("RAID Information Table"), 1);
    }
    m_disks->Start([this](bool ok, const std::string& failure) { DiskReadEnded(ok, failure); });
}

void TDiskStatusReader::DiskReadEnded(bool ok, const std::string& failure)
{
    m_reading.Answered = ok;
    m_reading.FailureText = ok ? std::string() : failure;
    m_reading.Disks.clear();
    m_reading.RaidKnown = false;
    if (!ok) {
        // Nothing of an agent that does not answer is kept: no stale green.
        Finish();
        return;
    }
    const int number = m_disks->Column("Number");
    const int state = m_disks->Column("State");
    const int temperature = m_disks->Column("Temperature");
    for (const auto& row : m_disks->RowsRead()) {
        DiskRecord disk;
        if (number >= 0)
            disk.Number = row[static_cast<std::size_t>(number)].second;
        if (state >= 0)
            disk.State = row[static_cast<std::size_t>(state)].second;
        if (temperature >= 0)
            disk.Temperature = row[static_cast<std::size_t>(temperature)].second;
        disk.Cells = row;
        m_reading.Disks.push_back(std::move(disk));
    }
    m_raids->Start([this](bool raidOk, const std::string&) { RaidReadEnded(raidOk); });
}

void TDiskStatusReader::RaidReadEnded(bool ok)
{
    const auto& rows = m_raids->RowsRead();
    m_reading.RaidKnown = ok && !rows.empty();
    if (m_reading.RaidKnown) {
        auto cell = [&](const char* caption) {
            const int column = m_raids->Column(caption);
            return column < 0 ? std::string() : rows.front()[static_cast<std::size_t>(column)].second;
        };
        m_reading.RaidLevel = cell("Level");
        m_reading.RaidState = cell("State");
    }
    Finish();
}

void TDiskStatusReader::Finish()
{
    m_reading.Time = platform::formatTimeHHNNSS(platform::localTimeNow());
    m_readUnderWay = false;
    ++m_readsEnded;
    if (m_intervalSeconds > 0)
        m_next.start(std::chrono::seconds(m_intervalSeconds));
    if (OnRead)
        OnRead(m_reading);
}
