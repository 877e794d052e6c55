#include "actionlists/ActiveList.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/AssetLoader.h"
#include "actionlists/RuntimeActionList.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/SubScene.h"
#include "platform/GUI.h"
#include "platform/SceneManager.h"
#include "platform/StringUtil.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"

namespace Kel {

using Ostra::StringUtil;

bool ActiveList::GameIsPaused() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    return stateHandler != nullptr && stateHandler->IsPaused();
}

ActiveList::ActiveList() : gamePausedWhenStarted(GameIsPaused()) {}

ActiveList::ActiveList(ActionList* list, bool inSkipQueueValue, int startIndexValue)
    : actionList(list), startIndex(startIndexValue), inSkipQueue(inSkipQueueValue), isRunning(true),
      gamePausedWhenStarted(GameIsPaused()) {
    if (list == nullptr) return;
    conversationOnEnd = list->conversation;
    actionListAsset = list->RunningAsset();
}

bool ActiveList::IsRunning() const {
    return isRunning && actionList;
}

bool ActiveList::IsNecessary() const {
    return IsRunning() || inSkipQueue || !resumeIndices.empty();
}

bool ActiveList::CanResetSkipVars() const {
    return !IsRunning() && !inSkipQueue;
}

bool ActiveList::CanUnfreezePauseMenus() const {
    const ActionListAsset* asset = actionListAsset.Get();
    return asset != nullptr && asset->unfreezePauseMenus &&
           asset->actionListType == ActionListType::PauseGameplay && gamePausedWhenStarted;
}

bool ActiveList::IsFor(const ActionList* list) const {
    return list != nullptr && actionList.Get() == list;
}

bool ActiveList::IsFor(const ActionListAsset* asset) const {
    return asset != nullptr && actionListAsset.Get() == asset;
}

void ActiveList::Reset(bool removeFromSkipQueue) {
    isRunning = false;
    if (ActionList* list = actionList.Get()) {
        // A paused run's values outlive the run.
        if (!resumeIndices.empty()) UpdateParameterData();
        list->ResetList();
        if (auto* run = dynamic_cast<RuntimeActionList*>(list)) run->DestroySelf();
    }
    if (removeFromSkipQueue) inSkipQueue = false;
}

void ActiveList::UpdateParameterData() {
    if (ActionList* list = actionList.Get()) parameterData = list->GetParameterData();
}

Conversation* ActiveList::GetConversationOnEnd() const {
    return conversationOnEnd.Get();
}

void ActiveList::RunConversation() {
    Conversation* conversation = conversationOnEnd.Get();
    conversationOnEnd = nullptr;
    if (conversation != nullptr) conversation->Interact();
}

void ActiveList::Skip() {
    if (!inSkipQueue) return;
    if (ActionListAsset* asset = actionListAsset.Get()) {
        const bool wasQueued = inSkipQueue;
        const bool wasRunning = isRunning;
        if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
            manager->DestroyAssetList(asset);
        inSkipQueue = wasQueued;
        isRunning = wasRunning;
        actionList = KelGame::SkipActionListAsset(asset, startIndex, conversationOnEnd.Get());
        return;
    }
    if (ActionList* list = actionList.Get()) list->Skip(startIndex);
}

void ActiveList::Resume(RuntimeActionList* runtimeActionList, bool rerunPausedActions) {
    if (runtimeActionList != nullptr) {
        actionList = runtimeActionList;
        isRunning = true;
    }
    // The list may replace this record while it resumes.
    const int start = startIndex;
    const std::vector<int> indices = resumeIndices;
    const std::string data = parameterData;
    if (ActionList* list = actionList.Get()) list->Resume(start, indices, data, rerunPausedActions);
    gamePausedWhenStarted = GameIsPaused();
}

void ActiveList::ShowGUI() const {
    if (const ActionList* list = actionList.Get()) Ostra::GUILayout::Button(list->sceneObject().name());
}

