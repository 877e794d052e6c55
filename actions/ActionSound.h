/*
 * Declares the sound action and two factories, one for starting and one for stopping. Both
 * factories turn a positive fade time into the matching fade and any other time into an immediate
 * change. AssignClip is public and static because the one-shot action resolves its clip the same
 * way. Stored references and runtime references are separate, except for the clip, which is
 * resolved in place.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>

namespace Ostra {
class AudioClip;
}

namespace Kel {

class Sound;

// Explicit numbers keep the meaning of stored values if the names are reordered.
enum class SoundAction { Play = 0, FadeIn = 1, FadeOut = 2, Stop = 3 };

// Plays, fades or stops a sound object.
class ActionSound : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionSound"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSound>(*this); }
    ActionCategory Category() const override { return ActionCategory::Sound; }
    std::string Title() const override { return "Play"; }
    std::string Description() const override {
        return "Triggers a Sound object to start playing. Can be used to fade sounds in or out.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionSound> CreateNew_Play(Sound* sound,
                                                       std::shared_ptr<Ostra::AudioClip> newClip = nullptr,
                                                       float fadeDuration = 0.0f, bool doLoop = false,
                                                       bool ignoreIfAlreadyPlaying = false,
                                                       bool waitUntilFinish = false);
    static std::shared_ptr<ActionSound> CreateNew_Stop(Sound* sound, float fadeDuration = 0.0f,
                                                       bool waitUntilFinish = false);

    // The clip of an OstraObject parameter, else the field.
    static std::shared_ptr<Ostra::AudioClip> AssignClip(std::vector<ActionParameter>* parameters,
                                                        int parameterID,
                                                        const std::shared_ptr<Ostra::AudioClip>& field);

    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<Sound> soundObject;
    // The sound Run and Skip act on. It may be the scene's default sound, in which case
    // soundObject stays empty.
    Ostra::Ref<Sound> runtimeSound;
    // AssignValues overwrites this with the parameter's clip. Null means the sound keeps the clip
    // it already has.
    std::shared_ptr<Ostra::AudioClip> audioClip;
    int audioClipParameterID = -1;
    float fadeTime = 0.0f;
    bool loop = false;
    bool ignoreIfPlaying = false;
    SoundAction soundAction = SoundAction::Play;
    // Used when stopping only; fades and plays leave the children alone.
    bool affectChildren = false;
    bool autoEndOtherMusicWhenPlayed = true;

private:
    // Puts the clip on the sound and ends other music; false when the sound already plays and may not
    // restart.
    bool PrepareToPlay(Sound& sound);
    // The fade time made usable: negative, infinite and not-a-number values become zero.
    float FadeTime() const;
    void StopAll(Sound& sound) const;
};

} // namespace Kel
