/*
 * Drives a soundtrack: plays, crossfades, stops or resumes it, and optionally waits. The class is
 * abstract, and a derived class names the soundtrack through FindSoundtrack, which AssignValues
 * calls before Run or Skip can act. Run makes the change on its first call and uses later calls
 * only for waiting. Skip makes the same change with no transition time.
 */
#include "actions/ActionSoundtrack.h"

#include "actionlists/ActionFields.h"
#include "speech/Soundtrack.h"

#include <cmath>

namespace Kel {

void ActionSoundtrack::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("trackID", trackID);
    visitor.Field("trackIDParameterID", trackIDParameterID);
    visitor.Field("fadeTime", fadeTime);
    visitor.Field("fadeTimeParameterID", fadeTimeParameterID);
    visitor.Field("loop", loop);
    visitor.Field("isQueued", isQueued);
    visitor.Field("resumeFromStart", resumeFromStart);
    visitor.Field("resumeIfPlayedBefore", resumeIfPlayedBefore);
    visitor.Field("willWaitComplete", willWaitComplete);
    ActionFields::Enum(visitor, "musicAction", musicAction);
    visitor.Field("loopingOverlapTime", loopingOverlapTime);
}

void ActionSoundtrack::AssignValues(std::vector<ActionParameter>* parameters) {
    trackID = AssignInteger(parameters, trackIDParameterID, trackID);
    const float time = AssignFloat(parameters, fadeTimeParameterID, fadeTime);
    // An infinite or not-a-number time is refused and the previous fadeTime stays, so one bad
    // parameter value does not reach the soundtrack.
    if (std::isfinite(time))
        fadeTime = time;
    else
        LogWarning("Cannot fade over a time that is not a number.");
    soundtrack = FindSoundtrack();
}

float ActionSoundtrack::Perform(Soundtrack& target, float time) const {
    switch (musicAction) {
    case MusicAction::Play:
        return target.Play(trackID, loop, isQueued, time, resumeIfPlayedBefore, 0, loopingOverlapTime);
    case MusicAction::Crossfade:
        return target.Crossfade(trackID, loop, isQueued, time, resumeIfPlayedBefore, 0, loopingOverlapTime);
    case MusicAction::Stop:
        return target.StopAll(time, true);
    case MusicAction::ResumeLastStopped:
        return target.ResumeLastQueue(time, resumeFromStart);
    }
    return 0.0f;
}

// Waiting for the end makes sense only for a track that starts now and stops by itself, so loops
// and queued tracks are excluded.
bool ActionSoundtrack::WaitsForCompletion() const {
    return (musicAction == MusicAction::Play || musicAction == MusicAction::Crossfade) && !loop &&
           !isQueued && willWaitComplete;
}

float ActionSoundtrack::Run() {
    Soundtrack* target = soundtrack.Get();
    if (target == nullptr) return 0.0f;
    if (!isRunning) {
        isRunning = true;
        const float changeTime = Perform(*target, fadeTime);
        // Waiting for the whole track comes before waiting for the transition, and does not depend
        // on willWait. A plain 2-second crossfade with willWait returns 2 instead, and the next
        // call ends the action.
        if (WaitsForCompletion()) return defaultPauseTime;
        if (changeTime > 0.0f && willWait && !isQueued) return changeTime;
        isRunning = false;
        return 0.0f;
    }
    // Polls until the track stops or another one takes over, so a track replaced from elsewhere
    // does not hold up the list.
    if (WaitsForCompletion() && target->GetCurrentTrackID() == trackID && target->IsPlaying())
        return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

void ActionSoundtrack::Skip() {
    if (Soundtrack* target = soundtrack.Get()) Perform(*target, 0.0f);
}

// Here waitUntilFinish covers the transition; willWaitComplete, resumeIfPlayedBefore and
// loopingOverlapTime keep the values they had.
void ActionSoundtrack::SetPlay(int newTrackID, bool newLoop, bool addToQueue, float transitionTime,
                               bool doCrossfade, bool waitUntilFinish) {
    musicAction = doCrossfade ? MusicAction::Crossfade : MusicAction::Play;
    trackID = newTrackID;
    loop = newLoop;
    isQueued = addToQueue;
    fadeTime = transitionTime;
    willWait = waitUntilFinish;
}

void ActionSoundtrack::SetStop(float transitionTime, bool waitUntilFinish) {
    musicAction = MusicAction::Stop;
    fadeTime = transitionTime;
    willWait = waitUntilFinish;
}

void ActionSoundtrack::SetResumeLastTrack(float transitionTime, bool doRestart, bool waitUntilFinish) {
    musicAction = MusicAction::ResumeLastStopped;
    fadeTime = transitionTime;
    resumeFromStart = doRestart;
    willWait = waitUntilFinish;
}

} // namespace Kel
