// save-roundtrip: whatever a load takes from a save, the next save must give back.
//   save-roundtrip saves <data folder>   restores each save of the sample game in the folder and,
//                                        as the load finishes, saves again to a spare slot; the
//                                        two saves must hold the same records, field for field
//   save-roundtrip prefs <data folder>   starts the path-drawing puzzle on its preferences and
//                                        saves them again at once; every entry must come back
// Each difference is printed with the field or key it is in; the exit code is 1 when there is one.

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveSystem.h"
#include "persistence/SingleLevelData.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/JsonUtility.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/StringUtil.h"
#include "samples/PlayScript.h"
#include "samples/SampleGame.h"
#include "samples/VarrowsPlay.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float frameTime = 1.0f / 60.0f;
// Frames a load and the save after it may take, scene change and picture included.
constexpr int roundTripFrames = 600;

using Differences = std::vector<std::string>;

std::string Shown(const nlohmann::json& value) {
    return value.is_null() ? "nothing" : value.dump();
}

// Every field of `before` and `after` that differs, by its path below `path`.
void Compare(const nlohmann::json& before, const nlohmann::json& after, const std::string& path,
             Differences& out) {
    if (before.is_object() && after.is_object()) {
        for (const auto& [key, value] : before.items())
            Compare(value, after.contains(key) ? after[key] : nlohmann::json(), path + "." + key, out);
        for (const auto& [key, value] : after.items())
            if (!before.contains(key)) Compare(nlohmann::json(), value, path + "." + key, out);
        return;
    }
    if (before.is_array() && after.is_array()) {
        const std::size_t count = std::max(before.size(), after.size());
        for (std::size_t i = 0; i < count; ++i)
            Compare(i < before.size() ? before[i] : nlohmann::json(),
                    i < after.size() ? after[i] : nlohmann::json(), path + "[" + std::to_string(i) + "]",
                    out);
        return;
    }
    if (before != after) out.push_back(path + ": " + Shown(before) + " was saved again as " + Shown(after));
}

nlohmann::json AsJson(const Ostra::Record* record) {
    return record != nullptr ? nlohmann::json::parse(Ostra::JsonUtility::ToJson(*record)) : nlohmann::json();
}

// The save's main record and scene records, or none when either half cannot be read.
struct SaveRecords {
    nlohmann::json main;
    std::vector<std::pair<std::string, nlohmann::json>> scenes;
};

std::optional<SaveRecords> ReadSave(const Kel::SaveFile& file) {
    const std::string text = Kel::SaveSystem::SaveFileHandler()->Load(file, false);
    const auto main = Kel::SaveSystem::ExtractMainData(text);
    const auto scenes = Kel::SaveSystem::ExtractSceneData(text);
    if (!main || !scenes) return std::nullopt;
    SaveRecords records{AsJson(main.get()), {}};
    for (const auto& scene : *scenes) {
        const std::string name = scene && scene->sceneName && !scene->sceneName->empty()
                                     ? *scene->sceneName
                                     : "number " + std::to_string(scene ? scene->sceneNumber : -1);
        records.scenes.emplace_back(name, AsJson(scene.get()));
    }
    return records;
}

// The menu visibility record as a load leaves it: a menu that holds a saves list is turned off by
// any load, whatever the save says.
std::string AsLoaded(const std::string& visibility) {
    std::string loaded;
    for (const std::string& entry : Ostra::StringUtil::Split(visibility, "|")) {
        const std::size_t colon = entry.find(':');
        int id = 0;
        const Kel::Menu* menu = nullptr;
        if (colon != std::string::npos && Samples::ParseNumber(std::string_view(entry).substr(0, colon), id))
            for (const Kel::Menu* candidate : Kel::PlayerMenus::GetMenus())
                if (candidate->ID() == id) menu = candidate;
        loaded +=
            (loaded.empty() ? "" : "|") +
            (menu != nullptr && menu->ShouldTurnOffWhenLoading() ? entry.substr(0, colon) + ":False" : entry);
    }
    return loaded;
}

Differences CompareSaves(SaveRecords before, const SaveRecords& after) {
    Differences out;
    nlohmann::json& visibility = before.main["mainData"]["menuVisibilityData"];
    if (visibility.is_string()) visibility = AsLoaded(visibility.get<std::string>());
    Compare(before.main, after.main, "save", out);
    // Scenes are matched by name: the order of the records is the order of the visits.
    std::map<std::string, const nlohmann::json*> saved;
    for (const auto& [name, record] : after.scenes)
        saved[name] = &record;
    for (const auto& [name, record] : before.scenes) {
        const auto found = saved.find(name);
        Compare(record, found != saved.end() ? *found->second : nlohmann::json(), "scene '" + name + "'",
                out);
        if (found != saved.end()) saved.erase(found);
    }
    for (const auto& [name, record] : saved)
        Compare(nlohmann::json(), *record, "scene '" + name + "'", out);
    return out;
}

