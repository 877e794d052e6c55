/*
 * Opens or closes a scene beside the others as a wait spread over repeated calls of Run. The first
 * call resolves the target, registers handlers on shared events with this object as their owner,
 * and hands the request to the scene changer. Later calls poll awaitingCallback until a handler
 * clears it or maxIterations is reached. Finish, Reset and the destructor all go through
 * StopListening, because the events belong to no single action and would otherwise keep the
 * handlers.
 */
#include "actions/ActionSceneAdd.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actions/ActionScene.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "persistence/SceneChanger.h"
#include "persistence/SubScene.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSceneAdd, "ActionSceneAdd")

// A copy listens to nothing of the original's.
ActionSceneAdd::ActionSceneAdd(const ActionSceneAdd& other)
    : Action(other), sceneAddRemove(other.sceneAddRemove), runCutsceneOnStart(other.runCutsceneOnStart),
      runCutsceneIfAlreadyOpen(other.runCutsceneIfAlreadyOpen), chooseSceneBy(other.chooseSceneBy),
      sceneNumber(other.sceneNumber), sceneNumberParameterID(other.sceneNumberParameterID),
      sceneName(other.sceneName), sceneNameParameterID(other.sceneNameParameterID) {}

// The events hold handlers filed under this address, so they have to go before the address can be
// reused by another object.
ActionSceneAdd::~ActionSceneAdd() {
    StopListening();
}

// The state of a single run (awaitingCallback, numIterations, runningList) is not visited here;
// the fields are those that configure the action.
void ActionSceneAdd::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "sceneAddRemove", sceneAddRemove);
    visitor.Field("runCutsceneOnStart", runCutsceneOnStart);
    visitor.Field("runCutsceneIfAlreadyOpen", runCutsceneIfAlreadyOpen);
    ActionFields::Enum(visitor, "chooseSceneBy", chooseSceneBy);
    visitor.Field("sceneNumber", sceneNumber);
    visitor.Field("sceneNumberParameterID", sceneNumberParameterID);
    ActionFields::Text(visitor, "sceneName", sceneName);
    visitor.Field("sceneNameParameterID", sceneNameParameterID);
}

// The results overwrite the configured fields themselves, so Run and the warning in OnSceneLoaded
// both see the assigned values.
void ActionSceneAdd::AssignValues(std::vector<ActionParameter>* parameters) {
    sceneNumber = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    sceneName = AssignString(parameters, sceneNameParameterID, sceneName);
}

// Removes by owner, so it needs no record of which handlers were added and may be called when
// there are none. It also clears awaitingCallback, which makes the next poll in Run finish; a
// caller that wants to wait must set the flag after this call.
void ActionSceneAdd::StopListening() {
    Ostra::SceneManager::sceneLoaded().RemoveAllOf(this);
    Ostra::SceneManager::sceneUnloaded().RemoveAllOf(this);
    EventManager::OnEndActionList.RemoveAllOf(this);
    awaitingCallback = false;
}

// Clearing isRunning makes the next Run start afresh instead of polling. The zero is returned in
// place of defaultPauseTime, so no further wait is asked for.
float ActionSceneAdd::Finish() {
    StopListening();
    isRunning = false;
    return 0.0f;
}

// Listening stops before the base resets, so a report that arrives later cannot start a cutscene
// for an abandoned run.
void ActionSceneAdd::Reset(ActionList* actionList) {
    StopListening();
    Action::Reset(actionList);
}

// The scene's own settings decide between an action list asset and a cutscene in the scene.
// Missing settings, an unset asset or an unset cutscene simply mean that nothing is started.
void ActionSceneAdd::RunStartCutscene(const SubScene& subScene) {
    SceneSettings* settings = subScene.GetSceneSettings();
    if (settings == nullptr) return;
    if (settings->actionListSource == ActionListSource::AssetFile) {
        if (settings->actionListAssetOnStart)
            KelGame::RunActionListAsset(settings->actionListAssetOnStart.get(), 0, true);
    } else if (Cutscene* cutscene = settings->cutsceneOnStart.Get()) {
        cutscene->Interact();
    }
}

void ActionSceneAdd::OnSceneLoaded(const Ostra::Scene& scene) {
    // A sub-scene registers with the scene changer only when it starts, after this notification:
    // the one that lies in the loaded scene is looked for among all of them.
    const SubScene* found = nullptr;
    // A match on either the recorded scene or the scene that holds the object is enough. The loop
    // runs to the end, so if several match, the last one is used.
    for (const SubScene* subScene : Ostra::FindObjectsOfType<SubScene>(true))
        if (subScene->scene == scene || subScene->sceneObject().scene() == scene) found = subScene;
    if (found != nullptr) {
        if (runCutsceneOnStart) RunStartCutscene(*found);
    } else {
        // The warning names the scene by the configured field, not by the converted target. The
        // wait still ends below, so the list is not held up by a scene without a SubScene.
        LogWarning(
            "Could not find SubScene class for scene " +
            (chooseSceneBy == ChooseSceneBy::Name ? sceneName : std::to_string(sceneNumber)) +
            " - is it added to Ostra's Build Settings?\nIf this is a non-Kel scene, add a SubScene component "
            "to it and check 'Self Initialise'.");
    }
    // Clears just the flag; the handlers stay registered until the next Run sees it and calls
    // Finish, or until Run does so itself if the load was reported inside AddSubScene.
    awaitingCallback = false;
}

