#pragma once

#include "platform/Timeline.h"
#include "platform/TimelineMixing.h"
#include "platform/Vector.h"

#include <memory>

namespace Ostra {
class Transform;
}

namespace Kel {

class Char;

// The look-at of a head-turn clip.
class HeadTurnPlayableBehaviour : public Ostra::PlayableBehaviour {
public:
    bool IsValid() const;

    Ostra::Ref<Ostra::Transform> headTurnTarget;
    Ostra::Vector3 headTurnOffset;
};

// A clip that turns the bound character's head towards an object of the scene.
class HeadTurnShot : public Ostra::PlayableAsset {
public:
    using Ostra::PlayableAsset::PlayableAsset;
    std::string_view TypeName() const override { return "Kel.HeadTurnShot"; }
    std::shared_ptr<Ostra::PlayableBehaviour> CreatePlayable(Ostra::PlayableGraph& graph,
                                                             Ostra::SceneObject& owner) override;

    Ostra::ExposedReference<Ostra::Transform> headTurnTarget;
    Ostra::Vector3 localSpaceOffset;
};

// One clip the mixer blends.
struct HeadTurnClipInfo {
    Ostra::Transform* headTurnTarget = nullptr;
    Ostra::Vector3 headTurnOffset;
    float weight = 0.0f;
};

// Blends the head-turn clips into the bound character's timeline head-turn override.
class HeadTurnMixer : public Ostra::MixerOf<HeadTurnPlayableBehaviour, HeadTurnClipInfo, Char> {
public:
    void ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData& info,
                      Ostra::Object* playerData) override;
    void OnGraphStop(Ostra::Playable& playable) override;
};

// A track of head-turn clips, bound to a character or to a scene object that carries one.
class HeadTurnTrack : public Ostra::TrackOf<HeadTurnMixer> {
public:
    using TrackOf::TrackOf;
    std::string_view TypeName() const override { return "Kel.HeadTurnTrack"; }
};

} // namespace Kel
