#pragma once

#include <filesystem>

namespace snmp {

// Initialises net-snmp once per process. The module must not depend on, or
// leave traces in, the SNMP set-up of the machine or the user: net-snmp reads
// no configuration file and no MIB, and the only place it may write to is a
// private temporary folder that is removed at exit. Safe to call repeatedly.
// False when net-snmp could not be made ready (no private folder could be
// created); it is then left uninitialised and every later call says so too.
bool ensureNetSnmpInitialised();

// The private folder given to net-snmp as its persistent-state directory
// (empty before the first initialisation). For checks in tests.
std::filesystem::path netSnmpStateDirectory();

} // namespace snmp
