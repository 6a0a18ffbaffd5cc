#include "window_driver.h"

#include "panels/TMsgPanel.h"
#include "panels/TSNMPPanel.h"
#include "support/temp_dir.h"
#include "toolkit/status_bar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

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

std::string SnmpGet(std::uint16_t port, const std::string& oid)
{
    const testsupport::TempDir toolState;
    const std::string state = "'" + toolState.path().string() + "'";
    const std::string command = "SNMPCONFPATH=" + state + " SNMP_PERSISTENT_DIR=" + state
        + " MIBS= MIBDIRS=/dev/null snmpget -v2c -c kivrel -M /dev/null -m '' -On -Oqv 127.0.0.1:"
        + std::to_string(port) + " " + oid + " 2>" + state + "/stderr.txt";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 256> buffer {};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
        output += buffer.data();
    pipe.reset();
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    if (output.size() >= 2 && output.front() == '"' && output.back() == '"')
        output = output.substr(1, output.size() - 2);
    return output;
}

} // namespace panelstest
