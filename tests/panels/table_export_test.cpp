// A table window's rows copied to the clipboard and saved as CSV and JSON,
// compared with what the command-line reader prints from the same agent.

#include "catalogue/device_tables.h"
#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "panels/table_export.h"
#include "simulator_window_test.h"
#include "support/permission_checks.h"
#include "support/temp_dir.h"
#include "toolkit/bit_btn.h"
#include "toolkit/list_view.h"
#include "window_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace panelstest;
using testsupport::readFile;
using testsupport::TempDir;

class TableExportTest : public SimulatorWindowTest {
protected:
    // Opens the table's window, runs the action once the read has ended and
    // closes the window.
    void WithReadTable(const char* caption, const std::function<void(TSNMPListViewPanel&)>& action)
    {
        const TableDefinition* table = FindTableByCaption(caption);
        ASSERT_NE(table, nullptr) << caption;
        WithReadTable(BuildVarList(*table), caption, action);
    }

    void WithReadTable(const QvSNMPVarList& vars, const char* caption,
        const std::function<void(TSNMPListViewPanel&)>& action)
    {
        ConfigWindow window(vars);
        TSNMPListViewPanel* panel = window.form->CreateListViewPanel(window.controller.get());
        window.form->SetCaption(std::string(caption) + ": 127.0.0.1");
        RunModal(*window.form, [&] {
            if (!ReadEnded(*panel))
                return false;
            action(*panel);
            panel->CtrlBtnPanel->CloseBtn->click();
            return true;
        });
    }

    // What the reader prints for the table from the same agent, with the
    // same SNMP version, in a folder of its own.
    std::string ReaderPrints(const char* caption, const char* format)
    {
        const char* binaryDir = std::getenv("ARX_BINARY_DIR");
        const TempDir dir;
        const auto registry = dir.write("registry.reg",
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile]\n\"Path\"=\""
                + dir.path().string() + "/\"\n");
        dir.write("127.0.0.1.cfg",
            "[Program Information]\nAgentPort=" + std::to_string(agent->port())
                + "\nVersion=1\n"
                  "SecurityModel=2\nSecurityLevel=0\nAuthProtocol=0\nPrivProtocol=0\n");
        const std::string command = "cd '" + dir.path().string() + "' && QUILLON_REGISTRY='"
            + registry.string() + "' '" + (binaryDir ? binaryDir : ".") + "/bin/arx-7300-02-table' --format "
            + format + " '" + caption + "' /I127.0.0.1 /Rkivrel >out.txt 2>err.txt";
        EXPECT_EQ(std::system(command.c_str()), 0) << readFile(dir.file("err.txt"));
        return readFile(dir.file("out.txt"));
    }
};

TEST_F(TableExportTest, SavedFilesHoldWhatTheReaderPrints)
{
    // A thousand rows with backslashes, colons and dots, and a hidden index.
    const char* const caption = "Connection Table";
    const TempDir dir;
    messages->QueueFileName({ dir.file("connections.csv").string(), 0 });
    // The type chosen decides where the name does not.
    messages->QueueFileName({ dir.file("connections").string(), 1 });
    bool saved[2] = {};
    WithReadTable(caption, [&](TSNMPListViewPanel& panel) {
        saved[0] = SaveShownRowsAs(panel);
        saved[1] = SaveShownRowsAs(panel);
    });
    ASSERT_TRUE(saved[0] && saved[1]);
    ASSERT_EQ(messages->FileNamesAsked().size(), 2u);
    const toolkit::FileNameRequest& asked = messages->FileNamesAsked().front();
    EXPECT_EQ(asked.fileName, "Connection Table 127.0.0.1.csv");
    ASSERT_EQ(asked.types.size(), 2u);
    EXPECT_EQ(asked.types[0].name + asked.types[1].name, "CSVJSON");

    const std::string csv = ReaderPrints(caption, "csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1001);
    EXPECT_TRUE(readFile(dir.file("connections.csv")) == csv) << "the saved CSV differs from the reader's";
    EXPECT_TRUE(readFile(dir.file("connections")) == ReaderPrints(caption, "json"))
        << "the saved JSON differs from the reader's";
}

// The disk table with its Model column hidden: the list holds it as its
// first column, of width 0, and the reader's columns follow.
QvSNMPVarList DisksWithHiddenModel()
{
    static const std::string column = std::string(DeviceMibRoot) + ".3.1.";
    static const std::string oids[]
        = { column + "1", column + "2", column + "3", column + "4", column + "5", column + "6" };
    static const UISnmpVarDef defs[] = {
        { oids[0].c_str(), "Number", SYNTAX_INTEGER, ACCESS_NOTACCESS },
        { oids[1].c_str(), "Name", SYNTAX_DISPLAYSTR, ACCESS_READONLY },
        { oids[2].c_str(), "Model", SYNTAX_DISPLAYSTR, ACCESS_READONLY | ACCESS_HIDDEN },
        { oids[3].c_str(), "Temperature", SYNTAX_DISPLAYSTR, ACCESS_READONLY },
        { oids[4].c_str(), "Capacity", SYNTAX_DISPLAYSTR, ACCESS_READONLY },
        { oids[5].c_str(), "State", SYNTAX_DISPLAYSTR, ACCESS_READONLY },
        {},
    };
    return QvSNMPVarList(defs, MVT_FMV, 1);
}

// The reader's CSV of the disk table without its third column (Model), as
// tab-separated lines; no value of that table holds a comma or a quote.
std::string WithoutModelAsTabSeparated(const std::string& csv)
{
    std::string text;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        line.pop_back(); // the '\r' of the CSV's line break
        std::istringstream fields(line);
        int index = 0;
        for (std::string field; std::getline(fields, field, ','); ++index)
            if (index != 2)
                text += (index > 0 ? "\t" : "") + field;
        text += '\n';
    }
    return text;
}

