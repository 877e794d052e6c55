/*
 * Creates configured actions for the ambience soundtrack and points the inherited soundtrack logic
 * at the state handler's ambience engine.
 */
#include "actions/ActionAmbience.h"

#include "core/KickStarter.h"
#include "runtime/StateHandler.h"
#include "speech/Soundtrack.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionAmbience, "ActionAmbience")

Soundtrack* ActionAmbience::FindSoundtrack() const {
    StateHandler* state = KickStarter::stateHandler();
    // With no state handler the result is null, so callers must be ready to have no soundtrack.
    return state != nullptr ? state->GetAmbienceEngine() : nullptr;
}

std::shared_ptr<ActionAmbience> ActionAmbience::CreateNew_Play(int trackID, bool loop, bool addToQueue,
                                                               float transitionTime, bool doCrossfade,
                                                               bool waitUntilFinish) {
    // Creating the derived type matters, since its FindSoundtrack override is what picks the
    // ambience engine; the inherited setter then fills in the play settings.
    auto action = Action::CreateNew<ActionAmbience>();
    action->SetPlay(trackID, loop, addToQueue, transitionTime, doCrossfade, waitUntilFinish);
    return action;
}

std::shared_ptr<ActionAmbience> ActionAmbience::CreateNew_Stop(float transitionTime, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionAmbience>();
    action->SetStop(transitionTime, waitUntilFinish);
    return action;
}

std::shared_ptr<ActionAmbience>
ActionAmbience::CreateNew_ResumeLastTrack(float transitionTime, bool doRestart, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionAmbience>();
    action->SetResumeLastTrack(transitionTime, doRestart, waitUntilFinish);
    return action;
}

} // namespace Kel
