// Frames of the puzzle's screens while the pointer moves over them, as a player's mouse does
// between presses: the event system looks for what is under the pointer every frame. The screens
// are reached as a player reaches them, so the menus stay open beside the game.

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/VarrowsGame.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr float frame = 1.0f / 60.0f;

// Progress goes to a folder of its own, never the user's preferences.
class DataFolder {
public:
    DataFolder()
        : path(std::filesystem::temp_directory_path() / ("kel-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        Ostra::Application::SetPersistentDataPath(path.string());
    }
    ~DataFolder() {
        Ostra::Engine::Reset();
        Ostra::Application::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::filesystem::path path;
};

void Wait(float seconds) {
    Ostra::Engine::Instance().RunFrames(static_cast<int>(seconds / frame) + 1, frame);
}

// A mouse click at the centre of a UI object; false when there is no such object.
bool Click(const char* name) {
    Ostra::SceneObject* object = Ostra::SceneObject::Find(name);
    auto* rect = object ? object->GetComponent<Ostra::UI::RectTransform>() : nullptr;
    if (rect == nullptr) return false;
    Ostra::InputDriver::SetMousePosition(rect->GetScreenRect(Ostra::Camera::main()).center());
    Ostra::InputDriver::PressMouse(0);
    Ostra::Engine::Instance().RunFrame(frame);
    Ostra::InputDriver::ReleaseMouse(0);
    Ostra::Engine::Instance().RunFrame(frame);
    return true;
}

// The game from its start scene, through the menus' buttons, each screen given time to settle.
bool Reach(const std::vector<const char*>& buttons) {
    Ostra::Engine::Reset();
    Ostra::Resources::SetRoot(KEL_RESOURCES_DIR);
    Zarnet_Varrows::VarrowsGame::RegisterContent();
    Zarnet_Varrows::VarrowsGame::RegisterScenes();
    Ostra::SceneManager::LoadScene("Start");
    Wait(1.2f);
    for (const char* button : buttons) {
        if (!Click(button)) return false;
        Wait(1.2f);
    }
    return true;
}

// The pointer sweeps the screen in rows, a step a frame, over buttons, board and empty space.
void MovingPointerFrames(benchmark::State& state) {
    Ostra::Engine& engine = Ostra::Engine::Instance();
    const float width = static_cast<float>(Ostra::Screen::width());
    const float height = static_cast<float>(Ostra::Screen::height());
    int step = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(step % 97) / 96.0f * width;
        const float y = static_cast<float>((step / 97) % 31) / 30.0f * height;
        Ostra::InputDriver::SetMousePosition({x, y});
        engine.RunFrame(frame);
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}

// The first level's board, with the main and level menus open beside it.
void BM_GameScreenFrameWithMovingPointer(benchmark::State& state) {
    const DataFolder folder;
    if (!Reach({"btnStart", "btneasy", "level1"}) ||
        Zarnet_Varrows::GameData::GetInstance().winLinkCount <= 0) {
        state.SkipWithError("the first level was not reached");
        return;
    }
    MovingPointerFrames(state);
}
BENCHMARK(BM_GameScreenFrameWithMovingPointer)->Unit(benchmark::kMicrosecond);

// The level menu's grid of buttons for the easy levels.
void BM_LevelMenuFrameWithMovingPointer(benchmark::State& state) {
    const DataFolder folder;
    if (!Reach({"btnStart", "btneasy"})) {
        state.SkipWithError("the level menu was not reached");
        return;
    }
    MovingPointerFrames(state);
}
BENCHMARK(BM_LevelMenuFrameWithMovingPointer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
