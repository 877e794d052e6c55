/*
 * Moves state between live scenes and the records in allLevelData. SaveSceneData gathers
 * transforms, component texts, running lists, settings references and local variables, then
 * replaces the scene's matching record or appends a new one. LoadSceneData restores lists and
 * settings first, then transforms, and component texts after those, because the transform pass may
 * create the objects the texts belong to. Objects are referred to by constant ID, so a component
 * whose ID is 0 is reported and not stored. Persistent objects and players take a separate path:
 * their texts go to the caller or into PlayerData, not into allLevelData.
 */
#include "persistence/LevelStorage.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/AssetLoader.h"
#include "characters/NavigationMesh.h"
#include "characters/Player.h"
#include "characters/SortingMap.h"
#include "characters/TintMap.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/LocalVariables.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerStart.h"
#include "persistence/Remember.h"
#include "persistence/RememberTransform.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "persistence/Serializer.h"
#include "persistence/SubScene.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

namespace {

// With no settings manager the answer is false, so scenes are then told apart by build index.
bool ScenesByName() {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
}

void WarnNoID(const Ostra::Object& component) {
    KelDebug::LogWarning("SceneObject " + component.name() +
                             " was not saved because its ConstantID has not been set!",
                         &component);
}

// The scene, its settings and its local variables: the sub-scene's when one is given.
struct SceneParts {
    Ostra::Scene scene;
    // Either pointer may be null, so users of the struct test it and skip that part of the save or
    // load.
    SceneSettings* settings = nullptr;
    LocalVariables* localVariables = nullptr;
};

// A null sub-scene stands for the current main scene throughout the save and load methods.
SceneParts PartsOf(SubScene* subScene) {
    if (subScene != nullptr)
        return {subScene->sceneObject().scene(), subScene->GetSceneSettings(), subScene->GetLocalVariables()};
    return {SceneChanger::CurrentScene(), KickStarter::sceneSettings(), KickStarter::localVariables()};
}

// An unset reference is stored as 0, the same number that marks a component without a constant ID.
int IDOf(const Ostra::Component* component) {
    return component != nullptr ? Serializer::GetConstantID(&component->sceneObject(), false) : 0;
}

// Records with text of components that may keep their state outside a scene.
std::vector<ScriptData> RetainedRecords(const std::vector<Remember*>& components) {
    std::vector<ScriptData> records;
    // Two conditions must hold before a text is kept: a nonzero ID, by which the load finds the
    // component again, and the retain flag. Failing either costs only that component its record;
    // the loop goes on.
    for (Remember* remember : components) {
        if (remember->constantID == 0) {
            WarnNoID(*remember);
        } else if (remember->retainInTemplate) {
            records.emplace_back(remember->constantID, remember->SaveData());
        } else {
            KelDebug::LogWarning("Could not save SceneObject " + remember->name() +
                                     " because 'Retain in template?' is not checked!",
                                 remember);
        }
    }
    return records;
}

// The object templates that can bring back an object, each built once when asked for so the
// constant ID of its remembered transform is known; a built copy that is not wanted is removed.
class TemplateCatalogue {
public:
    bool Loaded() const { return loaded; }

    // Returns the remembered transform of a fresh copy, which then stays in the game, or null when
    // no template has the ID. The template folder is read on the first call only.
    RememberTransform* Bring(int templateID) {
        Load();
        for (Entry& entry : entries) {
            // An ID is known only from a built copy, so unprobed templates are tried in turn and
            // probed ones are built again only on a match. With templates of IDs 5, 9 and 12,
            // asking for 9 builds and destroys the first, then returns the second; asking for 5
            // afterwards builds just the first, and the third is still unprobed.
            if (entry.probed && entry.id != templateID) continue;
            Ostra::SceneObject* copy = entry.source->Instantiate();
            // The entry stays unprobed here, so a later request tries this template again.
            if (copy == nullptr) continue;
            copy->SetName(entry.source->name());
            RememberTransform* remember = copy->GetComponent<RememberTransform>();
            entry.probed = true;
            // A template without a remembered transform is filed under 0, which keeps it from
            // being built for any nonzero ID later.
            entry.id = remember != nullptr ? remember->constantID : 0;
            if (remember != nullptr && entry.id == templateID) return remember;
            // Removed at once rather than scheduled, so the rejected copy is gone before the
            // caller searches the scene for its next record.
            Ostra::DestroyImmediate(copy);
        }
        return nullptr;
    }

private:
    struct Entry {
        std::shared_ptr<Ostra::Template> source;
        bool probed = false;
        int id = 0;
    };

