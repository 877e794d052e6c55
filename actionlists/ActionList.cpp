/*
 * Runs a list of actions from a chosen index and asks the manager to end the list once nothing in
 * it is busy. A start resets the actions, registers the list with the manager and puts an index
 * into a queue of steps, which one loop drains by starting actions and following their outputs. An
 * action that needs time moves to a routine that runs it again until it finishes, and its outputs
 * then enter the same queue. Skipping takes the same path with Skip in place of Run. A pause lets
 * running actions finish and notes their indices, from which Resume goes on. Each reset raises a
 * generation number, so that an action finishing late from an earlier run has no effect on the new
 * one.
 */
#include "actionlists/ActionList.h"

#include "actionlists/Action.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/ActionsManager.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "menus/PlayerMenus.h"
#include "platform/LayerMask.h"
#include "platform/Mathf.h"
#include "platform/StringUtil.h"
#include "platform/Time.h"

namespace Kel {

ActionList::ActionList() = default;
ActionList::~ActionList() = default;

void ActionList::Awake() {
    if (const auto settings = KickStarter::settingsManager()) {
        LayerHotspot = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
        LayerOff = Ostra::LayerMask::NameToLayer(settings->deactivatedLayer);
    }
    if (source == ActionListSource::AssetFile) DownloadAsset();
}

// The actions are shared with the asset, not copied, so lists that use one asset hold the same
// Action objects and see each other's changes to them, the flag cleared below included.
void ActionList::DownloadAsset() {
    actions.clear();
    if (assetFile) {
        for (const auto& action : assetFile->actions) {
            actions.push_back(action);
            if (action) action->isAssetFile = false;
        }
    }
    if (!assetFile) return;
    // With its own values and a matching count, the list keeps the parameters it has: 3 here and 3
    // in the asset stay as they are, while 2 against 3 are rebuilt from the asset.
    if (!syncParamValues && useParameters && assetFile->useParameters &&
        parameters.size() == assetFile->parameters.size())
        return;
    // Read before the next line overwrites it, because the copies below depend on whether the list
    // used parameters until now.
    const bool usedParameters = useParameters;
    useParameters = assetFile->useParameters;
    if (useParameters && !syncParamValues) {
        std::vector<ActionParameter> copies;
        for (const ActionParameter& parameter : assetFile->parameters)
            copies.emplace_back(parameter, !usedParameters);
        parameters = std::move(copies);
    }
}

// Starting

void ActionList::Interact() {
    Interact(0, true);
}

void ActionList::RunFromIndex(int index) {
    Interact(index, true);
}

void ActionList::Interact(int i, bool addToSkipQueue) {
    if (!sceneObject().activeInHierarchy()) {
        KelDebug::LogWarning("Cannot run ActionList '" + name() + "' because its SceneObject is disabled!",
                             this);
        return;
    }
    // Nothing can run from here, so the list is ended through Kill, which still raises the end
    // event.
    if (actions.empty() || i >= static_cast<int>(actions.size())) {
        Kill();
        return;
    }
    // The trigger delay applies to a start at index 0; a start at index 2 runs at once. Nothing is
    // reset before the delay, so a run already under way goes on until DelayedStart resets it.
    if (i == 0 && triggerTime > 0.0f) {
        StartRoutine(DelayedStart(addToSkipQueue));
        return;
    }
    ResetList();
    ResetSkips();
    BeginActionList(i, addToSkipQueue);
}

Ostra::Routine ActionList::DelayedStart(bool addToSkipQueue) {
    co_await Ostra::WaitForSeconds(triggerTime);
    // The reset comes after the wait because it stops the list's routines, and this routine is one
    // of them.
    ResetList();
    ResetSkips();
    BeginActionList(0, addToSkipQueue);
}

void ActionList::BeginActionList(int i, bool addToSkipQueue) {
    pauseWhenActionFinishes = false;
    ActionListManager* manager = KickStarter::actionListManager();
    if (manager == nullptr) {
        KelDebug::LogWarning("Cannot run " + name() + " because no ActionListManager was found.",
                             &sceneObject());
        return;
    }
    // Registration comes before the event and the first action, since the check below and
    // FinishAction both ask the manager about this list.
    manager->AddToList(this, addToSkipQueue, i);
    RaiseBeginEvent(i);
    // A handler of the begin event may have ended the list, so it has to be still registered
    // before its first action starts.
    if (ActionListManager::IsListRegistered(this)) ProcessAction(i);
}

void ActionList::RaiseBeginEvent(int i) {
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnBeginActionList(this, RunningAsset(), i, isSkipping);
}

void ActionList::RaiseEndEvent(bool wasSkipping) {
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnEndActionList(this, RunningAsset(), wasSkipping);
}

// The step loop

void ActionList::ProcessAction(int i) {
    // A loop of instant actions goes on next frame once it has run long enough in this one.
    if (runningSteps && !isSkipping && stepsRun >= instantActionLimit) {
        // Counted so that IsBusy stays true until the next frame. No action has isRunning set
        // meanwhile, and an end check would otherwise kill the list in the middle of its loop.
        ++postponedChains;
        StartRoutine(DelayedProcess(i, true));
        return;
    }
    Step step;
    step.index = i;
    Enqueue(std::move(step));
}

void ActionList::Enqueue(Step step) {
    // Steps made while one runs come right after it, in the order made: the order of nested calls.
    steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(stepInsert), std::move(step));
    // Moves the insertion point past the new step. With C waiting, a running step that adds A and
    // then B leaves A, B, C, because stepInsert goes from 0 to 1 to 2.
    ++stepInsert;
    // Only the outermost call drains the queue; a call made from inside a step just leaves its
    // step for the loop already running.
    if (!runningSteps) RunSteps();
}

