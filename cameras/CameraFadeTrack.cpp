#include "cameras/CameraFadeTrack.h"

#include "cameras/MainCamera.h"
#include "characters/TimelineMixing.h"
#include "core/KickStarter.h"

#include <vector>

namespace Kel {

std::shared_ptr<Ostra::PlayableBehaviour> CameraFadeShot::CreatePlayable(Ostra::PlayableGraph&,
                                                                         Ostra::SceneObject&) {
    auto behaviour = std::make_shared<CameraFadePlayableBehaviour>();
    behaviour->overlayTexture = overlayTexture;
    return behaviour;
}

std::shared_ptr<Ostra::PlayableBehaviour> CameraFadeTrack::CreateTrackMixer(Ostra::PlayableGraph&,
                                                                            Ostra::SceneObject&, int) {
    return std::make_shared<CameraFadeMixer>();
}

void CameraFadeMixer::ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData&, Ostra::Object*) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (mainCamera == nullptr) return;
    std::vector<ClipInfo> clips;
    for (const auto& clip : GatherClips<CameraFadePlayableBehaviour>(playable))
        clips.push_back({clip.behaviour->overlayTexture, clip.weight, clip.localTime, clip.duration});
    const ClipInfo b = clips.empty() ? ClipInfo{} : clips.back();
    const ClipInfo a = clips.size() == 2 ? clips.front() : ClipInfo{};
    mainCamera->SetTimelineFadeOverride(b.overlayTexture ? b.overlayTexture : a.overlayTexture, b.weight);
}

void CameraFadeMixer::OnGraphStop(Ostra::Playable&) {
    if (MainCamera* mainCamera = KickStarter::mainCamera()) mainCamera->ReleaseTimelineFadeOverride();
}

} // namespace Kel
