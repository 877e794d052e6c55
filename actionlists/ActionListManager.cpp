#include "actionlists/ActionListManager.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/RuntimeActionList.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/LocalVariables.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioSource.h"
#include "platform/GUI.h"
#include "platform/StringUtil.h"
#include "speech/Sound.h"

#include <algorithm>

namespace Kel {

namespace {

using Records = std::vector<std::shared_ptr<ActiveList>>;

// The asset registry's records, read in place: the registries can hold many records at once.
const Records& AssetRecords() {
    static const Records none;
    ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    return assets != nullptr ? assets->ActiveLists() : none;
}

const Records& RecordsFor(const ActionList* list) {
    static const Records none;
    if (dynamic_cast<const RuntimeActionList*>(list) != nullptr) return AssetRecords();
    ActionListManager* manager = KickStarter::actionListManager();
    return manager != nullptr ? manager->activeLists : none;
}

} // namespace

void ActionListManager::OnEnable() {
    EventManager::OnEndActionList.Add(
        [this](ActionList* list, ActionListAsset*, bool isSkipping) { OnEndActionList(list, isSkipping); },
        this);
    EventManager::OnEnterGameState.Add([this](GameState state) { OnEnterGameState(state); }, this);
    EventManager::OnManuallyTurnKelOff.Add([this] { KillAllLists(); }, this);
}

void ActionListManager::OnDisable() {
    EventManager::OnEndActionList.RemoveOwner(this);
    EventManager::OnEnterGameState.RemoveOwner(this);
    EventManager::OnManuallyTurnKelOff.RemoveOwner(this);
}

// Records

void ActionListManager::AddToList(ActionList* list, bool addToSkipQueue, int startIndex) {
    std::erase_if(activeLists,
                  [list](const std::shared_ptr<ActiveList>& record) { return record->IsFor(list); });
    const bool inQueue = CanAddToSkipQueue(list, addToSkipQueue);
    activeLists.push_back(std::make_shared<ActiveList>(list, inQueue, startIndex));
}

void ActionListManager::AddToList(const ActiveList& record) {
    activeLists.push_back(std::make_shared<ActiveList>(record));
}

bool ActionListManager::CanAddToSkipQueue(const ActionList* list, bool requested) {
    if (list == nullptr || !list->IsSkippable()) return false;
    if (HasSkipQueue()) return requested;
    if (Player* player = KickStarter::player()) {
        playerIDOnStartQueue = player->ID();
        noPlayerOnStartQueue = false;
    } else {
        noPlayerOnStartQueue = true;
    }
    return true;
}

bool ActionListManager::HasSkipQueue() const {
    const auto queued = [](const std::shared_ptr<ActiveList>& record) {
        return record->IsRunning() && record->inSkipQueue;
    };
    if (std::any_of(activeLists.begin(), activeLists.end(), queued)) return true;
    const Records& assets = AssetRecords();
    return std::any_of(assets.begin(), assets.end(), queued);
}

void ActionListManager::EndList(ActionList* list) {
    const auto found = std::find_if(activeLists.begin(), activeLists.end(),
                                    [list](const auto& record) { return record->IsFor(list); });
    if (found == activeLists.end()) return;
    const std::shared_ptr<ActiveList> record = *found;
    EndList(*record);
}

void ActionListManager::EndList(ActiveList& record) {
    record.Reset(false);
    if (record.GetConversationOnEnd() != nullptr) {
        ResetSkipVars(false);
        record.RunConversation();
    }
}

bool ActionListManager::IsListRunning(const ActionList* list) {
    if (list == nullptr) return false;
    // From the newest: a running list's record is usually among the last added.
    const Records& records = RecordsFor(list);
    return std::any_of(records.rbegin(), records.rend(),
                       [list](const auto& record) { return record->IsFor(list) && record->IsRunning(); });
}

bool ActionListManager::IsListRegistered(const ActionList* list) {
    if (list == nullptr) return false;
    const Records& records = RecordsFor(list);
    return std::any_of(records.rbegin(), records.rend(),
                       [list](const auto& record) { return record->IsFor(list); });
}

bool ActionListManager::CanResetSkipVars(const ActionList* list) {
    if (list == nullptr) return true;
    if (dynamic_cast<const RuntimeActionList*>(list) != nullptr) {
        const ActionListAsset* asset = list->RunningAsset();
        for (const auto& record : AssetRecords())
            if (record->IsFor(list) || record->IsFor(asset)) return record->CanResetSkipVars();
        return true;
    }
    if (ActionListManager* manager = KickStarter::actionListManager())
        for (const auto& record : manager->activeLists)
            if (record->IsFor(list)) return record->CanResetSkipVars();
    return true;
}

void ActionListManager::AssignResumeIndices(const ActionList* list, const std::vector<int>& indices) {
    for (const auto& record : activeLists)
        if (record->IsFor(list)) record->SetResumeIndices(indices);
}

// Blocking and skipping

bool ActionListManager::IsGameplayBlocked(const Action* actionToIgnore, bool showSaveDebug) const {
    const auto blocks = [actionToIgnore](const ActiveList& record) {
        const ActionList* list = record.actionList.Get();
        return list != nullptr && list->actionListType == ActionListType::PauseGameplay &&
               record.IsRunning() && (actionToIgnore == nullptr || list->IndexOf(actionToIgnore) < 0);
    };
    for (const auto& record : activeLists)
        if (blocks(*record)) {
            if (showSaveDebug)
                KelDebug::LogWarning("Cannot save at this time - the ActionList '" +
                                         record->actionList->name() + "' is blocking gameplay.",
                                     record->actionList.Get());
            return true;
        }
    for (const auto& record : AssetRecords())
        if (blocks(*record)) {
            if (showSaveDebug)
                KelDebug::LogWarning("Cannot save at this time - the ActionListAsset '" +
                                         record->actionList->name() + "' is blocking gameplay.",
                                     record->actionList.Get());
            return true;
        }
    return false;
}

bool ActionListManager::IsGameplayBlockedAndUnfrozen() const {
    const auto unfreezes = [](const std::shared_ptr<ActiveList>& record) {
        return record->CanUnfreezePauseMenus() && record->IsRunning();
    };
    if (std::any_of(activeLists.begin(), activeLists.end(), unfreezes)) return true;
    const Records& assets = AssetRecords();
    return std::any_of(assets.begin(), assets.end(), unfreezes);
}

bool ActionListManager::IsInSkippableCutscene() const {
    if (!IsGameplayBlocked()) return false;
    if (HasSkipQueue()) return true;
    for (const auto& record : activeLists)
        if (record->IsRunning() && record->actionList->IsSkippable()) return true;
    for (const auto& record : AssetRecords()) {
        const ActionListAsset* asset = record->actionListAsset.Get();
        if (record->IsRunning() && asset != nullptr && asset->IsSkippable()) return true;
    }
    return false;
}

void ActionListManager::EndCutscene() {
    if (!IsInSkippableCutscene()) return;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->blackOutWhenSkipping)
        if (MainCamera* camera = KickStarter::mainCamera()) camera->overlayFrames = 4;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnSkipCutscene();

