// libFuzzer target: kel-play's script reader, with kel-play's own commands, on an arbitrary
// script file: it accepts or refuses, and never crashes or hangs.
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "samples/PlayScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string ScriptFile() {
    static const std::string file = [] {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        return (base / ("kel-play-fuzz-" + std::to_string(::getpid()) + ".txt")).string();
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Ostra::SceneManager::AddToBuild("Room", [](Ostra::Scene) {});
    ScriptFile();
    // Registered after the file's name, so it runs while the name is still there.
    std::atexit([] { std::filesystem::remove(ScriptFile()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(ScriptFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Samples::PlayScript script;
    bool quit = false;
    std::vector<Samples::PlayScript::Action> later;
    Samples::DefineStandardCommands(script, quit, later);
    script.Load(ScriptFile());
    return 0;
}
