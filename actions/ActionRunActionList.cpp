/*
 * Runs another action list, or just sets its parameters, with the target being either a list in
 * the scene or an asset. AssignValues resolves the target, the start index and the linked
 * parameter values. Run then sends parameters, starts the list and, if it has to wait, is called
 * again to poll it. Skip goes the same way without waiting. localParameters and parameterIDs are
 * paired by index, and SyncLists keeps them in line with the target's own parameters.
 */
#include "actions/ActionRunActionList.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/RuntimeActionList.h"
#include "actionlists/SetParametersBase.h"
#include "actions/ListTargets.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionRunActionList, "ActionRunActionList")

std::string ActionRunActionList::Description() const {
    return "Runs any ActionList (either scene-based like Cutscenes, Triggers and Interactions, or ActionList "
           "assets). If the new ActionList takes parameters, this Action can be used to set them.";
}

void ActionRunActionList::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "listSource", listSource);
    ActionFields::Object(visitor, "actionList", actionList);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Asset(visitor, "invActionList", invActionList);
    visitor.Field("assetParameterID", assetParameterID);
    visitor.Field("runFromStart", runFromStart);
    visitor.Field("jumpToAction", jumpToAction);
    visitor.Field("jumpToActionParameterID", jumpToActionParameterID);
    // After the target, whose actions the start action is found among.
    ActionFields::ActionInList(visitor, "jumpToActionActual", jumpToActionActual, TargetActions());
    visitor.Field("runInParallel", runInParallel);
    visitor.Field("isSkippable", isSkippable);
    ActionFields::Parameters(visitor, "localParameters", localParameters);
    ActionFields::Ints(visitor, "parameterIDs", parameterIDs);
    visitor.Field("setParameters", setParameters);
    ActionFields::Enum(visitor, "runMode", runMode);
    visitor.Field("hasUpgradedAgain", hasUpgradedAgain);
}

// Converts older settings once. A list that did not run in parallel becomes one that does, with
// its first ending set to Stop. setParameters is cleared after it moves into runMode, so a later
// upgrade cannot override a mode chosen since.
void ActionRunActionList::Upgrade() {
    Action::Upgrade();
    if (!runInParallel) {
        runInParallel = true;
        if (!endings.empty()) endings.front().resultAction = ResultAction::Stop;
    }
    if (setParameters) {
        runMode = RunMode::SetParametersAndRun;
        setParameters = false;
    }
}

void ActionRunActionList::AssignValues(std::vector<ActionParameter>* parameters) {
    if (listSource == ListSource::AssetFile) {
        runtimeTargetAsset = AssignObject<ActionListAsset>(parameters, assetParameterID, invActionList.get());
    } else {
        runtimeTarget = AssignFile<ActionList>(parameters, parameterID, constantID, actionList.Get(), false);
    }
    runtimeJumpToAction = AssignInteger(parameters, jumpToActionParameterID, jumpToAction);
    // Copies the values of the parent list's parameters into those to be sent. The bound covers
    // both vectors, as their lengths can differ, and a negative ID marks an entry that keeps its
    // own value.
    for (std::size_t i = 0; i < localParameters.size() && i < parameterIDs.size(); ++i) {
        if (parameterIDs[i] < 0) continue;
        if (const ActionParameter* own = GetParameterWithID(parameters, parameterIDs[i]))
            localParameters[i].CopyValues(*own);
    }
}

// Works from the stored target, not the runtime one, because VisitFields needs the actions before
// AssignValues has resolved anything.
const std::vector<std::shared_ptr<Action>>* ActionRunActionList::TargetActions() const {
    if (listSource == ListSource::AssetFile) return invActionList ? &invActionList->actions : nullptr;
    ActionList* list = actionList.Get();
    return list != nullptr ? list->GetActions() : nullptr;
}

// Prefers the remembered action over the number, so the start survives reordering: with index 2
// stored and the action now at position 4, the result is 4. If the action no longer exists the
// number is used; if it exists but is not in this list, -1 makes FindStart refuse.
int ActionRunActionList::GetSkipIndex(const std::vector<std::shared_ptr<Action>>& actions) const {
    const std::shared_ptr<Action> actual = jumpToActionActual.lock();
    if (!actual) return runtimeJumpToAction;
    const auto found = std::find(actions.begin(), actions.end(), actual);
    return found == actions.end() ? -1 : static_cast<int>(found - actions.begin());
}

