#pragma once

#include <string>

namespace snmp {

// The SNMPv3 boot counter of local engines, kept in a text file with one line
// per engine: the engine ID as upper-case hex without blanks, a blank, and
// the counter in decimal. The file name may be in Windows form.

// Results of getBootCounter and saveBootCounter.
inline constexpr int BOOT_COUNTER_OK = 0;
inline constexpr int BOOT_COUNTER_NO_ENTRY = -1;         // no line for the engine ID
inline constexpr int BOOT_COUNTER_FILE_OPEN_ERROR = -2;  // the file cannot be opened
inline constexpr int BOOT_COUNTER_FILE_CORRUPT = -3;     // a line is not "<hex> <counter>"
inline constexpr int BOOT_COUNTER_FILE_WRITE_ERROR = -4; // the new file cannot be written
inline constexpr int BOOT_COUNTER_BAD_ENGINE_ID = -5;     // an empty engine ID has no line

// Reads the counter of an engine. boots is 0 unless the result is
// BOOT_COUNTER_OK.
int getBootCounter(const std::string& fileName, const std::string& engineId, unsigned int& boots);

// Stores the counter of an engine, keeping the lines of other engines (also
// lines this reader does not understand). The file is replaced as a whole (a
// new file written and synced beside it, then renamed over it), so a crash
// while saving leaves the old file or the new one, never a damaged one. A
// file that cannot be read is replaced by one holding this engine's line.
int saveBootCounter(const std::string& fileName, const std::string& engineId, unsigned int boots);

// Replaces the whole file (as saveBootCounter does) by one holding only this
// engine's line: for a file that does not parse, whose other lines are not
// worth keeping.
int replaceBootCounterFile(const std::string& fileName, const std::string& engineId, unsigned int boots);

} // namespace snmp