float ActionSceneAdd::Run() {
    // A repeated call while waiting. With maxIterations at 50, calls 1 to 49 after the first
    // return the pause as long as no report has come, and call 50 finishes regardless.
    if (isRunning) {
        ++numIterations;
        if (numIterations >= maxIterations || !awaitingCallback) return Finish();
        return defaultPauseTime;
    }
    awaitingCallback = false;
    numIterations = 0;
    isRunning = true;
    // The error is logged and the action carries on; it does not stop the scene from being added
    // or removed.
    if (const SceneSettings* settings = KickStarter::sceneSettings();
        settings && settings->OverridesCameraPerspective())
        LogError(
            "The current scene overrides the default camera perspective - this feature should not be used in "
            "conjunction with multiple-open scenes.");
    // Settles whether names or numbers are passed on. An empty name or a negative number gives no
    // target, and the action then finishes without having registered anything.
    const std::optional<SceneTarget> target = SceneTarget::Resolve(chooseSceneBy, sceneNumber, sceneName);
    SceneChanger* changer = KickStarter::sceneChanger();
    if (!target || changer == nullptr) return Finish();

    // Must come before the registrations and before awaitingCallback is set: it drops handlers
    // left from an earlier run, which would otherwise fire twice, and it clears the flag.
    StopListening();
    // The handlers capture a reference that can be tested instead of a bare pointer, and each
    // checks it before use.
    const Ostra::Ref<ActionSceneAdd> self(this);
    // A list ended while the action waits (by a change of scene or a load) stops the listening.
    EventManager::OnEndActionList.Add(
        [self](ActionList* list, ActionListAsset*, bool) {
            ActionSceneAdd* action = self.Get();
            // The event reports other lists too, so only the end of the list that runs this action
            // counts. A null list is ruled out first, as it would equal an empty runningList.
            if (action != nullptr && list != nullptr && list == action->runningList.Get())
                action->StopListening();
        },
        this);
    if (sceneAddRemove == SceneAddRemove::Remove) {
        // The unload handler has nothing to do but end the wait: StopListening clears the flag and
        // the next poll finishes.
        Ostra::SceneManager::sceneUnloaded().Add(
            [self](Ostra::Scene) {
                if (ActionSceneAdd* action = self.Get()) action->StopListening();
            },
            this);
        awaitingCallback = true;
        if (target->byName)
            changer->RemoveScene(target->name);
        else
            changer->RemoveScene(target->number);
        // The pause is returned even if the unload was reported during the call; the next Run then
        // finishes at once. If no report comes, the poll limit ends the wait.
        return defaultPauseTime;
    }

    Ostra::SceneManager::sceneLoaded().Add(
        [self](Ostra::Scene scene, Ostra::LoadSceneMode) {
            if (ActionSceneAdd* action = self.Get()) action->OnSceneLoaded(scene);
        },
        this);
    // Set before the request, because the load may be reported inside AddSubScene. Setting it
    // afterwards would overwrite the cleared flag and leave the action polling up to its limit.
    awaitingCallback = true;
    const bool adding =
        target->byName ? changer->AddSubScene(target->name) : changer->AddSubScene(target->number);
    // A flag already cleared here means that OnSceneLoaded has run, so there is nothing left to
    // wait for.
    if (adding) return awaitingCallback ? defaultPauseTime : Finish();

    // Reached when the changer starts no load. Both flags are needed, since
    // runCutsceneIfAlreadyOpen merely extends runCutsceneOnStart to a scene that is already open.
    // With target number 3, the first registered sub-scene whose index is 3 plays its cutscene.
    if (runCutsceneIfAlreadyOpen && runCutsceneOnStart)
        for (const Ostra::Ref<SubScene>& subScene : changer->subScenes)
            if (subScene && (target->byName ? subScene->SceneName() == target->name
                                            : subScene->SceneIndex() == target->number)) {
                RunStartCutscene(*subScene);
                break;
            }
    return Finish();
}

// Leaves chooseSceneBy at its default, Number, and clears the name so that the unused form holds
// nothing.
std::shared_ptr<ActionSceneAdd> ActionSceneAdd::CreateNew_Add(int newSceneIndex, bool runCutsceneOnStart) {
    auto action = Action::CreateNew<ActionSceneAdd>();
    action->sceneNumber = newSceneIndex;
    action->sceneName.clear();
    action->runCutsceneOnStart = runCutsceneOnStart;
    return action;
}

// The number is set to -1, which SceneTarget::Resolve treats as no scene, so the unused form
// cannot point at scene 0.
std::shared_ptr<ActionSceneAdd> ActionSceneAdd::CreateNew_Add(const std::string& newSceneName,
                                                              bool runCutsceneOnStart) {
    auto action = Action::CreateNew<ActionSceneAdd>();
    action->chooseSceneBy = ChooseSceneBy::Name;
    action->sceneName = newSceneName;
    action->sceneNumber = -1;
    action->runCutsceneOnStart = runCutsceneOnStart;
    return action;
}

// Builds on the add form for the target fields and then flips the mode; the cutscene flag is false
// because the remove path never reads it.
std::shared_ptr<ActionSceneAdd> ActionSceneAdd::CreateNew_Remove(int removeSceneIndex) {
    auto action = CreateNew_Add(removeSceneIndex, false);
    action->sceneAddRemove = SceneAddRemove::Remove;
    return action;
}

std::shared_ptr<ActionSceneAdd> ActionSceneAdd::CreateNew_Remove(const std::string& removeSceneName) {
    auto action = CreateNew_Add(removeSceneName, false);
    action->sceneAddRemove = SceneAddRemove::Remove;
    return action;
}

// Remembered so that the end-of-list handler in Run can tell its own list from others.
void ActionSceneAdd::AssignParentList(ActionList* actionList) {
    runningList = actionList;
}

} // namespace Kel
