// The front panel shows the disks: each disk's state on its bay, the
// display's two lines, the status bar's summary, hints, clicks and names
// for screen readers; against the simulated device, changed while it runs.

#include "catalogue/device_tables.h"
#include "panels/Guiconfigform.h"
#include "panels/TCtrlBtnPanel.h"
#include "panels/TListViewPanel.h"
#include "panels/TSNMPListViewPanel.h"
#include "shell/Mainunit.h"
#include "shell/Panelarx730002formunit.h"
#include "shell/disk_bays.h"
#include "shell/disk_status_reader.h"
#include "shell/front_panel_overlay.h"
#include "shell/front_panel_picture.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvSession.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "support/sim_agent.h"
#include "support/temp_dir.h"
#include "toolkit/bit_btn.h"
#include "toolkit/image.h"
#include "toolkit/list_view.h"
#include "toolkit/message_service.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

static void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << colour.name().toStdString();
}

namespace {

using testsupport::SimAgent;
using testsupport::TempDir;

const std::string DiskColumn = std::string(DeviceMibRoot) + ".3.1.";
const std::string RaidColumn = std::string(DeviceMibRoot) + ".4.1.";
const char* const TimeOutText = "(SNMPClass) SNMP request timed out!";

// ---------------------------------------------------------------------------
// The rules without any window.

DiskRecord Disk(const std::string& number, const std::string& state, const std::string& temperature = "35 C")
{
    DiskRecord disk;
    disk.Number = number;
    disk.State = state;
    disk.Temperature = temperature;
    disk.Cells = { { "Number", number }, { "Name", "Disk " + number }, { "Temperature", temperature },
        { "State", state } };
    return disk;
}

DiskReading Answered(std::vector<DiskRecord> disks)
{
    DiskReading reading;
    reading.Answered = true;
    reading.Time = "10:00:01";
    reading.Disks = std::move(disks);
    return reading;
}

TEST(DiskStateRule, NormalFailureOrOther)
{
    const std::pair<const char*, DiskStateKind> cases[] = {
        { "Normal", DiskStateKind::Normal },
        { " NORMAL ", DiskStateKind::Normal },
        { "normal", DiskStateKind::Normal },
        { "Failed", DiskStateKind::Failure },
        { "FAILURE", DiskStateKind::Failure },
        { "I/O Error", DiskStateKind::Failure },
        { "Crashed", DiskStateKind::Failure },
        { "bad sectors", DiskStateKind::Failure },
        { "Degraded", DiskStateKind::Failure },
        { "Abnormal", DiskStateKind::Other },
        { "Warning", DiskStateKind::Other },
        { "Rebuilding 40%", DiskStateKind::Other },
        { "", DiskStateKind::Other },
        { "Normal, rebuilding", DiskStateKind::Other },
        { "\xe6\xad\xa3\xe5\xb8\xb8", DiskStateKind::Other },
    };
    for (const auto& [state, kind] : cases)
        EXPECT_EQ(ClassifyDiskState(state), kind) << '"' << state << '"';
}

TEST(DiskSummary, CountsStatesAndListsDisksWithoutABay)
{
    struct Case {
        const char* what;
        DiskReading reading;
        std::string summary;
    };
    DiskReading failed;
    failed.Time = "10:00:02";
    failed.FailureText = TimeOutText;
    std::vector<DiskRecord> ten;
    for (int i = 1; i <= 10; ++i)
        ten.push_back(Disk(std::to_string(i), i == 10 ? "Failed" : "Normal"));
    const Case cases[] = {
        { "nothing read yet", DiskReading {}, "" },
        { "no answer", failed, std::string("Disks: no answer \u2014 10:00:02 (") + TimeOutText + ")" },
        { "no rows", Answered({}), "No disks listed \u2014 10:00:01" },
        { "one disk", Answered({ Disk("1", "Normal") }), "1 disk: 1 normal \u2014 10:00:01" },
        { "failed and other states",
            Answered({ Disk("1", "Normal"), Disk("2", "Warning"), Disk("3", "Failed"), Disk("4", "warning"),
                Disk("5", "Rebuilding"), Disk("6", "") }),
            "6 disks: 1 normal, 1 failed, 2 warning, 1 rebuilding, 1 no state \u2014 10:00:01" },
        { "more disks than bays", Answered(ten),
            "10 disks: 9 normal, 1 failed \u2014 10:00:01\nNo bay on the picture for: Disk 9 (Normal), Disk "
            "10 "
            "(Failed)" },
        { "numbers that name no bay", Answered({ Disk("0", "Normal"), Disk("x", "Normal") }),
            "2 disks: 2 normal \u2014 10:00:01\nNo bay on the picture for: Disk 0 (Normal), Disk x "
            "(Normal)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiskSummary(c.reading), c.summary) << c.what;
}

TEST(DiskBays, NamesLooksAndNewFailures)
{
    const DiskReading reading
        = Answered({ Disk("1", "Normal"), Disk("3", "Failed", ""), Disk("4", "Spinning up") });
    const std::tuple<int, BayLook, std::string> bays[] = {
        { 1, BayLook::Normal, "Disk 1: Normal, 35 C" },
        { 2, BayLook::Empty, "Disk 2: no disk" },
        { 3, BayLook::Failure, "Disk 3: Failed" },
        { 4, BayLook::Other, "Disk 4: Spinning up, 35 C" },
    };
    for (const auto& [bay, look, name] : bays) {
        EXPECT_EQ(LookOfBay(reading, bay), look) << bay;
        EXPECT_EQ(BayAccessibleName(reading, bay), name);
        EXPECT_EQ(LookOfBay(DiskReading {}, bay), BayLook::Unknown) << bay;
        EXPECT_EQ(BayAccessibleName(DiskReading {}, bay), "Disk " + std::to_string(bay) + ": unknown");
    }
    EXPECT_EQ(BayToolTip(reading, 1), "Number: 1\nName: Disk 1\nTemperature: 35 C\nState: Normal");

    EXPECT_EQ(NewlyFailedDisks({}, reading), std::vector<std::string> { "Disk 3 failed: Failed" });
    EXPECT_TRUE(NewlyFailedDisks(FailedDiskNumbers(reading), reading).empty());
    // A read that failed says nothing about the disks.
    EXPECT_TRUE(NewlyFailedDisks({}, DiskReading {}).empty());
}

// ---------------------------------------------------------------------------
// The main window against the simulator.

// Waits, bounded, until the condition holds; false when it never did.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// A simulator of its own for every test (they change its data), and the
// main window started on it with the configuration file's keys.
class DiskPanelTest : public ::testing::Test {
protected:
    DiskPanelTest()
        : m_workingDir(m_dir.path())
    {
    }

    ~DiskPanelTest() override
    {
        m_form.reset();
        QvDestroySNMPSession();
        for (QvMessageTable* table : { &QvLibraryMessages, &QvConstraintMessages, &QvLogFormats })
            table->Reset();
    }

    void SetUp() override { ASSERT_TRUE(m_agent.running()) << m_agent.startError(); }

    void TearDown() override
    {
        for (const auto& shown : m_messages->Shown())
            if (shown.kind != toolkit::MessageKind::Confirmation)
                ADD_FAILURE() << "message box: " << shown.text;
    }

    // The window, shown, with the status interval given (0: reads only when asked).
    TMainForm& ShownMainForm(const std::string& statusInterval)
    {
        const std::string configDir = (m_dir.path() / "conf").string() + "/";
        const auto registry = m_dir.write("registry.reg",
            "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Tessera5.1\\MibFile]\r\n\"Path\"=\""
                + configDir + "\"\r\n");
        m_dir.write("conf/127.0.0.1.cfg",
            "[Program Information]\r\nAgentPort=" + std::to_string(m_agent.port())
                + "\r\nVersion=1\r\nSecurityModel=2\r\nSecurityLevel=0\r\nAuthProtocol=0\r\nPrivProtocol="
                  "0\r\n"
                  "Timeout=1\r\nRetries=0\r\nStatusInterval="
                + statusInterval + "\r\n");
        m_form = std::make_unique<TMainForm>(
            std::vector<std::string> { "/I127.0.0.1", "/Rkivrel" }, platform::RegistryStore(registry));
        m_form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        return *m_form;
    }

    // Reads the disks now and waits until that read has ended.
    void ReadNow()
    {
        const int before = m_form->DiskStatus() ? m_form->DiskStatus()->ReadsEnded() : 0;
        m_form->ReadDisksNow();
        ASSERT_TRUE(WaitFor([&] { return m_form->DiskStatus()->ReadsEnded() > before; }))
            << "the read of the disks never ended";
    }

    TDiskBayButton* Bay(int bay) const { return m_form->FrontPanelOverlay()->Bay(bay); }

    // The colour the window shows at the middle of a bay's light.
    QColor ShownLight(int bay) const
    {
        const QRect light = BayLightRect.translated(FrontPanelBayRect(bay).topLeft());
        return m_form->FrontPanelForm()->grab().toImage().pixelColor(light.center());
    }

    std::string DiskState(int disk) const { return DiskColumn + "6." + std::to_string(disk); }

    TempDir m_dir;
    testsupport::ScopedWorkingDir m_workingDir;
    SimAgent m_agent;
    toolkit::ScopedRecordingMessages m_messages;
    std::unique_ptr<TMainForm> m_form;
};

const QRegularExpression Time("\\d\\d:\\d\\d:\\d\\d$");

// The simulator's 8 disks are all normal but disk 6 ("Warning"); disk 3
// fails, the agent stops answering and comes back.
TEST_F(DiskPanelTest, BaysFollowTheDisksThroughAFailureAndAnAgentThatStopsAnswering)
{
    TMainForm& form = ShownMainForm("0");
    ASSERT_EQ(m_agent.setObjects({ { RaidColumn + "4.1", "STRING", "Rebuilding" } }), "");
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    ASSERT_NE(form.FrontPanelOverlay(), nullptr);
    for (int bay = 1; bay <= FrontPanelBayCount; ++bay) {
        SCOPED_TRACE(bay);
        const BayLook expected = bay == 6 ? BayLook::Other : BayLook::Normal;
        EXPECT_EQ(Bay(bay)->Look(), expected);
        EXPECT_EQ(ShownLight(bay), BayLightColour(expected));
    }
    EXPECT_EQ(Bay(3)->accessibleName(), "Disk 3: Normal, 36 C");
    EXPECT_EQ(Bay(6)->accessibleName(), "Disk 6: Warning, 35 C");
    EXPECT_EQ(form.FrontPanelOverlay()->Display()->FirstLine(), "ARX-7300-02");
    EXPECT_EQ(form.FrontPanelOverlay()->Display()->SecondLine(), "RAID 5 Rebuilding");
    QString status = QString::fromStdString(form.StatusText());
    EXPECT_TRUE(status.startsWith("8 disks: 7 normal, 1 warning \u2014 ")) << status.toStdString();
    EXPECT_TRUE(Time.match(status).hasMatch()) << status.toStdString();
    EXPECT_FALSE(form.StatusBar->isHidden());

    // Disk 3 fails: its bay turns red and the status bar says which.
    ASSERT_EQ(m_agent.setObjects({ { DiskState(3), "STRING", "Failed" } }), "");
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    EXPECT_EQ(Bay(3)->Look(), BayLook::Failure);
    EXPECT_EQ(ShownLight(3), BayLightColour(BayLook::Failure));
    EXPECT_EQ(Bay(3)->accessibleName(), "Disk 3: Failed, 36 C");
    status = QString::fromStdString(form.StatusText());
    EXPECT_TRUE(status.startsWith("8 disks: 6 normal, 1 failed, 1 warning \u2014 ")) << status.toStdString();
    EXPECT_TRUE(status.endsWith("\nDisk 3 failed: Failed")) << status.toStdString();
    // Still failed at the next read: no news.
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    EXPECT_FALSE(QString::fromStdString(form.StatusText()).contains("Disk 3 failed")) << form.StatusText();

    // The agent stops answering: every bay grey, never a stale colour.
    ASSERT_TRUE(m_agent.kill());
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    for (int bay = 1; bay <= FrontPanelBayCount; ++bay) {
        EXPECT_EQ(Bay(bay)->Look(), BayLook::Unknown) << bay;
        EXPECT_EQ(ShownLight(bay), BayLightColour(BayLook::Unknown)) << bay;
    }
    EXPECT_EQ(Bay(3)->accessibleName(), "Disk 3: unknown");
    EXPECT_EQ(form.FrontPanelOverlay()->Display()->SecondLine(), "----");
    status = QString::fromStdString(form.StatusText());
    EXPECT_TRUE(status.startsWith("Disks: no answer \u2014 ")) << status.toStdString();
    EXPECT_TRUE(status.endsWith(QString(" (") + TimeOutText + ")")) << status.toStdString();

    // Back, with disk 3 mended: the next read finds it so by itself.
    ASSERT_TRUE(m_agent.restart());
    ASSERT_EQ(m_agent.setObjects({ { DiskState(3), "STRING", "Normal" } }), "");
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    EXPECT_EQ(Bay(3)->Look(), BayLook::Normal);
    EXPECT_EQ(ShownLight(3), BayLightColour(BayLook::Normal));
    EXPECT_TRUE(QString::fromStdString(form.StatusText()).startsWith("8 disks: 7 normal, 1 warning"));
    // The state is drawn over the picture, which stays as it was built in.
    EXPECT_TRUE(form.FrontPanelForm()->Image7300_02->Picture() == LoadFrontPanelPicture().Image);
}

// After the agent was gone, a disk that failed meanwhile is news: the status
// bar names it (and the window asks for attention).
TEST_F(DiskPanelTest, DiskFailedWhileTheAgentWasAwayIsNamed)
{
    TMainForm& form = ShownMainForm("0");
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    ASSERT_TRUE(m_agent.kill());
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    ASSERT_TRUE(m_agent.restart());
    ASSERT_EQ(m_agent.setObjects({ { DiskState(2), "STRING", "I/O error" } }), "");
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    EXPECT_TRUE(QString::fromStdString(form.StatusText()).endsWith("\nDisk 2 failed: I/O error"))
        << form.StatusText();
}

// More disks than the picture has bays, unexpected state texts, then no rows.
TEST_F(DiskPanelTest, MoreDisksThanBaysUnexpectedTextsAndNoRows)
{
    TMainForm& form = ShownMainForm("0");
    std::vector<SimAgent::Object> rows;
    for (int disk : { 9, 10 }) {
        const std::string n = std::to_string(disk);
        rows.push_back({ DiskColumn + "1." + n, "INTEGER", n });
        rows.push_back({ DiskColumn + "2." + n, "STRING", "Disk " + n });
        rows.push_back({ DiskColumn + "3." + n, "STRING", "ST2000VN004-2E4164" });
        rows.push_back({ DiskColumn + "4." + n, "STRING", "30 C" });
        rows.push_back({ DiskColumn + "5." + n, "STRING", "1.8 TB" });
        rows.push_back({ DiskColumn + "6." + n, "STRING", disk == 9 ? "Normal" : "Crashed" });
    }
    rows.push_back({ DiskState(2), "STRING", "" });
    rows.push_back({ DiskState(4), "STRING", "spinning up" });
    ASSERT_EQ(m_agent.setObjects(rows), "");
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    const QString status = QString::fromStdString(form.StatusText());
    EXPECT_TRUE(
        status.startsWith("10 disks: 6 normal, 1 failed, 1 no state, 1 spinning up, 1 warning \u2014 "))
        << status.toStdString();
    EXPECT_TRUE(
        status.endsWith("\nNo bay on the picture for: Disk 9 (Normal), Disk 10 (Crashed)\nDisk 10 failed: "
                        "Crashed"))
        << status.toStdString();
    EXPECT_EQ(Bay(2)->Look(), BayLook::Other);
    EXPECT_EQ(Bay(2)->accessibleName(), "Disk 2: no state, 35 C");
    EXPECT_EQ(Bay(4)->Look(), BayLook::Other);
    EXPECT_EQ(Bay(8)->Look(), BayLook::Normal);

    std::vector<std::string> all;
    for (int column = 1; column <= 6; ++column)
        for (int disk = 1; disk <= 10; ++disk)
            all.push_back(DiskColumn + std::to_string(column) + "." + std::to_string(disk));
    ASSERT_EQ(m_agent.removeObjects(all), "");
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    EXPECT_TRUE(QString::fromStdString(form.StatusText()).startsWith("No disks listed \u2014 "))
        << form.StatusText();
    for (int bay = 1; bay <= FrontPanelBayCount; ++bay) {
        EXPECT_EQ(Bay(bay)->Look(), BayLook::Empty) << bay;
        EXPECT_EQ(Bay(bay)->accessibleName(), "Disk " + QString::number(bay) + ": no disk");
    }
}

// The hint over a bay is its disk's row; the bays are buttons that Tab reaches.
TEST_F(DiskPanelTest, HintIsTheDisksRowAndTabGoesFromBayToBay)
{
    TMainForm& form = ShownMainForm("0");
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    // What the pointer resting on the bay brings up.
    QHelpEvent hover(QEvent::ToolTip, QPoint(60, 12), Bay(3)->mapToGlobal(QPoint(60, 12)));
    QApplication::sendEvent(Bay(3), &hover);
    EXPECT_EQ(QToolTip::text(),
        "Number: 3\nName: Disk 3\nModel: ST2000VN004-2E4164\nTemperature: 36 C\nCapacity: 1.8 TB\nState: "
        "Normal");
    QToolTip::hideText();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Bay(3));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Disk 3: Normal, 36 C");

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Bay(1)->setFocus();
    for (int bay = 2; bay <= FrontPanelBayCount; ++bay) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Bay(bay));
    }
}

