/*
 * Tests whether the current player has a given ID. AssignValues may replace that ID from a
 * parameter, and CheckCondition compares it with the player that KickStarter reports at that
 * moment.
 */
#include "actions/ActionPlayerCheck.h"

#include "characters/Player.h"
#include "core/KickStarter.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPlayerCheck, "ActionPlayerCheck")

std::string ActionPlayerCheck::Description() const {
    return "Queries which Player template is currently being controlled. This only applies to games for "
           "which "
           "'Player switching' has been allowed in the Settings Manager.";
}

void ActionPlayerCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    visitor.Field("playerID", playerID);
    visitor.Field("playerIDParameterID", playerIDParameterID);
}

void ActionPlayerCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    // The result goes back into playerID, so the next call starts from the last resolved value.
    playerID = AssignInteger(parameters, playerIDParameterID, playerID);
}

bool ActionPlayerCheck::CheckCondition() {
    const Player* player = KickStarter::player();
    // The null test comes first because there may be no player; the answer is then false whatever
    // playerID holds, 0 included.
    return player != nullptr && player->ID() == playerID;
}

std::shared_ptr<ActionPlayerCheck> ActionPlayerCheck::CreateNew(int playerIDToCheck) {
    auto action = Action::CreateNew<ActionPlayerCheck>();
    action->playerID = playerIDToCheck;
    return action;
}

} // namespace Kel
