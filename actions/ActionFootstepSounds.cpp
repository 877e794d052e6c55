/*
 * Replaces either the walking or the running clips of a footstep-sounds component in a single Run.
 * AssignValues finds the component first, through the player or from the stored reference, and
 * leaves it in runtimeFootstepSounds for Run.
 */
#include "actions/ActionFootstepSounds.h"

#include "actionlists/ActionFields.h"
#include "actions/SystemActionFields.h"
#include "characters/FootstepSounds.h"
#include "characters/Player.h"
#include "platform/AudioClip.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionFootstepSounds, "ActionFootstepSounds")

void ActionFootstepSounds::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Object(visitor, "footstepSounds", footstepSounds);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    ActionFields::Enum(visitor, "footstepSoundType", footstepSoundType);
    SystemActionFields::Assets(visitor, "newSounds", newSounds);
}

void ActionFootstepSounds::AssignValues(std::vector<ActionParameter>* parameters) {
    // Both branches pass on parameterID, so the parameter it refers to has to suit the mode: a
    // player here, a component below.
    if (isPlayer) {
        Player* player = AssignPlayer(playerID, parameters, parameterID);
        runtimeFootstepSounds =
            player != nullptr ? player->GetComponentInChildren<FootstepSounds>() : nullptr;
    } else {
        runtimeFootstepSounds =
            AssignFile<FootstepSounds>(parameters, parameterID, constantID, footstepSounds.Get(), false);
    }
}

// The conditional picks one of the two lists by reference, so the other keeps its clips. The
// assignment replaces and does not append: three old clips and two new ones leave two, and an
// empty newSounds leaves none.
float ActionFootstepSounds::Run() {
    FootstepSounds* component = runtimeFootstepSounds.Get();
    if (component == nullptr) {
        LogWarning("No FootstepSounds component set.");
        return 0.0f;
    }
    (footstepSoundType == FootstepSoundType::Walk ? component->footstepSounds : component->runSounds) =
        newSounds;
    return 0.0f;
}

std::shared_ptr<ActionFootstepSounds>
ActionFootstepSounds::CreateNew(FootstepSounds* footstepSoundsToModify, FootstepSoundType footstepSoundType,
                                const std::vector<std::shared_ptr<Ostra::AudioClip>>& newSounds) {
    auto action = Action::CreateNew<ActionFootstepSounds>();
    action->footstepSounds = footstepSoundsToModify;
    action->footstepSoundType = footstepSoundType;
    action->newSounds = newSounds;
    return action;
}

} // namespace Kel
