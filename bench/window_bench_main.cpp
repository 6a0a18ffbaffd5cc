// The module's main window under a stopwatch, for bench/window:
//
//   arx-bench-window bare
//   arx-bench-window shown MODULE-ARGUMENTS...
//   arx-bench-window table MENU-CAPTION MODULE-ARGUMENTS...
//   arx-bench-window big MENU-CAPTION TEXT-COLUMN NUMBER-COLUMN FIND-TEXT RUNS MODULE-ARGUMENTS...
//   arx-bench-window exchange PORT COMMUNITY REPETITIONS WARM COUNT COLUMN-OID...
//
// bare: a plain Qt main window with a menu bar of the module's shape; prints
// "shown SECONDS" (the wall clock, seconds since the epoch) at its first
// paint and ends. shown: the same for the real main window, started as the
// module starts it, once it paints with its front-panel picture in place.
// table: the real main window; once it is shown, the menu command of the
// caption is chosen through its action, as a click sends it, and the table
// window is watched until its status line holds the outcome of the read;
// prints "rows N", "seconds S" (from the command to the outcome), "outcome
// TEXT", and the resident memory in kB before the command ("rss-before")
// and with the rows listed ("rss-after"), and the same for the heap's bytes
// in use ("heap-before", "heap-after"); also the resident memory once the
// window is up with its first rows ("rows-mark", "rss-mark"), which tells
// the rows' own growth from the window's, and the time from the command to
// the first paint of the list with a row ("first-row-seconds", with the rows
// listed then in "first-row-rows"; "first-paint-seconds" is the list's first
// paint of all and "first-row-added-seconds" the time its first row came,
// -1 if none); then the window is closed with its Close button and the
// program ends.
// big: as table, and once every row is listed, RUNS times each: the time to
// sort by TEXT-COLUMN and (descending) by NUMBER-COLUMN, and the time of
// each keystroke of FIND-TEXT typed into the find field (see
// window_bench_big.h for the lines printed).
// exchange: the window's first request alone, WARM times untimed and COUNT
// times timed through the project's SNMP engine (window_bench_exchange.h).
//
// Exit status 0 when measured, 1 when the window or the read failed, 2 for
// wrong usage.

#include "module_window.h"
#include "process_figures.h"
#include "window_bench_exchange.h"

#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TMsgPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "shell/Mainunit.h"
#include "snmplib/controls/QvStatusControls.h"
#include "toolkit/application.h"
#include "toolkit/bit_btn.h"
#include "toolkit/list_view.h"
#include "toolkit/status_bar.h"
#include "window_bench_big.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int ReadTimeoutMs = 300000;
// A table of a hundred thousand rows may take minutes to read.
constexpr int BigReadTimeoutMs = 1800000;

double WallClockSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Calls the action once, at the first paint of the widget for which the
// condition holds.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, std::function<bool()> condition, std::function<void()> action)
        : QObject(widget), m_condition(std::move(condition)), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done && m_condition()) {
            m_done = true;
            // After this paint has finished.
            QTimer::singleShot(0, this, m_action);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_condition;
    std::function<void()> m_action;
    bool m_done = false;
};

void PrintShownAndQuit()
{
    std::printf("shown %.6f\n", WallClockSeconds());
    std::fflush(stdout);
    QApplication::quit();
}

// A plain main window with a menu bar of the module's shape: three entries,
// the first with the twenty-one items of the device menu.
int RunBare(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    QMenu* device = window.menuBar()->addMenu("Device Information");
    for (int i = 0; i < 21; ++i)
        device->addAction(QString("Table %1").arg(i));
    window.menuBar()->addMenu("Help")->addAction("About");
    window.menuBar()->addAction("Refresh");
    window.resize(800, 400);
    new FirstPaint(&window, [] { return true; }, PrintShownAndQuit);
    window.show();
    return QApplication::exec();
}

// Watches the table window of the command from inside its modal loop.
class TableWatch {
public:
    TableWatch(std::string caption, std::optional<BigTableMeasures> big)
        : m_caption(std::move(caption))
        , m_big(std::move(big))
    {
    }

