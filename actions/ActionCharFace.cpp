/*
 * Turns a character's body or head towards an object, makes it copy the object's facing, or
 * releases its head. AssignValues resolves the character and the target first, and everything
 * later works from those two runtime references. Run starts the turn on its first call and, if
 * asked to wait, polls the character on later calls until the turning stops; isRunning separates
 * the two phases. Skip applies the turn at once. Both rely on BodyTarget, LookVector and
 * HeadTarget to work out where to look.
 */
#include "actions/ActionCharFace.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/Char.h"
#include "characters/Marker.h"
#include "characters/Player.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharFace, "ActionCharFace")

std::string ActionCharFace::Description() const {
    return "Makes a Character turn, either instantly or over time. Can turn to face another object, or copy "
           "that "
           "object's facing direction.";
}

// The two runtime references are not visited, as AssignValues derives them from these fields.
void ActionCharFace::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("charToMoveParameterID", charToMoveParameterID);
    visitor.Field("faceObjectParameterID", faceObjectParameterID);
    visitor.Field("charToMoveID", charToMoveID);
    visitor.Field("faceObjectID", faceObjectID);
    visitor.Field("isInstant", isInstant);
    ActionFields::Object(visitor, "charToMove", charToMove);
    ActionFields::Object(visitor, "faceObject", faceObject);
    visitor.Field("copyRotation", copyRotation);
    visitor.Field("facePlayer", facePlayer);
    visitor.Field("facePlayerID", facePlayerID);
    ActionFields::Enum(visitor, "faceType", faceType);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    visitor.Field("lookUpDown", lookUpDown);
    visitor.Field("stopLooking", stopLooking);
    visitor.Field("lookAtHead", lookAtHead);
}

void ActionCharFace::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeCharToMove = ActionLookup::Character(parameters, isPlayer, playerID, playerParameterID,
                                                charToMoveParameterID, charToMoveID, charToMove.Get());
    // faceObjectParameterID serves both cases: it refers to a player when facePlayer is set and to
    // an object otherwise. If no player is found the target becomes null, and a turn towards it
    // does nothing.
    if (facePlayer) {
        Player* player = AssignPlayer(facePlayerID, parameters, faceObjectParameterID);
        runtimeFaceObject = player != nullptr ? &player->sceneObject() : nullptr;
    } else {
        runtimeFaceObject = AssignFile(parameters, faceObjectParameterID, faceObjectID, faceObject.Get());
    }
}

// Expects a non-null object. A centre point meant for the icon position alone does not count, and
// the object itself is returned.
Ostra::SceneObject* ActionCharFace::BodyTarget(Ostra::SceneObject* object) const {
    if (const Hotspot* hotspot = object->GetComponent<Hotspot>())
        if (hotspot->centrePoint.Get() != nullptr &&
            hotspot->centrePointOverrides != CentrePointOverrides::IconPositionOnly)
            return &hotspot->centrePoint->sceneObject();
    return object;
}

// The result is a direction and not a position, and the plain difference is not normalised: from
// (1, 0, 2) to (4, 0, 6) it is (3, 0, 4).
Ostra::Vector3 ActionCharFace::LookVector(Char& character, Ostra::SceneObject& object) const {
    if (copyRotation) {
        // A marker supplies its own forward direction, which takes precedence over that of its
        // transform.
        if (const Marker* marker = object.GetComponent<Marker>()) return marker->ForwardDirection();
        return object.transform().forward();
    }
    const Ostra::Vector3 target = object.transform().position();
    // In screen space the direction is measured as seen on screen, so the world positions cannot
    // simply be subtracted.
    if (SceneSettings::ActInScreenSpace())
        return KelGame::GetScreenDirection(character.Transform().position(), target);
    return target - character.Transform().position();
}

// Returns the transform to follow and writes a displacement into offset. hotspotFirst puts a
// hotspot's facing position ahead of both the neck bone and the centre point; otherwise the neck
// bone comes first when lookAtHead is set.
Ostra::Transform* ActionCharFace::HeadTarget(Ostra::SceneObject& object, Ostra::Vector3& offset,
                                             bool hotspotFirst) const {
    // Cleared at the start because several of the returns below leave it alone.
    offset = Ostra::Vector3();
    const Hotspot* hotspot = object.GetComponent<Hotspot>();
    if (hotspotFirst && hotspot != nullptr) {
        offset = hotspot->GetFacingPosition(true);
        return &object.transform();
    }
    if (lookAtHead) {
        if (const Char* other = object.GetComponent<Char>()) {
            // A neck bone is itself the point to look at, so the offset stays zero. Without one,
            // the message is logged and the character's own transform is used.
            if (other->neckBone.Get() != nullptr) return other->neckBone.Get();
            Log("Cannot look at " + object.name() + "'s head as their 'Neck bone' has not been defined.");
            return &object.transform();
        }
    }
    if (hotspot != nullptr) {
        // A centre point has its own transform and needs no offset; without one, the hotspot's
        // facing position supplies it.
        if (hotspot->centrePoint.Get() != nullptr &&
            hotspot->centrePointOverrides != CentrePointOverrides::IconPositionOnly)
            return hotspot->centrePoint.Get();
        offset = hotspot->GetFacingPosition(true);
    }
    return &object.transform();
}

