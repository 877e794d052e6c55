#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"
#include "platform/Object.h"

#include <memory>
#include <string>

namespace Ostra {
class AudioClip;
class AudioSource;
} // namespace Ostra

namespace Kel {

// The playing state of a sound, as the remembered-sound component keeps it.
struct SoundState {
    bool isPlaying = false;
    bool isLooping = false;
    int samplePoint = 0;
    std::string clipID;
    float relativeVolume = 1.0f;
    float maxVolume = 1.0f;
    float smoothVolume = 1.0f;
    float fadeTime = 0.0f;
    float originalFadeTime = 0.0f;
    int fadeType = 0;
    float otherVolume = 1.0f;
    float targetRelativeVolume = 0.0f;
    float originalRelativeVolume = 0.0f;
    float relativeChangeTime = 0.0f;
    float originalRelativeChangeTime = 0.0f;
};

// An audio source under the framework's control: its volume is the authored relative volume,
// scaled by the player's option for its kind, lowered while speech audio plays, eased towards
// that target each frame and faded in or out on request.
class Sound : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Sound"; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    virtual void _Update();

    // Playing and stopping; the Play family does nothing without an audio source.
    void Play();
    void Play(bool loop);
    void Play(const std::shared_ptr<Ostra::AudioClip>& clip, bool loop, int _timeSamples);
    void PlayAtPoint(bool loop, int samplePoint);
    void Interact();
    void TurnOn();
    void FadeIn(float _fadeTime, bool loop, int _timeSamples = 0);
    void FadeOut(float _fadeTime);
    void TurnOff();
    void Stop();
    void Kill();
    // Fades this sound out over 0.1 s when it is of the kind, playing, not ignoreSound and not
    // already fading out.
    void EndOld(SoundType _soundType, const Sound* ignoreSound);

    void SetMaxVolume();
    void SetVolume(float volume);
    void ChangeRelativeVolume(float newRelativeVolume, float changeTime);
    // The ducking step alone.
    void SetFinalVolume();
    void SnapSmoothVolume() { smoothVolume = maxVolume; }

    bool IsPlaying();
    bool IsPlaying(const Ostra::AudioClip* clip);
    bool IsFading() const { return fadeTime > 0.0f; }
    bool IsFadingOut() const { return fadeTime > 0.0f && fadeType == FadeType::fadeOut; }
    Ostra::AudioSource* audioSource();

    // Called for every sound when a scene is left.
    virtual void TryDestroy();
    SoundState& GetSaveData(SoundState& soundData);
    void LoadData(const SoundState& soundData);

    void OnInitialiseScene();
    void OnChangeVolume(SoundType _soundType, float newVolume);
    void OnEnterGameState(GameState gameState);

    SoundType soundType = SoundType::SFX;
    // Keeps playing and updating while the game is paused.
    bool playWhilePaused = false;
    float relativeVolume = 1.0f;
    bool surviveSceneChange = false;
    float maxVolume = 1.0f;
    float smoothVolume = 1.0f;
    // Easing rate per second; 0 or less snaps.
    float smoothUpdateSpeed = 20.0f;
    float fadeTime = 0.0f;
    float originalFadeTime = 0.0f;
    FadeType fadeType = FadeType::fadeIn;
    float otherVolume = 1.0f;
    float originalRelativeVolume = 0.0f;
    float targetRelativeVolume = 0.0f;
    float relativeChangeTime = 0.0f;
    float originalRelativeChangeTime = 0.0f;
    bool applicationIsPaused = false;
    bool gameIsPaused = false;

protected:
    void Subscribe();
    void Unsubscribe();
    void SetSmoothVolume();

private:
    Ostra::Ref<Ostra::AudioSource> _audioSource;
};

} // namespace Kel