// A click, Enter or Space on a bay opens the Disk Information Table with
// that disk's row selected once the read has listed it.
TEST_F(DiskPanelTest, ActivatingABayOpensTheDiskTableAtItsRow)
{
    TMainForm& form = ShownMainForm("0");
    ASSERT_NO_FATAL_FAILURE(ReadNow());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::tuple<const char*, int, std::function<void(TDiskBayButton*)>> ways[] = {
        { "click", 5, [](TDiskBayButton* bay) { QTest::mouseClick(bay, Qt::LeftButton); } },
        { "Enter", 2,
            [](TDiskBayButton* bay) {
                bay->setFocus();
                QTest::keyClick(bay, Qt::Key_Return);
            } },
        { "Space", 8,
            [](TDiskBayButton* bay) {
                bay->setFocus();
                QTest::keyClick(bay, Qt::Key_Space);
            } },
    };
    for (const auto& [way, bay, activate] : ways) {
        SCOPED_TRACE(way);
        std::string caption;
        std::string selectedName;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* window = dynamic_cast<TConfigForm*>(QApplication::activeModalWidget());
            if (!window)
                return;
            auto* panel = window->findChild<TSNMPListViewPanel*>();
            const bool timedOut = clock.elapsed() > 20000;
            if (!timedOut
                && (!panel || panel->Controller->Busy || panel->ListViewPanel->View->ItemCount() == 0))
                return;
            if (!timedOut && !panel->ListViewPanel->View->Selected())
                return;
            poll.stop();
            caption = window->Caption();
            if (panel && !!panel->ListViewPanel->View->Selected()) {
                toolkit::ListView* view = panel->ListViewPanel->View;
                for (int column = 0; column < view->ColumnCount(); ++column)
                    if (view->ColumnCaption(column) == "Name")
                        selectedName
                            = column == 0 ? view->Selected().Caption() : view->Selected().SubItem(column - 1);
            }
            window->close();
        });
        poll.start(20);
        activate(Bay(bay));
        poll.stop();
        EXPECT_EQ(caption, "Disk Information Table: 127.0.0.1");
        EXPECT_EQ(selectedName, "Disk " + std::to_string(bay));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The confirmed refresh reads the disks now, also with the interval off;
