#include "reader/table_reader.h"

#include "catalogue/device_tables.h"
#include "platform/paths.h"
#include "platform/registry_store.h"
#include "startup/startup.h"
#include "snmplib/QvSNMPRequest2Controls.h"
#include "snmplib/QvSession.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <charconv>
#include <ostream>

namespace {

const char* const Usage = "usage: arx-7300-02-table [--format=text|csv|json] [--getnext] [--max-repetitions=N] [--list]"
                          " CAPTION [launch switches...]";

// Rows per GET-BULK exchange unless --max-repetitions says otherwise: few
// enough to fit an ordinary datagram for the device's widest tables.
constexpr int DefaultMaxRepetitions = 25;

// Writes every log line to the error stream.
class TErrorStreamStatus : public QvStatusControl {
public:
    explicit TErrorStreamStatus(std::ostream& err) : m_err(err) { }
    void ShowLogLine(const std::string& line) override { m_err << line << '\n'; }

private:
    std::ostream& m_err;
};

// A requester that keeps every row it receives as the window's list would
// show it: the shown variables in list order, the index column first.
class TTableCollector : public QvSNMPRequest2Controls {
public:
    TTableText Table;

    void TakeColumns()
    {
        const QvSNMPVarList& list = Request.VarList;
        for (int i = 0; i < list.Count(); ++i)
            if (list.IsShown(i)) {
                Table.Captions.push_back(list.Var(i).Caption);
                m_columns.push_back(i);
            }
    }

protected:
    void RowReceived() override
    {
        std::vector<std::string> row;
        for (int i : m_columns)
            row.push_back(Request.VarList.Var(i).Value);
        Table.Rows.push_back(std::move(row));
    }

private:
    std::vector<int> m_columns;
};

struct TReaderOptions {
    TTableFormat Format = TTableFormat::Text;
    bool List = false;
    // 0 walks with get-next; SNMPv1 always does.
    int MaxRepetitions = DefaultMaxRepetitions;
    std::string Caption;
    std::vector<std::string> LaunchArguments;
};

// Options come first; the first other argument is the caption and the rest
// are launch switches, taken as they are.
bool ParseOptions(const std::vector<std::string>& arguments, TReaderOptions& options, std::ostream& err)
{
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--list") {
            options.List = true;
        } else if (argument == "--format=text") {
            options.Format = TTableFormat::Text;
        } else if (argument == "--format=csv") {
            options.Format = TTableFormat::Csv;
        } else if (argument == "--format=json") {
            options.Format = TTableFormat::Json;
        } else if (argument == "--getnext") {
            options.MaxRepetitions = 0;
        } else if (argument.rfind("--max-repetitions=", 0) == 0) {
            const std::string text = argument.substr(std::string("--max-repetitions=").size());
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.MaxRepetitions);
            if (text.empty() || error != std::errc() || end != text.data() + text.size()
                || options.MaxRepetitions < 1) {
                err << "arx-7300-02-table: '" << text << "' is no number of rows per exchange (1 or more)\n"
                    << Usage << '\n';
                return false;
            }
        } else if (argument.rfind("--", 0) == 0) {
            err << "arx-7300-02-table: unknown option '" << argument << "'\n" << Usage << '\n';
            return false;
        } else {
            break;
        }
    }
    if (options.List)
        return true;
    if (i == arguments.size()) {
        err << "arx-7300-02-table: no table caption given\n" << Usage << '\n';
        return false;
    }
    options.Caption = arguments[i];
    options.LaunchArguments.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
    return true;
}

} // namespace

int RunTableReader(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    TReaderOptions options;
    if (!ParseOptions(arguments, options, err))
        return 2;
    if (options.List) {
        for (const TableDefinition& table : DeviceTables())
            out << table.MenuCaption << '\n';
        return 0;
    }
    const TableDefinition* definition = FindTableByCaption(options.Caption);
    if (!definition) {
        err << "arx-7300-02-table: '" << options.Caption
            << "' is no table of the device menu (--list shows them)\n";
        return 2;
    }

    try {
        TModuleStartup startup { platform::RegistryStore(platform::RegistryStore::defaultFile()) };
        startup.InitialiseLibrary();
        startup.ReadHelpPath();
        startup.LoadMessageFiles();
        startup.ReadConfigurationDirectory();
        startup.ApplyArguments(options.LaunchArguments);
        if (const std::string note = startup.UnreadConfigurationFileNote(); !note.empty())
            err << "arx-7300-02-table: " << note << '\n';
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }

    // The reader's own choice of walk, whatever the device's file says.
    QvSNMPSettings.MaxRepetitions = options.MaxRepetitions;

    // The request copies the session settings as start-up left them.
    TErrorStreamStatus status(err);
    TTableCollector collector;
    collector.SetStatusControl(&status);
    collector.Request.VarList = BuildVarList(*definition);
    collector.TakeColumns();
    collector.Table.IsScalarGroup = !definition->IsTable();

    // A failure to send reaches only the request's error callback.
    static QvSNMPError sendFailure;
    sendFailure = QvSNMPError();
    collector.Request.ErrorCallback = [](QvSNMPError* error) { sendFailure = *error; };

    QEventLoop loop;
    bool failed = false;
    collector.OnGetComplete = [&](QvSNMPRequest2Controls*, QvSNMPError* result) {
        if (result->Code != 0) {
            failed = true;
            collector.WriteLogLine(result->Text);
        }
        loop.quit();
    };
    try {
        if (!collector.Get()) {
            collector.WriteLogLine(sendFailure.Text.empty() ? "SNMP request not sent!" : sendFailure.Text);
            return 1;
        }
    } catch (const std::exception& error) {
        collector.WriteLogLine(error.what());
        return 1;
    }
    if (collector.Busy)
        loop.exec();
    if (failed)
        return 1;
    PrintTable(collector.Table, options.Format, out);
    return 0;
}
