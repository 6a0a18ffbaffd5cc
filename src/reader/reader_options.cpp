/*
 * Turns the reader's command line into TReaderOptions in one pass over the arguments. Help and
 * version go to out; each complaint goes to err, followed by the usage line. Arguments are read in
 * this order of tests: "--" ends the options, a word not starting with "-" is the caption and then
 * the launch switches, flag options take no value, and value options are looked up in a table that
 * pairs each one with its reader and its refusal text. The result is Done after help or version,
 * WrongUsage at the first error, and Read otherwise.
 */
#include "reader/reader_options.h"

#include "platform/number_scan.h"

#include <QCoreApplication>

#include <functional>
#include <limits>
#include <ostream>

// Printed under every complaint and at the head of the help text.
const char* const ReaderUsage
    = "usage: arx-7300-02-table [-h] [--version] [-q] [--format=text|csv|json|jsonl] [--getnext]"
      " [--max-repetitions=N] [--max-rows=N] [--timeout=SECONDS] [--retries=N] [--list]"
      " CAPTION [launch switches...]";

namespace {

const char* const Program = "arx-7300-02-table";

// Every option on a line of its own; the lines after the options say what
// the printed values look like and how the reader ends.
const char* const HelpText = R"(
Reads one table of the ARX-7300-02 device menu over SNMP, with the start-up of
the module ARX_7300_02Module (registry, device configuration file, launch
switches), and prints it.

