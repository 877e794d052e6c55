/*
 * Turns a character to one of a fixed set of directions, measured from the camera or from the
 * character's own facing. AssignValues resolves the character and may replace the direction from a
 * parameter. Run then starts the turn and polls it through isRunning, while Skip applies the same
 * look vector at once.
 */
#include "actions/ActionCharFaceDirection.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/Char.h"
#include "core/KelGame.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharFaceDirection, "ActionCharFaceDirection")

std::string ActionCharFaceDirection::Description() const {
    return "Makes a Character turn, either instantly or over time, to face a direction relative to the "
           "camera – "
           "i.e. up, down, left or right.";
}

void ActionCharFaceDirection::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("charToMoveParameterID", charToMoveParameterID);
    visitor.Field("charToMoveID", charToMoveID);
    visitor.Field("isInstant", isInstant);
    ActionFields::Enum(visitor, "direction", direction);
    visitor.Field("directionParameterID", directionParameterID);
    ActionFields::Object(visitor, "charToMove", charToMove);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    ActionFields::Enum(visitor, "relativeTo", relativeTo);
}

// Falls back to Up when the parameter is missing, is not an integer or is out of range. The range
// check comes before the cast and treats DownRight as the highest value, so -1 gives Up, as does a
// number above DownRight. A direction added after DownRight would need this limit moved.
CharDirection ActionCharFaceDirection::DirectionFromParameter(std::vector<ActionParameter>* parameters,
                                                              int parameterID) {
    const ActionParameter* parameter = GetParameterWithID(parameters, parameterID);
    if (parameter == nullptr || parameter->parameterType != ParameterType::Integer) return CharDirection::Up;
    if (parameter->intValue < 0 || parameter->intValue > static_cast<int>(CharDirection::DownRight))
        return CharDirection::Up;
    return static_cast<CharDirection>(parameter->intValue);
}

void ActionCharFaceDirection::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeCharToMove = ActionLookup::Character(parameters, isPlayer, playerID, -1, charToMoveParameterID,
                                                charToMoveID, charToMove.Get());
    // A negative ID keeps the direction as set. Otherwise the field itself is overwritten, even by
    // the fallback.
    if (directionParameterID >= 0) direction = DirectionFromParameter(parameters, directionParameterID);
}

Ostra::Vector3 ActionCharFaceDirection::LookVector(const Char& character) const {
    // Passing a null character is how the direction is asked for relative to the camera.
    return KelGame::GetCharLookVector(direction, relativeTo == RelativeTo::Character ? &character : nullptr);
}

float ActionCharFaceDirection::Run() {
    Char* character = runtimeCharToMove.Get();
    if (!isRunning) {
        isRunning = true;
        if (character == nullptr) return 0.0f;
        // A turn over time ends the current path first, so that walking does not compete for the
        // facing.
        if (!isInstant && character->IsMovingAlongPath()) character->EndPath();
        character->SetLookDirection(LookVector(*character), isInstant);
        // The condition covers both tests together: a wait is requested when the turn takes time
        // and willWait is set.
        return !isInstant && willWait ? defaultPauseTime : 0.0f;
    }
    // If the character has gone missing, the wait ends here instead of going on without end.
    if (character != nullptr && character->IsTurning()) return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

// Ignores isInstant and leaves any path in progress alone.
void ActionCharFaceDirection::Skip() {
    if (Char* character = runtimeCharToMove.Get()) character->SetLookDirection(LookVector(*character), true);
}

// Sets charToMove and not the runtime reference, so AssignValues has to run before the action can
// turn anyone.
std::shared_ptr<ActionCharFaceDirection>
ActionCharFaceDirection::CreateNew(Char* character, CharDirection directionToFace, RelativeTo relativeTo,
                                   bool isInstant, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionCharFaceDirection>();
    action->charToMove = character;
    action->direction = directionToFace;
    action->relativeTo = relativeTo;
    action->isInstant = isInstant;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
