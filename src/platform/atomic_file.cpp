#include "platform/atomic_file.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing that was
// written, so it is not reported.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The temporary file of a write: ".<name>.<process ID>.XXXXXX" beside the
// target, so that one left by a writer that was killed can be told from one
// another process is writing right now.
std::string temporaryPrefix(const fs::path& target)
{
    return "." + target.filename().string() + ".";
}

bool processIsGone(std::string_view pidText)
{
    int pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (error != std::errc() || end != pidText.data() + pidText.size() || pid <= 0)
        return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A writer killed between creating its temporary file and renaming it leaves
// the file behind; the next write of the same target removes those of
// writers that no longer run.
void removeLeftoversOfDeadWriters(const fs::path& folder, const fs::path& target)
{
    const std::string prefix = temporaryPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const std::size_t dot = rest.find('.');
        if (dot != std::string_view::npos && processIsGone(rest.substr(0, dot))) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace

bool replaceFileAtomically(const fs::path& file, std::string_view content)
{
    std::error_code ec;
    fs::path target = file;
    if (fs::is_symlink(target, ec)) {
        target = fs::weakly_canonical(target, ec);
        if (ec)
            return false;
    }
    const fs::file_status existing = fs::status(target, ec);
    const bool exists = fs::exists(existing);
    if (exists && !fs::is_regular_file(existing))
        return false;

    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return false;

    removeLeftoversOfDeadWriters(folder, target);
    std::string temporary
        = (folder / (temporaryPrefix(target) + std::to_string(::getpid()) + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;

    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    const mode_t mode = exists ? static_cast<mode_t>(existing.permissions() & fs::perms::mask) : 0644;
    ok = ::fchmod(fd, mode) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        fs::rename(temporary, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace platform
