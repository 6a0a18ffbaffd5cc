// The device menu of the main window against the simulated agent: every
// command opens its window, reads the table and releases it again.

#include "catalogue/device_tables.h"
#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TEditsPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TMsgPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "dialogs/About.h"
#include "shell/Mainunit.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvSession.h"
#include "support/sim_agent.h"
#include "support/temp_dir.h"
#include "toolkit/bit_btn.h"
#include "toolkit/edit.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"
#include "toolkit/static_text.h"
#include "toolkit/status_bar.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace {

using testsupport::SimAgent;
using testsupport::TempDir;

// The simulator's default data: value text by OID with instance.
class AgentData {
public:
    AgentData()
    {
        std::ifstream file(SimAgent::sourceDirectory() / "sim" / "data" / "arx-7300-02.txt");
        std::string line;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#' || line[0] == '@')
                continue;
            std::istringstream fields(line);
            std::string oid;
            std::string type;
            fields >> oid >> type;
            std::string value;
            std::getline(fields >> std::ws, value);
            m_values[oid] = value;
        }
    }

    // The row indexes of the table: the instances of its index column.
    std::vector<std::string> Rows(int tableNumber) const
    {
        const std::string column = std::string(DeviceMibRoot) + "." + std::to_string(tableNumber) + ".1.1.";
        std::vector<std::string> rows;
        for (const auto& [oid, value] : m_values)
            if (oid.rfind(column, 0) == 0)
                rows.push_back(oid.substr(column.size()));
        return rows;
    }

    std::string Value(const std::string& oid) const
    {
        const auto found = m_values.find(oid);
        return found == m_values.end() ? std::string() : found->second;
    }

private:
    std::map<std::string, std::string> m_values;
};

// net-snmp's snmpset with the simulator's write community, isolated from
// the machine's configuration; true when the agent took the value.
bool SnmpSetString(std::uint16_t port, const std::string& oid, const std::string& value)
{
    const TempDir toolState;
    const std::string state = "'" + toolState.path().string() + "'";
    const std::string command = "SNMPCONFPATH=" + state + " SNMP_PERSISTENT_DIR=" + state
        + " MIBS= MIBDIRS=/dev/null snmpset -v2c -c mordane -M /dev/null -m '' 127.0.0.1:" + std::to_string(port)
        + " " + oid + " s '" + value + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// What a table window showed once its read had ended.
struct SeenWindow {
    bool opened = false;
    std::string caption;
    int formType = ftNone;
    bool tablePanel = false;
    int rows = -1;
    std::string countText;
    std::string statusText;
    bool addOrDeleteShown = false;
    // The list column of that caption in the first row, or the editor's text.
    std::string firstValue;
    QPointer<TConfigForm> form;
};

std::string StatusText(const TSNMPPanel& panel)
{
    return panel.MsgPanel ? panel.MsgPanel->MsgBar->SimpleText() : std::string();
}

// Chooses the menu command and, from inside the window's modal loop, waits
// for the read to end (or, with closeAtRows, only until that many rows are
// listed), notes what the window shows and closes it as a person would,
// with its Close button.
SeenWindow ChooseTableCommand(TMainForm& mainForm, const std::string& itemName, const std::string& valueColumn,
                              int closeAtRows = -1, int timeoutMs = 30000)
{
    SeenWindow seen;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* form = dynamic_cast<TConfigForm*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        TSNMPPanel* panel = nullptr;
        for (QWidget* child : form->findChildren<QWidget*>())
            if ((panel = dynamic_cast<TSNMPPanel*>(child)))
                break;
        if (clock.elapsed() > timeoutMs) {
            ADD_FAILURE() << itemName << ": the read had not ended after " << timeoutMs << " ms";
            poll.stop();
            form->close();
            return;
        }
        if (!panel)
            return;
        auto* table = dynamic_cast<TSNMPListViewPanel*>(panel);
        const bool enoughRows = closeAtRows >= 0 && table && table->ListViewPanel->View->ItemCount() >= closeAtRows;
        if (!enoughRows && (panel->Controller->Busy != 0 || StatusText(*panel).empty()))
            return;
        poll.stop();
        seen.opened = true;
        seen.form = form;
        seen.caption = form->Caption();
        seen.formType = form->FormType;
        seen.statusText = StatusText(*panel);
        seen.countText = panel->CtrlBtnPanel->CountText->Caption();
        seen.addOrDeleteShown = panel->CtrlBtnPanel->AddBtn->Visible() || panel->CtrlBtnPanel->DeleteBtn->Visible();
        if (table) {
            seen.tablePanel = true;
            toolkit::ListView* list = table->ListViewPanel->View;
            seen.rows = list->ItemCount();
            for (int column = 0; column < list->ColumnCount(); ++column)
                if (list->ColumnCaption(column) == valueColumn && list->ItemCount() > 0)
                    seen.firstValue = list->model()->index(0, column).data().toString().toStdString();
        } else if (auto* editor = dynamic_cast<TSNMPEditorPanel*>(panel)) {
            if (auto* edit = dynamic_cast<toolkit::Edit*>(editor->EditsPanel->Ctrls[0].Editor))
                seen.firstValue = edit->Text();
        }
        panel->CtrlBtnPanel->CloseBtn->click();
    });
    poll.start(20);
    // The menu command itself: the item's action, as a click on it sends it.
    mainForm.Menu().Find(itemName)->Action()->trigger();
    poll.stop();
    return seen;
}

