/*
 * Pauses or resumes either one ActionList in the scene or the runs of an ActionListAsset, and can
 * hold its own list back until what it paused has stopped running. AssignValues settles the
 * target, so it has to come before Run. The first Run goes through FirstRun, which acts on the
 * target and, if it must wait, leaves isRunning set and returns defaultPauseTime; later calls poll
 * ActionListManager. Zero is returned once there is nothing left to wait for.
 */
#include "actions/ActionPauseActionList.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/RuntimeActionList.h"
#include "actions/ListTargets.h"
#include "core/KickStarter.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPauseActionList, "ActionPauseActionList")

void ActionPauseActionList::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "pauseResume", pauseResume);
    ActionFields::Enum(visitor, "listSource", listSource);
    ActionFields::Asset(visitor, "actionListAsset", actionListAsset);
    visitor.Field("rerunPausedActions", rerunPausedActions);
    ActionFields::Object(visitor, "actionList", actionList);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
}

void ActionPauseActionList::AssignValues(std::vector<ActionParameter>* parameters) {
    // Both targets are cleared first, so a change of listSource can't leave the other kind of
    // target behind from an earlier call.
    _runtimeActionList = nullptr;
    runtimeActionListAsset = nullptr;
    if (listSource == ActionRunActionList::ListSource::InScene)
        _runtimeActionList =
            AssignFile<ActionList>(parameters, parameterID, constantID, actionList.Get(), false);
    else
        runtimeActionListAsset =
            AssignObject<ActionListAsset>(parameters, parameterID, actionListAsset.get());
}

// Answers for the runs that FirstRun collected. With two runs paused, one gone and one still
// running, the result stays true until the second stops; an empty vector gives false.
bool ActionPauseActionList::PausedListsRun() const {
    // A paused run that is gone counts as not running.
    return std::any_of(runtimeActionLists.begin(), runtimeActionLists.end(), [](const auto& run) {
        return run.Get() != nullptr && ActionListManager::IsListRunning(run.Get());
    });
}

float ActionPauseActionList::Run() {
    // isRunning separates the call that does the work from the calls that only wait, so the target
    // is paused once and not again at every poll.
    if (!isRunning) return FirstRun();
    const bool running = listSource == ActionRunActionList::ListSource::InScene
                             ? ActionListManager::IsListRunning(_runtimeActionList.Get())
                             : PausedListsRun();
    if (running) return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

float ActionPauseActionList::FirstRun() {
    isRunning = true;
    // Runs from an earlier use would otherwise be polled together with the new ones.
    runtimeActionLists.clear();
    ActionListAsset* asset = runtimeActionListAsset.Get();
    ActionList* list = _runtimeActionList.Get();
    const bool fromAsset = listSource == ActionRunActionList::ListSource::AssetFile;

    if (pauseResume == PauseResume::Resume) {
        // Resuming doesn't wait, so the flag set above is dropped at once and willWait has no say
        // here.
        isRunning = false;
        // A target that contains this action is left alone, here without the warning that the
        // pause branch logs.
        if (fromAsset && asset != nullptr && !ListTargets::Contains(asset, this)) {
            if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
                manager->Resume(asset, rerunPausedActions);
        } else if (!fromAsset && list != nullptr && !ListTargets::Contains(list, this)) {
            if (ActionListManager* manager = KickStarter::actionListManager())
                manager->Resume(list, rerunPausedActions);
        }
        return 0.0f;
    }

    if (fromAsset) {
        if (asset != nullptr) {
            if (ListTargets::Contains(asset, this)) {
                LogWarning("An ActionList Asset cannot Pause itself - it must be performed indirectly.");
                isRunning = false;
                return 0.0f;
            }
            // The runs that Pause hands back are kept, as they are what PausedListsRun polls
            // later.
            if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
                for (RuntimeActionList* run : manager->Pause(asset))
                    runtimeActionLists.emplace_back(run);
        }
        // If the asset or the manager is null, or no runs came back, there is nothing to wait for
        // and the action ends even with willWait set.
        if (!willWait || runtimeActionLists.empty()) {
            isRunning = false;
            return 0.0f;
        }
        return defaultPauseTime;
    }

    if (list != nullptr) {
        if (ListTargets::Contains(list, this)) {
            LogWarning("An ActionList cannot Pause itself - it must be performed indirectly.");
            isRunning = false;
            return 0.0f;
        }
        list->Pause();
        // isRunning stays true here, which makes the next Run poll the list. If the list has
        // stopped by then, that call ends the wait.
        if (willWait) return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

// Fills in the configured target only; AssignValues must still derive _runtimeActionList, which is
// the one FirstRun reads.
std::shared_ptr<ActionPauseActionList> ActionPauseActionList::CreateNew_Pause(ActionList* actionList,
                                                                              bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionPauseActionList>();
    action->pauseResume = PauseResume::Pause;
    action->listSource = ActionRunActionList::ListSource::InScene;
    action->actionList = actionList;
    action->willWait = waitUntilFinish;
    return action;
}

std::shared_ptr<ActionPauseActionList>
ActionPauseActionList::CreateNew_Pause(std::shared_ptr<ActionListAsset> actionListAsset,
                                       bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionPauseActionList>();
    action->pauseResume = PauseResume::Pause;
    action->listSource = ActionRunActionList::ListSource::AssetFile;
    action->actionListAsset = std::move(actionListAsset);
    action->willWait = waitUntilFinish;
    return action;
}

std::shared_ptr<ActionPauseActionList> ActionPauseActionList::CreateNew_Resume(ActionList* actionList,
                                                                               bool rerunPausedActions) {
    auto action = Action::CreateNew<ActionPauseActionList>();
    action->pauseResume = PauseResume::Resume;
    action->listSource = ActionRunActionList::ListSource::InScene;
    action->actionList = actionList;
    action->rerunPausedActions = rerunPausedActions;
    return action;
}

std::shared_ptr<ActionPauseActionList>
ActionPauseActionList::CreateNew_Resume(std::shared_ptr<ActionListAsset> actionListAsset,
                                        bool rerunPausedActions) {
    auto action = Action::CreateNew<ActionPauseActionList>();
    action->pauseResume = PauseResume::Resume;
    action->listSource = ActionRunActionList::ListSource::AssetFile;
    action->actionListAsset = std::move(actionListAsset);
    action->rerunPausedActions = rerunPausedActions;
    return action;
}

} // namespace Kel
