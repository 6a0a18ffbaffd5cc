#pragma once

#include "tableformat/table_printer.h"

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
