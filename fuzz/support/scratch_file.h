#pragma once

#include <filesystem>
#include <string_view>

namespace fuzzing {

// A folder of this process under the system's temporary folder, made on
// first use and removed when the process ends: readers that take a file
// name get the fuzz input through files in it.
const std::filesystem::path& scratchFolder();

// Writes the bytes as the whole content of a file in the scratch folder and
// returns its path.
std::filesystem::path writeScratchFile(std::string_view name, std::string_view content);

} // namespace fuzzing