// Both the character and the isPlayer setting must say player. Given that, tilting applies in
// first person when lookUpDown is set, or in any view when the movement method is None.
bool ActionCharFace::TiltsPlayer(const Char& character) const {
    if (!character.IsPlayer() || !isPlayer) return false;
    const auto settings = KickStarter::settingsManager();
    if (!settings) return false;
    return (lookUpDown && settings->IsInFirstPerson()) || settings->movementMethod == MovementMethod::None;
}

float ActionCharFace::Run() {
    Char* character = runtimeCharToMove.Get();
    Ostra::SceneObject* object = runtimeFaceObject.Get();
    if (!isRunning) {
        isRunning = true;
        // Releasing the head needs no target, so this is the one case in which a null object is
        // accepted.
        const bool headStop = faceType == CharFaceType::Head && stopLooking;
        if ((object == nullptr && !headStop) || character == nullptr) return 0.0f;
        if (headStop) {
            character->ClearHeadTurnTarget(isInstant, HeadFacing::Manual);
        } else if (faceType == CharFaceType::Head) {
            Ostra::Vector3 offset;
            Ostra::Transform* target = HeadTarget(*object, offset, false);
            character->SetHeadTurnTarget(target, offset, isInstant, HeadFacing::Manual);
        } else {
            // A turn over time first ends the path being walked, as walking would steer the facing
            // as well. An instant turn leaves the path running.
            if (!isInstant && character->IsMovingAlongPath()) character->EndPath();
            if (TiltsPlayer(*character)) {
                object = BodyTarget(object);
                // The cast to Player depends on TiltsPlayer having checked IsPlayer.
                static_cast<Player*>(character)->SetTilt(object->transform().position(), isInstant);
            } else if (!copyRotation) {
                object = BodyTarget(object);
            }
            // Done after the tilt as well, since the tilt does not replace the turn of the body.
            character->SetLookDirection(LookVector(*character, *object), isInstant);
        }
        // An instant turn has nothing to wait for, so willWait is ignored.
        if (isInstant) return 0.0f;
        return willWait ? defaultPauseTime : 0.0f;
    }
    if (character != nullptr) {
        // Head and body turns are tracked separately, so the one that was started is the one
        // polled.
        if (faceType == CharFaceType::Head && character->IsMovingHead()) return defaultPauseTime;
        if (faceType == CharFaceType::Body && character->IsTurning()) return defaultPauseTime;
        const auto settings = KickStarter::settingsManager();
        // Once the body has finished turning in first person, the free-aim input is cleared so
        // that earlier aiming does not carry on from the new view.
        if (faceType == CharFaceType::Body && lookUpDown && isPlayer && settings &&
            settings->IsInFirstPerson())
            if (PlayerInput* input = KickStarter::playerInput()) input->ClearFreeAimInput();
    }
    isRunning = false;
    return 0.0f;
}

// Passes true for instant throughout, whatever isInstant says, and does not touch isRunning.
void ActionCharFace::Skip() {
    Char* character = runtimeCharToMove.Get();
    Ostra::SceneObject* object = runtimeFaceObject.Get();
    const bool headStop = faceType == CharFaceType::Head && stopLooking;
    if ((object == nullptr && !headStop) || character == nullptr) return;
    if (headStop) {
        character->ClearHeadTurnTarget(true, HeadFacing::Manual);
        return;
    }
    if (faceType == CharFaceType::Head) {
        Ostra::Vector3 offset;
        Ostra::Transform* target = HeadTarget(*object, offset, true);
        character->SetHeadTurnTarget(target, offset, true, HeadFacing::Manual);
        return;
    }
    // When rotation is copied, the object must stay itself, because its own facing is wanted and
    // not that of its centre point.
    if (!copyRotation) object = BodyTarget(object);
    character->SetLookDirection(LookVector(*character, *object), true);
    const auto settings = KickStarter::settingsManager();
    // Head turns have returned by now, so this applies to the body. IsPlayer is tested first,
    // which the cast below depends on.
    if (character->IsPlayer() && lookUpDown && isPlayer && settings && settings->IsInFirstPerson())
        static_cast<Player*>(character)->SetTilt(object->transform().position(), true);
}

// Leaves faceType at Body and isPlayer at false, so an action built here does not tilt the view.
std::shared_ptr<ActionCharFace> ActionCharFace::CreateNew_BodyFace(Char* character,
                                                                   Ostra::SceneObject* objectToFace,
                                                                   bool useObjectRotation, bool isInstant,
                                                                   bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionCharFace>();
    action->charToMove = character;
    action->faceObject = objectToFace;
    action->copyRotation = useObjectRotation;
    action->isInstant = isInstant;
    action->willWait = waitUntilFinish;
    return action;
}

std::shared_ptr<ActionCharFace> ActionCharFace::CreateNew_HeadTurn(Char* character,
                                                                   Ostra::SceneObject* objectToFace,
                                                                   bool faceHeadIfCharacter, bool isInstant,
                                                                   bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionCharFace>();
    action->charToMove = character;
    action->faceObject = objectToFace;
    action->faceType = CharFaceType::Head;
    action->lookAtHead = faceHeadIfCharacter;
    action->isInstant = isInstant;
    action->willWait = waitUntilFinish;
    return action;
}

// No target is set, which Run and Skip accept because faceType is Head and stopLooking is true.
std::shared_ptr<ActionCharFace> ActionCharFace::CreateNew_HeadStop(Char* character, bool isInstant) {
    auto action = Action::CreateNew<ActionCharFace>();
    action->charToMove = character;
    action->faceType = CharFaceType::Head;
    action->stopLooking = true;
    action->isInstant = isInstant;
    return action;
}

} // namespace Kel