    for (Sound* sound : Ostra::FindObjectsOfType<Sound>()) {
        const Ostra::AudioSource* audioSource = sound->GetComponent<Ostra::AudioSource>();
        if (audioSource != nullptr && sound->soundType != SoundType::Music && !audioSource->loop)
            sound->Stop();
    }

    if (settings && settings->playerSwitching == PlayerSwitching::Allow && !noPlayerOnStartQueue &&
        playerIDOnStartQueue >= 0) {
        Player* current = KickStarter::player();
        if (current == nullptr || current->ID() != playerIDOnStartQueue) {
            if (PlayerTemplate* playerTemplate = settings->GetPlayerTemplate(playerIDOnStartQueue)) {
                if (current != nullptr) current->Halt(true);
                playerTemplate->SpawnInScene(true);
            }
        }
    }

    std::vector<std::shared_ptr<ActiveList>> resets;
    std::vector<std::shared_ptr<ActiveList>> skips;
    const auto sort = [&](const std::shared_ptr<ActiveList>& record, bool skippable) {
        if (!record->inSkipQueue && skippable)
            resets.push_back(record);
        else
            skips.push_back(record);
    };
    for (const auto& record : std::vector(activeLists)) {
        const ActionList* list = record->actionList.Get();
        sort(record, list != nullptr && list->IsSkippable());
    }
    for (const auto& record : Records(AssetRecords())) {
        const ActionListAsset* asset = record->actionListAsset.Get();
        sort(record, asset != nullptr && asset->IsSkippable());
    }
    for (const auto& record : resets)
        record->Reset(true);
    for (const auto& record : skips)
        record->Skip();
}

