#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command-line table reader: reads one table of the device menu with
// the same start-up as the module (registry, configuration file, message
// files, session) and prints the columns and cell texts its window shows.
//
//   arx-7300-02-table [--format=text|csv|json] [--getnext] [--max-repetitions=N] [--list]
//                     CAPTION [launch switches...]
//
// Tables are walked with GET-BULK, N rows (25 unless given) per exchange,
// over SNMPv2c and SNMPv3, and with get-next over SNMPv1 or with --getnext.
//
// The request's log line goes to the error stream. The result is the exit
// status: 0 after a successful read, 1 after a failed one, 2 for wrong usage.
// A Qt core application must exist; its event loop runs the walk.
int RunTableReader(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The table as the reader prints it.
struct TTableText {
    std::vector<std::string> Captions;
    std::vector<std::vector<std::string>> Rows;
    bool IsScalarGroup = false;
};

enum class TTableFormat { Text, Csv, Json };

void PrintTable(const TTableText& table, TTableFormat format, std::ostream& out);
