#pragma once

#include "actionlists/Action.h"

namespace Kel {

class Soundtrack;

enum class MusicAction { Play = 0, Stop = 1, Crossfade = 2, ResumeLastStopped = 3 };

// What the music and ambience actions share: they differ only in the soundtrack they drive.
class ActionSoundtrack : public Action {
public:
    ActionCategory Category() const override { return ActionCategory::Sound; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    int trackID = 0;
    int trackIDParameterID = -1;
    float fadeTime = 0.0f;
    int fadeTimeParameterID = -1;
    bool loop = false;
    bool isQueued = false;
    bool resumeFromStart = true;
    bool resumeIfPlayedBefore = false;
    bool willWaitComplete = false;
    MusicAction musicAction = MusicAction::Play;
    float loopingOverlapTime = 0.0f;

protected:
    // The soundtrack this action drives; none when there is none.
    virtual Soundtrack* FindSoundtrack() const = 0;
    void SetPlay(int newTrackID, bool newLoop, bool addToQueue, float transitionTime, bool doCrossfade,
                 bool waitUntilFinish);
    void SetStop(float transitionTime, bool waitUntilFinish);
    void SetResumeLastTrack(float transitionTime, bool doRestart, bool waitUntilFinish);

private:
    float Perform(Soundtrack& soundtrack, float time) const;
    bool WaitsForCompletion() const;

    Ostra::Ref<Soundtrack> soundtrack;
};

} // namespace Kel
