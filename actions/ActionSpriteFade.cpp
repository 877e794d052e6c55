/*
 * Starts a fade on a SpriteFader and, if asked, waits for as long as the fade is set to last.
 * AssignValues resolves the target into runtimeSpriteFader, which Run and Skip use. For a waited
 * fade, isRunning tells the call of Run that starts it from the one that ends the wait.
 */
#include "actions/ActionSpriteFade.h"

#include "actionlists/ActionFields.h"
#include "characters/SpriteFader.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSpriteFade, "ActionSpriteFade")

void ActionSpriteFade::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Object(visitor, "spriteFader", spriteFader);
    ActionFields::Enum(visitor, "fadeType", fadeType);
    visitor.Field("fadeSpeed", fadeSpeed);
}

void ActionSpriteFade::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeSpriteFader =
        AssignFile<SpriteFader>(parameters, parameterID, constantID, spriteFader.Get(), true);
}

float ActionSpriteFade::Run() {
    SpriteFader* fader = runtimeSpriteFader.Get();
    if (fader == nullptr) return 0.0f;
    // With willWait and a fadeSpeed of 2, the first call returns 2 and the next lands here,
    // returning 0 without starting the fade again.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    // A negative duration is no wait.
    const float time = std::max(fadeSpeed, 0.0f);
    fader->Fade(fadeType, time, -1.0f);
    return willWait ? time : 0.0f;
}

void ActionSpriteFade::Skip() {
    // A duration of 0 replaces fadeSpeed, so a skipped list does not have to wait for the fade.
    if (SpriteFader* fader = runtimeSpriteFader.Get()) fader->Fade(fadeType, 0.0f, -1.0f);
}

std::shared_ptr<ActionSpriteFade> ActionSpriteFade::CreateNew(SpriteFader* spriteFaderToAffect,
                                                              FadeType fadeType, float transitionTime,
                                                              bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionSpriteFade>();
    action->spriteFader = spriteFaderToAffect;
    action->fadeType = fadeType;
    action->fadeSpeed = transitionTime;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