    void Load() {
        if (loaded) return;
        // Set before the search, so a search that finds no templates is not repeated for each
        // record.
        loaded = true;
        auto templates = Ostra::Resources::LoadAll<Ostra::Template>("SaveableData/Templates");
        // The whole of Resources is searched only when the dedicated folder yields nothing.
        if (templates.empty()) templates = Ostra::Resources::LoadAll<Ostra::Template>("");
        for (auto& source : templates)
            entries.push_back({std::move(source)});
    }

    bool loaded = false;
    std::vector<Entry> entries;
};

// The last record of the object, when any.
const TransformData* LastRecordOf(const std::vector<Ostra::RecordPtr<TransformData>>& records, int id) {
    const TransformData* last = nullptr;
    // No early exit: of several records with the same ID the later one wins, matching the order in
    // which UnloadTransformData applies them. The result points into the given list and must not
    // outlive it.
    for (const auto& record : records)
        if (record && record->objectID == id) last = record.get();
    return last;
}

} // namespace

void LevelStorage::OnInitPersistentEngine() {
    ClearAllLevelData();
}

void LevelStorage::ClearAllLevelData() {
    allLevelData = LevelDataList{};
}

// Erases the first match only, which is enough while SaveSceneData keeps one record per scene.
// Null entries are passed over, and a scene without a record changes nothing.
void LevelStorage::ClearLevelData(int sceneIndex) {
    const auto found =
        std::find_if(allLevelData.begin(), allLevelData.end(), [sceneIndex](const auto& record) {
            return record && record->sceneNumber == sceneIndex;
        });
    if (found != allLevelData.end()) allLevelData.erase(found);
}

void LevelStorage::ClearLevelData(const std::string& sceneName) {
    const auto found =
        std::find_if(allLevelData.begin(), allLevelData.end(), [&sceneName](const auto& record) {
            // A record without a name compares as an empty name.
            return record && record->sceneName.value_or("") == sceneName;
        });
    if (found != allLevelData.end()) allLevelData.erase(found);
}

// Uses the same by-name or by-index choice as ReturnSubSceneData, while GetLevelData without
// arguments leaves the comparison to DataMatchesScene.
void LevelStorage::ClearCurrentLevelData() {
    if (ScenesByName())
        ClearLevelData(SceneChanger::CurrentSceneName());
    else
        ClearLevelData(SceneChanger::CurrentSceneIndex());
}

void LevelStorage::RemoveDataFromCurrentLevelData(int constantID) {
    if (SingleLevelData* levelData = GetLevelData()) levelData->RemoveDataForID(constantID);
}

// The pointer is borrowed from allLevelData: it is good until that record is replaced by a new
// save of the scene, erased or cleared.
SingleLevelData* LevelStorage::FindMatching(const SingleLevelData& scene) {
    for (const auto& record : allLevelData)
        if (record && record->DataMatchesScene(scene)) return record.get();
    return nullptr;
}

SingleLevelData* LevelStorage::GetLevelData() {
    // A throwaway record carries both index and name, so DataMatchesScene can compare by either,
    // just as it does when SaveSceneData looks for the record to replace.
    SingleLevelData current;
    current.sceneNumber = SceneChanger::CurrentSceneIndex();
    current.sceneName = SceneChanger::CurrentSceneName();
    return FindMatching(current);
}

SingleLevelData* LevelStorage::GetLevelData(int sceneNumber) {
    for (const auto& record : allLevelData)
        if (record && record->sceneNumber == sceneNumber) return record.get();
    return nullptr;
}

SingleLevelData* LevelStorage::GetLevelData(const std::string& sceneName) {
    for (const auto& record : allLevelData)
        if (record && record->sceneName.value_or("") == sceneName) return record.get();
    return nullptr;
}

void LevelStorage::StoreCurrentLevelData() {
    SaveSceneData(nullptr);
}

