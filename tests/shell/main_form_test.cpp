// The main window runs the start-up during its construction: its caption,
// its menu and what it says when started wrongly.

#include "catalogue/Oid_arx_620003.h"
#include "platform/exception.h"
#include "shell/Mainunit.h"
#include "shell/Panelarx730002formunit.h"
#include "snmplib/QvMessages.h"
#include "snmplib/QvSession.h"
#include "support/startup_fixture.h"
#include "toolkit/message_service.h"

#include <QApplication>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using testsupport::fullConfig;
using testsupport::StartupTest;
using testsupport::TempDir;

// The main window runs the start-up during its construction.
class MainFormTest : public StartupTest {
protected:
    std::unique_ptr<TMainForm> mainForm(const std::vector<std::string>& arguments)
    {
        return std::make_unique<TMainForm>(arguments, platform::RegistryStore(m_registryFile));
    }
    toolkit::ScopedRecordingMessages m_messages;
};

TEST_F(MainFormTest, CaptionIsTheAddressAndTheBootCounterGrows)
{
    auto form = mainForm({ "/I10.1.1.5", "/Rpublic" });
    EXPECT_EQ(form->Caption(), "10.1.1.5");
    EXPECT_EQ(form->Width(), 800);
    EXPECT_TRUE(m_messages->Shown().empty());
    EXPECT_NE(testsupport::readFile("QvSNMP_PP_BootCounter").find(" 1"), std::string::npos);

    form.reset();
    QvDestroySNMPSession();
    form = mainForm({ "/I10.1.1.5" });
    EXPECT_NE(testsupport::readFile("QvSNMP_PP_BootCounter").find(" 2"), std::string::npos);
}

TEST_F(MainFormTest, NoArgumentSaysSoAndAsksToEnd)
{
    auto form = mainForm({});
    ASSERT_EQ(m_messages->Shown().size(), 1u);
    EXPECT_EQ(m_messages->Shown()[0].text, "No parameter input");
    EXPECT_TRUE(form->NoParameters());
    EXPECT_EQ(form->Caption(), "");
}

TEST_F(MainFormTest, MenuAdjustmentOnlyWhenTheHelpKeyOpens)
{
    auto visible = [](TMainForm& form, const char* name) { return form.Menu().Find(name)->Visible(); };

    // The registry file cannot be written: the help key neither exists nor can be created.
    m_registryFile = m_dir.write("plain-file", "x") / "registry.reg";
    auto unregistered = mainForm({ "/I1.2.3.4" });
    EXPECT_FALSE(visible(*unregistered, "ConnectionTable1"));
    EXPECT_FALSE(visible(*unregistered, "PortForwardingTable1"));
    EXPECT_FALSE(visible(*unregistered, "RAIDInformation1"));
    EXPECT_FALSE(visible(*unregistered, "iSCSIInformation1"));
    EXPECT_TRUE(visible(*unregistered, "DiskInformation1"));
    unregistered.reset();
    QvDestroySNMPSession();

    // A registry file not yet there in a folder that is: the file and the
    // key are created and the menu adjusted.
    m_registryFile = m_dir.path() / "fresh.reg";
    auto registered = mainForm({ "/I1.2.3.4" });
    EXPECT_TRUE(visible(*registered, "ConnectionTable1"));
    EXPECT_TRUE(visible(*registered, "PortForwardingTable1"));
    EXPECT_FALSE(visible(*registered, "RAIDInformation1"));
    EXPECT_FALSE(visible(*registered, "iSCSIInformation1"));
    EXPECT_TRUE(platform::RegistryStore(m_registryFile).keyExists(HelpPathKey));
}

