#pragma once

#include "actionlists/ActionEnd.h"
#include "actionlists/ActionParameter.h"
#include "core/KelEnums.h"
#include "platform/Component.h"
#include "platform/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Action;
class ActionListAsset;
class Conversation;

enum class ActionListType { PauseGameplay = 0, RunInBackground = 1 };

// A list of actions in a scene, and their runner: one routine per waiting action, outputs followed
// as each action finishes, branches after a parallel action, jumps, skipping by replay, pausing.
class ActionList : public Ostra::ScriptBehaviour {
public:
    // Separates the saved values of the parameters.
    static constexpr const char* parameterSeparator = "{PARAM_SEP}";
    // The wait before an action that jumps to itself runs again.
    static constexpr float delayWait = 0.05f;
    // Instant actions run in one call before a jump waits for the next frame, so that a loop of
    // actions that never wait cannot hold the frame for ever.
    static constexpr int instantActionLimit = 10000;

    ActionList();
    ~ActionList() override;
    std::string_view TypeName() const override { return "Kel.ActionList"; }

    // Takes the layers from the settings and, for an asset source, the asset's actions.
    void Awake() override;

    virtual void Interact();
    void Interact(int i, bool addToSkipQueue);
    void RunFromIndex(int index);
    void Skip();
    void Skip(int i);
    virtual void Kill();
    void Pause();
    void Resume(int startIndex, const std::vector<int>& newResumeIndices, const std::string& parameterData,
                bool rerunPreviousAction);

    // Stops every routine and resets every action; leaves skip mode.
    void ResetList();
    // Forgets the outputs the actions took.
    void ResetSkips();

    ActionParameter* GetParameter(int parameterID);
    ActionParameter* GetParameter(const std::string& parameterLabel);
    int NumParameters() const;
    // The parameters the actions read: the asset's run-time ones for a synchronised asset source.
    std::vector<ActionParameter>* ActiveParameters();
    std::string GetParameterData();
    void SetParameterData(const std::string& dataString);

    void TurnOn();
    void TurnOff();
    // The asset's actions for an asset source (none without an asset), else the list's own.
    const std::vector<std::shared_ptr<Action>>* GetActions() const;
    bool IsSkippable() const;
    bool AreActionsRunning() const;
    // Replaces the actions with one of the catalogue's default class.
    void Initialise();
    // The asset this list runs for, when it is the run of an asset.
    virtual ActionListAsset* RunningAsset() const { return nullptr; }
    // Whether this is the run of an asset, whose records the asset manager keeps.
    virtual bool IsAssetRun() const { return false; }

    // Index of the action in this list, or -1.
    int IndexOf(const Action* action) const;
    // Where this list runs the action: the index the runner handed it, else IndexOf. Costs no
    // search for an action the list is running, so its log lines stay cheap in long lists.
    int RunningIndexOf(const Action* action) const;

    std::vector<std::shared_ptr<Action>> actions;
    bool isSkippable = true;
    float triggerTime = 0.0f;
    bool autosaveAfter = false;
    ActionListType actionListType = ActionListType::PauseGameplay;
    Ostra::Ref<Conversation> conversation;
    std::shared_ptr<ActionListAsset> assetFile;
    ActionListSource source = ActionListSource::InScene;
    bool unfreezePauseMenus = true;
    bool useParameters = false;
    std::vector<ActionParameter> parameters;
    int tagID = 0;
    bool syncParamValues = true;
    bool isSkipping = false;
    int LayerHotspot = 0;
    int LayerOff = 0;
    std::vector<int> resumeIndices;
    bool pauseWhenActionFinishes = false;
    bool isChangingScene = false;
    int skipIteractions = 0;

protected:
    virtual void BeginActionList(int i, bool addToSkipQueue);
    virtual void ReturnLastResultToSource(int index, int i);
    virtual void FinishPause();
    virtual void PrintActionComment(Action* action);
    virtual void AddResumeToManager(int startIndex);

    // Starts the first enabled action from i, or checks for the end.
    void ProcessAction(int i);
    // Ends the list at the end of the frame when no action is running then.
    void CheckEndCutscene();
    // Stops every routine of the list, the chains put off to the next frame among them.
    void StopListRoutines();
    void RaiseBeginEvent(int i);
    void RaiseEndEvent(bool wasSkipping);

private:
    // What is left to do of a run: start the first enabled action from an index, or follow an
    // output. Done in order, depth first, from one loop, so that chains of instant actions do not
    // nest calls.
    struct Step {
        bool isOutput = false;
        int index = 0;
        ActionEnd output;
    };

    void Enqueue(Step step);
    void RunSteps();
    void StartAction(int i);
    void RunAction(int i);
    void FinishAction(const std::shared_ptr<Action>& action, int i, int generation);
    void EndAction(Action& action, int i);
    void EndActionParallel(Action& action, int i);
    void ProcessActionEnd(const ActionEnd& output, int i, bool delay);
    void DownloadAsset();
    bool InRealTimeMode() const;
    // An action runs, or a chain of instant actions waits for the next frame to go on.
    bool IsBusy() const;

    Ostra::Routine DelayedStart(bool addToSkipQueue);
    Ostra::Routine HeldAction(int i);
    Ostra::Routine WaitForAction(std::shared_ptr<Action> action, int i, float wait, int generation);
    Ostra::Routine DelayedProcess(int i, bool nextFrameOnly);
    Ostra::Routine EndAtEndOfFrame();

    // Few steps wait at a time, so a vector that keeps its small block serves as the queue; a deque
    // would take a 512-byte block and a map for every list.
    std::vector<Step> steps;
    std::size_t stepInsert = 0;
    bool runningSteps = false;
    int stepsRun = 0;
    // Chains of instant actions put off to the next frame: the list still runs them.
    int postponedChains = 0;
    int runGeneration = 0;
    Ostra::RoutineHandle endCheck;
};

// A scene list run as a cutscene (scene start, load, variable change...).
class Cutscene : public ActionList {
public:
    std::string_view TypeName() const override { return "Kel.Cutscene"; }
};

// A list run by a hotspot's button.
class Interaction : public ActionList {
public:
    std::string_view TypeName() const override { return "Kel.Interaction"; }
};

// A list run by a conversation option.
class DialogueOption : public ActionList {
public:
    std::string_view TypeName() const override { return "Kel.DialogueOption"; }
};

} // namespace Kel
