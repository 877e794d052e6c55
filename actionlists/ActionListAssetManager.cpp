/*
 * Tracks the runs of action-list assets as ActiveList records, from AddToList through pausing and
 * resuming to the end and the purge. Several records may share one asset, so most operations loop
 * over the asset's records and stop early where only one run is meant. Ending a run resets its
 * record but leaves it in activeLists until PurgeLists. Code that changes a record calls Refile
 * before anything searches for it by its new state. The skip queue is shared with the lists of the
 * scene, so decisions about it go to ActionListManager.
 */
#include "actionlists/ActionListAssetManager.h"

#include "actionlists/Action.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/RuntimeActionList.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "platform/GUI.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"

#include <algorithm>

namespace Kel {

bool ActionListAssetManager::IsListRunning(const ActionListAsset* asset) const {
    return activeLists.FirstOf(nullptr, asset, &ActiveList::IsRunning) != nullptr;
}

bool ActionListAssetManager::IsListRegistered(const RuntimeActionList* run) const {
    return activeLists.FirstOf(run, nullptr) != nullptr;
}

void ActionListAssetManager::AddToList(RuntimeActionList* run, ActionListAsset* asset, bool addToSkipQueue,
                                       int startIndex, bool removeMultipleInstances) {
    if (asset != nullptr && (!asset->canRunMultipleInstances || removeMultipleInstances)) {
        for (const auto& record : activeLists.Of(asset)) {
            // The new run's own earlier record is dropped without a reset, since resetting it
            // would act on the run that is just starting.
            if (!record->IsFor(run)) record->Reset(false);
            activeLists.Remove(*record);
        }
    }
    ActionListManager* scene = KickStarter::actionListManager();
    // Asked only after the old records are gone, so that a replaced run no longer counts as
    // holding the skip queue open. Without a scene manager the run stays out of the queue.
    const bool inQueue = scene != nullptr && scene->CanAddToSkipQueue(run, addToSkipQueue);
    activeLists.Append(std::make_shared<ActiveList>(run, inQueue, startIndex));
}

void ActionListAssetManager::AddToList(const ActiveList& record) {
    activeLists.Append(std::make_shared<ActiveList>(record));
}

// Resets the records without starting their end conversations, which EndRecord would do.
void ActionListAssetManager::DestroyAssetList(const ActionListAsset* asset) {
    for (const auto& record : activeLists.Of(asset)) {
        record->Reset(true);
        activeLists.Refile(*record);
    }
}

void ActionListAssetManager::EndRecord(ActiveList& record) {
    // The record is reset and refiled before the skip variables, because ResetSkipVars(false) does
    // nothing while a list still blocks gameplay. The conversation is read after the reset, so
    // Reset(false) has to leave it in place.
    record.Reset(false);
    activeLists.Refile(record);
    if (record.GetConversationOnEnd() != nullptr) {
        if (ActionListManager* scene = KickStarter::actionListManager()) scene->ResetSkipVars(false);
        record.RunConversation();
    }
}

// With three records of a multi-instance asset, forceEndAll false ends the first that doesn't hold
// the action and returns 1; forceEndAll true ends all that don't hold it. A single-instance asset
// has every such record ended either way.
int ActionListAssetManager::EndAssetList(ActionListAsset* asset, const Action* action, bool forceEndAll) {
    int ended = 0;
    for (const auto& record : activeLists.Of(asset)) {
        const ActionList* run = record->actionList.Get();
        if (action != nullptr && run != nullptr && run->IndexOf(action) >= 0) continue;
        record->ClearNecessity();
        EndRecord(*record);
        ++ended;
        if (asset->canRunMultipleInstances && !forceEndAll) break;
    }
    return ended;
}

void ActionListAssetManager::EndAssetList(RuntimeActionList* run) {
    // The local pointer keeps the record alive through EndRecord, even if the conversation leads
    // to a purge.
    if (const std::shared_ptr<ActiveList> record = activeLists.FirstOf(run, nullptr)) EndRecord(*record);
}

void ActionListAssetManager::AssignResumeIndices(const ActionListAsset* asset,
                                                 const std::vector<int>& indices) {
    for (const auto& record : activeLists.Of(asset)) {
        record->SetResumeIndices(indices);
        activeLists.Refile(*record);
    }
}

std::vector<RuntimeActionList*> ActionListAssetManager::Pause(const ActionListAsset* asset) {
    std::vector<RuntimeActionList*> runs;
    for (const auto& record : activeLists.Of(asset)) {
        auto* run = dynamic_cast<RuntimeActionList*>(record->actionList.Get());
        // A record whose run object no longer exists has nothing to pause and is left out of the
        // result.
        if (run == nullptr) continue;
        run->Pause();
        // The parameters are taken after the pause, so the record holds the values the run stopped
        // with.
        record->UpdateParameterData();
        runs.push_back(run);
    }
    return runs;
}

// Gives a stored record a new scene object and run, then lets the record continue on it. A
// single-instance asset that is already running is left alone, and otherwise resumes just its
// first record.
void ActionListAssetManager::Resume(ActionListAsset* asset, bool rerunPausedActions) {
    if (asset == nullptr) return;
    if (IsListRunning(asset) && !asset->canRunMultipleInstances) return;
    bool resumed = false;
    for (const auto& record : activeLists.Of(asset)) {
        // Counted again on each pass, so the names differ: with two paused records of "Door" and
        // none running, the first object is "Door" and the second "Door 1" if the first is still
        // running.
        const int instances = GetNumInstances(asset);
        std::string objectName = asset->name();
        if (instances > 0) objectName += " " + std::to_string(instances);
        auto* run = Ostra::SceneObject::Create(objectName)->AddComponent<RuntimeActionList>();
        run->DownloadActions(asset, record->GetConversationOnEnd(), record->startIndex, false,
                             record->inSkipQueue, true);
        // Filed under its new run first: the run looks for its record as it goes.
        record->actionList = run;
        record->isRunning = true;
        activeLists.Refile(*record);
        record->Resume(run, rerunPausedActions);
        // Filed a second time because Resume works on the record and may leave it in another
        // state.
        activeLists.Refile(*record);
        resumed = true;
        if (!asset->canRunMultipleInstances) break;
    }
    if (resumed) return;
    KelDebug::LogWarning("No resume data found for '" + asset->name() + "' - running from start.", asset);
    KelGame::RunActionListAsset(asset, -1, 0);
}

int ActionListAssetManager::GetNumInstances(const ActionListAsset* asset) const {
    return activeLists.CountOf(asset, &ActiveList::IsRunning);
}

// Passes no callback, so the autosave decision is left to ActionListManager::PurgeLists, which
// calls this after purging its own records.
void ActionListAssetManager::PurgeLists(bool everyRecord) {
    activeLists.Purge(everyRecord, {});
}

std::string ActionListAssetManager::GetSaveData() {
    // Purged first so that leftover records don't reach the save. LoadData splits the text at the
    // same "|".
    PurgeLists(true);
    std::string data;
    const std::vector<std::shared_ptr<ActiveList>> records = activeLists.All();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string record = records[i]->GetSaveData(nullptr);
        if (record.empty()) continue;
        data += record;
        if (i + 1 < records.size()) data += "|";
    }
    return data;
}

void ActionListAssetManager::LoadData(const std::string& dataString) {
    // Loading replaces the records instead of merging them; the old ones are dropped without a
    // reset.
    activeLists.clear();
    for (const std::string& piece : Ostra::StringUtil::Split(dataString, "|")) {
        ActiveList record;
        record.LoadData(piece, nullptr);
    }
}

void ActionListAssetManager::DrawStatus() const {
    Ostra::GUILayout::Label("ActionList Assets running:");
    for (const auto& record : activeLists.All())
        if (record->IsRunning()) record->ShowGUI();
}

} // namespace Kel