void ActionList::RunSteps() {
    runningSteps = true;
    stepsRun = 0;
    while (!steps.empty()) {
        // The step is moved out and erased before it runs, because running it can insert into the
        // vector or clear it.
        Step step = std::move(steps.front());
        steps.erase(steps.begin());
        // Steps added by this step go to the front, ahead of those that were waiting before it.
        stepInsert = 0;
        ++stepsRun;
        if (step.isOutput)
            ProcessActionEnd(step.output, step.index, false);
        else
            StartAction(step.index);
    }
    stepInsert = 0;
    runningSteps = false;
}

// Passes over disabled actions: a start at 2 with action 2 disabled runs action 3. An empty slot
// stops the search, and like an index outside the list it leads to the end check.
void ActionList::StartAction(int i) {
    const int count = static_cast<int>(actions.size());
    for (int index = i; index >= 0 && index < count; ++index) {
        const auto& action = actions[static_cast<std::size_t>(index)];
        if (!action) break;
        if (!action->isEnabled) continue;
        if (isChangingScene)
            StartRoutine(HeldAction(index));
        else
            RunAction(index);
        return;
    }
    CheckEndCutscene();
}

Ostra::Routine ActionList::HeldAction(int i) {
    KelDebug::Log("Cannot run Action while changing scene, will resume once loading is complete.", this,
                  actions[static_cast<std::size_t>(i)].get());
    while (isChangingScene)
        co_await Ostra::NextFrame{};
    // RunAction tests the index again, since the actions may have changed while the scene was
    // loading.
    RunAction(i);
}

void ActionList::RunAction(int i) {
    if (i < 0 || i >= static_cast<int>(actions.size())) return;
    // This copy keeps the action alive even if Run changes the list's actions.
    const std::shared_ptr<Action> action = actions[static_cast<std::size_t>(i)];
    if (!action) return;
    // Taken before the action runs, because the action may restart this very list; FinishAction
    // then sees a different number and drops the old run.
    const int generation = runGeneration;
    action->runningList = this;
    action->runningIndex = i;
    action->AssignParentList(this);
    action->AssignValues(useParameters ? ActiveParameters() : nullptr);
    action->Upgrade();

    if (isSkipping) {
        // Counted for the loop check in ProcessActionEnd, which is what stops an endless loop
        // during a skip, as the instant action limit is not applied then.
        ++skipIteractions;
        action->Skip();
        PrintActionComment(action.get());
        FinishAction(action, i, generation);
        return;
    }

    action->PrepareToRun(*this);
    // Cleared so that a true value after Run comes from this run: an action asks to be run again
    // by setting isRunning and returning a wait other than zero.
    action->isRunning = false;
    const float wait = action->Run();
    PrintActionComment(action.get());
    // Either sign is enough to finish. A return of 0 with isRunning set ends the action now, while
    // 0.5 with isRunning set leads to another Run after half a second.
    if (Ostra::Mathf::Approximately(wait, 0.0f) || !action->isRunning) {
        FinishAction(action, i, generation);
        return;
    }
    StartRoutine(WaitForAction(action, i, wait, generation));
}

