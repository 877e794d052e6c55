#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"

namespace Kel {

class SoundData;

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

    // The playback into a save record, and back: stopped, or playing from the saved sample.
    SoundData& GetSaveData(SoundData& soundData);
    void LoadData(const SoundData& soundData);

    // Kept across scene changes: its playback is only restored when a saved game is loaded.
    bool surviveSceneChange = false;

    SoundType soundType = SoundType::SFX;
};

} // namespace Kel
