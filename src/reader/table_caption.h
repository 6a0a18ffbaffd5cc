#pragma once

#include "catalogue/device_tables.h"

#include <string>
#include <vector>

// The tables of the device menu that a caption typed on the command line
// names: the table whose caption it is, in any letter case; else every
// table whose caption begins with it. An empty text names none. One table
// in the result is a match; more are the candidates of an ambiguous
// beginning.
std::vector<const TableDefinition*> TablesNamedBy(const std::string& text);
