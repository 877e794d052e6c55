#pragma once

#include <memory>
#include <vector>

namespace Ostra {
class AudioClip;
class AudioMixerGroup;
} // namespace Ostra

namespace Kel {

// One authored soundtrack track, found by its ID.
class MusicStorage {
public:
    MusicStorage() = default;
    // The lowest ID that none of the listed ones takes, whatever their order.
    explicit MusicStorage(const std::vector<int>& idArray);

    int ID = 0;
    std::shared_ptr<Ostra::AudioClip> audioClip;
    float relativeVolume = 1.0f;
    // The output group for this track instead of its kind's default.
    std::shared_ptr<Ostra::AudioMixerGroup> overrideMixerGroup;
};

} // namespace Kel
