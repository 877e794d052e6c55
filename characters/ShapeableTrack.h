#pragma once

#include "platform/Timeline.h"
#include "platform/TimelineMixing.h"

#include <memory>

namespace Kel {

class Shapeable;

// The key of a shape clip; every shape clip counts.
class ShapeablePlayableBehaviour : public Ostra::PlayableBehaviour {
public:
    bool IsValid() const { return true; }

    int groupID = 0;
    int keyID = 0;
    int intensity = 100;
};

// A clip that makes one key of a blend-shape group the active one.
class ShapeableShot : public Ostra::PlayableAsset {
public:
    using Ostra::PlayableAsset::PlayableAsset;
    std::string_view TypeName() const override { return "Kel.ShapeableShot"; }
    std::shared_ptr<Ostra::PlayableBehaviour> CreatePlayable(Ostra::PlayableGraph& graph,
                                                             Ostra::SceneObject& owner) override;

    int groupID = 0;
    int keyID = 0;
    // The key's value at full weight.
    int intensity = 100;
};

// One clip the mixer blends.
struct ShapeableClipInfo {
    int groupID = 0;
    int keyID = 0;
    int intensity = 0;
    float weight = 0.0f;
};

// Drives the bound shape controller's group with the clips' keys, blending two of one group.
class ShapeableMixer : public Ostra::MixerOf<ShapeablePlayableBehaviour, ShapeableClipInfo, Shapeable> {
public:
    void ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData& info,
                      Ostra::Object* playerData) override;
    void OnGraphStop(Ostra::Playable& playable) override;

private:
    int groupID = 0;
};

// A track of shape clips, bound to a Shapeable or to a scene object that carries one.
class ShapeableTrack : public Ostra::TrackOf<ShapeableMixer> {
public:
    using TrackOf::TrackOf;
    std::string_view TypeName() const override { return "Kel.ShapeableTrack"; }
};

} // namespace Kel
