/*
 * Picks an output from the type of an objective's current state. The objective must be known to
 * the inventory manager before its runtime state is looked up, and a failed step leads to output
 * 0.
 */
#include "actions/ActionObjectiveCheckType.h"

#include "actions/ActionObjectiveCheck.h"
#include "core/KickStarter.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Objective.h"
#include "gamedata/RuntimeObjectives.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionObjectiveCheckType, "ActionObjectiveCheckType")

void ActionObjectiveCheckType::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheckMultiple::VisitFields(visitor);
    visitor.Field("objectiveID", objectiveID);
    visitor.Field("playerID", playerID);
    visitor.Field("setPlayer", setPlayer);
}

int ActionObjectiveCheckType::GetNextOutputIndex() {
    const auto inventory = KickStarter::inventoryManager();
    const RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
    if (!inventory || inventory->GetObjective(objectiveID) == nullptr || objectives == nullptr) return 0;
    const ObjectiveState* state =
        objectives->GetObjectiveState(objectiveID, ObjectivePlayer(objectiveID, setPlayer, playerID));
    // The number of the state type is used directly as the output index, so its values must stay
    // within numSockets.
    return state != nullptr ? static_cast<int>(state->stateType) : 0;
}

} // namespace Kel