bool ActionList::InRealTimeMode() const {
    // Real time matters just for an asset's run that pauses gameplay and leaves pause menus
    // frozen; other lists wait in game time even while such a menu is open.
    if (RunningAsset() == nullptr || actionListType != ActionListType::PauseGameplay || unfreezePauseMenus)
        return false;
    PlayerMenus* menus = KickStarter::playerMenus();
    return menus != nullptr && menus->ArePauseMenusOn(nullptr);
}

// The action is passed by value so that the routine owns a share of it for as long as it is
// suspended.
Ostra::Routine ActionList::WaitForAction(std::shared_ptr<Action> action, int i, float wait, int generation) {
    while (action->isRunning) {
        if (isChangingScene) {
            KelDebug::Log("Cannot continue ActionList " + name() +
                              " while changing scene - will resume once loading is complete.",
                          this, action.get());
            while (isChangingScene)
                co_await Ostra::NextFrame{};
        }
        // Asked again on every pass, so a pause menu opened or closed during one wait changes how
        // the next is timed.
        const bool realTime = InRealTimeMode();
        // A negative wait means once per frame. While the time scale is 0 and real time is not in
        // use, frames pass without running the action.
        if (wait < 0.0f) {
            if (realTime || Ostra::Time::timeScale() > 0.0f) {
                co_await Ostra::WaitForEndOfFrame{};
            } else {
                do {
                    co_await Ostra::WaitForEndOfFrame{};
                } while (Ostra::Time::timeScale() <= 0.0f);
            }
        } else if (realTime) {
            co_await Ostra::WaitForSecondsRealtime(wait);
        } else {
            co_await Ostra::WaitForSeconds(wait);
        }
        if (!action->isRunning) {
            // Another list that shares the action has reset it.
            ResetList();
            // The reset has raised runGeneration, so the FinishAction below returns at once and
            // this branch goes no further.
            break;
        }
        // Each Run gives the next wait, so an action can wait 2 seconds first and then go on frame
        // by frame.
        wait = action->Run();
    }
    FinishAction(action, i, generation);
}

void ActionList::FinishAction(const std::shared_ptr<Action>& action, int i, int generation) {
    // A list restarted by the action itself follows the new run only.
    if (generation != runGeneration) return;
    // A list the manager no longer counts as running, such as one killed by its own action,
    // follows no outputs.
    if (!ActionListManager::IsListRunning(this)) return;
    if (action->RunAllOutputs())
        EndActionParallel(*action, i);
    else
        EndAction(*action, i);
}

void ActionList::EndAction(Action& action, int i) {
    action.isRunning = false;
    int index = action.GetNextOutputIndex();
    const int outputs = static_cast<int>(action.endings.size());
    // While skipping, an action with several sockets repeats the output it took before: if it left
    // by output 1, the skip leaves by 1 even when GetNextOutputIndex now gives 0. Without a valid
    // earlier result the fresh index stands.
    if (isSkipping && action.NumSockets() >= 2 && action.lastRunOutput >= 0 && action.lastRunOutput < outputs)
        index = action.lastRunOutput;
    // A copy, so the jump target found below is not written back to the action. An index outside
    // the endings stops this branch.
    ActionEnd output = index >= 0 && index < outputs ? action.endings[static_cast<std::size_t>(index)]
                                                     : Action::GenerateStopActionEnd();
    // A jump made to an action finds that action's place, as the parallel outputs do.
    if (output.resultAction == ResultAction::Skip)
        if (const std::shared_ptr<Action> target = output.skipActionActual.lock())
            if (const int targetIndex = IndexOf(target.get()); targetIndex >= 0)
                output.skipAction = targetIndex;
    action.SetLastResult(index);
    ReturnLastResultToSource(index, i);
    // A jump from an action to itself is the one case that asks for the delay, so that it does not
    // repeat without a pause.
    ProcessActionEnd(output, i, output.resultAction == ResultAction::Skip && output.skipAction == i);
}

