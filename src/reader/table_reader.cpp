#include "reader/table_reader.h"

#include "catalogue/device_tables.h"
#include "platform/registry_store.h"
#include "reader/interrupt_watch.h"
#include "reader/reader_options.h"
#include "reader/table_caption.h"
#include "snmplib/QvSNMPRequest2Controls.h"
#include "snmplib/QvSession.h"
#include "startup/startup.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <ostream>

namespace {

const char* const Program = "arx-7300-02-table";

// Keeps the request's log lines until the read has ended: the reader then
// writes them to the error stream, or, when quiet after a successful
// read, leaves them out.
class TLogLines : public QvStatusControl {
public:
    void ShowLogLine(const std::string& line) override { m_lines.push_back(line); }

    void WriteTo(std::ostream& err)
    {
        for (const std::string& line : m_lines)
            err << line << '\n';
        m_lines.clear();
    }

private:
    std::vector<std::string> m_lines;
};

// The positions of the variables the table window shows, in list order:
// the index column first.
std::vector<int> ShownColumns(const QvSNMPVarList& list)
{
    std::vector<int> columns;
    for (int i = 0; i < list.Count(); ++i)
        if (list.IsShown(i))
            columns.push_back(i);
    return columns;
}

// A requester that prints every row as it arrives, as the window's list
// would show it. With a limit, the row after the last one asked for ends
// the walk: it is not printed, and it tells that the table holds more.
class TPrintingRequester : public QvSNMPRequest2Controls {
public:
    TPrintingRequester(TRowPrinter& printer, std::vector<int> columns, long long maxRows)
        : m_printer(printer)
        , m_columns(std::move(columns))
        , m_maxRows(maxRows)
    {
    }

    // Answers still on their way find the printer closed.
    ~TPrintingRequester() override { Request.WaitForPendingAnswers(); }

    bool EndedByRowLimit() const { return m_endedByRowLimit; }

protected:
    void RowReceived() override
    {
        if (m_maxRows > 0 && m_printer.RowCount() >= m_maxRows) {
            m_endedByRowLimit = true;
            Request.Active = 0;
            return;
        }
        std::vector<std::string> row;
        row.reserve(m_columns.size());
        for (int i : m_columns)
            row.push_back(Request.VarList.Var(i).Value);
        m_printer.Row(row);
    }

private:
    TRowPrinter& m_printer;
    const std::vector<int> m_columns;
    const long long m_maxRows;
    bool m_endedByRowLimit = false;
};

// Runs the module's start-up steps with the launch switches; false after a
// failure, which the error stream has heard of.
bool StartUp(const std::vector<std::string>& launchArguments, std::ostream& err)
{
    try {
        TModuleStartup startup { platform::RegistryStore(platform::RegistryStore::defaultFile()) };
        startup.InitialiseLibrary();
        startup.ReadHelpPath();
        startup.LoadMessageFiles();
        startup.ReadConfigurationDirectory();
        startup.ApplyArguments(launchArguments);
        // The module reads the file only before a switch that follows the
        // address; a user who keeps the agent's port there would otherwise
        // wait for a time-out without knowing why.
        if (const std::string note = startup.UnreadConfigurationFileNote(); !note.empty())
            err << Program << ": " << note << '\n';
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return false;
    }
    return true;
}

// Walks the table and prints it; the exit status.
int ReadTable(
    const TableDefinition& definition, const TReaderOptions& options, std::ostream& out, std::ostream& err)
{
    // Everything the requester's events reach is made before it and so
    // outlives it: answers still on their way when the read is left arrive
    // while the requester is destroyed.
    TLogLines log;
    QvSNMPVarList list = BuildVarList(definition);
    const std::vector<int> columns = ShownColumns(list);
    std::vector<std::string> captions;
    for (int i : columns)
        captions.push_back(list.Var(i).Caption);
    const std::unique_ptr<TRowPrinter> printer
        = MakeRowPrinter(options.Format, !definition.IsTable(), std::move(captions), out);
    QEventLoop loop;
    bool completed = false;
    bool failed = false;
    int signalNumber = 0;
    // A failure to send reaches only the request's error callback.
    static QvSNMPError sendFailure;
    sendFailure = QvSNMPError();

    // The request copies the session settings as start-up left them.
    TPrintingRequester requester(*printer, columns, options.MaxRows);
    requester.SetStatusControl(&log);
    requester.Request.VarList = std::move(list);
    requester.Request.ErrorCallback = [](QvSNMPError* error) { sendFailure = *error; };
    requester.OnGetComplete = [&](QvSNMPRequest2Controls*, QvSNMPError* result) {
        completed = true;
        if (result->Code != 0) {
            failed = true;
            requester.WriteLogLine(result->Text);
        }
        loop.quit();
    };

    // Ctrl+C ends the walk where it is; the rows printed so far stay whole.
    const TInterruptWatch interrupts([&](int number) {
        signalNumber = number;
        requester.Request.Active = 0;
        loop.quit();
    });
    // A walk that a raising hook or step ends shows its error as the log
    // line but has no completion event: the reader sees it no longer busy.
    QTimer endWatch;
    endWatch.setInterval(100);
    QObject::connect(&endWatch, &QTimer::timeout, [&] {
        if (!requester.Busy)
            loop.quit();
    });

    try {
        if (!requester.Get()) {
            requester.WriteLogLine(sendFailure.Text.empty() ? "SNMP request not sent!" : sendFailure.Text);
            log.WriteTo(err);
            return 1;
        }
    } catch (const std::exception& error) {
        requester.WriteLogLine(error.what());
        log.WriteTo(err);
        return 1;
    }
    if (requester.Busy) {
        endWatch.start();
        loop.exec();
        endWatch.stop();
    }

    if (signalNumber != 0) {
        printer->Close(false);
        err << Program << ": interrupted after " << printer->RowCount() << " rows\n";
        return 128 + signalNumber;
    }
    if (failed || !completed) {
        printer->Close(false);
        log.WriteTo(err);
        return 1;
    }
    printer->Close(true);
    if (!options.Quiet) {
        if (requester.EndedByRowLimit())
            err << Program << ": the walk ended after " << printer->RowCount()
                << " rows (--max-rows); the table holds more\n";
        else
            log.WriteTo(err);
    }
    return 0;
}

} // namespace

int RunTableReader(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    TReaderOptions options;
    switch (ParseReaderOptions(arguments, options, out, err)) {
    case TReaderCommand::Read:
        break;
    case TReaderCommand::Done:
        return 0;
    case TReaderCommand::WrongUsage:
        return 2;
    }
    if (options.List) {
        for (const TableDefinition& table : DeviceTables())
            out << table.MenuCaption << '\n';
        return 0;
    }
    const std::vector<const TableDefinition*> named = TablesNamedBy(options.Caption);
    if (named.empty()) {
        err << Program << ": '" << options.Caption
            << "' is no table of the device menu (--list shows them)\n";
        return 2;
    }
    if (named.size() > 1) {
        err << Program << ": '" << options.Caption << "' begins the captions of several tables:\n";
        for (const TableDefinition* table : named)
            err << "  " << table->MenuCaption << '\n';
        return 2;
    }

    if (!StartUp(options.LaunchArguments, err))
        return 1;
    // The reader's own choices, whatever the device's file says.
    QvSNMPSettings.MaxRepetitions = options.MaxRepetitions;
    if (options.Timeout)
        QvSNMPSettings.Timeout = *options.Timeout;
    if (options.Retries)
        QvSNMPSettings.Retries = *options.Retries;
    return ReadTable(*named.front(), options, out, err);
}
