/*
 * Holds the settings of an action that alters a sound's relative volume. The sound, the new volume
 * and the change time each have an ID field beside them, so a value can be entered directly or
 * taken from elsewhere. The entered sound and the one used at run time are separate references.
 */
#pragma once

#include "actionlists/Action.h"

namespace Kel {

class Sound;

// Changes the relative volume of a sound object, at once or over a time.
class ActionVolume : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionVolume"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVolume>(*this); }
    ActionCategory Category() const override { return ActionCategory::Sound; }
    std::string Title() const override { return "Change volume"; }
    std::string Description() const override { return "Alters the 'relative volume' of any Sound object."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionVolume> CreateNew(Sound* sound, float newRelativeVolume,
                                                   float transitionTime = 0.0f, bool waitUntilFinish = false);

    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<Sound> soundObject;
    Ostra::Ref<Sound> runtimeSoundObject;
    float newRelativeVolume = 1.0f;
    int newRelativeVolumeParameterID = -1;
    // Length of the change; the default of 0 matches CreateNew, whose transitionTime is also 0
    // unless given.
    float changeTime = 0.0f;
    int changeTimeParameterID = -1;
};

} // namespace Kel
