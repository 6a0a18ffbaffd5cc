#include "window_driver.h"

#include "panels/TMsgPanel.h"
#include "panels/TSNMPPanel.h"
#include "toolkit/list_view.h"
#include "toolkit/status_bar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace panelstest {

ConfigWindow::ConfigWindow(const QvSNMPVarList& vars)
    : form(std::make_unique<TConfigForm>())
    , controller(std::make_unique<QvSNMPRequest2Edits>(form.get()))
{
    controller->Request.VarList = vars;
}

ConfigWindow::~ConfigWindow()
{
    controller->Request.Active = 0;
    while (controller->Busy != 0)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    form.reset();
    controller.reset();
}

int RunModal(toolkit::Form& form, const std::function<bool()>& step, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    bool inStep = false;
    bool done = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (done)
            return;
        if (clock.elapsed() > timeoutMs) {
            // Also when a step hangs in a dialog or box of its own.
            ADD_FAILURE() << "the window was still open after " << timeoutMs << " ms";
            done = true;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &form)
                modal->close();
            form.close();
            return;
        }
        if (inStep)
            return;
        inStep = true;
        done = step();
        inStep = false;
    });
    timer.start(20);
    form.ShowModal();
    timer.stop();
    return static_cast<int>(clock.elapsed());
}

void WhenModalShown(const std::function<void(QWidget* modal)>& action)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start(20);
}

std::string StatusText(const TSNMPPanel& panel)
{
    return panel.MsgPanel ? panel.MsgPanel->MsgBar->SimpleText() : std::string();
}

bool ReadEnded(const TSNMPPanel& panel)
{
    return panel.Controller->Busy == 0 && !StatusText(panel).empty();
}

int ColumnNamed(const toolkit::ListView& list, const std::string& caption)
{
    for (int column = 0; column < list.ColumnCount(); ++column)
        if (list.ColumnCaption(column) == caption)
            return column;
    ADD_FAILURE() << "no column " << caption;
    return 0;
}

} // namespace panelstest
