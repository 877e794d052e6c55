/*
 * Reads, writes, deletes and lists files, reporting most failures through the log and the return
 * value rather than by exceptions. Reads and writes of text and bytes share one path each, ReadAll
 * and WriteAll. A write goes to a temporary file beside the target, is synced and then renamed
 * over it, so readers see the old content or the new but no half-written file. Names with a NUL
 * byte are refused before they reach the system.
 */
#include "platform/Files.h"

#include "platform/Debug.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Ostra {

namespace fs = std::filesystem;

namespace {

// A NUL is shown, not cut at, so the log names the file that was asked for.
std::string Printable(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

void LogFailure(std::string_view action, std::string_view path, std::string_view reason) {
    Debug::LogError(std::string(action) + " '" + Printable(path) + "' failed: " + std::string(reason));
}

// The system sees a name only up to its first NUL, so such a name would reach another file.
bool RefuseNul(std::string_view action, std::string_view path) {
    if (path.find('\0') == std::string_view::npos) return false;
    LogFailure(action, path, "the name holds a NUL byte");
    return true;
}

// Fills a local container and moves it to out at the very end, so out keeps its old content when
// anything fails.
template <class Container> bool ReadAll(const std::string& path, Container& out) {
    if (RefuseNul("Reading file", path)) return false;
    std::error_code ec;
    // Opening a pipe could block and a folder has no bytes to read, so only regular files go
    // further. Links are followed.
    if (!fs::is_regular_file(path, ec)) {
        LogFailure("Reading file", path, ec ? ec.message() : "not a regular file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogFailure("Reading file", path, "cannot open");
        return false;
    }
    Container data;
    char buffer[64 * 1024];
    // The last chunk is usually short: read then reports failure although bytes arrived, so gcount
    // decides. A file of 100000 bytes comes as 65536, then 34464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        data.insert(data.end(), buffer, buffer + in.gcount());
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) {
        LogFailure("Reading file", path, "read error");
        return false;
    }
    out = std::move(data);
    return true;
}

// Temporary files are named "<file>.tmp<pid>-<n>".
constexpr std::string_view tempMark = ".tmp";

// The name extends the target's own path, so both lie in the same folder and the rename need not
// cross file systems.
std::string TempName(const std::string& path) {
    // Unique per process and call, so two writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    return path + std::string(tempMark) + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

// The process id in a temporary file's name of `target`, when it is one.
std::optional<pid_t> TempOwner(std::string_view name, std::string_view target) {
    // For the target "a.txt", "a.txt.tmp812-3" gives 812. "a.txt.tmp812" has no dash and
    // "a.txt.tmp812-x" no number after it, so neither is taken for a temporary file.
    if (!name.starts_with(target)) return std::nullopt;
    name.remove_prefix(target.size());
    if (!name.starts_with(tempMark)) return std::nullopt;
    name.remove_prefix(tempMark.size());
    pid_t pid = 0;
    const auto [dash, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || pid <= 0 || dash == name.data() + name.size() || *dash != '-')
        return std::nullopt;
    const std::string_view rest(dash + 1, static_cast<std::size_t>(name.data() + name.size() - dash - 1));
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return pid;
}

// A writer that was killed leaves its temporary file; it is removed when the target is next
// written. Files of a process that still runs may be in use and are left alone.
void RemoveStaleTemporaries(const fs::path& target) {
    const std::string name = target.filename().string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::optional<pid_t> owner = TempOwner(it->path().filename().string(), name);
        // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves it
        // gone; a refusal for lack of permission means it still runs, so the file stays.
        if (!owner || ::kill(*owner, 0) == 0 || errno != ESRCH) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::error_code ignored;
        // Cleaning up is a side job, so a failure here does not stop the write that follows.
        fs::remove(it->path(), ignored);
    }
}

// write may take fewer bytes than offered or be interrupted by a signal, so it is repeated until
// all are out. On failure errno is left for the caller to read.
bool WriteFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteAll(const std::string& path, const char* data, std::size_t size) {
    if (RefuseNul("Writing file", path)) return false;
    RemoveStaleTemporaries(path);
    const std::string temp = TempName(path);
    // O_EXCL fails if the name is already there, so an existing file is never opened and
    // overwritten by accident.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        LogFailure("Writing file", path,
                   "cannot create '" + temp + "': " + std::generic_category().message(errno));
        return false;
    }
    // On disk before the rename, so a power cut leaves the old file or the whole new one.
    int error = 0;
    if (!WriteFully(fd, data, size) || ::fsync(fd) != 0) error = errno;
    // close can report a late write error too. An earlier error is kept, since it is the real
    // cause.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        LogFailure("Writing file", path, "write error: " + std::generic_category().message(error));
        return false;
    }
    std::error_code ec;
    // Replaces an existing target in one step; until then the old file is untouched.
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        LogFailure("Writing file", path, ec.message());
        return false;
    }
    // The rename itself is kept by syncing the folder that holds the entry.
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    // The new file is already in place, so failing to open or sync the folder does not turn the
    // write into a failure.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

