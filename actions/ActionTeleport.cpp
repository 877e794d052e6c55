/*
 * Moves an object at once to a marker's pose, adjusted for what the position is relative to.
 * AssignParentList picks up the list's local variables, AssignValues turns the set references, IDs
 * and parameters into the runtime ones, and Run works from those. AssignValues hands
 * localVariables to the variable lookup, so the parent list has to be assigned first. Run does its
 * work in one call and returns zero, so the action itself never waits.
 */
#include "actions/ActionTeleport.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/Char.h"
#include "characters/Marker.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "gamedata/Variables.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTeleport, "ActionTeleport")

std::string ActionTeleport::Description() const {
    return "Moves a SceneObject to a Marker instantly. Can also copy the Marker's rotation. The final "
           "position can "
           "optionally be made relative to the active camera, or the player. For example, if the Marker's "
           "position "
           "is (0, 0, 1) and Positon relative to is set to Relative To Active Camera, then the object will "
           "be "
           "teleported in front of the camera.";
}

// Visits the set-up fields only: the runtime references, runtimeVariable and localVariables are
// left out, since AssignValues and AssignParentList fill them in.
void ActionTeleport::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("obToMoveParameterID", obToMoveParameterID);
    visitor.Field("obToMoveID", obToMoveID);
    ActionFields::Object(visitor, "obToMove", obToMove);
    visitor.Field("markerParameterID", markerParameterID);
    visitor.Field("markerID", markerID);
    ActionFields::Object(visitor, "teleporter", teleporter);
    ActionFields::Object(visitor, "relativeSceneObject", relativeSceneObject);
    visitor.Field("relativeSceneObjectID", relativeSceneObjectID);
    visitor.Field("relativeSceneObjectParameterID", relativeSceneObjectParameterID);
    ActionFields::Enum(visitor, "positionRelativeTo", positionRelativeTo);
    visitor.Field("relativeVectorParameterID", relativeVectorParameterID);
    ActionFields::Vector(visitor, "relativeVector", relativeVector);
    visitor.Field("vectorVarParameterID", vectorVarParameterID);
    visitor.Field("vectorVarID", vectorVarID);
    ActionFields::Enum(visitor, "variableLocation", variableLocation);
    visitor.Field("recalculateActivePathFind", recalculateActivePathFind);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("snapCamera", snapCamera);
    visitor.Field("copyRotation", copyRotation);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
}

void ActionTeleport::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
    Action::AssignParentList(actionList);
}

void ActionTeleport::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeObToMove = AssignFile(parameters, obToMoveParameterID, obToMoveID, obToMove.Get());
    runtimeTeleporter = AssignFile<Marker>(parameters, markerParameterID, markerID, teleporter.Get(), true);
    runtimeRelativeSceneObject = AssignFile(parameters, relativeSceneObjectParameterID, relativeSceneObjectID,
                                            relativeSceneObject.Get());
    // The field is both the fallback and the target, so a value taken from a parameter replaces
    // the set vector in this action.
    relativeVector = AssignVector3(parameters, relativeVectorParameterID, relativeVector);
    // Comes after the AssignFile calls above so that the player wins over obToMove; with no
    // player, the object found there stays.
    if (isPlayer)
        if (Player* player = KickStarter::player()) runtimeObToMove = &player->sceneObject();
    // Cleared first, so a variable found for an earlier run is not left behind when the mode is no
    // longer VectorVariable.
    runtimeVariable = nullptr;
    if (positionRelativeTo == PositionRelativeTo::VectorVariable)
        runtimeVariable =
            VariableTargets::Find(variableLocation, vectorVarID, parameters, vectorVarParameterID,
                                  variablesConstantID, variables.Get(), localVariables, isAssetFile);
}

float ActionTeleport::Run() {
    Ostra::SceneObject* object = runtimeObToMove.Get();
    if (object == nullptr) return 0.0f;
    const Marker* marker = runtimeTeleporter.Get();
    // With no marker the object's own pose is the start, so the relative placement below works
    // from where it stands.
    Ostra::Vector3 position = marker != nullptr ? marker->Position() : object->transform().position();
    Ostra::Quaternion rotation = marker != nullptr ? marker->Rotation() : object->transform().rotation();
    ActionLookup::PlaceRelative(positionRelativeTo, !isPlayer, runtimeRelativeSceneObject.Get(),
                                relativeVector, runtimeVariable, position, rotation);
    Char* character = object->GetComponent<Char>();
    if (copyRotation) {
        object->transform().SetRotation(rotation);
        if (character != nullptr) {
            // Without a marker the character keeps the way it faces.
            if (marker != nullptr) character->SetLookDirection(marker->ForwardDirection(), true);
            character->Halt(true);
        }
    }
    // A character is moved through its own Teleport rather than its transform, which also passes
    // on whether an active path is to be worked out again.
    if (character != nullptr)
        character->Teleport(position, recalculateActivePathFind);
    else
        object->transform().SetPosition(position);
    // Comes after the move, so the camera snaps to the player's new place; a camera that does not
    // target the player is left alone.
    if (isPlayer && snapCamera)
        if (MainCamera* mainCamera = KickStarter::mainCamera())
            if (_Camera* camera = mainCamera->attachedCamera(); camera != nullptr && camera->targetIsPlayer)
                camera->MoveCameraInstant();
    // Sent last, when the object has already been given its new place.
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnTeleport(object);
    return 0.0f;
}

// Leaves the IDs and parameters at their defaults and positionRelativeTo at Nothing, so the action
// rests on the two given references.
std::shared_ptr<ActionTeleport> ActionTeleport::CreateNew(Ostra::SceneObject* objectToMove,
                                                          Marker* marketToTeleportTo, bool copyRotation) {
    auto action = Action::CreateNew<ActionTeleport>();
    action->obToMove = objectToMove;
    action->teleporter = marketToTeleportTo;
    action->copyRotation = copyRotation;
    return action;
}

} // namespace Kel
