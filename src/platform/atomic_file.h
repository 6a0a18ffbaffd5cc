#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Replaces a file's whole content so that a reader sees either the old or the
// new file, never a part: the text goes to a temporary file in the same
// folder, which is then renamed over the target. A missing folder is created.
// A link is followed, so the file it points to is replaced, not the link. An
// existing file keeps its permissions. False when any step fails; the target
// is then unchanged. Temporary files of this target left by writers that were
// killed before their rename are removed.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view content);

} // namespace platform