// One agent for the whole program; every test starts the main window anew
// in a folder of its own with a host registry that holds the help-path key
// and configuration files that name the agent's port.
class TableMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { agent = std::make_unique<SimAgent>(); }
    static void TearDownTestSuite() { agent.reset(); }

    TableMenuTest() : m_workingDir(m_dir.path())
    {
        const std::string configDir = (m_dir.path() / "conf").string() + "/";
        m_registryFile = m_dir.write("registry.reg",
            "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Modules\\HelpPath]\r\n"
            "\"1.3.6.1.4.1.64999.50.1.1.1\"=\"" + (m_dir.path() / "ARX73002.hlp").string() + "\"\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile]\r\n\"Path\"=\"" + configDir + "\"\r\n");
        const std::string config = "[Program Information]\r\nAgentPort=" + std::to_string(agent->port())
            + "\r\nVersion=1\r\nSecurityModel=2\r\nSecurityLevel=0\r\nAuthProtocol=0\r\nPrivProtocol=0\r\n";
        m_dir.write("conf/127.0.0.1.cfg", config);
        // Read when the command line names no address.
        m_dir.write("conf/.cfg", config);
    }

    ~TableMenuTest() override
    {
        m_form.reset();
        QvDestroySNMPSession();
        for (QvMessageTable* table : { &QvLibraryMessages, &QvConstraintMessages, &QvLogFormats })
            table->Reset();
    }

    void SetUp() override { ASSERT_TRUE(agent->running()) << agent->startError(); }

    void TearDown() override
    {
        for (const auto& shown : m_messages->Shown())
            ADD_FAILURE() << "message box: " << shown.text;
    }

    TMainForm& MainForm(const std::vector<std::string>& arguments = { "/I127.0.0.1", "/Rkivrel" })
    {
        m_form = std::make_unique<TMainForm>(arguments, platform::RegistryStore(m_registryFile));
        return *m_form;
    }

    static std::unique_ptr<SimAgent> agent;
    TempDir m_dir;
    testsupport::ScopedWorkingDir m_workingDir;
    std::filesystem::path m_registryFile;
    toolkit::ScopedRecordingMessages m_messages;
    std::unique_ptr<TMainForm> m_form;
};

std::unique_ptr<SimAgent> TableMenuTest::agent;

TEST_F(TableMenuTest, EveryCommandOpensItsWindowWithTheAgentsRows)
{
    const AgentData data;
    TMainForm& mainForm = MainForm();
    ASSERT_EQ(DeviceTables().size(), 19u);
    for (const TableDefinition& table : DeviceTables()) {
        SCOPED_TRACE(table.MenuCaption);
        const UISnmpVarDef& last = table.Defs[table.DefCount - 1];
        const SeenWindow seen = ChooseTableCommand(mainForm, table.MenuItemName, last.Caption);
        ASSERT_TRUE(seen.opened);

        EXPECT_EQ(seen.caption, table.WindowCaptionPrefix + "127.0.0.1");
        EXPECT_EQ(mainForm.TableCaption(), seen.caption);
        EXPECT_EQ(seen.statusText.rfind("Get: Ok!", 0), 0u) << seen.statusText;
        EXPECT_FALSE(seen.addOrDeleteShown);
        // The window and its panels are gone once the command returns.
        EXPECT_TRUE(seen.form.isNull());

        if (!table.IsTable()) {
            EXPECT_EQ(seen.formType, ftEditor);
            EXPECT_FALSE(seen.tablePanel);
            EXPECT_EQ(seen.firstValue, data.Value(std::string(last.Oid) + ".0"));
            continue;
        }
        const std::vector<std::string> rows = data.Rows(table.TableNumber);
        EXPECT_EQ(seen.formType, ftListView);
        EXPECT_TRUE(seen.tablePanel);
        EXPECT_EQ(seen.rows, static_cast<int>(rows.size()));
        EXPECT_EQ(seen.countText, std::to_string(rows.size()));
        if (!rows.empty()) {
            // The lowest index comes first; the data orders OIDs as text.
            std::string first = rows.front();
            for (const std::string& row : rows)
                if (std::stoi(row) < std::stoi(first))
                    first = row;
            EXPECT_EQ(seen.firstValue, data.Value(std::string(last.Oid) + "." + first));
        }
    }
    // Between the windows the main window stayed as it was.
    EXPECT_EQ(mainForm.Caption(), "127.0.0.1");
}

TEST_F(TableMenuTest, WithoutAnAddressTheCaptionIsThePrefixAlone)
{
    TMainForm& mainForm = MainForm({ "/Rkivrel" });
    EXPECT_EQ(mainForm.Caption(), "");
    const SeenWindow seen = ChooseTableCommand(mainForm, "DiskInformation1", "State");
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.caption, "Disk Information Table: ");
    // The agent's address is the session's default, the port the file's.
    EXPECT_EQ(seen.rows, 8);
}

