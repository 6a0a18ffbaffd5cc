#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace exporter {

// The exporter program: reads its options, configuration and credentials,
// runs the module's start-up (registry, message files, the library's
// session), listens and serves until it is ended. A Qt core application
// must exist. The exit status: 1 when it cannot start, 2 for wrong usage.
int RunExporter(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace exporter
