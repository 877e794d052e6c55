/*
 * Tracks the action lists running in the scene and answers, for these and for asset runs together,
 * whether gameplay is blocked and whether a cutscene can be skipped. Its own records are in
 * activeLists; those of assets are fetched from ActionListAssetManager on each use, as that
 * manager may be absent. When a list ends, the skip state is reset if nothing blocks gameplay, and
 * finished records are purged, which may trigger an autosave. EndCutscene sorts the records of
 * both sets and resets or skips them. As in the asset manager, a changed record must be refiled
 * before the next search.
 */
#include "actionlists/ActionListManager.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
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

// Null when there is no asset manager; callers treat that as having no asset runs.
ActiveListRecords* AssetRecords() {
    ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    return assets != nullptr ? &assets->ActiveLists() : nullptr;
}

// Picks the set a list is recorded in. The list must not be null, so callers check first.
ActiveListRecords* RecordsFor(const ActionList* list) {
    if (list->IsAssetRun()) return AssetRecords();
    ActionListManager* manager = KickStarter::actionListManager();
    return manager != nullptr ? &manager->activeLists : nullptr;
}

} // namespace

void ActionListManager::OnEnable() {
    // The handlers capture this, so they are registered with this as owner and OnDisable can
    // remove them before the object goes away.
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
    // A scene list has one record at most. The old one goes before the queue check below, so it
    // can't keep the skip queue open on its own.
    for (const auto& record : activeLists.Of(list))
        activeLists.Remove(*record);
    const bool inQueue = CanAddToSkipQueue(list, addToSkipQueue);
    activeLists.Append(std::make_shared<ActiveList>(list, inQueue, startIndex));
}

void ActionListManager::AddToList(const ActiveList& record) {
    activeLists.Append(std::make_shared<ActiveList>(record));
}

// Decides on queue membership and, when the queue is empty, also notes the current player for
// EndCutscene. The first skippable list always joins, even if requested is false; later ones
// follow requested. So if A starts with false it is queued, and B started with false while A runs
// is not.
bool ActionListManager::CanAddToSkipQueue(const ActionList* list, bool requested) {
    if (list == nullptr || !list->IsSkippable()) return false;
    if (HasSkipQueue()) return requested;
    if (Player* player = KickStarter::player()) {
        playerIDOnStartQueue = player->ID();
        noPlayerOnStartQueue = false;
    } else {
        // The old player ID is kept, so this flag has to be checked before the ID is used.
        noPlayerOnStartQueue = true;
    }
    return true;
}

// Asset runs and scene lists form a single queue: a running member in either set keeps it open.
bool ActionListManager::HasSkipQueue() const {
    if (activeLists.AnyRunningInSkipQueue()) return true;
    const ActiveListRecords* assets = AssetRecords();
    return assets != nullptr && assets->AnyRunningInSkipQueue();
}

void ActionListManager::EndList(ActionList* list) {
    if (const std::shared_ptr<ActiveList> record = activeLists.FirstOf(list, nullptr)) EndList(*record);
}

void ActionListManager::EndList(ActiveList& record) {
    // Reset and refiled first, so that this list no longer blocks gameplay when
    // ResetSkipVars(false) checks for it. The conversation starts last, with the skip state
    // already cleared.
    record.Reset(false);
    activeLists.Refile(record);
    if (record.GetConversationOnEnd() != nullptr) {
        ResetSkipVars(false);
        record.RunConversation();
    }
}

bool ActionListManager::IsListRunning(const ActionList* list) {
    if (list == nullptr) return false;
    const ActiveListRecords* records = RecordsFor(list);
    return records != nullptr && records->FirstOf(list, nullptr, &ActiveList::IsRunning) != nullptr;
}

bool ActionListManager::IsListRegistered(const ActionList* list) {
    if (list == nullptr) return false;
    const ActiveListRecords* records = RecordsFor(list);
    return records != nullptr && records->FirstOf(list, nullptr) != nullptr;
}

