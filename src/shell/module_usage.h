#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The module's answers to --help (or -h) and --version, given before any
// window opens. The module has no options of its own and the host's launch
// switches start with "/", so only an argument that is exactly one of these
// asks; the first such argument decides.
//
// The exit status when an argument asked (the answer then went to out), or
// nothing when the module is to start.
std::optional<int> AnswerModuleInformationRequest(
    const std::vector<std::string>& arguments, std::ostream& out);
