#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Ostra {

class AudioMixerGroup;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// Plays a clip. Playback advances with unscaled frame time x frequency x pitch, stops at the
// clip's end (back to sample 0) unless looping, and freezes under the listener pause unless
// ignoreListenerPause is set.
class AudioSource : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.AudioSource"; }

    const std::shared_ptr<AudioClip>& clip() const { return audioClip; }
    // A new clip stops playback and rewinds.
    void SetClip(std::shared_ptr<AudioClip> value);

    // Plays from the current position (0 after Stop or the clip's end); resumes when paused.
    void Play();
    void PlayDelayed(float delaySeconds);
    // Stops and rewinds; one-shots stop too.
    void Stop();
    void Pause();
    void UnPause();
    // Plays alongside the main clip until its own end.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    int oneShotCount() const { return static_cast<int>(oneShots.size()); }

    // A temporary object "One shot audio" at the position, destroyed when the clip ends.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

    // The main clip or a one-shot is sounding (a listener pause does not change this).
    bool isPlaying() const;
    bool isPaused() const { return paused; }

    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    // Outside the clip: clamped, with a warning.
    void SetTimeSamples(int samples);

    float volume() const { return sourceVolume; }
    void SetVolume(float value); // clamped to 0..1
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    bool mute = false;
    float spatialBlend = 0.0f;
    int priority = 128;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // The samples of one channel from the play position, times the volume; zeros when silent
    // or when the clip has no data. A bad channel logs an error.
    void GetOutputData(std::vector<float>& samples, int channel) const;

    // Advances playback; the audio module calls it once a frame.
    void Step(float unscaledDelta, bool listenerPaused);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double position;
    };
    bool CanPlay();

    std::shared_ptr<AudioClip> audioClip;
    std::vector<OneShot> oneShots;
    double position = 0.0; // in sample frames
    float delay = 0.0f;    // seconds before a delayed play starts
    float sourceVolume = 1.0f;
    bool playing = false;
    bool paused = false;
    bool destroyWhenDone = false;
};

} // namespace Ostra