// True as well for a null list or one without a record, as nothing then speaks against the reset.
bool ActionListManager::CanResetSkipVars(const ActionList* list) {
    if (list == nullptr) return true;
    // A run of an asset answers by its own record or its asset's first one.
    const ActionListAsset* asset = list->IsAssetRun() ? list->RunningAsset() : nullptr;
    const ActiveListRecords* records = RecordsFor(list);
    const std::shared_ptr<ActiveList> record = records != nullptr ? records->FirstOf(list, asset) : nullptr;
    return record == nullptr || record->CanResetSkipVars();
}

// Reaches scene lists only; the records of asset runs are set through ActionListAssetManager.
void ActionListManager::AssignResumeIndices(const ActionList* list, const std::vector<int>& indices) {
    for (const auto& record : activeLists.Of(list)) {
        record->SetResumeIndices(indices);
        activeLists.Refile(*record);
    }
}

// Blocking and skipping

bool ActionListManager::IsGameplayBlocked(const Action* actionToIgnore, bool showSaveDebug) const {
    const ActiveListRecords* assets = AssetRecords();
    // With no action to ignore and no warning to write, a yes or no is enough and no particular
    // record is needed.
    if (actionToIgnore == nullptr && !showSaveDebug)
        return activeLists.AnyBlocking() || (assets != nullptr && assets->AnyBlocking());
    // The warning names the first blocking list.
    if (const std::shared_ptr<ActiveList> record = activeLists.FirstBlocking(actionToIgnore)) {
        if (showSaveDebug)
            KelDebug::LogWarning("Cannot save at this time - the ActionList '" + record->actionList->name() +
                                     "' is blocking gameplay.",
                                 record->actionList.Get());
        return true;
    }
    // Reached only when no scene list blocks, so at most one warning is written.
    if (const std::shared_ptr<ActiveList> record =
            assets != nullptr ? assets->FirstBlocking(actionToIgnore) : nullptr) {
        if (showSaveDebug)
            KelDebug::LogWarning("Cannot save at this time - the ActionListAsset '" +
                                     record->actionList->name() + "' is blocking gameplay.",
                                 record->actionList.Get());
        return true;
    }
    return false;
}

bool ActionListManager::IsGameplayBlockedAndUnfrozen() const {
    if (activeLists.AnyUnfreezing()) return true;
    const ActiveListRecords* assets = AssetRecords();
    return assets != nullptr && assets->AnyUnfreezing();
}

// Gameplay must be blocked first; a skippable list that runs without blocking is no cutscene.
// After that, an open skip queue is enough, or else one running skippable list in either set.
bool ActionListManager::IsInSkippableCutscene() const {
    if (!IsGameplayBlocked()) return false;
    if (HasSkipQueue()) return true;
    if (activeLists.First(
            [](const ActiveList& record) { return record.IsRunning() && record.actionList->IsSkippable(); }))
        return true;
    const ActiveListRecords* assets = AssetRecords();
    return assets != nullptr && assets->First([](const ActiveList& record) {
        // An asset run is judged by its asset, whose IsSkippable also demands the PauseGameplay
        // type.
        const ActionListAsset* asset = record.actionListAsset.Get();
        return record.IsRunning() && asset != nullptr && asset->IsSkippable();
    }) != nullptr;
}

