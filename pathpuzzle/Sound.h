#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <memory>

namespace Zarnet_Varrows {

// A sound asset, registered under "sound/" + its name.
class SoundClip : public Ostra::Object {
public:
    using Object::Object;
};

// A source that plays one clip, once or looping; the engine's audio mixes what is playing.
class SoundSource : public Ostra::Component {
public:
    void Play() { isPlaying = true; }
    void Stop() { isPlaying = false; }

    std::shared_ptr<SoundClip> clip;
    bool loop = false;
    bool isPlaying = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool linearRolloff = false;
};

} // namespace Zarnet_Varrows
