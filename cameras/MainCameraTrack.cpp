/*
 * Drives the main camera from a timeline, overriding its view with one game camera or a blend of
 * two, plus their shake. The track copies its two flags onto its shots, each shot hands them to
 * its behaviour, and the mixer picks them up from there while it gathers the clips of a frame. The
 * mixer passes cameras, weight and shake to the main camera and remembers the camera it last
 * reported, so a switch event marks a change and is not repeated every frame. Stopping the graph
 * releases the override and reports the way back.
 */
#include "cameras/MainCameraTrack.h"

#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"

namespace Kel {

std::shared_ptr<Ostra::PlayableBehaviour> MainCameraShot::CreatePlayable(Ostra::PlayableGraph& graph,
                                                                         Ostra::SceneObject&) {
    auto behaviour = std::make_shared<MainCameraPlayableBehaviour>();
    behaviour->gameCamera = gameCamera.Resolve(graph);
    behaviour->shakeIntensity = shakeIntensity;
    behaviour->callCustomEvents = callCustomEvents;
    behaviour->setsCameraAfterRunning = setsCameraAfterRunning;
    return behaviour;
}

std::shared_ptr<Ostra::PlayableBehaviour>
MainCameraTrack::CreateTrackMixer(Ostra::PlayableGraph& graph, Ostra::SceneObject& owner, int inputCount) {
    // The shots must carry the flags before their playables are built, because CreatePlayable
    // copies them from the shot; values set on a shot itself are overwritten here. Clips whose
    // asset is of another type are skipped.
    for (Ostra::TimelineClip* clip : GetClips()) {
        if (auto* shot = dynamic_cast<MainCameraShot*>(clip->asset.get())) {
            shot->callCustomEvents = callCustomEvents;
            shot->setsCameraAfterRunning = setsCameraAfterRunning;
        }
    }
    return TrackOf::CreateTrackMixer(graph, owner, inputCount);
}

void MainCameraMixer::ProcessFrame(Ostra::Playable& playable, const Ostra::FrameData&, Ostra::Object*) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (mainCamera == nullptr) return;

    const auto [a, b, count] = GatherPair(
        playable,
        [](const auto& clip) {
            return ClipInfo{clip.behaviour->gameCamera.Get(), clip.weight, clip.behaviour->shakeIntensity,
                            clip.localTime, clip.duration};
        },
        [this](const auto& behaviour) {
            callCustomEvents = behaviour.callCustomEvents;
            setsCameraAfterRunning = behaviour.setsCameraAfterRunning;
        });

    _Camera* heading = mainCamera->attachedCamera();
    _Camera* secondPassed = nullptr;
    float weightPassed = 0.0f;
    if (count == 2) {
        // Shake is mixed by b's weight: 0.4 and 0.8 at a weight of 0.25 give 0.3 + 0.2 = 0.5.
        const float shake = a.shakeIntensity * (1.0f - b.weight) + b.shakeIntensity * b.weight;
        const bool aFirst =
            a.localTime < b.localTime || (a.localTime <= b.localTime && a.duration <= b.duration);
        if (aFirst) {
            mainCamera->SetTimelineOverride(a.camera, b.camera, b.weight, shake);
            secondPassed = b.camera;
            weightPassed = b.weight;
        } else {
            // Swapping the cameras means inverting the weight, or the blend would favour the wrong
            // one: b at 0.25 becomes a at 0.75.
            mainCamera->SetTimelineOverride(b.camera, a.camera, 1.0f - b.weight, shake);
            secondPassed = a.camera;
            weightPassed = 1.0f - b.weight;
        }
        heading = b.camera;
    } else if (count == 1) {
        mainCamera->SetTimelineOverride(nullptr, b.camera, b.weight, b.shakeIntensity * b.weight);
        secondPassed = b.camera;
        weightPassed = b.weight;
        // While fading out the view is heading back to the camera it came from.
        if (b.weight >= 1.0f || b.localTime < b.duration / 2.0) heading = b.camera;
    } else {
        mainCamera->SetTimelineOverride(nullptr, nullptr, 0.0f, 0.0f);
    }

    if (callCustomEvents && heading != lastFrameCamera.Get()) {
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnSwitchCamera(lastFrameCamera.Get(), heading, 0.0f);
        lastFrameCamera = heading;
    }
    // The handover waits for full weight, and the check against the attached camera keeps
    // SetGameCamera from being called again every frame.
    if (setsCameraAfterRunning && weightPassed >= 1.0f && heading == secondPassed && heading != nullptr &&
        heading != mainCamera->attachedCamera())
        mainCamera->SetGameCamera(heading, 0.0f, MoveMethod::Linear, nullptr, false, true);
}

void MainCameraMixer::OnGraphStop(Ostra::Playable&) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (mainCamera == nullptr) return;
    mainCamera->ReleaseTimelineOverride();
    _Camera* attached = mainCamera->attachedCamera();
    // If the last camera reported has become the attached one, there is no switch back to report.
    if (callCustomEvents && lastFrameCamera.Get() != attached)
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnSwitchCamera(lastFrameCamera.Get(), attached, 0.0f);
    lastFrameCamera = nullptr;
}

bool MainCameraPlayableBehaviour::IsValid() const {
    return gameCamera.Get() != nullptr;
}

} // namespace Kel