// Skips the current cutscene in fixed steps: the event, the sounds, the player, then the records.
// The records come last so that skipped actions meet the player who was active when the queue
// began.
void ActionListManager::EndCutscene() {
    if (!IsInSkippableCutscene()) return;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->blackOutWhenSkipping)
        if (MainCamera* camera = KickStarter::mainCamera()) camera->overlayFrames = 4;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnSkipCutscene();

    for (Sound* sound : Ostra::FindObjectsOfType<Sound>()) {
        const Ostra::AudioSource* audioSource = sound->GetComponent<Ostra::AudioSource>();
        // Music and looping sounds play on, since they may belong to the scene beyond the
        // cutscene.
        if (audioSource != nullptr && sound->soundType != SoundType::Music && !audioSource->loop)
            sound->Stop();
    }

    // If the queue began with player 2 and the cutscene has switched to player 5, player 5 is
    // halted and player 2 is brought back. Nothing changes if there was no player at the start, or
    // if the settings have no template for the noted ID.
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

    // The records are gathered before any is touched, because resetting and skipping change the
    // sets being read.
    std::vector<std::shared_ptr<ActiveList>> resets;
    std::vector<std::shared_ptr<ActiveList>> skips;
    // A skippable list outside the queue is reset; everything else is skipped. With A queued, B
    // skippable but unqueued and C unskippable, B goes to resets while A and C go to skips. A
    // record whose list or asset is gone counts as unskippable.
    const auto sort = [&](const std::shared_ptr<ActiveList>& record, bool skippable) {
        if (!record->inSkipQueue && skippable)
            resets.push_back(record);
        else
            skips.push_back(record);
    };
    for (const auto& record : activeLists.All()) {
        const ActionList* list = record->actionList.Get();
        sort(record, list != nullptr && list->IsSkippable());
    }
    if (const ActiveListRecords* assets = AssetRecords())
        for (const auto& record : assets->All()) {
            const ActionListAsset* asset = record->actionListAsset.Get();
            sort(record, asset != nullptr && asset->IsSkippable());
        }
    // Resets come first, so the lists outside the queue are stopped before the skipped ones run.
    for (const auto& record : resets) {
        record->Reset(true);
        Refile(*record);
    }
    for (const auto& record : skips) {
        record->Skip();
        Refile(*record);
    }
}

// The caller doesn't say which set the record is in, so both are told, and a set has to accept a
// record it doesn't hold.
void ActionListManager::Refile(const ActiveList& record) {
    if (ActionListManager* manager = KickStarter::actionListManager()) manager->activeLists.Refile(record);
    if (ActiveListRecords* assets = AssetRecords()) assets->Refile(record);
}

// Empties the skip queue and backs up the global and local variables. Unless the check is
// bypassed, this waits until gameplay is free, so the backup holds no values from the middle of a
// cutscene.
void ActionListManager::ResetSkipVars(bool ignoreBlockCheck) {
    if (!ignoreBlockCheck && IsGameplayBlocked()) return;
    ignoreNextConversationSkip = false;
    activeLists.LeaveSkipQueue();
    if (ActiveListRecords* assets = AssetRecords()) assets->LeaveSkipQueue();
    GlobalVariables::BackupAll();
    if (LocalVariables* locals = KickStarter::localVariables()) locals->BackupAllValues();
}

void ActionListManager::PurgeLists(bool everyRecord) {
    bool autosave = false;
    activeLists.Purge(everyRecord, [this, &autosave](const ActiveList& record) {
        const ActionList* list = record.actionList.Get();
        // One save covers them all: several purged lists with autosaveAfter still give a single
        // autosave, and none is added while one is already pending.
        if (!saveAfterCutscene && !autosave && list != nullptr && list->autosaveAfter) autosave = true;
    });
    if (ActionListAssetManager* assets = KickStarter::actionListAssetManager())
        assets->PurgeLists(everyRecord);
    if (!autosave) return;
    // Checked after both sets are purged. While another list still blocks, the save is put off
    // until OnEnterGameState sees the Normal state.
    if (IsGameplayBlocked())
        saveAfterCutscene = true;
    else
        SaveSystem::SaveAutoSave();
}

void ActionListManager::OnEndActionList(ActionList*, bool) {
    // The skip state is settled before the purge, because the purge may autosave.
    if (!IsGameplayBlocked()) ResetSkipVars(false);
    PurgeLists();
}

