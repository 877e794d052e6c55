/*
 * Resolves an object, a state machine name and an event name, then hands them to the Vorn bridge.
 * AssignValues has to come before Run, because Run looks only at runtimeLinkedObject and not at
 * the entered linkedObject. Run returns 0 on every path, so it reports no time to wait.
 */
#include "actions/ActionVorn.h"

#include "actionlists/ActionFields.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "core/VornIntegration.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVorn, "ActionVorn")

void ActionVorn::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Object(visitor, "linkedObject", linkedObject);
    ActionFields::Text(visitor, "fsmName", fsmName);
    visitor.Field("fsmNameParameterID", fsmNameParameterID);
    ActionFields::Text(visitor, "eventName", eventName);
    visitor.Field("eventNameParameterID", eventNameParameterID);
}

void ActionVorn::AssignValues(std::vector<ActionParameter>* parameters) {
    // With isPlayer set, the linked object and its IDs are ignored, and a player that can't be
    // found clears the target.
    if (isPlayer) {
        Player* player = AssignPlayer(playerID, parameters, playerParameterID);
        runtimeLinkedObject = player != nullptr ? &player->sceneObject() : nullptr;
    } else {
        runtimeLinkedObject = AssignFile(parameters, parameterID, constantID, linkedObject.Get());
    }
    // Both names are overwritten in place, so a resolved value is the fallback for the next call;
    // linkedObject, in contrast, stays as entered.
    fsmName = AssignString(parameters, fsmNameParameterID, fsmName);
    eventName = AssignString(parameters, eventNameParameterID, eventName);
}

float ActionVorn::Run() {
    // The warning doesn't end the run; the null check on the resolved object below decides that.
    if (isPlayer && KickStarter::player() == nullptr)
        LogWarning("Cannot use Player's FSM since no Player was found!");
    Ostra::SceneObject* object = runtimeLinkedObject.Get();
    if (object == nullptr || eventName.empty()) return 0.0f;
    // An empty machine name picks the overload that is given the event alone.
    if (fsmName.empty())
        VornIntegration::CallEvent(object, eventName);
    else
        VornIntegration::CallEvent(object, fsmName, eventName);
    return 0.0f;
}

std::shared_ptr<ActionVorn> ActionVorn::CreateNew(Ostra::SceneObject* fsmObject,
                                                  const std::string& eventToCall,
                                                  const std::string& fsmName) {
    auto action = Action::CreateNew<ActionVorn>();
    action->linkedObject = fsmObject;
    action->eventName = eventToCall;
    action->fsmName = fsmName;
    return action;
}

} // namespace Kel
