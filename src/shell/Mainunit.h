#pragma once

#include "startup/startup.h"
#include "toolkit/main_window.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class QLabel;
class QStatusBar;
class TDiskStatusReader;
class TFrontPanelOverlay;
class TPanelARX730002Form;
class QvSNMPRequest2Edits;
struct DiskReading;
struct TableDefinition;

namespace toolkit {
class ScrollBox;
} // namespace toolkit

// The module's main window: the device's front panel and the menu of its
// tables. Its construction runs the module's start-up.
class TMainForm : public toolkit::MainWindow {
    Q_OBJECT
public:
    TMainForm(const std::vector<std::string>& arguments, platform::RegistryStore registry,
              QWidget* parent = nullptr);
    explicit TMainForm(const std::vector<std::string>& arguments, QWidget* parent = nullptr);
    // Lets a read of the disks still under way end before the window goes.
    ~TMainForm() override;

    // Shows the tables the device offers once the host has registered the
    // module's help path.
    void AdjustMenu();

    // The refresh command: asks; OK reads the disks again now (also when
    // they are not read by themselves), Cancel changes nothing.
    void RefreshPanel1Click();
    // The help command is hidden and does nothing.
    void Help2Click() { }
    // Shows the about box modally; AboutForm names it while it is shown.
    void About1Click();

    // The pattern of every command of the device menu: builds the table's
    // window and its controller, shows the window modally and releases
    // both, the window first. With selectIndex, the row whose index column
    // shows that text is selected once a read of the window has listed it.
    void OpenTableWindow(const TableDefinition& table, const std::string& selectIndex = {});

    // Reads the disks' state now, unless a read is under way, and from then
    // on shows it over the front-panel picture.
    void ReadDisksNow();
    // The background reader of the disks' state once the first read has
    // started, else null.
    TDiskStatusReader* DiskStatus() const { return m_diskStatus.get(); }
    // The disks' state over the picture once the first read has started,
    // else null (the picture shows alone).
    TFrontPanelOverlay* FrontPanelOverlay() const { return m_overlay; }

    const std::string& AddressText() const { return m_addressText; }
    const std::string& VersionText() const { return m_versionText; }
    const std::string& HelpPath() const { return m_helpPath; }
    // The caption of the table window opened last.
    const std::string& TableCaption() const { return m_tableCaption; }
    // Set when start-up found no argument and asked the application to end.
    bool NoParameters() const { return m_noParameters; }
    const TModuleStartup& Startup() const { return m_startup; }

    // The front-panel form once the first activation has built it, else null.
    TPanelARX730002Form* FrontPanelForm() const { return m_frontPanelForm; }

    toolkit::ScrollBox* ScrollBox1 = nullptr;
    QStatusBar* StatusBar = nullptr;
    // The text the status bar shows, empty while it is hidden.
    std::string StatusText() const;

protected:
    void FormCreate();
    void FormActivate() override;
    void FormClose(toolkit::CloseAction& action) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void RunStartup(const std::vector<std::string>& arguments);
    // Puts the front-panel picture into the scroll box and fits the window to it.
    void BuildFrontPanelView();
    void ShowFrontPanelError(const std::string& error);
    // Shows the hidden status bar with a text, wrapped to the window's width
    // and whole in its tool tip.
    void ShowInStatusBar(const std::string& text);
    // A menu command: opens the table's window; an error is shown in a box.
    void TableCommand(const TableDefinition& table, const std::string& selectIndex = {});
    // Puts the disks' state over the picture, once both are there.
    void ShowOverlay();
    void DisksRead(const DiskReading& reading);
    // A bay of the picture was clicked: its disk's row in the table's window.
    void OpenDiskOfBay(int bay);

    TModuleStartup m_startup;
    std::string m_addressText;
    std::string m_versionText;
    std::string m_helpPath;
    std::string m_tableCaption;
    QLabel* m_statusPanel = nullptr;
    QLabel* m_statusText = nullptr;
    TPanelARX730002Form* m_frontPanelForm = nullptr;
    // What start-up or the picture had to say; it stays above the disks' summary.
    std::string m_startupNote;
    std::unique_ptr<TDiskStatusReader> m_diskStatus;
    TFrontPanelOverlay* m_overlay = nullptr;
    // The disks that read as failures at the last answer.
    std::set<std::string> m_failedDisks;
    bool m_firstActivationDone = false;
    bool m_noParameters = false;
};
