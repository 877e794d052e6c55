/*
 * Writes a new state for an objective and then recalculates the menus. The write goes to one given
 * player only when setPlayer is on and the objective is kept per player; otherwise the general
 * form is used.
 */
#include "actions/ActionObjectiveSet.h"

#include "core/KickStarter.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeObjectives.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionObjectiveSet, "ActionObjectiveSet")

void ActionObjectiveSet::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("objectiveID", objectiveID);
    visitor.Field("newStateID", newStateID);
    visitor.Field("selectAfter", selectAfter);
    visitor.Field("playerID", playerID);
    visitor.Field("setPlayer", setPlayer);
}

float ActionObjectiveSet::Run() {
    RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
    // Without runtime objectives nothing is written and the menus are not recalculated.
    if (objectives == nullptr) return 0.0f;
    const auto inventory = KickStarter::inventoryManager();
    // A missing inventory manager also leads to the general form, where playerID is not used.
    if (setPlayer && inventory && inventory->ObjectiveIsPerPlayer(objectiveID))
        // The form for a given player never selects the objective.
        objectives->SetObjectiveStateOfPlayer(objectiveID, newStateID, playerID);
    else
        objectives->SetObjectiveState(objectiveID, newStateID, selectAfter);
    // Objective lists show the new state at once.
    for (Menu* menu : PlayerMenus::GetMenus(true))
        menu->Recalculate();
    return 0.0f;
}

} // namespace Kel
