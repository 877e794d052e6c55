/*
 * Supplies the soundtrack that a music action works on and builds ready-made music actions. The
 * factories hand their arguments to the Set methods inherited from ActionSoundtrack, so the
 * meaning of each setting is kept there.
 */
#include "actions/ActionMusic.h"

#include "core/KickStarter.h"
#include "runtime/StateHandler.h"
#include "speech/Soundtrack.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMusic, "ActionMusic")

Soundtrack* ActionMusic::FindSoundtrack() const {
    StateHandler* state = KickStarter::stateHandler();
    return state != nullptr ? state->GetMusicEngine() : nullptr;
}

std::shared_ptr<ActionMusic> ActionMusic::CreateNew_Play(int trackID, bool loop, bool addToQueue,
                                                         float transitionTime, bool doCrossfade,
                                                         bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionMusic>();
    // Numbers and bools convert to each other silently, so this order must stay in step with
    // SetPlay.
    action->SetPlay(trackID, loop, addToQueue, transitionTime, doCrossfade, waitUntilFinish);
    return action;
}

std::shared_ptr<ActionMusic> ActionMusic::CreateNew_Stop(float transitionTime, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionMusic>();
    action->SetStop(transitionTime, waitUntilFinish);
    return action;
}

std::shared_ptr<ActionMusic> ActionMusic::CreateNew_ResumeLastTrack(float transitionTime, bool doRestart,
                                                                    bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionMusic>();
    action->SetResumeLastTrack(transitionTime, doRestart, waitUntilFinish);
    return action;
}

} // namespace Kel
