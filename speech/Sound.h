#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"

namespace Kel {

// A sound effect player.
class Sound : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Sound"; }

    void _Update();
    void SetMaxVolume();
    // Plays the source's clip from its start; nothing without an audio source.
    void Play(bool loop);

    // Keeps playing while the game is paused.
    bool playWhilePaused = false;

    void Stop();

    SoundType soundType = SoundType::SFX;
};

} // namespace Kel
