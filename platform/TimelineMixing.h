#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/Timeline.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ostra {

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
std::vector<GatheredClip<Behaviour>> GatherClips(const Playable& mixer, Visit visit) {
    std::vector<GatheredClip<Behaviour>> gathered;
    if (mixer.GetPlayState() != PlayState::Playing) return gathered;
    for (int i = 0; i < mixer.GetInputCount() && gathered.size() < 2; ++i) {
        const Playable* input = mixer.GetInput(i);
        const Behaviour* behaviour = input != nullptr ? input->GetBehaviour<Behaviour>() : nullptr;
        if (behaviour == nullptr) continue;
        visit(*behaviour);
        const float weight = mixer.GetInputWeight(i);
        if (!behaviour->IsValid() || weight <= 0.0001f) continue;
        gathered.push_back({behaviour, weight, input->GetTime(), input->GetDuration()});
    }
    return gathered;
}

template <class Behaviour> std::vector<GatheredClip<Behaviour>> GatherClips(const Playable& mixer) {
    return GatherClips<Behaviour>(mixer, [](const Behaviour&) {});
}

// The component a track is bound to: the bound object itself, or one on the bound scene object.
template <class T> T* BoundComponent(Object* bound) {
    if (T* component = dynamic_cast<T*>(bound)) return component;
    if (auto* object = dynamic_cast<SceneObject*>(bound)) return object->GetComponent<T>();
    if (auto* other = dynamic_cast<Component*>(bound)) return other->GetComponent<T>();
    return nullptr;
}

// The two clips a mixer blends, A the earlier and B the later; an absent one is a default Info.
template <class Info> struct ClipPair {
    Info a;
    Info b;
    // How many clips blend: 0, 1 (B only) or 2.
    std::size_t count = 0;
};

// A mixer that blends up to two clips into the object its track is bound to. It turns each
// gathered clip into its Info, and looks the bound object up once, holding it by Ref so an
// object destroyed mid-timeline is seen as gone.
template <class ClipBehaviour, class Info, class Bound = Object> class MixerOf : public PlayableBehaviour {
public:
    using ClipInfo = Info;

protected:
    // `visit` sees every clip behaviour passed on the way, as GatherClips does.
    template <class Convert, class Visit>
    static ClipPair<Info> GatherPair(const Playable& playable, Convert convert, Visit visit) {
        const auto clips = GatherClips<ClipBehaviour>(playable, visit);
        ClipPair<Info> pair;
        pair.count = clips.size();
        if (!clips.empty()) pair.b = convert(clips.back());
        if (clips.size() == 2) pair.a = convert(clips.front());
        return pair;
    }
    template <class Convert> static ClipPair<Info> GatherPair(const Playable& playable, Convert convert) {
        return GatherPair(playable, convert, [](const ClipBehaviour&) {});
    }

    // The bound component, resolved on the first frame only.
    Bound* ResolveBound(Object* playerData) {
        if (!lookedUp) {
            lookedUp = true;
            bound = BoundComponent<Bound>(playerData);
        }
        return bound.Get();
    }
    Bound* BoundObject() const { return bound.Get(); }

private:
    Ref<Bound> bound;
    bool lookedUp = false;
};

// A track whose clips are blended by one Mixer made fresh for each graph.
template <class Mixer> class TrackOf : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    std::shared_ptr<PlayableBehaviour> CreateTrackMixer(PlayableGraph&, SceneObject&, int) override {
        return std::make_shared<Mixer>();
    }
};

} // namespace Ostra
