#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// File access for the engine and the framework. Nothing here throws: a failure is logged as an
// error and answered with false, an empty result or no value. A name holding a NUL byte is
// refused by every call, since the system would see only the part before it.
class Files {
public:
    static bool Exists(const std::string& path);

    static bool ReadAllText(const std::string& path, std::string& out);
    static bool ReadAllBytes(const std::string& path, std::vector<std::uint8_t>& out);
    // Atomic: the data goes to a temporary file in the same folder, flushed to disk, which then
    // replaces the target, so a reader sees the old file or the new one and never a part of it,
    // even after a crash or power cut. Temporary files of the target left by a writer that was
    // killed are removed.
    static bool WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

    // Deletes a file; true when it is gone afterwards (a missing file is not an error).
    static bool Delete(const std::string& path);
    static std::optional<std::chrono::system_clock::time_point> LastWriteTime(const std::string& path);
    // Creates the folder and its parents; true when the folder exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // Paths of the regular files in `folder` whose extension is `extension` ("sav" or ".sav";
    // empty for all), sorted by file name.
    static std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension = {});
};

} // namespace Ostra
