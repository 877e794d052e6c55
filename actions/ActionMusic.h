/*
 * Declares the music form of a soundtrack action, which differs from its base in its names, its
 * factories and the soundtrack it finds.
 */
#pragma once

#include "actions/ActionSoundtrack.h"

namespace Kel {

// Plays, crossfades, stops or resumes tracks of the music soundtrack.
class ActionMusic : public ActionSoundtrack {
public:
    std::string_view TypeName() const override { return "Kel.ActionMusic"; }
    // Has to name ActionMusic itself, since a copy made as another type would lose the
    // FindSoundtrack override.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMusic>(*this); }
    std::string Title() const override { return "Play music"; }
    std::string Description() const override { return "Plays or queues music clips."; }

    // Given only a track ID, the defaults ask for a looped track that is not queued, with no
    // transition time, no crossfade and no waiting.
    static std::shared_ptr<ActionMusic> CreateNew_Play(int trackID, bool loop = true, bool addToQueue = false,
                                                       float transitionTime = 0.0f, bool doCrossfade = false,
                                                       bool waitUntilFinish = false);
    static std::shared_ptr<ActionMusic> CreateNew_Stop(float transitionTime = 0.0f,
                                                       bool waitUntilFinish = false);
    static std::shared_ptr<ActionMusic> CreateNew_ResumeLastTrack(float transitionTime = 0.0f,
                                                                  bool doRestart = false,
                                                                  bool waitUntilFinish = false);

protected:
    // The override that ties the inherited behaviour to music; it may return null.
    Soundtrack* FindSoundtrack() const override;
};

} // namespace Kel
