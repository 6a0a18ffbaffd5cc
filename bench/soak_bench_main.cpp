// The module's table window left refreshing itself, for bench/soak:
//
//   arx-bench-soak MENU-CAPTION INTERVAL-SECONDS ROUNDS MODULE-ARGUMENTS...
//
// The real main window starts as the module starts it. Once it is shown, the
// menu command of the caption is chosen through its action, as a click sends
// it; once the window's first read has ended, its automatic refresh is set to
// INTERVAL-SECONDS (one of the intervals the window offers). At the end of
// the first read (round 0) and of each round after it, one line:
//
//   round K rows R rss KB heap KB cpu SECONDS status TEXT
//
// (the rows listed, the resident memory and the heap in use in kB, the CPU
// time the process has used so far, the status line). After ROUNDS rounds
// the window is closed with its Close button and the program ends.
//
// Exit status 0 when every round was seen, 1 when the window did not open,
// a round did not end within two intervals and five minutes or the window
// closed early, 2 for wrong usage.

#include "module_window.h"
#include "process_figures.h"

#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TMsgPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "shell/Mainunit.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "snmplib/controls/QvStatusControls.h"
#include "toolkit/application.h"
#include "toolkit/bit_btn.h"
#include "toolkit/list_view.h"
#include "toolkit/menu.h"
#include "toolkit/status_bar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int FirstReadTimeoutMs = 300000;
// The watch looks at the window ten times a second: a few reads of fields,
// next to nothing beside a round of a thousand rows.
constexpr int PollMs = 100;

struct SoakPlan {
    std::string Caption;
    int IntervalSeconds = 5;
    int Rounds = 60;
};

// Watches the table window of the command from inside its modal loop.
class SoakWatch {
public:
    explicit SoakWatch(SoakPlan plan)
        : m_plan(std::move(plan))
    {
    }

    void Start(TMainForm& mainForm)
    {
        toolkit::MenuItem* item = FindDeviceMenuItem(mainForm, m_plan.Caption);
        if (!item) {
            std::cerr << "arx-bench-soak: no menu item \"" << m_plan.Caption << "\"\n";
            QApplication::exit(1);
            return;
        }
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.setTimerType(Qt::CoarseTimer);
        m_poll.start(PollMs);
        m_sinceRound.start();
        // Returns when the table window has closed.
        item->Action()->trigger();
        m_poll.stop();
        if (!m_done)
            std::cerr << "arx-bench-soak: the window closed after " << m_roundsSeen << " of " << m_plan.Rounds
                      << " rounds\n";
        QApplication::exit(m_done ? 0 : 1);
    }

private:
    TSNMPListViewPanel* Panel()
    {
        if (!m_panel)
            m_panel = ShownTablePanel();
        return m_panel;
    }

    void Poll()
    {
        TSNMPListViewPanel* panel = Panel();
        const int limitMs = m_roundsSeen < 0 ? FirstReadTimeoutMs : 2 * m_plan.IntervalSeconds * 1000 + 300000;
        if (m_sinceRound.elapsed() > limitMs) {
            std::cerr << "arx-bench-soak: round " << m_roundsSeen + 1 << " had not ended after " << limitMs / 1000
                      << " s\n";
            Close(panel);
            return;
        }
        if (!panel)
            return;
        if (m_roundsSeen < 0) {
            // The first read: over once the controller is idle with an outcome.
            if (panel->Controller->Busy != 0 || panel->MsgPanel->MsgBar->SimpleText().empty())
                return;
            Print(0, *panel);
            m_roundsSeen = 0;
            panel->SetAutoRefreshSeconds(m_plan.IntervalSeconds);
            if (panel->AutoRefreshSeconds() != m_plan.IntervalSeconds) {
                std::cerr << "arx-bench-soak: the window does not offer an interval of " << m_plan.IntervalSeconds
                          << " s\n";
                Close(panel);
            }
            return;
        }
        const int done = panel->AutoRefreshRoundsDone();
        if (done <= m_roundsSeen || panel->Controller->Busy != 0)
            return;
        m_roundsSeen = done;
        m_sinceRound.restart();
        Print(done, *panel);
        if (done >= m_plan.Rounds) {
            m_done = true;
            Close(panel);
        }
    }

    void Print(int round, TSNMPListViewPanel& panel)
    {
        std::printf("round %d rows %d rss %ld heap %ld cpu %.3f status %s\n", round,
                    panel.ListViewPanel->View->ItemCount(), ResidentKb(), HeapInUseKb(), CpuSeconds(),
                    panel.MsgPanel->MsgBar->SimpleText().c_str());
        std::fflush(stdout);
    }

    void Close(TSNMPListViewPanel* panel)
    {
        m_poll.stop();
        if (panel)
            panel->CtrlBtnPanel->CloseBtn->click();
        else
            QApplication::exit(1);
    }

    SoakPlan m_plan;
    QTimer m_poll;
    QElapsedTimer m_sinceRound;
    // -1 until the first read has ended.
    int m_roundsSeen = -1;
    bool m_done = false;
    QPointer<TSNMPListViewPanel> m_panel;
};

// A frame of the module's own main(), with the watch on its window.
int RunModule(int argc, char** argv, SoakPlan plan)
{
    toolkit::Application application(argc, argv);
    application.SetTitle("ARX-7300-02Module");
    QvUseToolkitMessageBoxes();
    SoakWatch watch(std::move(plan));
    return application.Run([&]() -> std::unique_ptr<QWidget> {
        auto mainForm = std::make_unique<TMainForm>(application.Arguments());
        TMainForm* form = mainForm.get();
        // The command once the main window has come up with its picture.
        QTimer::singleShot(0, form, [form, &watch] {
            auto start = std::make_shared<QTimer>();
            start->setInterval(50);
            QObject::connect(start.get(), &QTimer::timeout, form, [form, &watch, start] {
                if (!form->FrontPanelForm())
                    return;
                start->stop();
                watch.Start(*form);
            });
            start->start();
        });
        return mainForm;
    });
}

int Usage()
{
    std::cerr << "usage: arx-bench-soak MENU-CAPTION INTERVAL-SECONDS ROUNDS MODULE-ARGUMENTS...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    SoakPlan plan { argv[1], std::atoi(argv[2]), std::atoi(argv[3]) };
    if (plan.Caption.empty() || plan.IntervalSeconds < 1 || plan.Rounds < 1)
        return Usage();
    // What follows the rounds is the module's command line; the program
    // name stays in front of it.
    constexpr int skip = 3;
    argv[skip] = argv[0];
    return RunModule(argc - skip, argv + skip, std::move(plan));
}
