#include "shell/Mainunit.h"

#include "catalogue/DeviceTables.h"
#include "catalogue/Oid_arx_620003.h"
#include "shell/MainMenuLayout.h"
#include "shell/Panelarx730002formunit.h"
#include "toolkit/application.h"
#include "toolkit/message_service.h"
#include "toolkit/scroll_box.h"

#include <QLabel>
#include <QStatusBar>

#include <iostream>
#include <stdexcept>

namespace {

// The items the menu adjustment makes visible.
const char* const ShownWhenRegistered[] = {
    "SystemInformation1", "DiskInformation1", "VolumeInformation1", "NASAgentTable1",
    "ConnectionTable1",   "PortForwardingTable1",
};

const TableDefinition& TableOfMenuItem(const std::string& menuItemName)
{
    for (const TableDefinition& table : DeviceTables())
        if (table.MenuItemName == menuItemName)
            return table;
    throw std::logic_error("TMainForm::BuildMenu - no table for menu item " + menuItemName);
}

} // namespace

TMainForm::TMainForm(const std::vector<std::string>& arguments, QWidget* parent)
    : TMainForm(arguments, platform::RegistryStore(platform::RegistryStore::defaultFile()), parent)
{
}

TMainForm::TMainForm(const std::vector<std::string>& arguments, platform::RegistryStore registry,
                     QWidget* parent)
    : toolkit::MainWindow(parent), m_startup(std::move(registry))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    BuildControls();
    BuildMenu();
    SetClientSize(309, 355);

    RunStartup(arguments);
    FormCreate();
}

void TMainForm::BuildControls()
{
    // The window's layout keeps its central widget on the whole client area.
    ScrollBox1 = new toolkit::ScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetAutoScroll(false);
    setCentralWidget(ScrollBox1);

    // Written only when setting the caption fails; hidden otherwise.
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    m_statusPanel = new QLabel(StatusBar);
    m_statusPanel->setFixedWidth(50);
    StatusBar->addWidget(m_statusPanel);
    setStatusBar(StatusBar);
    StatusBar->hide();
}

void TMainForm::BuildMenu()
{
    for (int i = 0; i < MainMenuLayoutCount; ++i) {
        const TMainMenuEntry& entry = MainMenuLayout[i];
        const std::string name = entry.Name;
        std::string caption = entry.Caption ? entry.Caption : "";
        toolkit::MenuItem::Handler handler;
        if (entry.IsTableCommand) {
            caption = TableOfMenuItem(name).MenuCaption;
            handler = [this, caption] { OpenTableWindow(caption); };
        }
        else if (name == "Help2")
            handler = [this] { Help2Click(); };
        else if (name == "About1")
            handler = [this] { About1Click(); };
        else if (name == "RefreshPanel2")
            handler = [this] { RefreshPanel1Click(); };

        if (entry.Parent)
            Menu().find(entry.Parent)->add(name, caption, std::move(handler), entry.Visible);
        else
            Menu().add(name, caption, std::move(handler), entry.Visible);
    }
}

void TMainForm::RunStartup(const std::vector<std::string>& arguments)
{
    SetWidth(800);
    m_startup.InitialiseLibrary();
    if (m_startup.ReadHelpPath())
        AdjustMenu();
    m_helpPath = m_startup.HelpPath();
    m_startup.LoadMessageFiles();
    m_startup.ReadConfigurationDirectory();

    if (arguments.empty()) {
        m_noParameters = true;
        toolkit::showMessage("No parameter input");
        if (toolkit::Application* application = toolkit::Application::instance())
            application->terminate(1);
        return;
    }
    m_startup.ApplyArguments(arguments);
    m_addressText = m_startup.AddressText();
    m_versionText = m_startup.VersionText();
}

void TMainForm::AdjustMenu()
{
    for (const char* name : ShownWhenRegistered)
        Menu().find(name)->setVisible(true);
    Menu().find("RAIDInformation1")->setVisible(false);
}

void TMainForm::FormCreate()
{
    m_firstActivationDone = false;
    try {
        SetCaption(m_addressText);
    } catch (const std::exception& error) {
        m_statusPanel->setText(QString::fromStdString(error.what()));
    }
}

void TMainForm::FormActivate()
{
    if (m_firstActivationDone)
        return;
    m_firstActivationDone = true;
    BuildFrontPanelView();
}

void TMainForm::BuildFrontPanelView()
{
    auto* form = new TPanelARX730002Form(this);
    const int h = form->ClientHeight();
    const int w = form->ClientWidth();
    if (!form->PictureError().empty())
        ShowFrontPanelError(form->PictureError());

    // The scroll box is the central widget, so the window's layout, not an
    // alignment, keeps it on the client area while the window is resized.
    ScrollBox1->SetContent(form);
    form->SetLeft(0);
    form->SetTop(0);
    SetClientWidth(w + 3);
    m_frontPanelForm = form;
    SetClientHeight(form->Top() + h + 4);
    ScrollBox1->SetAutoScroll(false);
    form->Show();
    if (Width() < form->Width())
        SetWidth(form->Width() + 4);
}

void TMainForm::ShowFrontPanelError(const std::string& error)
{
    // Said where the user looks, in the status bar under the empty panel, and
    // on standard error for whoever started the module.
    std::cerr << error << '\n';
    StatusBar->showMessage(QString::fromStdString(error));
    StatusBar->setToolTip(QString::fromStdString(error));
    StatusBar->show();
}

void TMainForm::FormClose(toolkit::CloseAction& action)
{
    action = toolkit::CloseAction::Free;
}

void TMainForm::RefreshPanel1Click()
{
    // What a confirmed refresh should do is not settled: either answer
    // leaves everything as it is.
    toolkit::showMessage("Refresh panel may take a long time. Are you sure?", {},
                         toolkit::MessageKind::Confirmation, toolkit::MessageButtons::OkCancel, this);
}

void TMainForm::About1Click() { }

void TMainForm::OpenTableWindow(const std::string& menuCaption)
{
    m_tableCaption = menuCaption;
}
