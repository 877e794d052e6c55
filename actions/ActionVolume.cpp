/*
 * Changes the relative volume of a Sound, at once or over a time, and can hold the list until the
 * change is over. AssignValues resolves the sound and the two numbers. Run starts the change and,
 * if it waits, is called a second time to finish, with isRunning telling the two calls apart.
 */
#include "actions/ActionVolume.h"

#include "actionlists/ActionFields.h"
#include "speech/Sound.h"

#include <cmath>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVolume, "ActionVolume")

void ActionVolume::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Object(visitor, "soundObject", soundObject);
    visitor.Field("newRelativeVolume", newRelativeVolume);
    visitor.Field("newRelativeVolumeParameterID", newRelativeVolumeParameterID);
    visitor.Field("changeTime", changeTime);
    visitor.Field("changeTimeParameterID", changeTimeParameterID);
}

void ActionVolume::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeSoundObject = AssignFile<Sound>(parameters, parameterID, constantID, soundObject.Get(), false);
    // Pairs each parameter ID with a pointer to its field so both pass the same check. An infinite
    // or NaN value is dropped with a warning, and the field keeps its former number.
    for (auto [id, field] : {std::pair{newRelativeVolumeParameterID, &newRelativeVolume},
                             std::pair{changeTimeParameterID, &changeTime}}) {
        const float value = AssignFloat(parameters, id, *field);
        if (std::isfinite(value))
            *field = value;
        else
            LogWarning("Cannot change the volume by a value that is not a number.");
    }
}

float ActionVolume::Run() {
    // Second call, after the wait: it only clears the flag, so the change is not started again.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    Sound* sound = runtimeSoundObject.Get();
    if (sound != nullptr) sound->ChangeRelativeVolume(newRelativeVolume, changeTime);
    // With a changeTime of 2 and willWait set, the first call returns 2 and the next returns 0.
    // Without a sound there is nothing to wait for.
    if (sound != nullptr && willWait && changeTime > 0.0f) {
        isRunning = true;
        return changeTime;
    }
    return 0.0f;
}

void ActionVolume::Skip() {
    // A timed change is applied at once.
    if (Sound* sound = runtimeSoundObject.Get()) sound->ChangeRelativeVolume(newRelativeVolume, 0.0f);
}

std::shared_ptr<ActionVolume> ActionVolume::CreateNew(Sound* sound, float newRelativeVolume,
                                                      float transitionTime, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionVolume>();
    action->soundObject = sound;
    action->newRelativeVolume = newRelativeVolume;
    action->changeTime = transitionTime;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
