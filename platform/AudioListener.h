#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"

#include <string_view>
#include <vector>

namespace Ostra {

class AudioSource;
class AudioMixer;

// The ear of the scene; its pause and volume are global.
class AudioListener : public Behaviour {
public:
    std::string_view TypeName() const override { return "Ostra.AudioListener"; }

    static bool pause();
    static void SetPause(bool value);
    static float volume();
    static void SetVolume(float value);
};

// Sound of the world: the listener state, the enabled sources and the mixers in transition.
// Everything advances at the end of the frame.
class AudioModule : public EngineModule {
public:
    void EndFrame() override;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Track(AudioMixer& mixer);

    bool listenerPaused = false;
    float listenerVolume = 1.0f;

private:
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioMixer>> mixers;
};

} // namespace Ostra
