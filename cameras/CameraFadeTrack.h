#pragma once

#include "platform/Timeline.h"
#include "platform/TimelineMixing.h"

#include <memory>

namespace Ostra {
class Texture;
}

namespace Kel {

// The image of a fade clip; a clip without one is ignored.
class CameraFadePlayableBehaviour : public Ostra::PlayableBehaviour {
public:
    bool IsValid() const { return overlayTexture != nullptr; }

    std::shared_ptr<Ostra::Texture> overlayTexture;
};

// A clip that covers the screen with an image, its weight the opacity.
class CameraFadeShot : public Ostra::PlayableAsset {
public:
    using Ostra::PlayableAsset::PlayableAsset;
    std::string_view TypeName() const override { return "Kel.CameraFadeShot"; }
    std::shared_ptr<Ostra::PlayableBehaviour> CreatePlayable(Ostra::PlayableGraph& graph,
                                                             Ostra::SceneObject& owner) override;

    std::shared_ptr<Ostra::Texture> overlayTexture;
};

// One clip the mixer blends.
struct CameraFadeClipInfo {
    std::shared_ptr<Ostra::Texture> overlayTexture;
    float weight = 0.0f;
};

// Shows the later fade clip's image at that clip's weight through the main camera's fade.
class CameraFadeMixer : public Ostra::MixerOf<CameraFadePlayableBehaviour, CameraFadeClipInfo> {
public:
    void ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData& info,
                      Ostra::Object* playerData) override;
    void OnGraphStop(Ostra::Playable& playable) override;
};

// The track that drives the main camera's full-screen fade; it binds nothing.
class CameraFadeTrack : public Ostra::TrackOf<CameraFadeMixer> {
public:
    using TrackOf::TrackOf;
    std::string_view TypeName() const override { return "Kel.CameraFadeTrack"; }
};

} // namespace Kel