  -h, --help               print this help and exit
      --version            print the program's name and version and exit
      --list               print the captions of the device menu and exit
      --format=FORMAT      text (default), csv, json or jsonl
      --getnext            walk with get-next, one row an exchange
      --max-repetitions=N  rows per GET-BULK exchange, 1 or more (default 25)
      --max-rows=N         end the walk after N rows (a note on standard error)
      --timeout=SECONDS    wait for an answer, 0.01 to 86400, such as 2.5
                           (default: Timeout of the device's file, else 1)
      --retries=N          sends after the first, 0 or more
                           (default: Retries of the device's file, else 1)
  -q, --quiet              no log line on standard error after a successful read

An option's value follows "=" or comes as the next argument. Options may
stand anywhere; "--" ends them. CAPTION is a caption of the device menu
(--list), in any letter case, or a beginning that names one table only
("disk"). The launch switches that follow it begin with "/" (/I address,
/R community, /v version, ...; see the manual page).

csv (RFC 4180), json (one array) and jsonl (one object a line) print each row
as it arrives, so a table that never ends can be read with --max-rows or
stopped with Ctrl+C; text aligns its columns and prints once the walk has
ended. In text and csv a value that is not printable text (control
characters such as escapes or line breaks, or octets that are not UTF-8) is
shown as its octets in hex ("1B 5B 33 31 6D"); json keeps every value as it is.

Exit status: 0 read (also after --max-rows), 1 the read or the start-up
failed, 2 wrong usage, 130 ended by Ctrl+C (SIGINT), 143 ended by SIGTERM;
the rows printed until then are complete.

Example:
  arx-7300-02-table --format=csv disk /I10.1.1.5 /v1 /Rpublic
)";

// For example "arx-7300-02-table: unknown option '--x'" on one line, with the usage line below it.
void WrongUsage(std::ostream& err, const std::string& message)
{
    err << Program << ": " << message << '\n' << ReaderUsage << '\n';
}

// A whole decimal number from least to most, digits only: no blank and no
// sign.
bool ReadWhole(const std::string& text, int least, int most, int& value)
{
    // The first character must be a digit, so a leading blank, "+" or "-" is refused here whatever
    // scanWholeInteger itself would accept; the range test comes after the scan, and value is left
    // untouched on every refusal.
    int number = 0;
    if (text.empty() || text[0] < '0' || text[0] > '9' || !platform::scanWholeInteger(text, number))
        return false;
    if (number < least || number > most)
        return false;
    value = number;
    return true;
}

// Seconds with at most two decimals ("2", "2.5", "0.25") in hundredths,
// the session's unit; 0.01 to a day.
bool ReadSeconds(const std::string& text, std::uint32_t& hundredths)
{
    // Traces: "2.5" splits into "2" and "5", the fraction is padded to "50", giving 250; "0.25"
    // gives 25; "2." (empty fraction), "1.234" (three decimals) and ".5" (empty whole part,
    // refused by ReadWhole) all fail, as do "0" (total 0) and "86400.01" (8640001).
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (point != std::string::npos && (fraction.empty() || fraction.size() > 2))
        return false;
    for (char c : fraction)
        if (c < '0' || c > '9')
            return false;
    int seconds = 0;
    if (!ReadWhole(whole, 0, 86400, seconds))
        return false;
    fraction.resize(2, '0');
    const long long total = seconds * 100LL + (fraction[0] - '0') * 10 + (fraction[1] - '0');
    if (total < 1 || total > 8640000)
        return false;
    hundredths = static_cast<std::uint32_t>(total);
    return true;
}

// format is only assigned when the word matches exactly, with letter case counting, so a refused
// value leaves the earlier format in place.
bool ReadFormat(const std::string& text, TTableFormat& format)
{
    if (text == "text")
        format = TTableFormat::Text;
    else if (text == "csv")
        format = TTableFormat::Csv;
    else if (text == "json")
        format = TTableFormat::Json;
    else if (text == "jsonl")
        format = TTableFormat::JsonLines;
    else
        return false;
    return true;
}

} // namespace

TReaderCommand ParseReaderOptions(
    const std::vector<std::string>& arguments, TReaderOptions& options, std::ostream& out, std::ostream& err)
{
    // Options that take a value: how the value is read, and what is said
    // of a value that will not do.
    using ValueReader = std::function<bool(const std::string&)>;
    struct ValueOption {
        const char* Name;
        ValueReader Read;
        const char* Refusal;
    };
    // Each reader writes into options only when the value is accepted, so a refused value changes
    // nothing; a later occurrence of the same option overwrites an earlier one.
    const ValueOption valueOptions[] = {
        { "--format", [&](const std::string& v) { return ReadFormat(v, options.Format); },
            "unknown format '%' (text, csv, json or jsonl)" },
        { "--max-repetitions",
            [&](const std::string& v) {
                return ReadWhole(v, 1, std::numeric_limits<int>::max(), options.MaxRepetitions);
            },
            "'%' is no number of rows per exchange (1 or more)" },
        { "--max-rows",
            [&](const std::string& v) { return ReadWhole(v, 1, std::numeric_limits<int>::max(), options.MaxRows); },
            "'%' is no number of rows (1 or more)" },
        { "--timeout",
            [&](const std::string& v) {
                std::uint32_t hundredths = 0;
                if (!ReadSeconds(v, hundredths))
                    return false;
                options.Timeout = hundredths;
                return true;
            },
            "'%' is no time-out in seconds (0.01 to 86400, such as 2.5)" },
        { "--retries",
            [&](const std::string& v) {
                int n = 0;
                if (!ReadWhole(v, 0, std::numeric_limits<int>::max(), n))
                    return false;
                options.Retries = n;
                return true;
            },
            "'%' is no number of retries (0 or more)" },
    };

    bool optionsEnded = false;
    bool captionSeen = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Any word shorter than two characters, such as a lone "-", counts as a positional word,
        // as does every word once "--" has been seen.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (!captionSeen) {
                if (argument.rfind('/', 0) == 0) {
                    WrongUsage(err, "no table caption before the launch switches");
                    return TReaderCommand::WrongUsage;
                }
                options.Caption = argument;
                captionSeen = true;
            } else if (argument.rfind('/', 0) == 0) {
                options.LaunchArguments.push_back(argument);
            } else {
                // Not repeated: it may be a password typed apart from its switch.
                WrongUsage(err,
                    "argument " + std::to_string(i + 1)
                        + " is no launch switch: launch switches begin with \"/\", and a caption of several"
                          " words goes in quotes");
                return TReaderCommand::WrongUsage;
            }
            continue;
        }

        // "--timeout=2.5" gives the name "--timeout" and the value "2.5"; without "=" the whole
        // argument is the name and the value comes from the next argument.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const bool glued = equals != std::string::npos;
        if (name == "-h" || name == "--help" || name == "-q" || name == "--quiet" || name == "--version"
            || name == "--list" || name == "--getnext") {
            // Refuses forms such as "-q=1" or "--list=yes".
            if (glued) {
                WrongUsage(err, "option '" + name + "' takes no value");
                return TReaderCommand::WrongUsage;
            }
            if (name == "-h" || name == "--help") {
                out << ReaderUsage << '\n' << HelpText;
                return TReaderCommand::Done;
            }
            if (name == "--version") {
                out << Program << ' ' << QCoreApplication::applicationVersion().toStdString() << '\n';
                return TReaderCommand::Done;
            }
            if (name == "-q" || name == "--quiet")
                options.Quiet = true;
            else if (name == "--list")
                options.List = true;
            else
                options.MaxRepetitions = 0;
            continue;
        }
        const ValueOption* option = nullptr;
        for (const ValueOption& candidate : valueOptions)
            if (name == candidate.Name)
                option = &candidate;
        if (!option) {
            WrongUsage(err, "unknown option '" + name + "'");
            return TReaderCommand::WrongUsage;
        }
        // A value option in last place with no "=" has no next argument it could take.
        if (!glued && i + 1 == arguments.size()) {
            WrongUsage(err, "option '" + name + "' needs a value");
            return TReaderCommand::WrongUsage;
        }
        // The ++i consumes the next argument, so the loop does not look at it again. It is taken
        // even when it starts with "-" or is "--": "--max-rows -5" reads "-5" and refuses it.
        const std::string value = glued ? argument.substr(equals + 1) : arguments[++i];
        if (!option->Read(value)) {
            std::string refusal = option->Refusal;
            // Each refusal text holds exactly one "%", which is replaced by the value as given.
            refusal.replace(refusal.find('%'), 1, value);
            WrongUsage(err, refusal);
            return TReaderCommand::WrongUsage;
        }
    }
    // --list needs no caption; a caption and launch switches given with it are still gathered.
    if (options.List)
        return TReaderCommand::Read;
    if (!captionSeen) {
        WrongUsage(err, "no table caption given");
        return TReaderCommand::WrongUsage;
    }
    return TReaderCommand::Read;
}
