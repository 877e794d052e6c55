#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Timeline.h"

#include <vector>

namespace Kel {

// One clip a custom mixer takes into account this frame.
template <class Behaviour> struct GatheredClip {
    const Behaviour* behaviour = nullptr;
    float weight = 0.0f;
    double localTime = 0.0;
    double duration = 0.0;
};

// The clips a custom mixer blends this frame: in input order, the first two whose behaviour is
// valid and weighted above 0.0001, while the mixer plays. `visit` sees each behaviour passed on
// the way. With one clip it is the later one; the mixers call it B.
template <class Behaviour, class Visit>
std::vector<GatheredClip<Behaviour>> GatherClips(const Ostra::Playable& mixer, Visit visit) {
    std::vector<GatheredClip<Behaviour>> gathered;
    if (mixer.GetPlayState() != Ostra::PlayState::Playing) return gathered;
    for (int i = 0; i < mixer.GetInputCount() && gathered.size() < 2; ++i) {
        const Ostra::Playable* input = mixer.GetInput(i);
        const Behaviour* behaviour = input != nullptr ? input->GetBehaviour<Behaviour>() : nullptr;
        if (behaviour == nullptr) continue;
        visit(*behaviour);
        const float weight = mixer.GetInputWeight(i);
        if (!behaviour->IsValid() || weight <= 0.0001f) continue;
        gathered.push_back({behaviour, weight, input->GetTime(), input->GetDuration()});
    }
    return gathered;
}

template <class Behaviour> std::vector<GatheredClip<Behaviour>> GatherClips(const Ostra::Playable& mixer) {
    return GatherClips<Behaviour>(mixer, [](const Behaviour&) {});
}

// The component a track is bound to: the bound object itself, or one on the bound scene object.
template <class T> T* BoundComponent(Ostra::Object* bound) {
    if (T* component = dynamic_cast<T*>(bound)) return component;
    if (auto* object = dynamic_cast<Ostra::SceneObject*>(bound)) return object->GetComponent<T>();
    if (auto* other = dynamic_cast<Ostra::Component*>(bound)) return other->GetComponent<T>();
    return nullptr;
}

} // namespace Kel
