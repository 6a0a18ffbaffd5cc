#pragma once

#include "tableformat/table_content.h"
#include "tableformat/table_printer.h"

#include <string>

// Writes the whole table to the file in the format, as the command-line
// reader prints the same rows. The file is written under a temporary name
// in its folder and renamed over the path once it is whole, so the path
// holds either the complete new file or what it held before, never a part.
// Raises platform::Exception ("The file ... could not be written: ...")
// when the file cannot be written.
void WriteTableFile(const std::string& path, const TTableContent& table, TTableFormat format);