// Follows all endings rather than one. Jump targets are first written into the action's own
// endings: a target found in the list gives its index, and an unset -1 becomes 0, the first
// action.
void ActionList::EndActionParallel(Action& action, int i) {
    action.isRunning = false;
    for (ActionEnd& output : action.endings) {
        if (output.resultAction != ResultAction::Skip) continue;
        const std::shared_ptr<Action> target = output.skipActionActual.lock();
        const int targetIndex = target ? IndexOf(target.get()) : -1;
        if (targetIndex >= 0)
            output.skipAction = targetIndex;
        else if (output.skipAction == -1)
            output.skipAction = 0;
    }
    // Copied because Enqueue can run the first output and all that follows from it before the
    // second is queued, and those actions may change the endings.
    const std::vector<ActionEnd> outputs = action.endings;
    for (const ActionEnd& output : outputs) {
        Step step;
        step.isOutput = true;
        step.index = i;
        step.output = output;
        Enqueue(std::move(step));
    }
}

void ActionList::ProcessActionEnd(const ActionEnd& output, int i, bool delay) {
    // With 4 actions the limit is 12, so the output after the 13th skipped action ends the list.
    if (isSkipping && skipIteractions > 3 * static_cast<int>(actions.size())) {
        KelDebug::LogWarning(std::to_string(skipIteractions) + " Looping ActionList '" +
                                 sceneObject().name() +
                                 "' detected while skipping - ending prematurely to avoid a StackOverflow "
                                 "exception.",
                             &sceneObject());
        CheckEndCutscene();
        return;
    }
    // A pause takes hold here, after an action has finished. Parallel actions 2 and 5 each add
    // their index, and the last one to finish, with nothing else busy, completes the pause.
    if (pauseWhenActionFinishes) {
        resumeIndices.push_back(i);
        if (!IsBusy()) FinishPause();
        return;
    }
    switch (output.resultAction) {
    case ResultAction::Continue:
        ProcessAction(i + 1);
        break;
    case ResultAction::Stop:
        CheckEndCutscene();
        break;
    case ResultAction::Skip:
        if (delay)
            StartRoutine(DelayedProcess(output.skipAction, false));
        else
            ProcessAction(output.skipAction);
        break;
    case ResultAction::RunCutscene: {
        ActionList* linked = output.linkedCutscene.Get();
        // The asset takes precedence over a linked scene list. In both cases this list goes to its
        // end check without waiting for the one it started.
        if (output.linkedAsset) {
            if (isSkipping)
                KelGame::SkipActionListAsset(output.linkedAsset.get());
            else
                KelGame::RunActionListAsset(output.linkedAsset.get(), 0, !IsSkippable());
            CheckEndCutscene();
        } else if (linked != nullptr && linked != this) {
            if (isSkipping)
                linked->Skip(0);
            else
                linked->Interact(0, !IsSkippable());
            CheckEndCutscene();
        } else if (linked == this) {
            // A list linked to itself with a trigger time is ended and started afresh, so that the
            // delay applies again. Without one, the same run goes on at action 0 and nothing is
            // reset.
            if (triggerTime > 0.0f) {
                Kill();
                Interact(0, !IsSkippable());
            } else {
                ProcessAction(0);
            }
        } else {
            CheckEndCutscene();
        }
        break;
    }
    }
    pauseWhenActionFinishes = false;
}

Ostra::Routine ActionList::DelayedProcess(int i, bool nextFrameOnly) {
    if (nextFrameOnly) {
        co_await Ostra::NextFrame{};
        // Lowered before ProcessAction, so that the chain is not counted twice if it is put off
        // again. The new loop counts its steps from 0.
        --postponedChains;
    } else {
        co_await Ostra::WaitForSeconds(delayWait);
    }
    ProcessAction(i);
}

// Ending

void ActionList::StopListRoutines() {
    StopAllRoutines();
    // The stopped routines will not lower the counter themselves, and a value left above 0 would
    // keep the list busy for ever.
    postponedChains = 0;
}

bool ActionList::IsBusy() const {
    return AreActionsRunning() || postponedChains > 0;
}

void ActionList::CheckEndCutscene() {
    // One check at a time is enough, because it looks at the whole list when it wakes.
    if (IsBusy() || endCheck.IsRunning()) return;
    endCheck = StartRoutine(EndAtEndOfFrame());
}

Ostra::Routine ActionList::EndAtEndOfFrame() {
    co_await Ostra::WaitForEndOfFrame{};
    // Asked again because another branch, or a restart in the same frame, may have made the list
    // busy since the check was requested.
    if (!IsBusy()) Kill();
}

