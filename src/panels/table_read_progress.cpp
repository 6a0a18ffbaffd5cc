#include "panels/table_read_progress.h"

#include "panels/TCtrlBtnPanel.h"
#include "snmplib/QvSNMPRequest2Controls.h"
#include "toolkit/bit_btn.h"
#include "toolkit/list_view.h"
#include "toolkit/static_text.h"
#include "toolkit/status_bar.h"

#include <chrono>
#include <utility>

namespace {

// How often the count and the status line follow the rows: as often as the
// list repaints while rows stream in.
constexpr std::chrono::milliseconds TickInterval { 45 };
// A screen reader hears the progress of a long read no more often than this.
constexpr qint64 AnnounceIntervalMs = 5000;
// A read that updates the rows in place shows its progress once it has
// lasted this long.
constexpr qint64 InPlaceQuietMs = 1000;

} // namespace

TableReadProgress::TableReadProgress(TCtrlBtnPanel* buttons, toolkit::StatusBar* status,
    toolkit::ListView* list, const QvSNMPRequest2Controls* controller, std::function<void()> ended)
    : QObject(buttons)
    , m_buttons(buttons)
    , m_status(status)
    , m_list(list)
    , m_controller(controller)
    , m_ended(std::move(ended))
{
    m_tick.setInterval(TickInterval);
    connect(&m_tick, &QTimer::timeout, this, [this] { tick(); });
}

std::string TableReadProgress::ReadingText(int rows)
{
    return "Reading: " + std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

void TableReadProgress::Started()
{
    begin(false);
    setStopShown(true);
    showCount();
}

void TableReadProgress::StartedInPlace()
{
    begin(true);
}

void TableReadProgress::begin(bool quiet)
{
    if (!m_running)
        m_textBefore = m_status->SimpleText();
    m_running = true;
    m_shownRows = -1;
    m_shownRead = -1;
    m_sinceAnnounced.start();
    m_sinceStarted.start();
    m_quiet = quiet;
    m_tick.start();
}

void TableReadProgress::tick()
{
    // The requester is busy from the first request to the end of the walk;
    // idle here, the read has ended without a completion of its own (it
    // never went out, a step failed, or it ran synchronously).
    if (m_controller->Busy == 0) {
        Ended();
        return;
    }
    if (m_quiet) {
        if (m_sinceStarted.elapsed() < InPlaceQuietMs)
            return;
        m_quiet = false;
        setStopShown(true);
    }
    showCount();
}

void TableReadProgress::showCount()
{
    const int rows = m_list->ItemCount();
    const int read = m_rowsRead ? m_rowsRead() : rows;
    if (rows == m_shownRows && read == m_shownRead)
        return;
    if (rows != m_shownRows)
        m_buttons->CountText->SetCaption(std::to_string(rows));
    m_shownRows = rows;
    if (read == m_shownRead)
        return;
    m_shownRead = read;
    m_progressText = ReadingText(read);
    if (m_sinceAnnounced.elapsed() >= AnnounceIntervalMs) {
        m_status->SetSimpleText(m_progressText);
        m_sinceAnnounced.start();
    } else {
        m_status->ShowPassingText(m_progressText);
    }
}

void TableReadProgress::Ended()
{
    if (!m_running)
        return;
    m_running = false;
    m_quiet = false;
    m_tick.stop();
    m_buttons->CountText->SetCaption(std::to_string(m_list->ItemCount()));
    // Every read that ends with an outcome has written it over the progress.
    if (m_status->SimpleText() == m_progressText)
        m_status->SetSimpleText(m_textBefore);
    setStopShown(false);
    if (m_ended)
        m_ended();
}

void TableReadProgress::setStopShown(bool shown)
{
    toolkit::BitBtn* stop = m_buttons->StopBtn;
    if (stop->Visible() == shown)
        return;
    // Whoever stopped the read by keyboard goes on in the list.
    if (!shown && stop->hasFocus())
        m_list->setFocus();
    stop->SetVisible(shown);
    m_buttons->ArrangeButtons();
}
