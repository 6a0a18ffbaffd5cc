// A small window over the panel controller: the agent's disk table read into
// a list view, with labelled edits that show the selected row.
//
//   arx-controller-example <agent port> [row to select] [milliseconds to stay open]
#include "catalogue/device_tables.h"
#include "snmplib/QvSession.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "snmplib/controls/QvStatusControls.h"
#include "toolkit/edit.h"
#include "toolkit/label.h"
#include "toolkit/list_view.h"

#include <QApplication>
#include <QGridLayout>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr
            << "usage: arx-controller-example <agent port> [row to select] [milliseconds to stay open]\n";
        return 2;
    }
    const int port = std::stoi(argv[1]);
    const int rowToSelect = argc > 2 ? std::stoi(argv[2]) : 0;
    const int stayOpenMs = argc > 3 ? std::stoi(argv[3]) : 0;

    // The SNMPv3 boot counter of this run is kept apart from the module's.
    const QTemporaryDir sessionDir;
    QvCreateSNMPSession(sessionDir.path().toStdString());
    QvSNMPSettings.AgentPort = static_cast<std::uint16_t>(port);

    int status = 0;
    {
        QWidget window;
        window.setWindowTitle("Disk Information Table: 127.0.0.1");
        auto* layout = new QVBoxLayout(&window);
        auto* list = new toolkit::ListView(&window);
        list->SetAccessibleName("Disk Information Table");
        layout->addWidget(list, 1);
        auto* fields = new QGridLayout;
        layout->addLayout(fields);
        auto* statusBar = new QStatusBar(&window);
        layout->addWidget(statusBar);

        QvSNMPRequest2Edits controller(&window);
        QvStatusBarStatus statusLine(statusBar);
        controller.SetStatusControl(&statusLine);
        controller.Request.VarList = BuildVarList(*FindTableByCaption("Disk Information Table"));
        controller.AttachListView(list, true);
        // Every column but the index gets a labelled edit of its own.
        for (int i = 1; i < controller.Request.VarList.Count(); ++i) {
            auto* caption = new toolkit::Label(&window);
            caption->SetCaption(controller.Request.VarList.Var(i).Caption + ":");
            auto* edit = new toolkit::Edit(&window);
            caption->SetFocusControl(edit);
            fields->addWidget(caption, (i - 1) / 2, 2 * ((i - 1) % 2));
            fields->addWidget(edit, (i - 1) / 2, 2 * ((i - 1) % 2) + 1);
            controller.BindEdits(i, "%s", edit);
        }
        controller.OnGetComplete = [&](QvSNMPRequest2Controls*, QvSNMPError* result) {
            std::cout << "read: " << list->ItemCount() << " rows, code " << result->Code << "\n";
            if (rowToSelect > 0 && rowToSelect <= list->ItemCount())
                list->SetSelected(list->Item(rowToSelect - 1));
            if (stayOpenMs > 0)
                QTimer::singleShot(stayOpenMs, &window, &QWidget::close);
        };
        window.resize(760, 420);
        window.show();
        QTimer::singleShot(0, &window, [&] { controller.Get(); });
        status = application.exec();
        // The read ends before the controller goes.
        controller.Request.Active = 0;
        while (controller.Busy != 0)
            QApplication::processEvents();
    }
    QvDestroySNMPSession();
    return status;
}
