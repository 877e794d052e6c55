#pragma once

#include <memory>
#include <string>

namespace Kel {

class Objective;
class ObjectiveState;

// An objective and the state it is in now. An instance whose objective is missing is never kept.
class ObjectiveInstance {
public:
    explicit ObjectiveInstance(int objectiveID, int startingStateID = 0);
    // Reads a save text: objective ID + ":" + state ID.
    explicit ObjectiveInstance(const std::string& saveData);

    Kel::Objective* GetObjective() const { return linkedObjective.get(); }
    int CurrentStateID() const { return currentStateID; }
    // Changes the state under the objective's locks; raises the update event on a change.
    void SetCurrentStateID(int value);
    // None when the state ID names no state of the objective.
    ObjectiveState* CurrentState() const;
    std::string SaveData() const;

private:
    std::shared_ptr<Kel::Objective> linkedObjective;
    int currentStateID = 0;
};

} // namespace Kel
