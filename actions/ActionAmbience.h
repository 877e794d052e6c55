/*
 * Turns the inherited soundtrack action into one for ambience by overriding which Soundtrack it
 * finds, and adds factories for playing, stopping and resuming tracks.
 */
#pragma once

#include "actions/ActionSoundtrack.h"

namespace Kel {

// Plays, crossfades, stops or resumes tracks of the ambience soundtrack.
class ActionAmbience : public ActionSoundtrack {
public:
    std::string_view TypeName() const override { return "Kel.ActionAmbience"; }
    // Copies as the derived type; a copy made as the base would lose the FindSoundtrack override.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionAmbience>(*this); }
    std::string Title() const override { return "Play ambience"; }
    std::string Description() const override { return "Plays or queues ambience clips."; }

    // With only a track ID given, the track loops, with zero transition time and no queueing,
    // crossfade or waiting.
    static std::shared_ptr<ActionAmbience>
    CreateNew_Play(int trackID, bool loop = true, bool addToQueue = false, float transitionTime = 0.0f,
                   bool doCrossfade = false, bool waitUntilFinish = false);
    static std::shared_ptr<ActionAmbience> CreateNew_Stop(float transitionTime = 0.0f,
                                                          bool waitUntilFinish = false);
    static std::shared_ptr<ActionAmbience> CreateNew_ResumeLastTrack(float transitionTime = 0.0f,
                                                                     bool doRestart = false,
                                                                     bool waitUntilFinish = false);

protected:
    // Null when there is no state handler.
    Soundtrack* FindSoundtrack() const override;
};

} // namespace Kel