void ActionList::Kill() {
    StopListRoutines();
    // Saved first, so that the end event reports the mode of this run even if EndList resets the
    // list.
    const bool wasSkipping = isSkipping;
    if (ActionListManager* manager = KickStarter::actionListManager()) manager->EndList(this);
    RaiseEndEvent(wasSkipping);
}

void ActionList::ResetList() {
    isSkipping = false;
    ++runGeneration;
    // When the reset comes from inside a step, the outer loop keeps running and picks up the steps
    // of the new run, while those of the old one are gone.
    steps.clear();
    stepInsert = 0;
    StopListRoutines();
    for (const auto& action : actions)
        if (action) action->Reset(this);
}

// Kept apart from ResetList so that a skip can reset the actions and still repeat the outputs they
// took.
void ActionList::ResetSkips() {
    for (const auto& action : actions)
        if (action) action->ResetLastResult();
}

void ActionList::ReturnLastResultToSource(int, int) {}

void ActionList::PrintActionComment(Action* action) {
    const auto settings = KickStarter::settingsManager();
    if (!settings || action == nullptr) return;
    switch (settings->actionCommentLogging) {
    case ActionCommentLogging::Never:
        return;
    case ActionCommentLogging::OnlyIfVisible:
        if (!action->showComment) return;
        break;
    case ActionCommentLogging::Always:
        break;
    }
    action->PrintComment(this, RunningAsset());
}

// Skipping

void ActionList::Skip() {
    Skip(0);
}

void ActionList::Skip(int i) {
    skipIteractions = 0;
    // A background list has no skip mode, so it is started normally and waits as usual.
    if (actionListType == ActionListType::RunInBackground) {
        Interact(i, false);
        return;
    }
    if (i < 0 || i >= static_cast<int>(actions.size())) return;
    if (!isSkippable) {
        Interact();
        return;
    }
    if (isSkipping) return;
    ResetList();
    // When the manager says no, the earlier results stay and EndAction uses them to follow the
    // same branches again.
    if (ActionListManager::CanResetSkipVars(this)) ResetSkips();
    // Set after ResetList, which clears it, and before the start, so that the first action is
    // already skipped.
    isSkipping = true;
    BeginActionList(i, false);
}

// Pausing and resuming

void ActionList::Pause() {
    // Indices of an earlier pause must not mix with those collected from now on. Running actions
    // are not stopped here.
    resumeIndices.clear();
    pauseWhenActionFinishes = true;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnPauseActionList(this);
}

void ActionList::FinishPause() {
    // Handed over before the end check, which can lead to Kill and so to EndList.
    if (ActionListManager* manager = KickStarter::actionListManager())
        manager->AssignResumeIndices(this, resumeIndices);
    CheckEndCutscene();
}

void ActionList::AddResumeToManager(int startIndex) {
    KickStarter::actionListManager()->AddToList(this, true, startIndex);
}

void ActionList::Resume(int startIndex, const std::vector<int>& newResumeIndices,
                        const std::string& parameterData, bool rerunPreviousAction) {
    resumeIndices = newResumeIndices;
    // With no place to go on from, the list starts over from the beginning.
    if (resumeIndices.empty()) {
        Kill();
        Interact();
        return;
    }
    ResetList();
    ResetSkips();
    // Comes before the loop below, so that the actions are given the restored values.
    SetParameterData(parameterData);
    pauseWhenActionFinishes = false;
    if (KickStarter::actionListManager() == nullptr && RunningAsset() == nullptr) {
        KelDebug::LogWarning("Cannot run " + name() + " because no ActionListManager was found.");
        return;
    }
    AddResumeToManager(startIndex);
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnResumeActionList(this);
    // Copied because following one output may reach a new pause, which changes resumeIndices
    // during the loop.
    const std::vector<int> indices = resumeIndices;
    for (int index : indices) {
        if (index < 0 || index >= static_cast<int>(actions.size())) continue;
        // For a saved index 3 whose output is Continue, a rerun starts action 3 again; otherwise
        // the list goes straight on to action 4.
        if (rerunPreviousAction) {
            ProcessAction(index);
            continue;
        }
        const std::shared_ptr<Action> action = actions[static_cast<std::size_t>(index)];
        if (!action) continue;
        // RunAction is bypassed on this path, so the action gets its values here, before it
        // chooses an output.
        action->AssignValues(useParameters ? ActiveParameters() : nullptr);
        if (action->RunAllOutputs())
            EndActionParallel(*action, index);
        else
            EndAction(*action, index);
    }
}