TEST_F(MainFormTest, RefreshAsksAndChangesNothing)
{
    auto form = mainForm({ "/I1.2.3.4", "/Rpublic" });
    // Shown and activated, so that the front-panel picture is in place.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const TPanelARX730002Form* picture = form->FrontPanelForm();
    ASSERT_NE(picture, nullptr);
    const QSize size = form->size();
    const QvSessionSettings settings = QvSNMPSettings;

    for (auto answer : { toolkit::ModalResult::Ok, toolkit::ModalResult::Cancel }) {
        SCOPED_TRACE(answer == toolkit::ModalResult::Ok ? "OK" : "Cancel");
        m_messages->QueueAnswer(answer);
        form->Menu().Find("RefreshPanel2")->Action()->trigger();
        EXPECT_EQ(form->Caption(), "1.2.3.4");
        EXPECT_EQ(form->FrontPanelForm(), picture);
        EXPECT_EQ(form->size(), size);
        EXPECT_EQ(QvSNMPSettings.AgentAddress, settings.AgentAddress);
        EXPECT_EQ(QvSNMPSettings.AgentPort, settings.AgentPort);
        EXPECT_EQ(QvSNMPSettings.ReadCommunity, settings.ReadCommunity);
        EXPECT_EQ(QvSNMPSettings.Version, settings.Version);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    ASSERT_EQ(m_messages->Shown().size(), 2u);
    for (const auto& shown : m_messages->Shown()) {
        EXPECT_EQ(shown.text, "Refresh panel may take a long time. Are you sure?");
        EXPECT_EQ(shown.kind, toolkit::MessageKind::Confirmation);
        EXPECT_EQ(shown.buttons, toolkit::MessageButtons::OkCancel);
    }
}

} // namespace

namespace {

TEST_F(MainFormTest, DeviceMenuHasEveryTableInOrder)
{
    auto form = mainForm({ "/I1.2.3.4" });
    std::vector<std::string> captions;
    for (const auto& item : form->Menu().Find("Configuration1")->Items())
        captions.push_back(item->Caption());
    const std::vector<std::string> expected = {
        "Agent Version Information", "Volume Information Table", "System Information Table",
        "Disk Information Table", "RAID Information Table", "iSCSI Information Table", "-",
        "Distributed File System Table", "Network File System Table", "Volume Snapshot Table",
        "Virtual Volume Table", "-", "ISO Information Table", "Log Server Table", "UPS Information Table",
        "iSCSI Taget Table", "iSCSI LUN Table", "iSCSI ACL Table", "AMAZON S3 Table", "Connection Table",
        "Port Forwarding Table",
    };
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(form->Menu().Items().size(), 3u);
}

TEST_F(MainFormTest, ConfigurationFileNotReadIsSaidOnStandardErrorAndInTheStatusBar)
{
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        bool fileExists;
        bool said;
    };
    const Case cases[] = {
        { "address alone", { "/I1.2.3.4" }, true, true },
        { "a switch after the address", { "/I1.2.3.4", "/Rpublic" }, true, false },
        { "switches only before the last address", { "/I9.9.9.9", "/Rpublic", "/I1.2.3.4" }, true, true },
        { "no file", { "/I1.2.3.4" }, false, false },
    };
    const std::string note = "1.2.3.4.cfg was not read: the device's configuration file is read only before a"
                             " switch that follows the address (add one, such as /R<community>)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(m_configDir + "1.2.3.4.cfg");
        if (c.fileExists)
            writeConfig("1.2.3.4", fullConfig("1"));
        testing::internal::CaptureStderr();
        auto form = mainForm(c.arguments);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string shown = form->StatusText();
        if (c.said) {
            EXPECT_EQ(err, "ARX_7300_02Module: " + m_configDir + note + "\n");
            EXPECT_EQ(shown, m_configDir + note);
            EXPECT_FALSE(form->StatusBar->isHidden());
        } else {
            EXPECT_EQ(err, "");
            EXPECT_EQ(shown, "");
            EXPECT_TRUE(form->StatusBar->isHidden());
        }
        form.reset();
        QvDestroySNMPSession();
    }
}

} // namespace
