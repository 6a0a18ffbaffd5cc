#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The command-line table reader: reads one table of the device menu with
// the same start-up as the module (registry, configuration file, message
// files, session) and prints the columns and cell texts its window shows.
//
//   arx-7300-02-table [options] CAPTION [launch switches...]
//
// (reader_options.h lists the options.) Tables are walked with GET-BULK,
// N rows (25 unless given) per exchange, over SNMPv2c and SNMPv3, and with
// get-next over SNMPv1 or with --getnext. CSV and JSON rows are printed as
// they arrive, so that a table that never ends can be read in part.
//
// The request's log line goes to the error stream. The result is the exit
// status: 0 after a successful read, 1 after a failed one, 2 for wrong
// usage, 128 + the signal's number after SIGINT or SIGTERM.
// A Qt core application must exist; its event loop runs the walk.
int RunTableReader(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

enum class TTableFormat { Text, Csv, Json, JsonLines };

// Prints a table row by row, as the walk delivers the rows. The captions
// go out with the first row, so that a read that fails before any row
// prints nothing; Close ends the output (a JSON array gets its closing
// bracket) and the printer takes no row after it.
//
// In text and CSV a value that is not printable text is shown in its hex
// form (platform::displayText); JSON keeps every value as it is.
class TRowPrinter {
public:
    TRowPrinter(std::vector<std::string> captions, std::ostream& out);
    virtual ~TRowPrinter() = default;
    TRowPrinter(const TRowPrinter&) = delete;
    TRowPrinter& operator=(const TRowPrinter&) = delete;

    // Prints one row (CSV and JSON at once, flushed; text keeps it until
    // Close, to align the columns).
    void Row(const std::vector<std::string>& cells);
    // complete: the table was read to its end, so its captions are printed
    // even without a row. Otherwise only a begun output is ended.
    void Close(bool complete);
    long long RowCount() const { return m_rowCount; }

protected:
    virtual void BeginOutput() = 0;
    virtual void PrintRow(const std::vector<std::string>& cells) = 0;
    virtual void EndOutput() = 0;

    const std::vector<std::string> m_captions;
    std::ostream& m_out;

private:
    bool m_begun = false;
    bool m_closed = false;
    long long m_rowCount = 0;
};

// A printer for a format; a scalar group (the agent version) is one
// object in JSON rather than an array of them.
std::unique_ptr<TRowPrinter> MakeRowPrinter(
    TTableFormat format, bool isScalarGroup, std::vector<std::string> captions, std::ostream& out);
