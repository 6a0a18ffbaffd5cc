// A configuration window over the simulator, for people and for screenshots:
// one catalogue entry read into its panel, and optionally the Edit dialog of
// a row once the read has ended.
//
//   arx-panels-example PORT TABLE [--edit-row N] [--stay MS] [--grab FILE]
//
// TABLE is a menu item name ("DiskInformation1"), a menu caption ("Disk
// Information Table") or a position in the menu (0 is the agent version
// group, shown in an editor panel). --edit-row opens the Edit dialog of row
// N (from 1); --stay closes everything after MS milliseconds; --grab saves
// the picture of the top window (the dialog, when one is up) just before.
#include "dialogs/panel_waiting_dialog.h"
#include "catalogue/device_tables.h"
#include "panels/Guiconfigform.h"
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "snmplib/QvSession.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "snmplib/controls/QvStatusControls.h"
#include "toolkit/list_view.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <iostream>
#include <memory>
#include <string>

namespace {

const TableDefinition* FindEntry(const std::string& name)
{
    const std::vector<TableDefinition>& tables = DeviceTables();
    for (const TableDefinition& table : tables)
        if (table.MenuItemName == name || table.MenuCaption == name)
            return &table;
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
        const std::size_t index = std::stoul(name);
        if (index < tables.size())
            return &tables[index];
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const TableDefinition* table = argc >= 3 ? FindEntry(argv[2]) : nullptr;
    if (!table) {
        std::cerr << "usage: arx-panels-example PORT TABLE [--edit-row N] [--stay MS] [--grab FILE]\n"
                     "TABLE: a menu item name, a menu caption or a position in the menu (0..18)\n";
        return 2;
    }
    int editRow = 0;
    int stayMs = 0;
    QString grabFile;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--edit-row")
            editRow = std::stoi(argv[i + 1]);
        else if (option == "--stay")
            stayMs = std::stoi(argv[i + 1]);
        else if (option == "--grab")
            grabFile = QString::fromLocal8Bit(argv[i + 1]);
    }

    // The SNMPv3 boot counter of this run is kept apart from the module's.
    const QTemporaryDir sessionDir;
    QvCreateSNMPSession(sessionDir.path().toStdString());
    QvSNMPSettings.AgentPort = static_cast<std::uint16_t>(std::stoi(argv[1]));
    QvUseToolkitMessageBoxes();
    UseWaitingFormInPanels();

    {
        // The window goes before its controller.
        auto form = std::make_unique<TConfigForm>();
        auto controller = std::make_unique<QvSNMPRequest2Edits>(form.get());
        controller->Request.VarList = BuildVarList(*table);
        TSNMPListViewPanel* tablePanel = nullptr;
        if (table->IsTable())
            tablePanel = form->CreateListViewPanel(controller.get());
        else
            form->CreateEditorPanel(controller.get());
        form->SetCaption(table->WindowCaptionPrefix + QvSNMPSettings.AgentAddress);

        QTimer editWhenRead;
        if (tablePanel && editRow > 0) {
            QObject::connect(&editWhenRead, &QTimer::timeout, [&] {
                toolkit::ListView* list = tablePanel->ListViewPanel->View;
                if (controller->Busy != 0 || list->ItemCount() < editRow)
                    return;
                editWhenRead.stop();
                list->SetSelected(list->Item(editRow - 1));
                tablePanel->EditEntry(nullptr);
            });
            editWhenRead.start(100);
        }
        if (stayMs > 0) {
            QTimer::singleShot(stayMs, form.get(), [&form, &grabFile] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (!grabFile.isEmpty())
                    (dialog ? dialog : form.get())->grab().save(grabFile);
                if (dialog && dialog != form.get())
                    dialog->close();
                QTimer::singleShot(0, form.get(), [&form] { form->close(); });
            });
        }
        form->ShowModal();
        form.reset();
        controller.reset();
    }
    QvDestroySNMPSession();
    return 0;
}
