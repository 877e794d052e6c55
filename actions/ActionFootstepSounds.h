/*
 * Declares an action that holds its own list of clips and two references to a component, one as
 * set up and one as resolved by AssignValues.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <vector>

namespace Ostra {
// A declaration is enough here, because a shared_ptr can be held without the full type.
class AudioClip;
}

namespace Kel {

class FootstepSounds;

enum class FootstepSoundType { Walk = 0, Run = 1 };

// Replaces the walking or running clips of a footstep-sounds component.
class ActionFootstepSounds : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionFootstepSounds"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionFootstepSounds>(*this); }
    ActionCategory Category() const override { return ActionCategory::Sound; }
    std::string Title() const override { return "Change footsteps"; }
    std::string Description() const override {
        return "Changes the sounds used by a FootstepSounds component.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionFootstepSounds>
    CreateNew(FootstepSounds* footstepSoundsToModify, FootstepSoundType footstepSoundType,
              const std::vector<std::shared_ptr<Ostra::AudioClip>>& newSounds);

    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<FootstepSounds> footstepSounds;
    // Written by AssignValues and read by Run. Null makes Run log a warning and change nothing.
    Ostra::Ref<FootstepSounds> runtimeFootstepSounds;
    // When true, footstepSounds and constantID are not consulted; the component is searched for
    // from the player that playerID and parameterID lead to.
    bool isPlayer = false;
    int playerID = -1;
    FootstepSoundType footstepSoundType = FootstepSoundType::Walk;
    std::vector<std::shared_ptr<Ostra::AudioClip>> newSounds;
};

} // namespace Kel
