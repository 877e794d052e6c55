/*
 * Carries out one run of an asset under the asset manager. DownloadActions comes first, since it
 * sets the source, copies the asset's settings and fills the actions before starting or skipping
 * the run. BeginActionList then registers the run before its first action, and Kill ends it with
 * the manager. Action results and resume points go back by way of the source asset, so action
 * indices here must match those in the asset.
 */
#include "actionlists/RuntimeActionList.h"

#include "actionlists/Action.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "platform/SceneObject.h"
#include "speech/Conversation.h"

namespace Kel {

void RuntimeActionList::OnEnable() {
    EventManager::OnBeforeChangeScene.Add([this](const std::string&) { OnBeforeChangeScene(); }, this);
    EventManager::OnAfterChangeScene.Add([this](LoadingGame) { isChangingScene = false; }, this);
}

void RuntimeActionList::OnDisable() {
    EventManager::OnBeforeChangeScene.RemoveOwner(this);
    EventManager::OnAfterChangeScene.RemoveOwner(this);
}

// Only a surviving, unskippable asset lasts through the change, the same condition under which
// DownloadActions keeps the scene object. The flag set here is cleared by the handler for
// OnAfterChangeScene.
void RuntimeActionList::OnBeforeChangeScene() {
    const ActionListAsset* asset = source.Get();
    if (asset != nullptr && asset->canSurviveSceneChanges && !asset->IsSkippable())
        isChangingScene = true;
    else
        Kill();
}

void RuntimeActionList::DownloadActions(ActionListAsset* actionListAsset, Conversation* endConversation,
                                        int i, bool doSkip, bool addToSkipQueue, bool dontRun) {
    source = actionListAsset;
    if (actionListAsset == nullptr) return;
    useParameters = actionListAsset->useParameters;
    parameters.clear();
    if (const std::vector<ActionParameter>* runtime = actionListAsset->GetParameters())
        for (const ActionParameter& parameter : *runtime)
            parameters.emplace_back(parameter, true);

    unfreezePauseMenus = actionListAsset->unfreezePauseMenus;
    actionListType = actionListAsset->actionListType;
    // A list that does not pause gameplay is never skippable here, whatever the asset's own flag
    // says.
    isSkippable =
        actionListAsset->actionListType == ActionListType::PauseGameplay && actionListAsset->isSkippable;
    conversation = endConversation;

    actions.clear();
    for (const auto& assetAction : actionListAsset->actions) {
        if (!assetAction) {
            // Empty slots are kept, because dropping one would shift later actions and make the
            // start index and ReturnLastResultToSource point at the wrong action.
            actions.push_back(nullptr);
            continue;
        }
        // Without multiple instances the run uses the asset's own action objects, so changes made
        // to them during the run are changes to the asset.
        std::shared_ptr<Action> action =
            actionListAsset->canRunMultipleInstances ? assetAction->Clone() : assetAction;
        // Gives a clone the output that the asset's action last took; for a shared action this
        // changes nothing.
        if (doSkip) action->SetLastResult(assetAction->lastRunOutput);
        actions.push_back(std::move(action));
    }
    actionListAsset->AfterDownloading();

    if (!dontRun) {
        if (doSkip)
            Skip(i);
        else
            Interact(i, addToSkipQueue);
    }
    // Checked after the start because a short list may already have finished and ended by now.
    if (actionListAsset->canSurviveSceneChanges && !actionListAsset->IsSkippable() && IsAlive())
        Ostra::DontDestroyOnLoad(&sceneObject());
}

void RuntimeActionList::DestroySelf() {
    Ostra::Destroy(&sceneObject());
}

void RuntimeActionList::BeginActionList(int i, bool addToSkipQueue) {
    ActionListAssetManager* manager = KickStarter::actionListAssetManager();
    if (manager == nullptr) {
        KelDebug::LogWarning("Cannot run " + name() + " because no ActionListManager was found.", this);
        return;
    }
    pauseWhenActionFinishes = false;
    manager->AddToList(this, source.Get(), addToSkipQueue, i, isSkipping);
    RaiseBeginEvent(i);
    // Adding the list or raising the event may already have ended this run, so the first action is
    // processed only while the manager still lists it.
    if (manager->IsListRegistered(this)) ProcessAction(i);
}

void RuntimeActionList::Kill() {
    StopListRoutines();
    // Read before the manager ends the list, so that the end event reports the state the run had
    // when it was killed.
    const bool wasSkipping = isSkipping;
    if (ActionListAssetManager* manager = KickStarter::actionListAssetManager()) manager->EndAssetList(this);
    RaiseEndEvent(wasSkipping);
}

void RuntimeActionList::ReturnLastResultToSource(int index, int i) {
    ActionListAsset* asset = source.Get();
    // The checks cover a run without an asset and an index outside the asset's actions; in both
    // cases the result is dropped.
    if (asset == nullptr || i < 0 || i >= static_cast<int>(asset->actions.size())) return;
    if (const auto& action = asset->actions[static_cast<std::size_t>(i)]) action->SetLastResult(index);
}

void RuntimeActionList::FinishPause() {
    if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
        manager->AssignResumeIndices(source.Get(), resumeIndices);
    CheckEndCutscene();
}

void RuntimeActionList::AddResumeToManager(int) {
    if (KickStarter::actionListAssetManager() == nullptr)
        KelDebug::LogWarning("Cannot run " + name() + " because no ActionListAssetManager was found.");
}

ActionListAsset* RuntimeActionList::RunningAsset() const {
    return source.Get();
}

ActionListAsset* RuntimeActionList::assetSource() const {
    return source.Get();
}

} // namespace Kel
