#include "shell/Mainunit.h"

#include "catalogue/device_tables.h"
#include "catalogue/Oid_arx_620003.h"
#include "panels/Guiconfigform.h"
#include "dialogs/About.h"
#include "shell/disk_bays.h"
#include "shell/disk_status_reader.h"
#include "shell/front_panel_overlay.h"
#include "shell/main_menu_layout.h"
#include "shell/Panelarx730002formunit.h"
#include "snmplib/controls/QvSNMPRequest2Edits.h"
#include "toolkit/application.h"
#include "toolkit/message_service.h"
#include "toolkit/image.h"
#include "toolkit/list_view.h"
#include "toolkit/scroll_box.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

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

// The text of a list row in the column that shows the list's first key.
std::string IndexText(const QvSNMPRequest2Edits& controller, const toolkit::ListItem& item)
{
    const std::vector<int> order = controller.ColumnOrder();
    for (std::size_t column = 0; column < order.size(); ++column) {
        if (order[column] != 0)
            continue;
        return column == 0 ? item.Caption() : item.SubItem(static_cast<int>(column) - 1);
    }
    return {};
}

// Selects the row whose index column shows the text; false when the list
// holds none.
bool SelectRowByIndex(QvSNMPRequest2Edits& controller, const std::string& index)
{
    toolkit::ListView* view = controller.ListView;
    if (!view)
        return false;
    for (int i = 0; i < view->ItemCount(); ++i) {
        const toolkit::ListItem item = view->Item(i);
        if (IndexText(controller, item) == index) {
            view->SetSelected(item);
            return true;
        }
    }
    return false;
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

TMainForm::~TMainForm()
{
    // The reader's last answers arrive while the window it reports to is whole.
    if (m_diskStatus) {
        m_diskStatus->OnRead = nullptr;
        m_diskStatus.reset();
    }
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
    // Empty, it would only narrow the disks' summary beside it.
    m_statusPanel->hide();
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
        m_startupNote = note;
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
        m_statusPanel->show();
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

    // The disks are read in the background once the window shows; with a
    // status interval of 0 only the refresh command reads them.
    if (m_diskStatus)
        ShowOverlay();
    else if (!m_noParameters && m_startup.StatusIntervalSeconds() > 0)
        QTimer::singleShot(0, this, [this] { ReadDisksNow(); });
}

void TMainForm::ReadDisksNow()
{
    if (!m_diskStatus) {
        m_diskStatus = std::make_unique<TDiskStatusReader>(m_startup.StatusIntervalSeconds());
        m_diskStatus->OnRead = [this](const DiskReading& reading) { DisksRead(reading); };
    }
    ShowOverlay();
    m_diskStatus->ReadNow();
}

void TMainForm::ShowOverlay()
{
    if (m_overlay || !m_frontPanelForm)
        return;
    m_overlay = new TFrontPanelOverlay(m_frontPanelForm->Image7300_02);
    m_overlay->OnBayActivated = [this](int bay) { OpenDiskOfBay(bay); };
    m_overlay->ShowReading(m_diskStatus->Last());
    m_overlay->show();
}

void TMainForm::DisksRead(const DiskReading& reading)
{
    if (m_overlay)
        m_overlay->ShowReading(reading);
    std::string text = m_startupNote.empty() ? std::string() : m_startupNote + "\n";
    text += DiskSummary(reading);
    const std::vector<std::string> newlyFailed = NewlyFailedDisks(m_failedDisks, reading);
    for (const std::string& line : newlyFailed)
        text += "\n" + line;
    // An agent that does not answer says nothing new about the disks: a
    // disk that failed before and is still failed when it answers again is
    // no news.
    if (reading.Answered)
        m_failedDisks = FailedDiskNumbers(reading);
    ShowInStatusBar(text);
    if (!newlyFailed.empty())
        QApplication::alert(this);
}

void TMainForm::OpenDiskOfBay(int bay)
{
    // The bays carry the disks' numbers, which the table shows in its index column.
    TableCommand(TableOfMenuItem("DiskInformation1"), std::to_string(bay));
}

void TMainForm::ShowFrontPanelError(const std::string& error)
{
    // Said where the user looks, in the status bar under the empty panel, and
    // on standard error for whoever started the module.
    std::cerr << error << '\n';
    m_startupNote = m_startupNote.empty() ? error : m_startupNote + "\n" + error;
    ShowInStatusBar(m_startupNote);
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
    // The user asked: a confirmed refresh reads the disks now, also when the
    // status interval is 0. The picture itself stays as it is.
    if (toolkit::ShowMessage("Refresh panel may take a long time. Are you sure?", {},
                             toolkit::MessageKind::Confirmation, toolkit::MessageButtons::OkCancel, this)
        == toolkit::ModalResult::Ok)
        ReadDisksNow();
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

void TMainForm::TableCommand(const TableDefinition& table, const std::string& selectIndex)
{
    // A menu command runs from the event loop, which must not see an
    // exception: whatever stops the window from opening is shown the way
    // the application shows any error that reaches it.
    try {
        OpenTableWindow(table, selectIndex);
    } catch (const std::exception& error) {
        toolkit::ShowMessage(error.what(), {}, toolkit::MessageKind::Error, toolkit::MessageButtons::Ok, this);
    }
}

void TMainForm::OpenTableWindow(const TableDefinition& table, const std::string& selectIndex)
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
    if (!selectIndex.empty()) {
        // The table panel calls this after its own handling of each read's
        // end, and leaves the error display of a failed read to it.
        QvSNMPRequest2Edits* edits = controller.get();
        controller->OnGetComplete = [edits, selectIndex, selected = false](
                                        QvSNMPRequest2Controls* requester, QvSNMPError* result) mutable {
            if (result && result->Code != 0) {
                requester->ShowErrorText(result->Text);
                return;
            }
            if (!selected)
                selected = SelectRowByIndex(*edits, selectIndex);
        };
    }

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