// Restores the save and saves again to `spare` as the load finishes; false when either fails.
// No game time passes from the load on, so nothing moves on before the save.
bool RestoreAndSave(int saveID, int spare) {
    static const int owner = 0;
    bool done = false, saved = false;
    Kel::EventManager::OnFinishLoading.Add([spare] { Kel::SaveSystem::SaveGame(spare); }, &owner);
    Kel::EventManager::OnFinishSaving.Add([&](Kel::SaveFile*) { done = saved = true; }, &owner);
    Kel::EventManager::OnFailSaving.Add([&](int) { done = true; }, &owner);
    Kel::EventManager::OnFailLoading.Add([&](int) { done = true; }, &owner);
    if (Kel::SaveSystem::LoadGame(saveID))
        for (int frame = 0; frame < roundTripFrames && !done; ++frame)
            Ostra::Engine::Instance().RunFrame(0.0f);
    Kel::EventManager::OnFinishLoading.RemoveOwner(&owner);
    Kel::EventManager::OnFinishSaving.RemoveOwner(&owner);
    Kel::EventManager::OnFailSaving.RemoveOwner(&owner);
    Kel::EventManager::OnFailLoading.RemoveOwner(&owner);
    return saved;
}

int RoundTripSaves() {
    Samples::RegisterSampleGame();
    Ostra::SceneManager::LoadScene(0);
    Ostra::Engine::Instance().RunFrames(5, frameTime);
    Kel::SaveSystem* system = Kel::KickStarter::saveSystem();
    if (system == nullptr) {
        std::fputs("save-roundtrip: the sample game has no save system.\n", stderr);
        return 1;
    }
    system->GatherSaveFiles();
    const std::vector<Kel::SaveFile> saves = system->foundSaveFiles;
    const std::optional<int> spare = Kel::SaveSystem::NewSaveID(saves);
    if (saves.empty() || !spare) {
        std::fputs(saves.empty() ? "save-roundtrip: the folder holds no save.\n"
                                 : "save-roundtrip: there is no slot to spare.\n",
                   stderr);
        return 1;
    }
    int status = 0;
    for (const Kel::SaveFile& save : saves) {
        const std::string slot = "slot " + std::to_string(save.saveID);
        const std::optional<SaveRecords> before = ReadSave(save);
        if (!before || !RestoreAndSave(save.saveID, *spare)) {
            std::printf("%s: the save could not be %s.\n", slot.c_str(),
                        before ? "restored and saved" : "read");
            status = 1;
            continue;
        }
        const Kel::SaveFile* again = system->GetSaveFile(*spare);
        const std::optional<SaveRecords> after = again ? ReadSave(*again) : std::nullopt;
        const Differences differences = after ? CompareSaves(*before, *after) : Differences{"the new save"};
        for (const std::string& difference : differences)
            std::printf("%s: %s\n", slot.c_str(), difference.c_str());
        if (!differences.empty()) status = 1;
        std::printf("%s: %zu records, %s.\n", slot.c_str(), before->scenes.size() + 1,
                    differences.empty() ? "the same when saved again" : "changed when saved again");
    }
    return status;
}

// The entries of a preferences file by key: everything on a line after the key.
std::map<std::string, std::string> PrefsEntries(const std::string& text) {
    std::map<std::string, std::string> entries;
    std::size_t start = text.find('\n');
    while (start != std::string::npos && start + 1 < text.size()) {
        const std::size_t end = text.find('\n', start + 1);
        const std::string line = text.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) entries[line.substr(0, tab)] = line.substr(tab + 1);
        start = end;
    }
    return entries;
}

int RoundTripPrefs(const std::string& folder) {
    const std::string path = folder + "/prefs.dat";
    std::string before, after;
    if (!Ostra::Files::ReadAllText(path, before)) {
        std::fprintf(stderr, "save-roundtrip: no preferences in '%s'.\n", folder.c_str());
        return 1;
    }
    Samples::PlayScript script;
    Samples::RegisterVarrows(script);
    Ostra::SceneManager::LoadScene(0);
    Ostra::Engine::Instance().RunFrames(60, frameTime);
    if (!Ostra::Prefs::Save() || !Ostra::Files::ReadAllText(path, after)) {
        std::puts("prefs: the preferences could not be saved again.");
        return 1;
    }
    const auto old = PrefsEntries(before), now = PrefsEntries(after);
    int status = 0;
    for (const auto& [key, value] : old)
        if (const auto found = now.find(key); found == now.end() || found->second != value) {
            std::printf("prefs: '%s': %s was saved again as %s\n", key.c_str(), value.c_str(),
                        found == now.end() ? "nothing" : found->second.c_str());
            status = 1;
        }
    for (const auto& [key, value] : now)
        if (!old.contains(key)) {
            std::printf("prefs: '%s': nothing was saved again as %s\n", key.c_str(), value.c_str());
            status = 1;
        }
    std::printf("prefs: %zu entries, %s.\n", old.size(),
                status == 0 ? "the same when saved again" : "changed when saved again");
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "saves" && mode != "prefs") {
        std::fputs("usage: save-roundtrip saves|prefs <data folder>\n", stderr);
        return 2;
    }
    Ostra::Debug::logMessageReceived().Add([](const Ostra::LogEntry& e) {
        // Why a load or a save is refused is told as a warning.
        if (e.type != Ostra::LogType::Log) std::fprintf(stderr, "%s\n", e.message.c_str());
    });
    Ostra::Application::SetPersistentDataPath(argv[2]);
    const int status = mode == "saves" ? RoundTripSaves() : RoundTripPrefs(argv[2]);
    Ostra::Engine::Instance().Quit();
    return status;
}
