#pragma once

#include "gamedata/ITranslatable.h"
#include "platform/Timeline.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Char;
class Speech;

// Natural: a line runs its own course once started; ClipDuration: it lasts as long as its clip.
enum class SpeechTrackPlaybackMode { Natural = 0, ClipDuration = 1 };

// One line of a speech clip, in the base language.
struct SpeechPlayableData {
    int lineID = -1;
    std::string messageText;
};

class SpeechPlayableBehaviour;

// A clip of a speech track: one line.
class SpeechPlayableClip : public Ostra::PlayableAsset {
public:
    using Ostra::PlayableAsset::PlayableAsset;
    std::string_view TypeName() const override { return "Kel.SpeechPlayableClip"; }

    std::shared_ptr<Ostra::PlayableBehaviour> CreatePlayable(Ostra::PlayableGraph& graph,
                                                             Ostra::SceneObject& owner) override;
    // The text, or "Speech text" when there is none.
    std::string GetDisplayName() const;
    SpeechPlayableBehaviour* LastSetBehaviour() const { return lastSetBehaviour.get(); }

    bool isPlayerLine = false;
    int playerID = -1;
    Ostra::Ref<Char> speaker;
    SpeechPlayableData speechPlayableData;
    SpeechTrackPlaybackMode speechTrackPlaybackMode = SpeechTrackPlaybackMode::Natural;
    int trackInstanceID = 0;

private:
    friend class SpeechTrack;
    std::shared_ptr<SpeechPlayableBehaviour> lastSetBehaviour;
};

// Starts its clip's line once, when the clip first plays.
class SpeechPlayableBehaviour : public Ostra::PlayableBehaviour {
public:
    void Init(const SpeechPlayableData& data, const Ostra::Ref<Char>& speaker, bool isPlayerLine,
              int playerID, SpeechTrackPlaybackMode playbackMode, int trackInstanceID);
    bool IsValid() const { return !speechPlayableData.messageText.empty(); }

    void OnBehaviourPlay(Ostra::Playable& playable, const Ostra::FrameData& info) override;
    void PrepareFrame(Ostra::Playable& playable, const Ostra::FrameData& info) override;

    const Ostra::Ref<Char>& Speaker() const { return speaker; }
    const std::shared_ptr<Speech>& GetSpeech() const { return speech; }

    SpeechPlayableData speechPlayableData;
    SpeechTrackPlaybackMode speechTrackPlaybackMode = SpeechTrackPlaybackMode::Natural;
    bool isPlayerLine = false;
    int playerID = -1;
    // The line is still to be started.
    bool isPlaying = false;
    int trackInstanceID = 0;

private:
    Ostra::Ref<Char> speaker;
    std::shared_ptr<Speech> speech;
};

// Ends the track speaker's line when no clip is active (in ClipDuration) and when the timeline stops.
class SpeechPlayableMixer : public Ostra::PlayableBehaviour {
public:
    void ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData& info,
                      Ostra::Object* playerData) override;
    void OnGraphStop(Ostra::Playable& playable) override;
    void StopSpeaking();

    int trackInstanceID = 0;
    SpeechTrackPlaybackMode playbackMode = SpeechTrackPlaybackMode::Natural;
    Ostra::Ref<Char> speaker;
    bool speakerSet = false;
};

// A timeline track of one speaker's lines.
class SpeechTrack : public Ostra::TrackAsset, public ITranslatable {
public:
    using Ostra::TrackAsset::TrackAsset;
    std::string_view TypeName() const override { return "Kel.SpeechTrack"; }

    std::shared_ptr<Ostra::PlayableBehaviour>
    CreateTrackMixer(Ostra::PlayableGraph& graph, Ostra::SceneObject& owner, int inputCount) override;
    std::vector<SpeechPlayableClip*> GetClipsArray() const;
    SpeechPlayableClip* GetClip(int index) const;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::Speech; }

    // The player with that ID when switching is allowed and the ID is 0 or more, else the current
    // player; none, with a warning, for a template that is missing or whose player is absent.
    static Char* AssignPlayer(int playerID);

    bool isPlayerLine = false;
    int playerID = -1;
    Ostra::Ref<Ostra::SceneObject> speakerObject;
    int speakerConstantID = 0;
    SpeechTrackPlaybackMode playbackMode = SpeechTrackPlaybackMode::Natural;
};

} // namespace Kel