void LevelStorage::StoreSubSceneData(SubScene* subScene) {
    SaveSceneData(subScene);
}

void LevelStorage::StoreAllOpenLevelData() {
    StoreCurrentLevelData();
    if (SceneChanger* changer = KickStarter::sceneChanger())
        for (SubScene* subScene : changer->SubScenes())
            StoreSubSceneData(subScene);
}

// A scene that has not been stored yet is left exactly as it was opened. Assets are unloaded only
// after the records have been handed back.
void LevelStorage::ReturnCurrentLevelData() {
    SingleLevelData* levelData = GetLevelData();
    if (levelData == nullptr) return;
    LoadSceneData(*levelData, nullptr);
    AssetLoader::UnloadAssets();
}

void LevelStorage::ReturnSubSceneData(SubScene* subScene) {
    if (subScene == nullptr) return;
    // The sub-scene is looked up by the one key the settings choose, not by both.
    SingleLevelData* levelData =
        ScenesByName() ? GetLevelData(subScene->SceneName()) : GetLevelData(subScene->SceneIndex());
    if (levelData == nullptr) return;
    LoadSceneData(*levelData, subScene);
    AssetLoader::UnloadAssets();
}

std::vector<ScriptData> LevelStorage::PopulateScriptData(Ostra::Scene scene) const {
    std::vector<ScriptData> records;
    for (Remember* remember : ConstantID::GetComponents<Remember>(scene)) {
        // Disabled or inactive components give no text, so the record holds nothing for them.
        // PopulateTransformData has no such test and also records the transforms of those it is
        // given that are inactive.
        if (!remember->isActiveAndEnabled()) continue;
        if (remember->constantID == 0) {
            WarnNoID(*remember);
            continue;
        }
        records.emplace_back(remember->constantID, remember->SaveData());
    }
    return records;
}

std::vector<Ostra::RecordPtr<TransformData>> LevelStorage::PopulateTransformData(Ostra::Scene scene) const {
    std::vector<Ostra::RecordPtr<TransformData>> records;
    for (RememberTransform* remember : ConstantID::GetComponents<RememberTransform>(scene)) {
        if (remember->constantID == 0) {
            WarnNoID(*remember);
            continue;
        }
        records.push_back(std::make_shared<TransformData>(remember->SaveTransformData()));
    }
    return records;
}

// Works in two passes: first it removes objects that the records say should not be there, then it
// applies each record, building missing objects from templates where the record allows it.
void LevelStorage::UnloadTransformData(const std::vector<Ostra::RecordPtr<TransformData>>& allTransformData,
                                       Ostra::Scene scene) {
    for (RememberTransform* remember : ConstantID::GetComponents<RememberTransform>(scene)) {
        if (!remember->saveScenePresence) continue;
        // Presence is judged by the last record of the ID. If the list holds none for object 7, or
        // its last one is marked savePrevented, object 7 is removed; objects that do not save
        // their presence are kept either way.
        const TransformData* last = LastRecordOf(allTransformData, remember->constantID);
        if (last != nullptr && !last->savePrevented) continue;
        // With a scene changer the removal is handed to its deletion schedule; the direct destroy
        // is the fallback.
        if (SceneChanger* changer = KickStarter::sceneChanger())
            changer->ScheduleForDeletion(&remember->sceneObject());
        else
            Ostra::Destroy(&remember->sceneObject());
    }

    TemplateCatalogue templates;
    for (const auto& record : allTransformData) {
        if (!record) continue;
        // The scene is searched first, so a template is built only for an object that is absent.
        RememberTransform* remember =
            ConstantID::GetComponent<RememberTransform>(record->objectID, scene, false);
        if (remember == nullptr && record->bringBack && !record->savePrevented) {
            // An object made from a template under a new ID stores both. For objectID 40 and
            // linkedTemplateID 12, template 12 is built and its copy renumbered to 40; with a
            // linked ID of 0, template 40 itself is wanted.
            const int templateID =
                record->linkedTemplateID != 0 ? record->linkedTemplateID : record->objectID;
            remember = templates.Bring(templateID);
            if (remember == nullptr) {
                KelDebug::LogWarning("Could not find Resources template with ID " +
                                     std::to_string(record->objectID) +
                                     " - is it placed in a Resources folder?");
                continue;
            }
            // Without the renumbering, the script pass that follows and the next save would know
            // the copy by its template's ID instead of its own.
            if (record->linkedTemplateID != 0)
                for (ConstantID* id : remember->sceneObject().GetComponents<ConstantID>())
                    id->constantID = record->objectID;
        }
        // Applied to objects already present and to new copies alike; an absent object that may
        // not be brought back is passed over silently.
        if (remember != nullptr) remember->LoadTransformData(record.get());
    }
    // Templates are loaded only if some record needed one, so the unload is skipped otherwise.
    if (templates.Loaded()) Ostra::Resources::UnloadUnusedAssets();
    if (StateHandler* handler = KickStarter::stateHandler()) handler->IgnoreNavMeshCollisions();
}

