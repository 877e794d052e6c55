/*
 * Chooses an output socket from the current state of an objective: the first is for an objective
 * with no state, and the rest follow the order of its state list. The list comes from the
 * inventory manager and the current state from the runtime objectives.
 */
#include "actions/ActionObjectiveCheck.h"

#include "core/KickStarter.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Objective.h"
#include "gamedata/RuntimeObjectives.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionObjectiveCheck, "ActionObjectiveCheck")

int ObjectivePlayer(int objectiveID, bool setPlayer, int playerID) {
    const auto inventory = KickStarter::inventoryManager();
    return setPlayer && inventory && inventory->ObjectiveIsPerPlayer(objectiveID) ? playerID : -1;
}

void ActionObjectiveCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheckMultiple::VisitFields(visitor);
    visitor.Field("objectiveID", objectiveID);
    visitor.Field("playerID", playerID);
    visitor.Field("setPlayer", setPlayer);
}

int ActionObjectiveCheck::GetNextOutputIndex() {
    if (numSockets <= 0) return -1;
    const auto inventory = KickStarter::inventoryManager();
    const Objective* objective = inventory ? inventory->GetObjective(objectiveID) : nullptr;
    const RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
    if (objective == nullptr || objectives == nullptr) return -1;
    const ObjectiveState* state =
        objectives->GetObjectiveState(objectiveID, ObjectivePlayer(objectiveID, setPlayer, playerID));
    if (state == nullptr) return 0;
    // The socket is the position plus one, not the state's ID. With state IDs 4, 7 and 9, a
    // current ID of 7 is found at index 1 and gives 2.
    for (std::size_t i = 0; i < objective->states.size(); ++i)
        if (objective->states[i].ID == state->ID) return static_cast<int>(i) + 1;
    return 0;
}

} // namespace Kel