void ActionListManager::ResetSkipVars(bool ignoreBlockCheck) {
    if (!ignoreBlockCheck && IsGameplayBlocked()) return;
    ignoreNextConversationSkip = false;
    for (const auto& record : activeLists)
        record->inSkipQueue = false;
    for (const auto& record : AssetRecords())
        record->inSkipQueue = false;
    GlobalVariables::BackupAll();
    if (LocalVariables* locals = KickStarter::localVariables()) locals->BackupAllValues();
}

void ActionListManager::PurgeLists() {
    bool autosave = false;
    std::erase_if(activeLists, [this, &autosave](const std::shared_ptr<ActiveList>& record) {
        if (record->IsNecessary()) return false;
        const ActionList* list = record->actionList.Get();
        if (!saveAfterCutscene && !autosave && list != nullptr && list->autosaveAfter) autosave = true;
        return true;
    });
    if (ActionListAssetManager* assets = KickStarter::actionListAssetManager()) assets->PurgeLists();
    if (!autosave) return;
    if (IsGameplayBlocked())
        saveAfterCutscene = true;
    else
        SaveSystem::SaveAutoSave();
}

void ActionListManager::OnEndActionList(ActionList*, bool) {
    if (!IsGameplayBlocked()) ResetSkipVars(false);
    PurgeLists();
}

void ActionListManager::OnEnterGameState(GameState state) {
    if (state == GameState::Normal && saveAfterCutscene) {
        saveAfterCutscene = false;
        SaveSystem::SaveAutoSave();
    }
    if (playCutsceneOnVarChange && (state == GameState::Normal || state == GameState::DialogOptions)) {
        playCutsceneOnVarChange = false;
        SceneSettings* scene = KickStarter::sceneSettings();
        if (scene == nullptr) return;
        if (scene->actionListSource == ActionListSource::InScene) {
            if (Cutscene* cutscene = scene->cutsceneOnVarChange.Get()) cutscene->Interact();
        } else if (scene->actionListAssetOnVarChange) {
            KelGame::RunActionListAsset(scene->actionListAssetOnVarChange.get(), nullptr, 0, false, true);
        }
    }
}

// Killing and resuming

void ActionListManager::KillAllLists() {
    for (const auto& record : Records(activeLists))
        record->Reset(true);
    for (const auto& record : Records(AssetRecords()))
        record->Reset(true);
}

void ActionListManager::KillAll() {
    if (ActionListManager* manager = KickStarter::actionListManager()) {
        manager->KillAllLists();
        return;
    }
    for (const auto& record : Records(AssetRecords()))
        record->Reset(true);
}

void ActionListManager::KillAllFromScene(int sceneIndex) {
    KillAllFromScene(sceneIndex, nullptr);
}

void ActionListManager::KillAllFromScene(const std::string& sceneName) {
    KillAllFromScene(-1, &sceneName);
}

void ActionListManager::KillAllFromScene(int sceneIndex, const std::string* sceneName) {
    for (const auto& record : std::vector(activeLists)) {
        const ActionList* list = record->actionList.Get();
        if (list == nullptr || record->actionListAsset) continue;
        const Ostra::Scene scene = list->sceneObject().scene();
        if (sceneName != nullptr ? scene.name() == *sceneName : scene.buildIndex() == sceneIndex)
            record->Reset(true);
    }
}

void ActionListManager::Resume(ActionList* list, bool rerunPausedActions) {
    if (list == nullptr || IsListRunning(list)) return;
    for (const auto& record : std::vector(activeLists))
        if (record->IsFor(list)) {
            record->Resume(nullptr, rerunPausedActions);
            return;
        }
    list->Interact();
}

// Saving

std::string ActionListManager::GetSaveData(const SubScene* subScene) {
    PurgeLists();
    std::string data;
    for (std::size_t i = 0; i < activeLists.size(); ++i) {
        if (i > 0) data += "|";
        data += activeLists[i]->GetSaveData(subScene);
    }
    return data;
}

void ActionListManager::LoadData(const std::string& dataString, const SubScene* subScene) {
    playCutsceneOnVarChange = false;
    saveAfterCutscene = false;
    if (subScene == nullptr) activeLists.clear();
    for (const std::string& piece : Ostra::StringUtil::Split(dataString, "|")) {
        ActiveList record;
        record.LoadData(piece, subScene);
    }
}

void ActionListManager::DrawStatus() const {
    Ostra::GUILayout::Label("ActionLists running:");
    for (const auto& record : activeLists)
        if (record->IsRunning()) record->ShowGUI();
}

} // namespace Kel