// Sets start to a usable index or returns false. Running from the start gives 0 without looking at
// the actions. Otherwise a list of five accepts 0 to 4, and 5 is refused with a warning.
bool ActionRunActionList::FindStart(const std::vector<std::shared_ptr<Action>>* actions, int& start) const {
    start = 0;
    if (runFromStart) return true;
    if (actions == nullptr) return false;
    start = GetSkipIndex(*actions);
    if (start >= 0 && start < static_cast<int>(actions->size())) return true;
    LogWarning("start index out of range");
    return false;
}

void ActionRunActionList::SyncLists(std::vector<ActionParameter>* externalParameters) {
    // Done once per action: IDs are handed over by position before the sync below. With three
    // target parameters and two local ones, just the first two get an ID, and the difference in
    // size is logged.
    if (!hasUpgradedAgain) {
        if (externalParameters != nullptr && !localParameters.empty()) {
            if (externalParameters->size() != localParameters.size())
                LogWarning("Parameter mismatch detected - please check the 'ActionList: Run' Action for its "
                           "parameter values.");
            for (std::size_t i = 0; i < externalParameters->size() && i < localParameters.size(); ++i)
                localParameters[i].ID = (*externalParameters)[i].ID;
        }
        hasUpgradedAgain = true;
    }
    if (externalParameters == nullptr) return;
    // Both vectors are replaced from the same result, since AssignValues relies on their indices
    // matching.
    GUIData synced =
        SetParametersBase::SyncLists(*externalParameters, GUIData(localParameters, parameterIDs));
    localParameters = std::move(synced.fromParameters);
    parameterIDs = std::move(synced.parameterIDs);
}

void ActionRunActionList::SendParameters(std::vector<ActionParameter>* externalParameters,
                                         bool sendingToAsset) {
    // RunOnly leaves the target's parameters as they are, and null means that the target takes
    // none.
    if (runMode == RunMode::RunOnly || externalParameters == nullptr) return;
    SyncLists(externalParameters);
    SetParametersBase::BulkAssignParameterValues(*externalParameters, localParameters, sendingToAsset,
                                                 isAssetFile);
}

// Finds which parameters a scene list really uses. A list backed by an asset uses the asset's when
// syncParamValues is on, and its own otherwise; sendingToAsset tells the caller which. Null comes
// back when parameters are switched off.
std::vector<ActionParameter>* ActionRunActionList::SceneListParameters(ActionList* list,
                                                                       bool& sendingToAsset) const {
    sendingToAsset = false;
    if (list->source == ActionListSource::AssetFile) {
        if (!list->assetFile || !list->assetFile->useParameters) return nullptr;
        if (list->syncParamValues) {
            sendingToAsset = true;
            return list->assetFile->GetParameters();
        }
        return &list->parameters;
    }
    return list->useParameters ? &list->parameters : nullptr;
}

float ActionRunActionList::Finish() {
    isRunning = false;
    return 0.0f;
}

// Takes over whether the given list can be skipped; Run passes the opposite of this flag to the
// list it starts.
void ActionRunActionList::PrepareToRun(const ActionList& list) {
    isSkippable = list.IsSkippable();
}