TEST_F(TableExportTest, CellRowAndTableGoToTheClipboardAsTextAndHtml)
{
    const char* const caption = "Disk Information Table";
    struct Copied {
        std::string text;
        std::string html;
    };
    auto clipboard = [] {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data ? Copied { data->text().toStdString(), data->html().toStdString() } : Copied {};
    };
    Copied cell, row, table;
    std::string clickedCell;
    WithReadTable(DisksWithHiddenModel(), caption, [&](TSNMPListViewPanel& panel) {
        toolkit::ListView& list = *panel.ListViewPanel->View;
        QApplication::clipboard()->clear();
        EXPECT_FALSE(CopyCurrentCell(panel) || CopySelectedRow(panel)) << "copied without a selected row";
        EXPECT_TRUE(clipboard().text.empty());

        // A click on the third row's last cell.
        const QModelIndex index = list.model()->index(2, list.ColumnCount() - 1);
        clickedCell = index.data().toString().toStdString();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
        EXPECT_TRUE(CopyCurrentCell(panel));
        cell = clipboard();
        EXPECT_TRUE(CopySelectedRow(panel));
        row = clipboard();
        CopyShownRows(panel);
        table = clipboard();
    });

    const std::string expected = WithoutModelAsTabSeparated(ReaderPrints(caption, "csv"));
    ASSERT_EQ(expected.substr(0, expected.find('\n')), "Number\tName\tTemperature\tCapacity\tState");
    EXPECT_EQ(table.text, expected);
    const std::size_t headerEnd = expected.find('\n') + 1;
    std::size_t thirdRow = headerEnd;
    for (int skip = 0; skip < 2; ++skip)
        thirdRow = expected.find('\n', thirdRow) + 1;
    const std::string thirdLine = expected.substr(thirdRow, expected.find('\n', thirdRow) + 1 - thirdRow);
    EXPECT_EQ(row.text, expected.substr(0, headerEnd) + thirdLine);
    EXPECT_EQ(cell.text, clickedCell);
    EXPECT_EQ(thirdLine.substr(thirdLine.rfind('\t') + 1), clickedCell + "\n");

    EXPECT_EQ(cell.html, "<table>\n<tr><td>" + clickedCell + "</td></tr>\n</table>\n");
    EXPECT_EQ(row.html.rfind("<table>\n<tr><th>", 0), 0u) << row.html;
    auto count = [](const std::string& text, const std::string& part) {
        int found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count(row.html, "<tr>"), 2);
    EXPECT_EQ(count(table.html, "<tr>"), 9);
}

TEST_F(TableExportTest, FailedSaveIsShownAndLeavesNoFileAndTheOldOneWhole)
{
    const TempDir dir;
    const auto old = dir.write("locked/disks.csv", "the old table\n");
    ::chmod(dir.file("locked").c_str(), 0555);
    const std::string missing = dir.file("missing/disks.csv").string();
    messages->QueueFileName({ missing, 0 });
    messages->QueueFileName({ old.string(), 0 });
    bool saved[3] = { true, true, true };
    WithReadTable("Disk Information Table", [&](TSNMPListViewPanel& panel) {
        const testsupport::ScopedPermissionChecks permissions;
        ASSERT_TRUE(permissions.Binding());
        saved[0] = SaveShownRowsAs(panel);
        saved[1] = SaveShownRowsAs(panel);
        // No file name left: the person cancels.
        saved[2] = SaveShownRowsAs(panel);
    });
    ::chmod(dir.file("locked").c_str(), 0755);

    EXPECT_FALSE(saved[0] || saved[1] || saved[2]);
    ASSERT_EQ(messages->Shown().size(), 2u);
    EXPECT_EQ(messages->Shown()[0].text,
        "The file " + missing + " could not be written: No such file or directory");
    EXPECT_EQ(
        messages->Shown()[1].text, "The file " + old.string() + " could not be written: Permission denied");
    for (const toolkit::MessageRequest& shown : messages->Shown())
        EXPECT_EQ(shown.kind, toolkit::MessageKind::Error);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    EXPECT_EQ(readFile(old), "the old table\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("locked")),
                  std::filesystem::directory_iterator()),
        1);
    messages->Clear();
}

} // namespace