// Parameters

std::vector<ActionParameter>* ActionList::ActiveParameters() {
    // The pointer leads into the asset in this case, so a write through it changes values shared
    // by every list synchronised with that asset.
    if (source == ActionListSource::AssetFile && syncParamValues && assetFile)
        return assetFile->GetParameters();
    return &parameters;
}

ActionParameter* ActionList::GetParameter(int parameterID) {
    if (!useParameters) return nullptr;
    if (source == ActionListSource::AssetFile) {
        if (!assetFile || !assetFile->useParameters) return nullptr;
        if (syncParamValues) return assetFile->GetParameter(parameterID);
    }
    // The first parameter with the ID is returned, so a duplicate further down cannot be reached.
    for (ActionParameter& parameter : parameters)
        if (parameter.ID == parameterID) return &parameter;
    return nullptr;
}

ActionParameter* ActionList::GetParameter(const std::string& parameterLabel) {
    if (!useParameters) return nullptr;
    if (source == ActionListSource::AssetFile && (!assetFile || !assetFile->useParameters)) return nullptr;
    std::vector<ActionParameter>* list = ActiveParameters();
    if (list == nullptr) return nullptr;
    for (ActionParameter& parameter : *list)
        if (parameter.label == parameterLabel) return &parameter;
    return nullptr;
}

int ActionList::NumParameters() const {
    if (!useParameters) return 0;
    const std::vector<ActionParameter>* list = const_cast<ActionList*>(this)->ActiveParameters();
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}

std::string ActionList::GetParameterData() {
    if (!useParameters) return "";
    std::vector<ActionParameter>* list = ActiveParameters();
    if (list == nullptr) return "";
    std::string data;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Values are joined by position, without IDs: three parameters give three values and two
        // separators. Their order must therefore be the same when SetParameterData reads them
        // back.
        if (i > 0) data += parameterSeparator;
        data += (*list)[i].GetSaveData();
    }
    return data;
}

void ActionList::SetParameterData(const std::string& dataString) {
    if (!useParameters || dataString.empty()) return;
    std::vector<ActionParameter>* list = ActiveParameters();
    if (list == nullptr) return;
    const std::vector<std::string> pieces = Ostra::StringUtil::Split(dataString, parameterSeparator);
    // Stops at the shorter side: with 3 parameters and 2 saved values the third keeps its value,
    // and surplus values are ignored.
    for (std::size_t i = 0; i < list->size() && i < pieces.size(); ++i)
        (*list)[i].LoadData(pieces[i]);
}

// Queries

void ActionList::TurnOn() {
    sceneObject().SetLayer(LayerHotspot);
}

void ActionList::TurnOff() {
    sceneObject().SetLayer(LayerOff);
}

const std::vector<std::shared_ptr<Action>>* ActionList::GetActions() const {
    if (source == ActionListSource::AssetFile) return assetFile ? &assetFile->actions : nullptr;
    return &actions;
}

bool ActionList::IsSkippable() const {
    // A background list counts as not skippable whatever its flag says.
    return isSkippable && actionListType == ActionListType::PauseGameplay;
}

bool ActionList::AreActionsRunning() const {
    for (const auto& action : actions)
        if (action && action->isRunning) return true;
    return false;
}

void ActionList::Initialise() {
    const std::string className = ActionsManager::GetDefaultAction();
    if (className.empty()) return;
    // The existing actions are replaced only when the new one could be created.
    if (std::shared_ptr<Action> action = Action::CreateNew(className)) actions = {action};
}

int ActionList::IndexOf(const Action* action) const {
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i].get() == action) return static_cast<int>(i);
    return -1;
}

int ActionList::RunningIndexOf(const Action* action) const {
    const int hint = action != nullptr ? action->runningIndex : -1;
    // An action can be shared by several lists and carry the index of another one, so the hint
    // counts only if this list has that very action there.
    if (hint >= 0 && hint < static_cast<int>(actions.size()) &&
        actions[static_cast<std::size_t>(hint)].get() == action)
        return hint;
    return IndexOf(action);
}

} // namespace Kel
