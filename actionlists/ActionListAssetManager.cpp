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
    return std::any_of(activeLists.begin(), activeLists.end(),
                       [asset](const auto& record) { return record->IsFor(asset) && record->IsRunning(); });
}

bool ActionListAssetManager::IsListRegistered(const RuntimeActionList* run) const {
    return std::any_of(activeLists.begin(), activeLists.end(),
                       [run](const auto& record) { return record->IsFor(run); });
}

void ActionListAssetManager::AddToList(RuntimeActionList* run, ActionListAsset* asset, bool addToSkipQueue,
                                       int startIndex, bool removeMultipleInstances) {
    if (asset != nullptr && (!asset->canRunMultipleInstances || removeMultipleInstances)) {
        for (const auto& record : std::vector(activeLists))
            if (record->IsFor(asset) && !record->IsFor(run)) {
                record->Reset(false);
                std::erase(activeLists, record);
            }
        std::erase_if(activeLists, [asset](const auto& record) { return record->IsFor(asset); });
    }
    ActionListManager* scene = KickStarter::actionListManager();
    const bool inQueue = scene != nullptr && scene->CanAddToSkipQueue(run, addToSkipQueue);
    activeLists.push_back(std::make_shared<ActiveList>(run, inQueue, startIndex));
}

void ActionListAssetManager::AddToList(const ActiveList& record) {
    activeLists.push_back(std::make_shared<ActiveList>(record));
}

void ActionListAssetManager::DestroyAssetList(const ActionListAsset* asset) {
    for (const auto& record : std::vector(activeLists))
        if (record->IsFor(asset)) record->Reset(true);
}

void ActionListAssetManager::EndRecord(ActiveList& record) {
    record.Reset(false);
    if (record.GetConversationOnEnd() != nullptr) {
        if (ActionListManager* scene = KickStarter::actionListManager()) scene->ResetSkipVars(false);
        record.RunConversation();
    }
}

int ActionListAssetManager::EndAssetList(ActionListAsset* asset, const Action* action, bool forceEndAll) {
    int ended = 0;
    for (const auto& record : std::vector(activeLists)) {
        if (!record->IsFor(asset)) continue;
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
    for (const auto& record : std::vector(activeLists))
        if (record->IsFor(run)) {
            EndRecord(*record);
            return;
        }
}

void ActionListAssetManager::AssignResumeIndices(const ActionListAsset* asset,
                                                 const std::vector<int>& indices) {
    for (const auto& record : activeLists)
        if (record->IsFor(asset)) record->SetResumeIndices(indices);
}

std::vector<RuntimeActionList*> ActionListAssetManager::Pause(const ActionListAsset* asset) {
    std::vector<RuntimeActionList*> runs;
    for (const auto& record : std::vector(activeLists)) {
        if (!record->IsFor(asset)) continue;
        auto* run = dynamic_cast<RuntimeActionList*>(record->actionList.Get());
        if (run == nullptr) continue;
        run->Pause();
        record->UpdateParameterData();
        runs.push_back(run);
    }
    return runs;
}

void ActionListAssetManager::Resume(ActionListAsset* asset, bool rerunPausedActions) {
    if (asset == nullptr) return;
    if (IsListRunning(asset) && !asset->canRunMultipleInstances) return;
    bool resumed = false;
    for (const auto& record : std::vector(activeLists)) {
        if (!record->IsFor(asset)) continue;
        const int instances = GetNumInstances(asset);
        std::string objectName = asset->name();
        if (instances > 0) objectName += " " + std::to_string(instances);
        auto* run = Ostra::SceneObject::Create(objectName)->AddComponent<RuntimeActionList>();
        run->DownloadActions(asset, record->GetConversationOnEnd(), record->startIndex, false,
                             record->inSkipQueue, true);
        record->Resume(run, rerunPausedActions);
        resumed = true;
        if (!asset->canRunMultipleInstances) break;
    }
    if (resumed) return;
    KelDebug::LogWarning("No resume data found for '" + asset->name() + "' - running from start.", asset);
    KelGame::RunActionListAsset(asset, -1, 0);
}

int ActionListAssetManager::GetNumInstances(const ActionListAsset* asset) const {
    return static_cast<int>(
        std::count_if(activeLists.begin(), activeLists.end(),
                      [asset](const auto& record) { return record->IsFor(asset) && record->IsRunning(); }));
}

void ActionListAssetManager::PurgeLists() {
    std::erase_if(activeLists, [](const auto& record) { return !record->IsNecessary(); });
}

std::string ActionListAssetManager::GetSaveData() {
    PurgeLists();
    std::string data;
    for (std::size_t i = 0; i < activeLists.size(); ++i) {
        const std::string record = activeLists[i]->GetSaveData(nullptr);
        if (record.empty()) continue;
        data += record;
        if (i + 1 < activeLists.size()) data += "|";
    }
    return data;
}

void ActionListAssetManager::LoadData(const std::string& dataString) {
    activeLists.clear();
    for (const std::string& piece : Ostra::StringUtil::Split(dataString, "|")) {
        ActiveList record;
        record.LoadData(piece, nullptr);
    }
}

void ActionListAssetManager::DrawStatus() const {
    Ostra::GUILayout::Label("ActionList Assets running:");
    for (const auto& record : activeLists)
        if (record->IsRunning()) record->ShowGUI();
}

} // namespace Kel
