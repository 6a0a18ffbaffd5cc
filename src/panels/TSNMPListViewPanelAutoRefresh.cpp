// The automatic refresh of a table panel: its rounds read the table with
// the walk of Refresh, but take the rows aside and apply them to the list
// in place once the walk has ended.
#include "panels/TListViewPanel.h"
#include "panels/TMsgPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "panels/table_auto_refresh.h"
#include "panels/table_read_progress.h"
#include "platform/clock.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/list_view.h"
#include "toolkit/status_bar.h"

#include <QApplication>
#include <QEvent>
#include <QThread>

#include <exception>
#include <utility>

namespace {

// How long a round under way is given to end before a dialog opens.
constexpr std::uint32_t RoundEndWaitMs = 1000;

// Pauses the rounds while the window is being closed: a round that ends
// while the window waits for it to close starts no next one.
class ClosingWatch : public QObject {
public:
    ClosingWatch(QObject* parent, std::function<void(bool closing)> told)
        : QObject(parent)
        , m_told(std::move(told))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            m_told(true);
        else if (event->type() == QEvent::Show)
            m_told(false);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool closing)> m_told;
};

} // namespace

void TSNMPListViewPanel::InstallAutoRefresh()
{
    AutoRefresh = new TableAutoRefresh(this, [this] { return StartRound(); });
    m_progress->SetRowsRead([this] {
        return AutoRefresh->RoundRunning() ? static_cast<int>(m_roundRows.size())
                                           : ListViewPanel->View->ItemCount();
    });
    window()->installEventFilter(new ClosingWatch(this, [this](bool closing) {
        if (closing == m_windowClosing)
            return;
        m_windowClosing = closing;
        if (closing)
            AutoRefresh->Pause();
        else
            AutoRefresh->Resume();
    }));
}

void TSNMPListViewPanel::SetAutoRefreshSeconds(int seconds)
{
    AutoRefresh->SetSeconds(seconds);
}

int TSNMPListViewPanel::AutoRefreshSeconds() const
{
    return AutoRefresh->Seconds();
}

int TSNMPListViewPanel::AutoRefreshRoundsDone() const
{
    return AutoRefresh->RoundsDone();
}

bool TSNMPListViewPanel::StartRound()
{
    if (m_windowClosing || Controller->Busy != 0 || !isVisible())
        return false;
    m_roundRows.clear();
    m_roundSucceeded.reset();
    Controller->OnRowRead
        = [this](std::vector<std::string> cells) { m_roundRows.push_back(std::move(cells)); };
    Controller->Request.Active = 1;
    m_roundStarting = true;
    try {
        const bool ok = Controller->Get();
        // A synchronous read has ended here, with no completion to tell.
        if (Controller->Mode == 0)
            m_roundSucceeded = ok;
    } catch (const std::exception& error) {
        Controller->ShowErrorText(error.what());
    }
    m_roundStarting = false;
    return true;
}

void TSNMPListViewPanel::ReadStarting()
{
    if (AutoRefresh->RoundRunning() && !m_roundStarting) {
        // The round's read ended without telling and this read is another:
        // the round ends unapplied, and this read empties the list as every
        // read but a round's does.
        Controller->OnRowRead = nullptr;
        m_roundRows.clear();
        m_roundSucceeded.reset();
        AutoRefresh->RoundEnded();
        ListViewPanel->View->ClearItems();
    }
    AutoRefresh->ReadStarted();
    if (AutoRefresh->RoundRunning())
        m_progress->StartedInPlace();
    else
        m_progress->Started();
}

void TSNMPListViewPanel::FinishRound()
{
    Controller->OnRowRead = nullptr;
    const ReadRows rows = std::exchange(m_roundRows, {});
    const bool succeeded = std::exchange(m_roundSucceeded, std::nullopt).value_or(false);
    const int seconds = AutoRefresh->RoundSeconds();
    AutoRefresh->RoundEnded();
    toolkit::ListView* view = ListViewPanel->View;
    // Stop, Close or a dialog ended the round: the rows stay as they were.
    if (Controller->Request.Active == 0)
        return;
    if (!succeeded) {
        // The failure is in the status line as a read shows it.
        MarkRowsNotCurrent(*view);
        return;
    }
    const int changes = ApplyReadRows(*view, rows, KeyColumns());
    // The chosen row may have been removed: Edit and Delete have no row then.
    if (!view->Selected())
        SetRowButtonsEnabled(false);
    UpdateCount(view);
    toolkit::StatusBar* status = MsgPanel->MsgBar;
    status->SetSimpleText(status->SimpleText() + TableAutoRefresh::StatusSuffix(seconds, changes));
}

void TSNMPListViewPanel::PauseRounds()
{
    AutoRefresh->Pause();
    if (!AutoRefresh->RoundRunning())
        return;
    Controller->Request.Active = 0;
    const std::uint32_t start = platform::tickCountMs();
    // Not a blocking wait: inside a request's own answer handling no event
    // would come to end it.
    while (Controller->Busy != 0 && platform::tickCountMs() - start < RoundEndWaitMs) {
        QApplication::processEvents();
        QThread::msleep(1);
    }
    // A round that ended without telling ends here.
    if (AutoRefresh->RoundRunning() && Controller->Busy == 0)
        FinishRound();
    Controller->Request.Active = 1;
}

void TSNMPListViewPanel::ResumeRounds()
{
    AutoRefresh->Resume();
}