// Builds a complete new record before touching allLevelData, so nothing is merged from the earlier
// record of the scene.
void LevelStorage::SaveSceneData(SubScene* subScene) {
    const SceneParts parts = PartsOf(subScene);
    auto levelData = std::make_shared<SingleLevelData>();
    levelData->allTransformData = PopulateTransformData(parts.scene);
    levelData->allScriptData = PopulateScriptData(parts.scene);
    levelData->sceneNumber = parts.scene.buildIndex();
    levelData->sceneName = parts.scene.name();
    if (ActionListManager* lists = KickStarter::actionListManager())
        levelData->activeLists = lists->GetSaveData(subScene);
    if (parts.settings != nullptr) {
        levelData->navMesh = IDOf(parts.settings->navMesh.Get());
        levelData->playerStart = IDOf(parts.settings->defaultPlayerStart.Get());
        levelData->sortingMap = IDOf(parts.settings->sortingMap.Get());
        levelData->onLoadCutscene = IDOf(parts.settings->cutsceneOnLoad.Get());
        levelData->onStartCutscene = IDOf(parts.settings->cutsceneOnStart.Get());
        levelData->tintMap = IDOf(parts.settings->tintMap.Get());
    }
    if (parts.localVariables != nullptr)
        levelData->localVariablesData =
            SaveSystem::CreateVariablesData(parts.localVariables->localVars, false, VariableLocation::Local);

    for (auto& record : allLevelData)
        if (record && record->DataMatchesScene(*levelData)) {
            // The old record is replaced in place, which keeps one record per scene. The function
            // must return here, since levelData has been moved from and is empty.
            record = std::move(levelData);
            return;
        }
    allLevelData.push_back(std::move(levelData));
}

void LevelStorage::LoadSceneData(const SingleLevelData& levelData, SubScene* subScene) {
    const SceneParts parts = PartsOf(subScene);
    if (ActionListManager* lists = KickStarter::actionListManager())
        lists->LoadData(levelData.activeLists.value_or(""), subScene);
    if (parts.settings != nullptr) {
        // References are searched for in the scene that holds the settings object.
        const Ostra::Scene own = parts.settings->sceneObject().scene();
        SceneSettings& settings = *parts.settings;
        // As with the other references below, an ID that finds nothing leaves the scene's present
        // setting alone instead of clearing it.
        if (auto* cutscene = ConstantID::GetComponent<Cutscene>(levelData.onLoadCutscene, own, false))
            settings.cutsceneOnLoad = cutscene;
        if (auto* cutscene = ConstantID::GetComponent<Cutscene>(levelData.onStartCutscene, own, false))
            settings.cutsceneOnStart = cutscene;
        // The stored mesh is ignored when the scene uses OstraNavigation. Otherwise the current
        // mesh is turned off before its replacement is turned on, so the two are not switched on
        // together by this step.
        if (auto* mesh = ConstantID::GetComponent<NavigationMesh>(levelData.navMesh, own, false);
            mesh != nullptr && settings.navigationMethod != Kel_NavigationMethod::OstraNavigation) {
            if (NavigationMesh* current = settings.navMesh.Get()) current->TurnOff();
            mesh->TurnOn();
            settings.navMesh = mesh;
            // Off and on again, so the mesh takes up its place in the navigation afresh.
            mesh->TurnOff();
            mesh->TurnOn();
        }
        if (auto* start = ConstantID::GetComponent<PlayerStart>(levelData.playerStart, own, false))
            settings.defaultPlayerStart = start;
        if (auto* map = ConstantID::GetComponent<SortingMap>(levelData.sortingMap, own, false)) {
            settings.sortingMap = map;
            settings.UpdateAllSortingMaps();
        }
        if (auto* map = ConstantID::GetComponent<TintMap>(levelData.tintMap, own, false)) {
            settings.tintMap = map;
            // The search covers every open scene, so followers elsewhere are filtered out and keep
            // their own tint map.
            for (FollowTintMap* follower : Ostra::FindObjectsOfType<FollowTintMap>())
                if (follower->sceneObject().scene() == own) follower->ResetTintMap();
        }
    }
    // Must come before UnloadScriptData: objects built from templates here have to exist, with
    // their final IDs, when the texts are matched to components.
    UnloadTransformData(levelData.allTransformData.value_or(std::vector<Ostra::RecordPtr<TransformData>>{}),
                        parts.scene);
    UnloadScriptData(levelData.allScriptData.value_or(std::vector<ScriptData>{}), parts.scene);
    if (parts.localVariables != nullptr)
        SaveSystem::UnloadVariablesData(levelData.localVariablesData.value_or(""), true,
                                        &parts.localVariables->localVars, false);
}

