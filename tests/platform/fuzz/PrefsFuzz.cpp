// libFuzzer target: the preference file reader on arbitrary file contents. A file it reads
// without complaint is saved, and what it saves reads back and saves the same.
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

int errors = 0;

// A folder in memory when there is one: every save flushes to disk.
std::string Folder() {
    static const std::string folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        const auto path = base / ("kel-prefs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        Ostra::Application::SetPersistentDataPath(path.string());
        Ostra::Debug::logMessageReceived().Add([](const Ostra::LogEntry& e) {
            if (e.type == Ostra::LogType::Error) ++errors;
        });
        return path.string();
    }();
    return folder;
}

std::string Saved(const std::string& file) {
    std::string text;
    if (!Ostra::Prefs::Save() || !Ostra::Files::ReadAllText(file, text)) __builtin_trap();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Folder();
    // Registered after the folder's name, so it runs while the name is still there.
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Folder() + "/prefs.dat";
    if (!Ostra::Files::WriteAllText(file, std::string(reinterpret_cast<const char*>(data), size)))
        __builtin_trap();
    errors = 0;
    Ostra::Prefs::Reload();
    if (errors != 0) return 0;
    const std::string first = Saved(file);
    Ostra::Prefs::Reload();
    if (errors != 0 || Saved(file) != first) __builtin_trap();
    return 0;
}
