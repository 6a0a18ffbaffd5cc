#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The forms a table is printed in: by the command-line reader, and into
// the files a table window saves.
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