// Texts are applied in stored order, and each goes to all enabled components with its ID, so one
// object's several remembered components are each offered every text of that ID.
void LevelStorage::UnloadScriptData(const std::vector<ScriptData>& allScriptData, Ostra::Scene scene) {
    for (const ScriptData& record : allScriptData) {
        if (!record.data || record.data->empty()) continue;
        bool found = false;
        for (Remember* remember : ConstantID::GetComponents<Remember>(record.objectID, scene))
            if (remember->isActiveAndEnabled() && remember->constantID == record.objectID) {
                remember->LoadData(*record.data);
                found = true;
            }
        if (!found)
            KelDebug::LogWarning("No remembered component has the ConstantID " +
                                 std::to_string(record.objectID) + " - its stored data is skipped.");
    }
}

// Without a state handler there is no registry to ask, and the result is an empty list.
std::vector<ScriptData> LevelStorage::SavePersistentData() const {
    ConstantIDManager* registry = nullptr;
    if (StateHandler* handler = KickStarter::stateHandler()) registry = &handler->ConstantIDManagerView();
    if (registry == nullptr) return {};
    return RetainedRecords(registry->GetPersistentButNotPlayerComponents<Remember>());
}

void LevelStorage::LoadPersistentData(const std::vector<ScriptData>& persistentScriptData) {
    StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr) return;
    // The components are gathered once, before any text is applied, and reused for each record.
    // Unlike UnloadScriptData, a record that matches none of them is dropped without a warning.
    const std::vector<Remember*> components =
        handler->ConstantIDManagerView().GetPersistentButNotPlayerComponents<Remember>();
    for (const ScriptData& record : persistentScriptData) {
        if (!record.data || record.data->empty()) continue;
        for (Remember* remember : components)
            if (remember->constantID == record.objectID) remember->LoadData(*record.data);
    }
    AssetLoader::UnloadAssets();
}

// With no player, playerData keeps what it held; otherwise its script records are replaced as a
// whole.
void LevelStorage::SavePlayerData(Player* player, PlayerData& playerData) const {
    if (player == nullptr) return;
    playerData.playerScriptData =
        RetainedRecords(player->sceneObject().GetComponentsInChildren<Remember>(true));
}

// Matches by constant ID within the player's own hierarchy only, so the same ID elsewhere in the
// scene is not touched.
void LevelStorage::LoadPlayerData(Player* player, const PlayerData& playerData) {
    if (player == nullptr) return;
    const std::vector<Remember*> components = player->sceneObject().GetComponentsInChildren<Remember>(true);
    for (const ScriptData& record : playerData.playerScriptData) {
        if (!record.data || record.data->empty()) continue;
        for (Remember* remember : components)
            if (remember->constantID == record.objectID) remember->LoadData(*record.data);
    }
    AssetLoader::UnloadAssets();
}

} // namespace Kel