float ActionRunActionList::Run() {
    if (isRunning) {
        if (listSource == ListSource::InScene) {
            if (ActionListManager::IsListRunning(runtimeTarget.Get())) return defaultPauseTime;
        } else if (ActionListAsset* asset = runtimeTargetAsset.Get()) {
            // A run that is gone counts as not running.
            ActionListAssetManager* manager = KickStarter::actionListAssetManager();
            // An asset limited to one instance can be looked up by asset. If several instances may
            // run, just the one started here counts, or the action would also wait for unrelated
            // runs.
            if (!asset->canRunMultipleInstances) {
                if (manager != nullptr && manager->IsListRunning(asset)) return defaultPauseTime;
            } else if (RuntimeActionList* run = runtimeActionList.Get();
                       run != nullptr && ActionListManager::IsListRunning(run)) {
                return defaultPauseTime;
            }
        }
        return Finish();
    }

    // Drops the run of an earlier pass, so polling and Skip cannot mistake it for the new one.
    runtimeActionList = nullptr;
    isRunning = true;
    if (listSource == ListSource::AssetFile) {
        ActionListAsset* asset = runtimeTargetAsset.Get();
        // A target that holds this action is turned away like a missing one, as starting it from
        // here would restart the list in progress.
        if (asset == nullptr || ListTargets::Contains(asset, this)) {
            LogWarning("Could not find ActionList asset to run");
            return Finish();
        }
        if (asset->useParameters) {
            SendParameters(asset->GetParameters(), true);
            // Setting parameters alone needs no start index and starts nothing.
            if (runMode == RunMode::SetParametersOnly) return Finish();
        }
        int start = 0;
        // Checked before the running instance is ended, so a bad start index does not stop a list
        // that is already going.
        if (!FindStart(&asset->actions, start)) return Finish();
        if (!asset->canRunMultipleInstances)
            if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
                manager->EndAssetList(asset, nullptr, false);
        runtimeActionList = KelGame::RunActionListAsset(asset, start, !isSkippable);
    } else {
        ActionList* list = runtimeTarget.Get();
        if (list == nullptr || ListTargets::Contains(list, this)) {
            LogWarning("Could not find ActionList to run.");
            return Finish();
        }
        int start = 0;
        // The start index matters just when the list will run, so the parameter-only mode skips
        // this check.
        if (runMode != RunMode::SetParametersOnly && !FindStart(list->GetActions(), start)) return Finish();
        // A run in progress is ended before its parameters change, so its remaining actions do not
        // continue with the new values.
        if (ActionListManager* manager = KickStarter::actionListManager()) manager->EndList(list);
        bool sendingToAsset = false;
        SendParameters(SceneListParameters(list, sendingToAsset), sendingToAsset);
        if (runMode == RunMode::SetParametersOnly) return Finish();
        list->Interact(start, !isSkippable);
    }
    // Finishing here lets both lists go on side by side. In the other cases isRunning stays set,
    // and the next call polls.
    if (runInParallel && !willWait) return Finish();
    return defaultPauseTime;
}

// Brings about the result of the target at once. The target checks and parameter steps repeat
// those in Run, because Skip can be called without Run having gone first.
void ActionRunActionList::Skip() {
    if (listSource == ListSource::AssetFile) {
        ActionListAsset* asset = runtimeTargetAsset.Get();
        if (asset == nullptr || ListTargets::Contains(asset, this)) return;
        if (asset->useParameters) {
            SendParameters(asset->GetParameters(), true);
            if (runMode == RunMode::SetParametersOnly) return;
        }
        // An unskippable run started earlier by this action would otherwise carry on beside the
        // skipped one, since the asset permits several instances.
        if (RuntimeActionList* run = runtimeActionList.Get();
            run != nullptr && !asset->IsSkippable() && asset->canRunMultipleInstances)
            if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
                manager->EndAssetList(run);
        int start = 0;
        if (!FindStart(&asset->actions, start)) return;
        KelGame::RunActionListAsset(asset, nullptr, start, true, false);
        return;
    }
    ActionList* list = runtimeTarget.Get();
    if (list == nullptr || ListTargets::Contains(list, this)) return;
    bool sendingToAsset = false;
    SendParameters(SceneListParameters(list, sendingToAsset), sendingToAsset);
    if (runMode == RunMode::SetParametersOnly) return;
    int start = 0;
    if (!FindStart(list->GetActions(), start)) return;
    // The scene list skips from the same index at which Run would have started it.
    list->Skip(start);
}

std::shared_ptr<ActionRunActionList> ActionRunActionList::CreateNew(ActionList* actionList,
                                                                    int startingActionIndex) {
    auto action = Action::CreateNew<ActionRunActionList>();
    action->listSource = ListSource::InScene;
    action->actionList = actionList;
    action->jumpToAction = startingActionIndex;
    // An index of 0 or less means the beginning. With 3, runFromStart is false and jumpToAction
    // becomes the start index through AssignValues.
    action->runFromStart = startingActionIndex < 1;
    return action;
}

std::shared_ptr<ActionRunActionList>
ActionRunActionList::CreateNew(std::shared_ptr<ActionListAsset> actionListAsset, int startingActionIndex) {
    auto action = Action::CreateNew<ActionRunActionList>();
    action->listSource = ListSource::AssetFile;
    // Takes over the caller's shared pointer, so the action keeps the asset alive.
    action->invActionList = std::move(actionListAsset);
    action->jumpToAction = startingActionIndex;
    action->runFromStart = startingActionIndex < 1;
    return action;
}

} // namespace Kel
