/*
 * Gives the listener's global pause and volume and advances sound once per frame, all through the
 * engine's AudioModule. Sources and mixers enter its lists through Register and Track, and
 * EndFrame steps them and then prunes the lists.
 */
#include "platform/AudioListener.h"

#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Mathf.h"
#include "platform/Time.h"

#include <algorithm>

namespace Ostra {

namespace {
AudioModule& Audio() {
    return Engine::Instance().Module<AudioModule>();
}
} // namespace

bool AudioListener::pause() {
    return Audio().listenerPaused;
}
void AudioListener::SetPause(bool value) {
    Audio().listenerPaused = value;
}
float AudioListener::volume() {
    return Audio().listenerVolume;
}
void AudioListener::SetVolume(float value) {
    // Limited to 0 to 1, so 1.5 is stored as 1.
    Audio().listenerVolume = Mathf::Clamp01(value);
}

void AudioModule::Register(AudioSource& source) {
    // A second entry for the same source would step it twice per frame.
    for (const auto& s : sources)
        if (s == &source) return;
    sources.emplace_back(&source);
}

void AudioModule::Unregister(AudioSource& source) {
    std::erase_if(sources, [&](const Ref<AudioSource>& s) { return !s || s == &source; });
}

void AudioModule::Track(AudioMixer& mixer) {
    // A mixer given a new transition while one is running is already listed; a duplicate would
    // advance it at double speed.
    for (const auto& m : mixers)
        if (m == &mixer) return;
    mixers.emplace_back(&mixer);
}

void AudioModule::EndFrame() {
    const float unscaled = Time::unscaledDeltaTime();
    // A copy is walked because Step may lead to Register or Unregister, which would invalidate
    // iterators into sources. A source added during the loop first steps in the next frame.
    const auto snapshot = sources;
    for (const auto& s : snapshot)
        if (AudioSource* source = s.Get()) source->Step(unscaled, listenerPaused);
    std::erase_if(sources, [](const Ref<AudioSource>& s) { return !s; });

    const auto moving = mixers;
    // Mixers advance even while the listener is paused; updateMode alone picks which clock they
    // follow.
    for (const auto& m : moving)
        if (AudioMixer* mixer = m.Get())
            mixer->Advance(mixer->updateMode == AudioMixerUpdateMode::UnscaledTime ? unscaled
                                                                                   : Time::deltaTime());
    // A mixer leaves once its transition is over, and the next timed transition puts it back
    // through Track.
    std::erase_if(mixers, [](const Ref<AudioMixer>& m) { return !m || !m->inTransition(); });
}

} // namespace Ostra