TEST_F(TableMenuTest, SameTableTwiceBuildsTwoWindowsEachWithTheAgentsStateThen)
{
    TMainForm& mainForm = MainForm();
    const std::string nameOid = std::string(DeviceMibRoot) + ".2.1.2.1";
    const SeenWindow first = ChooseTableCommand(mainForm, "SystemInformation1", "Name");
    ASSERT_TRUE(SnmpSetString(agent->port(), nameOid, "renamed between the windows"));
    const SeenWindow second = ChooseTableCommand(mainForm, "SystemInformation1", "Name");
    ASSERT_TRUE(SnmpSetString(agent->port(), nameOid, first.firstValue));

    ASSERT_TRUE(first.opened);
    ASSERT_TRUE(second.opened);
    EXPECT_EQ(first.firstValue, "ARX-7300-02-A");
    EXPECT_EQ(second.firstValue, "renamed between the windows");
    // A fresh controller and list: the second window does not carry the
    // first one's rows.
    EXPECT_EQ(first.rows, 2);
    EXPECT_EQ(second.rows, 2);
    EXPECT_TRUE(first.form.isNull());
    EXPECT_TRUE(second.form.isNull());
}

TEST_F(TableMenuTest, ClosingDuringTheReadReleasesTheWindowAndItsController)
{
    TMainForm& mainForm = MainForm();
    // Closed while answers are still coming: the window waits for the
    // controller, then goes, and the controller after it.
    const SeenWindow seen = ChooseTableCommand(mainForm, "ConnectionTable1", "User", 50);
    ASSERT_TRUE(seen.opened);
    EXPECT_GE(seen.rows, 50);
    EXPECT_LT(seen.rows, 1000);
    EXPECT_TRUE(seen.form.isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The session is whole: the next window reads its table to the end.
    const SeenWindow next = ChooseTableCommand(mainForm, "DiskInformation1", "State");
    EXPECT_EQ(next.rows, 8);
    EXPECT_EQ(next.statusText.rfind("Get: Ok!", 0), 0u) << next.statusText;
}

TEST_F(TableMenuTest, AboutBoxIsNamedByTheReferenceWhileShown)
{
    TMainForm& mainForm = MainForm();
    TAboutForm* shown = nullptr;
    std::string caption;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<TAboutForm*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        shown = AboutForm;
        EXPECT_EQ(shown, box);
        caption = box->Caption();
        box->BT_Ok->click();
    });
    poll.start(20);
    mainForm.Menu().Find("About1")->Action()->trigger();
    poll.stop();

    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(caption, "About ARX-7300-02 Module");
    EXPECT_EQ(AboutForm, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The menu as a person sees it: every item's caption and visibility, with
// and without the host's help-path key.
TEST_F(TableMenuTest, MenuBarWithAndWithoutTheHelpPathKey)
{
    auto shownItems = [](TMainForm& form) {
        std::vector<std::string> shown;
        std::function<void(const std::vector<std::unique_ptr<toolkit::MenuItem>>&, const std::string&)> walk
            = [&](const auto& items, const std::string& path) {
                  for (const auto& item : items) {
                      if (item->Visible())
                          shown.push_back(path + item->Caption());
                      walk(item->Items(), path + item->Caption() + "/");
                  }
              };
        walk(form.Menu().Items(), "");
        return shown;
    };
    const std::vector<std::string> always = {
        "Device Information",
        "Device Information/Agent Version Information",
        "Device Information/Volume Information Table",
        "Device Information/System Information Table",
        "Device Information/Disk Information Table",
        "Device Information/-",
        "Device Information/Distributed File System Table",
        "Device Information/Network File System Table",
        "Device Information/Volume Snapshot Table",
        "Device Information/Virtual Volume Table",
        "Device Information/-",
        "Device Information/ISO Information Table",
        "Device Information/Log Server Table",
        "Device Information/UPS Information Table",
        "Device Information/iSCSI Taget Table",
        "Device Information/iSCSI LUN Table",
        "Device Information/iSCSI ACL Table",
        "Device Information/AMAZON S3 Table",
    };
    const std::vector<std::string> tail = { "Help", "Help/About", "Refresh" };

    std::vector<std::string> registered = always;
    registered.insert(registered.end(), { "Device Information/Connection Table",
                                            "Device Information/Port Forwarding Table" });
    registered.insert(registered.end(), tail.begin(), tail.end());
    EXPECT_EQ(shownItems(MainForm()), registered);

    // A registry that cannot be written: the key neither exists nor can be created.
    m_form.reset();
    QvDestroySNMPSession();
    m_registryFile = m_dir.write("plain-file", "x") / "registry.reg";
    std::vector<std::string> unregistered = always;
    unregistered.insert(unregistered.end(), tail.begin(), tail.end());
    EXPECT_EQ(shownItems(MainForm()), unregistered);
}

} // namespace
