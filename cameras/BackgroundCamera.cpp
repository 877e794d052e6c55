/*
 * Limits a camera to the background-image layer and gives it the main camera's viewport. Awake
 * applies both; later reads through Instance refresh only the layer mask, so a changed viewport
 * needs a call to UpdateRect. Enabling registers the camera with the state handler and disabling
 * removes it.
 */
#include "cameras/BackgroundCamera.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "platform/LayerMask.h"
#include "runtime/StateHandler.h"

namespace Kel {

namespace {
Ostra::Ref<BackgroundCamera>& Cached() {
    static Ostra::Ref<BackgroundCamera> instance;
    return instance;
}
} // namespace

KEL_REGISTER_RESET(&BackgroundCamera::ResetStatics)

void BackgroundCamera::ResetStatics() {
    Cached() = nullptr;
}

BackgroundCamera* BackgroundCamera::Instance() {
    // An empty reference triggers a new scene search, so a reset, or an earlier search that found
    // nothing, is made good at the next read.
    if (!Cached()) Cached() = Ostra::FindObjectOfType<BackgroundCamera>();
    BackgroundCamera* instance = Cached().Get();
    if (instance != nullptr) instance->SetCorrectLayer();
    return instance;
}

void BackgroundCamera::Awake() {
    GetCamera();
    UpdateRect();
    SetCorrectLayer();
}

void BackgroundCamera::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void BackgroundCamera::Start() {
    // OnEnable skips this when no state handler exists yet; one that has appeared since is reached
    // here.
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void BackgroundCamera::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
}

Ostra::Camera* BackgroundCamera::GetCamera() {
    if (!_camera) _camera = GetComponent<Ostra::Camera>();
    return _camera.Get();
}

void BackgroundCamera::UpdateRect() {
    Ostra::Camera* own = GetCamera();
    Ostra::Camera* main = KickStarter::CameraMain();
    if (own != nullptr && main != nullptr) own->SetRect(main->rect());
}

void BackgroundCamera::SetCorrectLayer() {
    const auto settings = KickStarter::settingsManager();
    if (!settings) {
        KelDebug::LogWarning("A Settings Manager is required for this camera type");
        return;
    }
    const int layer = Ostra::LayerMask::NameToLayer(settings->backgroundImageLayer);
    if (layer < 0) {
        KelDebug::LogWarning("No '" + settings->backgroundImageLayer +
                             "' layer exists - please define one in the Tags Manager.");
        return;
    }
    // Layer 8 gives 256, a mask with that single bit set. The negative result for an unknown name
    // is turned away above because it can't be shifted.
    if (Ostra::Camera* own = GetCamera()) own->SetCullingMask(1 << layer);
}

} // namespace Kel
