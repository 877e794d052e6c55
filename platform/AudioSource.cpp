/*
 * Keeps the play state of one sound source: a main clip with a fractional frame position, and a
 * list of one-shots that each carry their own position. The public calls only change this state;
 * Step, run once a frame, is what moves the positions, drops finished sounds and ends the main
 * clip. One paused flag covers the main clip and the one-shots together. Enabling registers the
 * source with the AudioModule, and disabling stops, rewinds and unregisters it.
 */
#include "platform/AudioSource.h"

#include "platform/AudioListener.h"
#include "platform/Debug.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <cmath>

namespace Ostra {

namespace {

// Moves a position by `frames`; false when a non-looping sound ran off either end.
bool Advance(double& position, double frames, int length, bool looping) {
    position += frames;
    if (looping) {
        // With length 100, position 95 plus 10 frames wraps to 5.
        position = std::fmod(position, static_cast<double>(length));
        // fmod keeps the sign of its input, so backward play needs this: 2 minus 5 frames gives
        // -3, which becomes 97 of 100.
        if (position < 0.0) position += length;
        return true;
    }
    return position >= 0.0 && position < static_cast<double>(length);
}

} // namespace

void AudioSource::OnEnable() {
    Engine::Instance().Module<AudioModule>().Register(*this);
    // Runs on every enable, and OnDisable has rewound the source, so re-enabling starts the clip
    // again from frame 0.
    if (playOnAwake && audioClip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* audio = Engine::Instance().FindModule<AudioModule>()) audio->Unregister(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    // Setting the same clip again leaves playback and position untouched.
    if (value == audioClip) return;
    Stop();
    audioClip = std::move(value);
}

bool AudioSource::CanPlay() {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("Can not play a disabled audio source", this);
    return false;
}

void AudioSource::Play() {
    if (!audioClip || !CanPlay()) return;
    // The position is left alone, so Play on a source that is already playing does not restart it.
    playing = true;
    paused = false;
    delay = 0.0f;
}

void AudioSource::PlayDelayed(float delaySeconds) {
    Play();
    // Must follow Play, which zeroes the delay and may refuse to start.
    if (playing) delay = std::max(0.0f, delaySeconds);
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    position = 0.0;
    delay = 0.0f;
    oneShots.clear();
}

void AudioSource::Pause() {
    paused = true;
}

void AudioSource::UnPause() {
    paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!CanPlay()) return;
    // The flag is shared, so a one-shot also resumes a paused main clip.
    paused = false;
    oneShots.push_back({std::move(oneShot), volumeScale, 0.0});
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    if (!clip) {
        Debug::LogWarning("PlayClipAtPoint was called with a null AudioClip.");
        return;
    }
    SceneObject* object = SceneObject::Create("One shot audio");
    object->transform().SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->spatialBlend = 1.0f;
    source->destroyWhenDone = true;
    // Started explicitly, because playOnAwake does nothing for a source enabled before it has a
    // clip.
    source->Play();
}

bool AudioSource::isPlaying() const {
    // Also true while a delayed play is still waiting.
    return !paused && (playing || !oneShots.empty());
}

float AudioSource::time() const {
    return audioClip ? static_cast<float>(position / audioClip->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (audioClip)
        SetTimeSamples(static_cast<int>(std::floor(seconds * static_cast<float>(audioClip->frequency()))));
}

int AudioSource::timeSamples() const {
    return static_cast<int>(std::floor(position));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!audioClip) return;
    if (samples < 0 || samples >= audioClip->samples()) {
        Debug::LogWarning("AudioSource '" + name() + "': position " + std::to_string(samples) +
                              " is outside the clip; clamped.",
                          this);
        samples = Mathf::Clamp(samples, 0, audioClip->samples() - 1);
    }
    position = samples;
}

void AudioSource::SetVolume(float value) {
    sourceVolume = Mathf::Clamp01(value);
}

void AudioSource::GetOutputData(std::vector<float>& samples, int channel) const {
    // Cleared first so that each early return below leaves silence in the buffer.
    std::fill(samples.begin(), samples.end(), 0.0f);
    if (!audioClip) return;
    if (channel < 0 || channel >= audioClip->channels()) {
        Debug::LogError("AudioSource '" + name() + "': GetOutputData asked for channel " +
                            std::to_string(channel) + " of a clip with " +
                            std::to_string(audioClip->channels()) + ".",
                        this);
        return;
    }
    if (!playing || paused || delay > 0.0f || mute || !audioClip->hasData()) return;
    const int length = audioClip->samples();
    const int start = timeSamples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        int frame = start + static_cast<int>(i);
        if (loop) frame %= length;
        samples[i] = audioClip->Sample(frame, channel) * sourceVolume;
    }
}

void AudioSource::Step(float unscaledDelta, bool listenerPaused) {
    // Nothing moves past this point while paused: a delay stops counting and a temporary object is
    // not destroyed.
    if (paused || (listenerPaused && !ignoreListenerPause)) return;
    // One-shots use the size of the pitch, so they run forward even when it is negative.
    for (OneShot& shot : oneShots)
        shot.position += static_cast<double>(unscaledDelta) * shot.clip->frequency() * std::fabs(pitch);
    std::erase_if(oneShots, [](const OneShot& shot) { return shot.position >= shot.clip->samples(); });
    if (playing && audioClip) {
        float dt = unscaledDelta;
        if (delay > 0.0f) {
            // The wait uses up only its share of the frame: a delay of 0.01 s in a 0.016 s frame
            // leaves 0.006 s of playback.
            const float waited = std::min(delay, dt);
            delay -= waited;
            dt -= waited;
        }
        if (!Advance(position, static_cast<double>(dt) * audioClip->frequency() * pitch, audioClip->samples(),
                     loop)) {
            playing = false;
            position = 0.0;
        }
    }
    // Checked last, so a clip that ended in this step is already counted as finished.
    if (destroyWhenDone && !isPlaying()) Destroy(&sceneObject());
}

} // namespace Ostra