std::string ActiveList::GetSaveData(const SubScene* subScene) const {
    if (IsRunning()) return "";
    const ActionListAsset* asset = actionListAsset.Get();
    const ActionList* list = actionList.Get();
    std::string identity;
    if (asset != nullptr) {
        identity = KelGame::PrepareStringForSaving(asset->name());
    } else if (list != nullptr) {
        const ConstantID* listID = list->sceneObject().GetComponent<ConstantID>();
        if (listID == nullptr) {
            KelDebug::LogWarning("Data for the ActionList '" + list->sceneObject().name() +
                                     "' was not saved because it has no Constant ID.",
                                 &list->sceneObject());
            return "";
        }
        const Ostra::Scene listScene = list->sceneObject().scene();
        if (subScene == nullptr) {
            if (!(listScene == Ostra::SceneManager::GetActiveScene())) return "";
        } else {
            const auto settings = KickStarter::settingsManager();
            const bool byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
            if (byName ? listScene.name() != subScene->scene.name()
                       : listScene.buildIndex() != subScene->scene.buildIndex())
                return "";
        }
        identity = StringUtil::IntToString(listID->constantID);
    } else {
        return "";
    }

    std::string indices;
    for (std::size_t i = 0; i < resumeIndices.size(); ++i) {
        if (i > 0) indices += "]";
        indices += StringUtil::IntToString(resumeIndices[i]);
    }
    std::string conversation;
    if (const Conversation* onEnd = conversationOnEnd.Get())
        if (const ConstantID* conversationID = onEnd->sceneObject().GetComponent<ConstantID>())
            conversation = StringUtil::IntToString(conversationID->constantID);
    // A paused run of an asset is gone by now; its record keeps the values.
    const std::string parameters =
        list != nullptr ? const_cast<ActionList*>(list)->GetParameterData() : parameterData;
    return identity + ":" + indices + ":" + StringUtil::IntToString(startIndex) + ":" +
           (inSkipQueue ? "1" : "0") + ":" + (isRunning ? "1" : "0") + ":" + conversation + ":" + parameters;
}

void ActiveList::LoadData(const std::string& dataString, const SubScene* subScene) {
    if (dataString.empty()) return;
    const std::vector<std::string> fields = StringUtil::Split(dataString, ":");
    const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    const std::string identity = KelGame::PrepareStringForLoading(field(0));

    resumeIndices.clear();
    if (!field(1).empty())
        for (const std::string& piece : StringUtil::Split(field(1), "]")) {
            int index = 0;
            if (StringUtil::TryParseInt(piece, index) && index >= 0) resumeIndices.push_back(index);
        }
    startIndex = StringUtil::ParseInt(field(2), 0);
    inSkipQueue = StringUtil::ParseInt(field(3), 0) == 1;
    isRunning = StringUtil::ParseInt(field(4), 0) == 1;

    const int conversationID = StringUtil::ParseInt(field(5), 0);
    if (conversationID != 0)
        conversationOnEnd =
            subScene != nullptr
                ? ConstantID::GetComponent<Conversation>(conversationID, subScene->scene, false)
                : ConstantID::GetComponent<Conversation>(conversationID);
    parameterData = field(6);

    int listID = 0;
    if (StringUtil::TryParseInt(identity, listID)) {
        ActionList* list = subScene != nullptr
                               ? ConstantID::GetComponent<ActionList>(listID, subScene->scene, false)
                               : ConstantID::GetComponent<ActionList>(listID);
        ActionListManager* manager = KickStarter::actionListManager();
        if (list != nullptr && manager != nullptr) {
            actionList = list;
            manager->AddToList(*this);
        }
        return;
    }
    if (identity.empty()) return;
    const std::shared_ptr<ActionListAsset> asset = AssetLoader::RetrieveActionListAssets(identity);
    if (!asset) {
        KelDebug::LogWarning(
            "Could not restore data related to the ActionList asset '" + identity +
            "' - to restore it correctly, the asset must be placed in a folder named Resources.");
        return;
    }
    actionListAsset = asset.get();
    if (ActionListAssetManager* manager = KickStarter::actionListAssetManager()) manager->AddToList(*this);
}

} // namespace Kel
