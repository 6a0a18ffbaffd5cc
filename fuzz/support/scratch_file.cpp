#include "support/scratch_file.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fuzzing {

namespace {

// Memory-backed when the system has such a folder: a fuzz target rewrites
// its file hundreds of thousands of times, and a disk file system flushes a
// truncated file on every close.
std::filesystem::path baseFolder()
{
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::filesystem::path makeFolder()
{
    std::string pattern = (baseFolder() / "arx-fuzz.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

struct Folder {
    std::filesystem::path path = makeFolder();
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

const std::filesystem::path& scratchFolder()
{
    static const Folder folder;
    return folder.path;
}

std::filesystem::path writeScratchFile(std::string_view name, std::string_view content)
{
    const std::filesystem::path file = scratchFolder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return file;
}

} // namespace fuzzing