    void Start(TMainForm& mainForm)
    {
        toolkit::MenuItem* item = FindDeviceMenuItem(mainForm, m_caption);
        if (!item) {
            std::cerr << "arx-bench-window: no menu item \"" << m_caption << "\"\n";
            QApplication::exit(1);
            return;
        }
        m_rssBefore = ResidentKb();
        m_heapBefore = HeapInUseKb();
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.setTimerType(Qt::PreciseTimer);
        m_poll.start(5);
        FirstRowPaint firstRow(m_clock);
        m_firstRow = &firstRow;
        m_clock.start();
        // Returns when the table window has closed.
        item->Action()->trigger();
        m_poll.stop();
        m_firstRow = nullptr;
        QApplication::exit(m_measured ? 0 : 1);
    }

private:
    void Poll()
    {
        // The panel is looked for once; after that a poll only reads two
        // fields, so that the watching costs the read next to nothing.
        if (!m_panel && !(m_panel = ShownTablePanel()))
            return;
        TSNMPListViewPanel* panel = m_panel;
        if (m_rowsMark == 0 && panel->ListViewPanel->View->ItemCount() >= RowsMark) {
            m_rowsMark = panel->ListViewPanel->View->ItemCount();
            m_rssMark = ResidentKb();
        }
        const int timeoutMs = m_big ? BigReadTimeoutMs : ReadTimeoutMs;
        if (m_clock.elapsed() > timeoutMs) {
            std::cerr << "arx-bench-window: the read had not ended after " << timeoutMs / 1000 << " s\n";
            m_poll.stop();
            panel->CtrlBtnPanel->CloseBtn->click();
            return;
        }
        const std::string status = panel->MsgPanel->MsgBar->SimpleText();
        if (panel->Controller->Busy != 0 || status.empty())
            return;
        const double seconds = static_cast<double>(m_clock.nsecsElapsed()) / 1e9;
        m_poll.stop();
        // The rows on screen before the memory is read.
        QApplication::processEvents();
        std::printf("rows %d\nseconds %.6f\nrss-before %ld\nrss-after %ld\nheap-before %ld\nheap-after %ld\n"
                    "rows-mark %d\nrss-mark %ld\n",
                    panel->ListViewPanel->View->ItemCount(), seconds, m_rssBefore, ResidentKb(), m_heapBefore,
                    HeapInUseKb(), m_rowsMark, m_rssMark);
        std::printf("first-paint-seconds %.6f\nfirst-row-added-seconds %.6f\nfirst-row-seconds %.6f\n"
                    "first-row-rows %d\noutcome %s\n",
                    m_firstRow->FirstPaintSeconds(), m_firstRow->FirstRowAddedSeconds(), m_firstRow->Seconds(),
                    m_firstRow->Rows(), status.c_str());
        std::fflush(stdout);
        m_measured = status.rfind("Get: Ok!", 0) == 0
            && (panel->ListViewPanel->View->ItemCount() == 0 || m_firstRow->Seen());
        if (m_measured && m_big)
            m_measured = MeasureBigTable(*panel, *m_big);
        panel->CtrlBtnPanel->CloseBtn->click();
    }

    std::string m_caption;
    std::optional<BigTableMeasures> m_big;
    FirstRowPaint* m_firstRow = nullptr;
    QTimer m_poll;
    QElapsedTimer m_clock;
    long m_rssBefore = 0;
    long m_heapBefore = 0;
    // The rows listed when the window's own memory is in place, and the
    // resident memory then.
    static constexpr int RowsMark = 100;
    int m_rowsMark = 0;
    long m_rssMark = 0;
    bool m_measured = false;
    QPointer<TSNMPListViewPanel> m_panel;
};

// The module as its own main() starts it, with a watcher on its window.
int RunModule(int argc, char** argv, const std::string& tableCaption, std::optional<BigTableMeasures> big)
{
    toolkit::Application application(argc, argv);
    application.SetTitle("ARX-7300-02Module");
    QvUseToolkitMessageBoxes();
    TableWatch watch(tableCaption, std::move(big));
    return application.Run([&]() -> std::unique_ptr<QWidget> {
        auto mainForm = std::make_unique<TMainForm>(application.Arguments());
        TMainForm* form = mainForm.get();
        // Shown: painted once the first activation has put the picture in.
        auto pictureIn = [form] { return form->FrontPanelForm() != nullptr; };
        if (tableCaption.empty())
            new FirstPaint(form, pictureIn, PrintShownAndQuit);
        else
            new FirstPaint(form, pictureIn, [form, &watch] { watch.Start(*form); });
        return mainForm;
    });
}

int Usage()
{
    std::cerr << "usage: arx-bench-window bare\n"
                 "       arx-bench-window shown MODULE-ARGUMENTS...\n"
                 "       arx-bench-window table MENU-CAPTION MODULE-ARGUMENTS...\n"
                 "       arx-bench-window big MENU-CAPTION TEXT-COLUMN NUMBER-COLUMN FIND-TEXT RUNS "
                 "MODULE-ARGUMENTS...\n"
                 "       arx-bench-window exchange PORT COMMUNITY REPETITIONS WARM COUNT COLUMN-OID...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string mode = argv[1];
    if (mode == "exchange") {
        if (argc < 8)
            return Usage();
        const int port = std::atoi(argv[2]);
        const int repetitions = std::atoi(argv[4]);
        const int warm = std::atoi(argv[5]);
        const int count = std::atoi(argv[6]);
        if (port <= 0 || port > 65535 || repetitions < 0 || warm < 0 || count < 1)
            return Usage();
        return RunTimedExchanges(static_cast<std::uint16_t>(port), argv[3],
            std::vector<std::string>(argv + 7, argv + argc), repetitions, warm, count);
    }
    // What follows the mode (and the caption) is the module's command line;
    // the program name stays in front of it.
    int skip = 1;
    std::string caption;
    std::optional<BigTableMeasures> big;
    if (mode == "table") {
        if (argc < 3)
            return Usage();
        caption = argv[2];
        skip = 2;
    } else if (mode == "big") {
        if (argc < 7)
            return Usage();
        caption = argv[2];
        const int runs = std::atoi(argv[6]);
        if (runs < 1 || !*argv[5])
            return Usage();
        big = BigTableMeasures { argv[3], argv[4], argv[5], runs };
        skip = 6;
    } else if (mode != "bare" && mode != "shown") {
        return Usage();
    }
    argv[skip] = argv[0];
    argc -= skip;
    argv += skip;
    if (mode == "bare")
        return RunBare(argc, argv);
    return RunModule(argc, argv, caption, std::move(big));
}