bool Files::Exists(const std::string& path) {
    if (RefuseNul("Checking file", path)) return false;
    std::error_code ec;
    // True for folders as well. An error while checking gives false and is not logged.
    return fs::exists(path, ec);
}
bool Files::ReadAllText(const std::string& path, std::string& out) {
    return ReadAll(path, out);
}

bool Files::ReadAllBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    return ReadAll(path, out);
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAll(path, text.data(), text.size());
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAll(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::Delete(const std::string& path) {
    if (RefuseNul("Deleting file", path)) return false;
    std::error_code ec;
    // Looks at a link itself rather than its target, so a link to a folder can be deleted and a
    // broken link is still found.
    const fs::file_status status = fs::symlink_status(path, ec);
    // Tested before ec, because a missing file may set ec as well. Nothing to delete counts as
    // success.
    if (status.type() == fs::file_type::not_found) return true;
    if (ec) {
        LogFailure("Deleting file", path, ec.message());
        return false;
    }
    // Needed because fs::remove would also delete an empty folder.
    if (status.type() == fs::file_type::directory) {
        LogFailure("Deleting file", path, "it is a folder");
        return false;
    }
    fs::remove(path, ec);
    if (ec) {
        LogFailure("Deleting file", path, ec.message());
        return false;
    }
    return true;
}

std::optional<std::chrono::system_clock::time_point> Files::LastWriteTime(const std::string& path) {
    if (RefuseNul("Reading the time of", path)) return std::nullopt;
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (ec) {
        LogFailure("Reading the time of", path, ec.message());
        return std::nullopt;
    }
    // File times run on their own clock, so the value is converted to system time and then cut to
    // that clock's precision.
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(time));
}

bool Files::CreateDirectory(const std::string& path) {
    if (RefuseNul("Creating folder", path)) return false;
    std::error_code ec;
    // Makes missing parents too, and a folder that already exists is no error.
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        LogFailure("Creating folder", path, ec ? ec.message() : "a file is in the way");
        return false;
    }
    return true;
}

std::vector<std::string> Files::ListFiles(const std::string& folder, std::string_view extension) {
    if (RefuseNul("Listing folder", folder)) return {};
    std::string wanted(extension);
    // "png" and ".png" mean the same, and an empty extension lets every regular file through.
    if (!wanted.empty() && wanted.front() != '.') wanted.insert(wanted.begin(), '.');

    std::vector<fs::path> found;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        LogFailure("Listing folder", folder, ec.message());
        return {};
    }
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // Only the last extension counts and case matters: "a.tar.gz" matches "gz" but not
        // "tar.gz", and "a.PNG" does not match "png".
        if (!wanted.empty() && it->path().extension().string() != wanted) continue;
        found.push_back(it->path());
    }
    // A failed increment moves the iterator to the end, so the error shows up only here. The part
    // found so far is dropped rather than passed off as the full list.
    if (ec) {
        LogFailure("Listing folder", folder, ec.message());
        return {};
    }
    // Directory order is unspecified, so sorting makes the result repeatable. Names compare
    // character by character, which puts "file10" before "file2".
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (const auto& p : found)
        paths.push_back(p.string());
    return paths;
}

} // namespace Ostra
