#include "platform/Files.h"

#include "platform/Debug.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Ostra {

namespace fs = std::filesystem;

namespace {

void LogFailure(std::string_view action, const std::string& path, std::string_view reason) {
    Debug::LogError(std::string(action) + " '" + path + "' failed: " + std::string(reason));
}

template <class Container> bool ReadAll(const std::string& path, Container& out) {
    std::error_code ec;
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
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        data.insert(data.end(), buffer, buffer + in.gcount());
    if (in.bad()) {
        LogFailure("Reading file", path, "read error");
        return false;
    }
    out = std::move(data);
    return true;
}

bool WriteAll(const std::string& path, const char* data, std::size_t size) {
    // Unique per process and call, so two writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            LogFailure("Writing file", path, "cannot create '" + temp + "'");
            return false;
        }
        out.write(data, static_cast<std::streamsize>(size));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            LogFailure("Writing file", path, "write error");
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        LogFailure("Writing file", path, ec.message());
        return false;
    }
    return true;
}

} // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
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
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return true;
    if (ec) {
        LogFailure("Deleting file", path, ec.message());
        return false;
    }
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
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (ec) {
        LogFailure("Reading the time of", path, ec.message());
        return std::nullopt;
    }
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(time));
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        LogFailure("Creating folder", path, ec ? ec.message() : "a file is in the way");
        return false;
    }
    return true;
}

std::vector<std::string> Files::ListFiles(const std::string& folder, std::string_view extension) {
    std::string wanted(extension);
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
        if (!wanted.empty() && it->path().extension().string() != wanted) continue;
        found.push_back(it->path());
    }
    if (ec) {
        LogFailure("Listing folder", folder, ec.message());
        return {};
    }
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
