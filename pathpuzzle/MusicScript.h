#pragma once

#include "platform/Component.h"

#include <memory>
#include <vector>

namespace Ostra {
class AudioClip;
class AudioSource;
} // namespace Ostra

namespace Zarnet_Varrows {

// The persistent "music" object: it opens the main menu, owns the pool of audio sources and
// answers the back key.
class MusicScript : public Ostra::ScriptBehaviour {
public:
    // Sources kept before a trim, and how many of the oldest a trim destroys.
    static constexpr int poolLimit = 30;
    static constexpr int poolTrim = 15;

    void Start() override;
    // The back key (Escape) is polled once a frame.
    void Update() override;
    // Plays a clip on a source of this object; a looping clip reuses a source that has it.
    Ostra::AudioSource* PlayAudioClip(const std::shared_ptr<Ostra::AudioClip>& clip, bool isLoop);
    // The back key: from the game to the level menu, from the level menu to the main menu.
    void Back();

    int pooled() const { return static_cast<int>(asgroups.size()); }

private:
    Ostra::Routine Recycle();

    std::vector<Ostra::Ref<Ostra::AudioSource>> asgroups;
};

} // namespace Zarnet_Varrows