// Cancel changes nothing. With the interval off nothing is read by itself.
TEST_F(DiskPanelTest, RefreshOkReadsTheDisksCancelDoesNot)
{
    TMainForm& form = ShownMainForm("0");
    QCoreApplication::processEvents();
    EXPECT_EQ(form.DiskStatus(), nullptr);
    EXPECT_EQ(form.FrontPanelOverlay(), nullptr);

    m_messages->QueueAnswer(toolkit::ModalResult::Cancel);
    form.Menu().Find("RefreshPanel2")->Action()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.DiskStatus(), nullptr);
    EXPECT_EQ(form.FrontPanelOverlay(), nullptr);

    m_messages->QueueAnswer(toolkit::ModalResult::Ok);
    form.Menu().Find("RefreshPanel2")->Action()->trigger();
    ASSERT_NE(form.DiskStatus(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return form.DiskStatus()->ReadsEnded() == 1; }));
    EXPECT_EQ(Bay(1)->Look(), BayLook::Normal);
    // Read once, as asked; the next read waits for the next refresh.
    EXPECT_FALSE(form.DiskStatus()->NextReadScheduled());

    m_messages->QueueAnswer(toolkit::ModalResult::Cancel);
    form.Menu().Find("RefreshPanel2")->Action()->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.DiskStatus()->Reading());
    EXPECT_EQ(form.DiskStatus()->ReadsEnded(), 1);
    ASSERT_EQ(m_messages->Shown().size(), 3u);
    EXPECT_EQ(m_messages->Shown()[0].text, "Refresh panel may take a long time. Are you sure?");
}

