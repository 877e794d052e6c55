/*
 * Declares the component that holds the objectives of a run, owns their instances through shared
 * pointers and hands out raw pointers for reading. Player data and main data are passed in by the
 * caller, which must save and load the two lists separately.
 */
#pragma once

#include "gamedata/Objective.h"
#include "gamedata/ObjectiveInstance.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

struct MainData;
class PlayerData;

// The objectives and their states: the active player's own and those shared by all players.
class RuntimeObjectives : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeObjectives"; }

    void OnInitPersistentEngine();
    void ClearAll();
    // Leaves the shared objectives in place, for when only the player's own are to go.
    void ClearUniqueToPlayer();
    void SetObjectiveState(int objectiveID, int newStateID, bool selectAfter = false);
    // The last state of that type.
    void SetObjectiveState(int objectiveID, ObjectiveStateType newStateType, bool selectAfter = false);
    // For a per-player objective of another player, in that player's record.
    void SetObjectiveStateOfPlayer(int objectiveID, int newStateID, int playerID);
    ObjectiveState* GetObjectiveState(int objectiveID) const;
    // A negative player ID means the active player.
    ObjectiveState* GetObjectiveState(int objectiveID, int playerID) const;
    // Null when the objective has not begun. The pointer does not own the instance, so it should
    // not be kept across a cancel, clear or load.
    ObjectiveInstance* GetObjective(int objectiveID) const;
    std::vector<ObjectiveInstance*> GetObjectives() const;
    std::vector<ObjectiveInstance*> GetObjectives(ObjectiveStateType objectiveStateType) const;
    std::vector<ObjectiveInstance*> GetObjectives(ObjectiveDisplayType objectiveDisplayType) const;
    void CancelObjective(int objectiveID);
    void SelectObjective(int objectiveID);
    void DeselectObjective() { selectedObjectiveInstance = nullptr; }
    // Null when nothing is selected.
    ObjectiveInstance* SelectedObjective() const { return selectedObjectiveInstance.get(); }
    // Passing null deselects without an event.
    void SetSelectedObjective(std::shared_ptr<ObjectiveInstance> instance);

    PlayerData& SavePlayerObjectives(PlayerData& playerData) const;
    void AssignPlayerObjectives(const PlayerData& playerData);
    MainData& SaveGlobalObjectives(MainData& mainData) const;
    // Replaces the shared list instead of merging into it, and clears the selection.
    void AssignGlobalObjectives(const MainData& mainData);

    // The objectives text: save texts joined by "|".
    static std::string GetObjectivesText(const std::vector<std::shared_ptr<ObjectiveInstance>>& instances);
    // Pieces whose objective is missing are dropped.
    static std::vector<std::shared_ptr<ObjectiveInstance>> ReadObjectivesText(const std::string& text);

private:
    std::shared_ptr<ObjectiveInstance> FindInstance(int objectiveID) const;
    bool IsActivePlayer(int playerID) const;
    // True only for a per-player objective while player switching is allowed; every other
    // objective is shared.
    bool GoesToPlayerList(const Objective& objective) const;

    // Holds the active player's objectives only; those of other players stay as text in their
    // records.
    std::vector<std::shared_ptr<ObjectiveInstance>> playerObjectiveInstances;
    std::vector<std::shared_ptr<ObjectiveInstance>> globalObjectiveInstances;
    // Shares ownership with the list, so the selected instance stays alive even after its list
    // lets go of it.
    std::shared_ptr<ObjectiveInstance> selectedObjectiveInstance;
};

} // namespace Kel
