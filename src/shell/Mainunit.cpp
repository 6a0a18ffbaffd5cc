#include "shell/Mainunit.h"

#include "catalogue/device_tables.h"
#include "catalogue/Oid_arx_620003.h"
#include "panels/Guiconfigform.h"
#include "dialogs/About.h"
#include "shell/main_menu_layout.h"
#include "shell/Panelarx730002formunit.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/application.h"
#include "toolkit/message_service.h"
#include "toolkit/scroll_box.h"

#include <QLabel>
#include <QStatusBar>

#include <exception>
#include <iostream>
#include <memory>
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

    // Hidden; its panel takes the error of a caption that could not be
    // set. Shown when the front-panel picture could not be read or the
    // device's configuration file was not read.
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    m_statusPanel = new QLabel(StatusBar);
    m_statusPanel->setFixedWidth(50);
    StatusBar->addWidget(m_statusPanel);
    // What the module has to say about the picture or the configuration
    // file is longer than the narrow window is wide: it wraps, and the bar
    // grows to hold it whole.
    m_statusText = new QLabel(StatusBar);
    m_statusText->setObjectName("StatusText");
    m_statusText->setWordWrap(true);
    m_statusText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    StatusBar->addWidget(m_statusText, 1);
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
            const TableDefinition& table = TableOfMenuItem(name);
            caption = table.MenuCaption;
            handler = [this, &table] { TableCommand(table); };
        }
        else if (name == "Help2")
            handler = [this] { Help2Click(); };
        else if (name == "About1")
            handler = [this] { About1Click(); };
        else if (name == "RefreshPanel2")
            handler = [this] { RefreshPanel1Click(); };

        if (entry.Parent)
            Menu().Find(entry.Parent)->Add(name, caption, std::move(handler), entry.Visible);
        else
            Menu().Add(name, caption, std::move(handler), entry.Visible);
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
        toolkit::ShowMessage("No parameter input");
        if (toolkit::Application* application = toolkit::Application::Instance())
            application->Terminate(1);
        return;
    }
    m_startup.ApplyArguments(arguments);
    m_addressText = m_startup.AddressText();
    m_versionText = m_startup.VersionText();
    // As the table reader says it; a table window would otherwise wait for
    // a time-out at a port the file names but nobody read.
    if (const std::string note = m_startup.UnreadConfigurationFileNote(); !note.empty()) {
        std::cerr << "ARX_7300_02Module: " << note << '\n';
        ShowInStatusBar(note);
    }
}

void TMainForm::AdjustMenu()
{
    for (const char* name : ShownWhenRegistered)
        Menu().Find(name)->SetVisible(true);
    Menu().Find("RAIDInformation1")->SetVisible(false);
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

void TMainForm::showEvent(QShowEvent* event)
{
    toolkit::MainWindow::showEvent(event);
    // The first showing counts as the first activation: a window manager
    // that keeps the focus from new windows, or an X server without one,
    // never activates the window, and the panel would stay empty until the
    // user clicks into it.
    FormActivate();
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
    ShowInStatusBar(error);
}

void TMainForm::ShowInStatusBar(const std::string& text)
{
    m_statusText->setText(QString::fromStdString(text));
    StatusBar->setToolTip(QString::fromStdString(text));
    StatusBar->show();
}

std::string TMainForm::StatusText() const
{
    return m_statusText->text().toStdString();
}

void TMainForm::FormClose(toolkit::CloseAction& action)
{
    action = toolkit::CloseAction::Free;
}

void TMainForm::RefreshPanel1Click()
{
    // What a confirmed refresh should do is not settled: either answer
    // leaves everything as it is.
    toolkit::ShowMessage("Refresh panel may take a long time. Are you sure?", {},
                         toolkit::MessageKind::Confirmation, toolkit::MessageButtons::OkCancel, this);
}

void TMainForm::About1Click()
{
    // The box finds its caption target through the process-wide reference
    // while it is shown; the reference never outlives the box.
    auto box = std::make_unique<TAboutForm>(nullptr);
    AboutForm = box.get();
    struct ClearReference {
        ~ClearReference() { AboutForm = nullptr; }
    } clearReference;
    box->ShowModal();
}

void TMainForm::TableCommand(const TableDefinition& table)
{
    // A menu command runs from the event loop, which must not see an
    // exception: whatever stops the window from opening is shown the way
    // the application shows any error that reaches it.
    try {
        OpenTableWindow(table);
    } catch (const std::exception& error) {
        toolkit::ShowMessage(error.what(), {}, toolkit::MessageKind::Error, toolkit::MessageButtons::Ok, this);
    }
}

void TMainForm::OpenTableWindow(const TableDefinition& table)
{
    m_tableCaption = table.WindowCaptionPrefix + m_addressText;

    // The controller is declared before the window so that it is released
    // after it, also when building the window fails: the panels give the
    // controller its status line back as they go, and its destructor puts
    // the list view's own handler back only on controls that still exist.
    std::unique_ptr<QvSNMPRequest2Edits> controller;
    auto form = std::make_unique<TConfigForm>();
    controller = std::make_unique<QvSNMPRequest2Edits>(form.get());
    controller->Request.VarList = BuildVarList(table);

    if (table.IsTable())
        form->CreateListViewPanel(controller.get(), -1, std::nullopt, -1, std::nullopt);
    else
        form->CreateEditorPanel(controller.get());
    form->SetCaption(m_tableCaption);

    // The window's close stops the read and lets the window go only once
    // the controller is idle, so no answer is on its way when it goes.
    form->ShowModal();
    form.reset();
    // Anything the controller still has to say while it waits for late
    // answers has no window left to be shown over.
    controller->Owner = nullptr;
}
