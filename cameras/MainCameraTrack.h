#pragma once

#include "platform/Timeline.h"
#include "platform/TimelineMixing.h"

#include <memory>

namespace Kel {

class _Camera;

// The game camera and shake of a main-camera clip.
class MainCameraPlayableBehaviour : public Ostra::PlayableBehaviour {
public:
    bool IsValid() const;

    Ostra::Ref<_Camera> gameCamera;
    float shakeIntensity = 0.0f;
    bool callCustomEvents = false;
    bool setsCameraAfterRunning = false;
};

// A clip that shows the view of one game camera.
class MainCameraShot : public Ostra::PlayableAsset {
public:
    using Ostra::PlayableAsset::PlayableAsset;
    std::string_view TypeName() const override { return "Kel.MainCameraShot"; }
    std::shared_ptr<Ostra::PlayableBehaviour> CreatePlayable(Ostra::PlayableGraph& graph,
                                                             Ostra::SceneObject& owner) override;

    Ostra::ExposedReference<_Camera> gameCamera;
    float shakeIntensity = 0.0f;
    bool callCustomEvents = false;
    bool setsCameraAfterRunning = false;
};

// One clip the mixer blends.
struct MainCameraClipInfo {
    _Camera* camera = nullptr;
    float weight = 0.0f;
    float shakeIntensity = 0.0f;
    double localTime = 0.0;
    double duration = 0.0;
};

// Blends the main camera's view between the cameras of its clips, or from the current view
// into one clip's camera and back, with their shake.
class MainCameraMixer : public Ostra::MixerOf<MainCameraPlayableBehaviour, MainCameraClipInfo> {
public:
    void ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData& info,
                      Ostra::Object* playerData) override;
    void OnGraphStop(Ostra::Playable& playable) override;

    Ostra::Ref<_Camera> lastFrameCamera;
    bool callCustomEvents = false;
    bool setsCameraAfterRunning = false;
};

// The track that drives the main camera; it binds nothing.
class MainCameraTrack : public Ostra::TrackOf<MainCameraMixer> {
public:
    using TrackOf::TrackOf;
    std::string_view TypeName() const override { return "Kel.MainCameraTrack"; }
    std::shared_ptr<Ostra::PlayableBehaviour>
    CreateTrackMixer(Ostra::PlayableGraph& graph, Ostra::SceneObject& owner, int inputCount) override;

    // Raise camera-switch events while the track plays.
    bool callCustomEvents = false;
    // A clip's camera at full weight becomes the main camera's own, staying after the timeline.
    bool setsCameraAfterRunning = false;
};

} // namespace Kel
