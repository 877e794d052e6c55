/*
 * Declares an action that works on a list in the scene or on the runs of an asset. The configured
 * fields are kept apart from the runtime ones, which AssignValues and FirstRun derive from them.
 * The CreateNew functions fill in only the configured side.
 */
#pragma once

#include "actionlists/Action.h"
#include "actions/ActionRunActionList.h"

#include <memory>
#include <vector>

namespace Kel {

class RuntimeActionList;

// Pauses a list or the runs of an asset, optionally waiting for the pause to take hold, or resumes them.
class ActionPauseActionList : public Action {
public:
    enum class PauseResume { Pause = 0, Resume = 1 };

    std::string_view TypeName() const override { return "Kel.ActionPauseActionList"; }
    // The copy constructor takes the runtime fields along too, and the copy shares actionListAsset
    // with its source.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPauseActionList>(*this); }
    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string Title() const override { return "Pause or resume"; }
    std::string Description() const override { return "Pauses and resumes ActionLists."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionPauseActionList> CreateNew_Pause(ActionList* actionList,
                                                                  bool waitUntilFinish);
    static std::shared_ptr<ActionPauseActionList>
    CreateNew_Pause(std::shared_ptr<ActionListAsset> actionListAsset, bool waitUntilFinish);
    static std::shared_ptr<ActionPauseActionList> CreateNew_Resume(ActionList* actionList,
                                                                   bool rerunPausedActions);
    static std::shared_ptr<ActionPauseActionList>
    CreateNew_Resume(std::shared_ptr<ActionListAsset> actionListAsset, bool rerunPausedActions);

    PauseResume pauseResume = PauseResume::Pause;
    ActionRunActionList::ListSource listSource = ActionRunActionList::ListSource::InScene;
    std::shared_ptr<ActionListAsset> actionListAsset;
    // Read only when resuming, where it is handed on to the manager's Resume.
    bool rerunPausedActions = false;
    Ostra::Ref<ActionList> actionList;
    // Set by AssignValues when listSource is InScene and cleared otherwise; Run and FirstRun use
    // this and not actionList.
    Ostra::Ref<ActionList> _runtimeActionList;
    int constantID = 0;
    int parameterID = -1;
    // Held by reference: a paused run may end and be destroyed while this waits.
    std::vector<Ostra::Ref<RuntimeActionList>> runtimeActionLists;

private:
    float FirstRun();
    bool PausedListsRun() const;

    // Counterpart for an asset. AssignValues clears both runtime targets before it fills one, so
    // it leaves at most one of them set.
    Ostra::Ref<ActionListAsset> runtimeActionListAsset;
};

} // namespace Kel
