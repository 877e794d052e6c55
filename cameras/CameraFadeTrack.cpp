/*
 * Feeds a timeline's fade clips to the main camera. A clip's playable carries just an image; on
 * each processed frame the mixer reduces the clips to a pair and passes on one image and one
 * weight, until the graph stops and the override is released.
 */
#include "cameras/CameraFadeTrack.h"

#include "cameras/MainCamera.h"
#include "core/KickStarter.h"

namespace Kel {

std::shared_ptr<Ostra::PlayableBehaviour> CameraFadeShot::CreatePlayable(Ostra::PlayableGraph&,
                                                                         Ostra::SceneObject&) {
    auto behaviour = std::make_shared<CameraFadePlayableBehaviour>();
    behaviour->overlayTexture = overlayTexture;
    return behaviour;
}

void CameraFadeMixer::ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData&, Ostra::Object*) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (mainCamera == nullptr) return;
    const auto [a, b, count] = GatherPair(playable, [](const auto& clip) {
        return ClipInfo{clip.behaviour->overlayTexture, clip.weight};
    });
    // The weight is b's even when the image has to come from a.
    mainCamera->SetTimelineFadeOverride(b.overlayTexture ? b.overlayTexture : a.overlayTexture, b.weight);
}

void CameraFadeMixer::OnGraphStop(Ostra::Playable&) {
    if (MainCamera* mainCamera = KickStarter::mainCamera()) mainCamera->ReleaseTimelineFadeOverride();
}

} // namespace Kel