void ActionListManager::OnEnterGameState(GameState state) {
    if (state == GameState::Normal && saveAfterCutscene) {
        // The flag is cleared before saving, so a state change during the save can't start a
        // second one. The flag below is handled the same way.
        saveAfterCutscene = false;
        SaveSystem::SaveAutoSave();
    }
    if (playCutsceneOnVarChange && (state == GameState::Normal || state == GameState::DialogOptions)) {
        // Cleared even when there are no scene settings, so the request is then dropped and not
        // kept for later.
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
    for (const auto& record : activeLists.All()) {
        record->Reset(true);
        activeLists.Refile(*record);
    }
    KillAllAssetLists();
}

// Works without a scene manager too, in which case only asset runs can exist to be reset.
void ActionListManager::KillAll() {
    if (ActionListManager* manager = KickStarter::actionListManager()) {
        manager->KillAllLists();
        return;
    }
    KillAllAssetLists();
}

void ActionListManager::KillAllAssetLists() {
    ActiveListRecords* assets = AssetRecords();
    if (assets == nullptr) return;
    for (const auto& record : assets->All()) {
        record->Reset(true);
        assets->Refile(*record);
    }
}

void ActionListManager::KillAllFromScene(int sceneIndex) {
    KillAllFromScene(sceneIndex, nullptr);
}

void ActionListManager::KillAllFromScene(const std::string& sceneName) {
    KillAllFromScene(-1, &sceneName);
}

// A non-null sceneName decides alone, and the -1 passed with it is never compared. With a null
// name the build index is used.
void ActionListManager::KillAllFromScene(int sceneIndex, const std::string* sceneName) {
    for (const auto& record : activeLists.All()) {
        const ActionList* list = record->actionList.Get();
        // Records tied to an asset are left running, as they aren't bound to the scene being
        // cleared.
        if (list == nullptr || record->actionListAsset) continue;
        const Ostra::Scene scene = list->sceneObject().scene();
        if (sceneName != nullptr ? scene.name() == *sceneName : scene.buildIndex() == sceneIndex) {
            record->Reset(true);
            activeLists.Refile(*record);
        }
    }
}

// A running list is left alone, a recorded one continues from its record, and one without a record
// starts afresh through Interact. No new run object is needed here, unlike for assets, since the
// list itself is still in the scene.
void ActionListManager::Resume(ActionList* list, bool rerunPausedActions) {
    if (list == nullptr || IsListRunning(list)) return;
    if (const std::shared_ptr<ActiveList> record = activeLists.FirstOf(list, nullptr)) {
        record->Resume(nullptr, rerunPausedActions);
        activeLists.Refile(*record);
        return;
    }
    list->Interact();
}

// Saving

std::string ActionListManager::GetSaveData(const SubScene* subScene) {
    PurgeLists(true);
    std::string data;
    const std::vector<std::shared_ptr<ActiveList>> records = activeLists.All();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Empty records keep their place, unlike in the asset manager: "a", "" and "c" give
        // "a||c".
        if (i > 0) data += "|";
        data += records[i]->GetSaveData(subScene);
    }
    return data;
}

void ActionListManager::LoadData(const std::string& dataString, const SubScene* subScene) {
    playCutsceneOnVarChange = false;
    saveAfterCutscene = false;
    // Only a main-scene load clears the records; a sub-scene load leaves those already present.
    // The two pending flags above are dropped in both cases, so a delayed autosave doesn't survive
    // a load.
    if (subScene == nullptr) activeLists.clear();
    for (const std::string& piece : Ostra::StringUtil::Split(dataString, "|")) {
        ActiveList record;
        record.LoadData(piece, subScene);
    }
}

void ActionListManager::DrawStatus() const {
    Ostra::GUILayout::Label("ActionLists running:");
    for (const auto& record : activeLists.All())
        if (record->IsRunning()) record->ShowGUI();
}

} // namespace Kel
