#pragma once

#include "reader/table_reader.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The table reader's command line: its own options, the caption and the
// module's launch switches.
//
// Any argument that begins with "-" is an option of the reader, wherever it
// stands (an argument "--" ends the options); an option's value follows "="
// or is the next argument. The first other argument is the caption; every
// argument after it must be a launch switch, which begins with "/".
struct TReaderOptions {
    TTableFormat Format = TTableFormat::Text;
    bool List = false;
    // Leaves out the log line of a successful read.
    bool Quiet = false;
    // Rows per GET-BULK exchange; 0 walks with get-next (SNMPv1 always does).
    int MaxRepetitions = 25;
    // The walk ends after this many rows; 0 reads the whole table.
    int MaxRows = 0;
    // Replace the session's time-out (hundredths of a second) and retries
    // when given.
    std::optional<std::uint32_t> Timeout;
    std::optional<std::int32_t> Retries;
    std::string Caption;
    std::vector<std::string> LaunchArguments;
};

enum class TReaderCommand {
    Read, // read the caption's table
    Done, // --help or --version printed: exit 0
    WrongUsage, // the error and the usage line printed: exit 2
};

// Reads the arguments into options. Help and the version go to out,
// errors (with the usage line) to err.
TReaderCommand ParseReaderOptions(
    const std::vector<std::string>& arguments, TReaderOptions& options, std::ostream& out, std::ostream& err);

// The usage line, "usage: arx-7300-02-table [...] CAPTION [launch switches...]".
extern const char* const ReaderUsage;
