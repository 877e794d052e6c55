/*
 * Times saving and loading on one large generated game, both as a whole and stage by stage: the
 * calling thread's part, serialising, encoding and writing, and decoding. Each benchmark first
 * calls FreshGame, which rebuilds the engine, the settings and the data, and some then choose a
 * format and store with UseStrategies. Save events raise finishedSaves, which FinishSave watches
 * while it runs frames for a threaded save. Teardown resets the engine and deletes the shared
 * folder.
 */
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/VariablesManager.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/LevelStorage.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveOperation.h"
#include "persistence/SaveSystem.h"
#include "persistence/Serializer.h"
#include "persistence/SingleLevelData.h"
#include "platform/Application.h"
#include "platform/Base64.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Nrbf.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "tests/support/kel/KelFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

// A save of a game well into its story: 50 visited scenes, each with 30 remembered components
// and 20 remembered transforms, 200 items carried and 500 global variables.
namespace {

constexpr int scenes = 50;
constexpr int items = 200;
constexpr int variables = 500;

// The process ID keeps runs at the same time apart. FreshGame and Teardown delete the whole
// folder, so nothing else may be kept in it.
const std::filesystem::path folder =
    std::filesystem::temp_directory_path() / ("kel-persistence-bench-" + std::to_string(::getpid()));

// Counts failed saves as well as finished ones and is not set back to zero, so FinishSave looks
// for a change and not for a value.
int finishedSaves = 0;

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count, so this has to give the same game each time it runs.
void FreshGame(bool threaded) {
    // The old engine and static state go first, before the folder is wiped and new objects are
    // made.
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Ostra::Application::SetPersistentDataPath(folder.string());
    auto settings = std::make_shared<Kel::SettingsManager>();
    settings->saveFileName = "Bench";
    // Leaves room for the slots 1 to 40 that BM_SaveMainThreadShare goes through.
    settings->maxSaves = 50;
    settings->saveWithThreading = threaded;
    auto references = KelTest::MakeReferences(settings);
    for (int id = 0; id < items; ++id) {
        auto item = std::make_shared<Kel::InvItem>(id);
        item->label = "Item " + std::to_string(id);
        // The inventory below is given up to five of an item, so the items must be able to stack.
        item->canCarryMultiple = true;
        references->inventoryManager->items.push_back(item);
    }
    for (int id = 0; id < variables; ++id) {
        // Every third variable is a string, from 0 to 498, which makes 167 strings and 333
        // integers. The loop that sets the values uses the same test and has to stay in step with
        // this one.
        Kel::GVar variable(id, id % 3 == 0 ? Kel::VariableType::String : Kel::VariableType::Integer);
        variable.label = "Var " + std::to_string(id);
        references->variablesManager->vars.push_back(variable);
    }
    Ostra::Resources::Add("References", references);
    Ostra::SceneManager::AddToBuild("Bench", [](Ostra::Scene) { KelTest::MakeSceneEngine(); });
    Ostra::SceneManager::LoadScene("Bench");
    // The frames let the loaded scene start before its inventory and level storage are used below.
    Ostra::Engine::Instance().RunFrames(2, 0.02f);
    // A failed save counts too, since FinishSave would otherwise wait for ever.
    Kel::EventManager::OnFinishSaving.Add([](Kel::SaveFile*) { ++finishedSaves; });
    Kel::EventManager::OnFailSaving.Add([](int) { ++finishedSaves; });

    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    for (int id = 0; id < items; ++id)
        inventory->Add(id, 1 + id % 5);
    for (int id = 0; id < variables; ++id) {
        // The text contains both separators of the variables format, so the cost of escaping them
        // is part of what is measured.
        if (id % 3 == 0)
            Kel::GlobalVariables::SetStringValue(id, "Text of variable " + std::to_string(id) +
                                                         ": with | separators");
        else
            Kel::GlobalVariables::SetIntegerValue(id, id * 7);
    }
    Kel::LevelDataList& levels = Kel::KickStarter::levelStorage()->allLevelData;
    for (int scene = 0; scene < scenes; ++scene) {
        auto level = std::make_shared<Kel::SingleLevelData>();
        level->sceneNumber = scene;
        level->sceneName = "Scene " + std::to_string(scene);
        // The IDs do not clash: scene 2 uses 200 to 229 for scripts and 250 to 269 for transforms,
        // and scene 3 starts at 300. The index at the end of each text makes the records of a
        // scene differ.
        for (int i = 0; i < 30; ++i)
            level->allScriptData->emplace_back(
                scene * 100 + i,
                "AAEAAAD/////AQAAAAAAAAAMAgAAAANLZWwFAQAAABZLZWwuUmVtZW1iZXJEYXRh" + std::to_string(i));
        for (int i = 0; i < 20; ++i) {
            auto transform = std::make_shared<Kel::TransformData>();
            transform->objectID = scene * 100 + 50 + i;
            transform->LocX = static_cast<float>(i);
            level->allTransformData->push_back(transform);
        }
        level->localVariablesData = "0:1|1:2|2:three:-1";
        levels.push_back(level);
    }
}

// Runs frames until the save has been written and announced.
void FinishSave() {
    // The count is read on entry, so this must be called while the save's event is still to come.
    // Called after the event, it would wait for another save.
    const int before = finishedSaves;
    while (finishedSaves == before) {
        Ostra::Engine::Instance().RunFrames(1, 0.02f);
        // The short sleep leaves the worker time to write, and is skipped once the save has been
        // announced.
        if (finishedSaves == before) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// The main thread's share of a threaded save: the records gathered and copied for the worker.
void BM_SaveMainThreadShare(benchmark::State& state) {
    FreshGame(true);
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    int saveID = 1;
    for (auto _ : state) {
        // This call alone is timed. Waiting for the worker happens while the clock is paused, and
        // it also keeps one save from running into the next.
        saves->SaveSaveGame(saveID);
        state.PauseTiming();
        FinishSave();
        // Goes through slots 1 to 40 and starts again, as 40 % 40 + 1 is 1.
        saveID = saveID % 40 + 1;
        state.ResumeTiming();
    }
}

void BM_SaveSerialise(benchmark::State& state) {
    FreshGame(false);
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    // One whole save without threading fills saveData, which the loop then serialises again and
    // again.
    saves->SaveSaveGame(1);
    const Kel::LevelDataList& levels = Kel::KickStarter::levelStorage()->allLevelData;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto main = Ostra::BinaryFormatter::Serialize(*saves->saveData);
        // The list is built inside the loop, so the cost of making it is counted with the
        // serialising.
        Ostra::NullableList<Ostra::RecordPtr<Kel::SingleLevelData>> list(levels);
        const auto scenesBytes = Ostra::BinaryFormatter::SerializeList(Ostra::RecordListRef(list));
        bytes = main.size() + scenesBytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["graph_bytes"] = static_cast<double>(bytes);
}

void BM_SaveBase64AndWrite(benchmark::State& state) {
    FreshGame(false);
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    saves->SaveSaveGame(1);
    // Both halves are serialised once, outside the loop, so that just the encoding, the merging
    // and the writing are timed.
    const auto main = Ostra::BinaryFormatter::Serialize(*saves->saveData);
    Ostra::NullableList<Ostra::RecordPtr<Kel::SingleLevelData>> list(
        Kel::KickStarter::levelStorage()->allLevelData);
    const auto scenesBytes = Ostra::BinaryFormatter::SerializeList(Ostra::RecordListRef(list));
    const std::string path = (folder / "Bench_2.save").string();
    size_t size = 0;
    for (auto _ : state) {
        const std::string text = Kel::SaveOperation::MergeData("Binary" + Ostra::Base64::Encode(main),
                                                               Ostra::Base64::Encode(scenesBytes));
        Ostra::Files::WriteAllText(path, text);
        size = text.size();
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}

// The format and store of the saves: 0 a binary file, 1 a Json file, 2 a binary key of the
// preference store.
void UseStrategies(int64_t which) {
    // Both handlers are set on each call, with null standing for the default, so a choice made for
    // one store does not carry over to another.
    Kel::SaveSystem::SetFileFormatHandler(which == 1 ? std::make_shared<Kel::FileFormatHandler_Json>()
                                                     : nullptr);
    Kel::SaveSystem::SetSaveFileHandler(which == 2 ? std::make_shared<Kel::SaveFileHandler_Ferrow>()
                                                   : nullptr);
}

// The whole save on the main thread, as without threading.
void BM_SaveWhole(benchmark::State& state) {
    // Without threading the save is done when SaveSaveGame returns, so FinishSave is not needed.
    // Each pass writes over slot 1.
    FreshGame(false);
    UseStrategies(state.range(0));
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    for (auto _ : state)
        saves->SaveSaveGame(1);
}

void BM_LoadReadAndDecode(benchmark::State& state) {
    FreshGame(false);
    UseStrategies(state.range(0));
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    saves->SaveSaveGame(1);
    // A copy is taken, so the loop does not depend on the save system's own list. The slot exists
    // because it was saved just above.
    const Kel::SaveFile slot = *saves->GetSaveFile(1);
    for (auto _ : state) {
        // The text is read once per pass and decoded in two halves. Nothing is put back into the
        // game, which is what BM_LoadWhole adds.
        const std::string text = Kel::SaveSystem::SaveFileHandler()->Load(slot, false);
        const auto saveData = Kel::SaveSystem::ExtractMainData(text);
        const auto levels = Kel::SaveSystem::ExtractSceneData(text);
        benchmark::DoNotOptimize(saveData);
        benchmark::DoNotOptimize(levels);
    }
}

// A load in place: read, decode and restore every record.
void BM_LoadWhole(benchmark::State& state) {
    FreshGame(false);
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    saves->SaveSaveGame(1);
    for (auto _ : state)
        Kel::SaveSystem::LoadGame(1);
}

// Runs outside the timed loops, and resets the engine before the statics just as FreshGame does.
void Teardown(const benchmark::State&) {
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_SaveMainThreadShare)->Unit(benchmark::kMillisecond)->Teardown(Teardown);
BENCHMARK(BM_SaveSerialise)->Unit(benchmark::kMillisecond)->Teardown(Teardown);
BENCHMARK(BM_SaveBase64AndWrite)->Unit(benchmark::kMillisecond)->Teardown(Teardown);
// Each Arg reaches the function as state.range(0), so every store gets its own line in the
// results.
BENCHMARK(BM_SaveWhole)
    ->ArgName("store")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Teardown(Teardown);
BENCHMARK(BM_LoadReadAndDecode)
    ->ArgName("store")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Teardown(Teardown);
BENCHMARK(BM_LoadWhole)->Unit(benchmark::kMillisecond)->Teardown(Teardown);

BENCHMARK_MAIN();