// With an interval the disks are read once the window shows and again each
// time the interval has passed; one read at a time.
TEST_F(DiskPanelTest, IntervalReadsTheDisksByThemselves)
{
    TMainForm& form = ShownMainForm("1");
    ASSERT_TRUE(WaitFor([&] { return form.DiskStatus() && form.DiskStatus()->ReadsEnded() >= 1; }));
    EXPECT_TRUE(form.DiskStatus()->NextReadScheduled());
    ASSERT_EQ(m_agent.setObjects({ { DiskState(7), "STRING", "Degraded" } }), "");
    ASSERT_TRUE(WaitFor([&] { return Bay(7)->Look() == BayLook::Failure; }))
        << "disk 7 never turned red by itself";
    // Asked while a read is under way, no second read starts beside it.
    ASSERT_TRUE(WaitFor([&] { return !form.DiskStatus()->Reading(); }));
    const int ended = form.DiskStatus()->ReadsEnded();
    form.ReadDisksNow();
    ASSERT_TRUE(form.DiskStatus()->Reading());
    EXPECT_FALSE(form.DiskStatus()->NextReadScheduled());
    form.ReadDisksNow();
    ASSERT_TRUE(WaitFor([&] { return !form.DiskStatus()->Reading(); }));
    EXPECT_EQ(form.DiskStatus()->ReadsEnded(), ended + 1);
    EXPECT_TRUE(form.DiskStatus()->NextReadScheduled());
    // Two walks over one request would mix their rows.
    EXPECT_TRUE(
        QString::fromStdString(form.StatusText()).startsWith("8 disks: 6 normal, 1 failed, 1 warning"))
        << form.StatusText();
}

} // namespace
