#include "cameras/MainCamera.h"

#include "core/KelDebug.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"

#include <cmath>

namespace Kel {

// A camera becomes findable when it is attached to an active object, or when its object wakes or
// becomes active again, so the registry's "no camera" answer ends at each of these.
MainCamera::MainCamera() {
    KickStarter::OnMainCameraAdded();
}

void MainCamera::Awake() {
    KickStarter::OnMainCameraAdded();
}

void MainCamera::OnEnable() {
    KickStarter::OnMainCameraAdded();
}

void MainCamera::OnInitGameEngine(bool) {
    if (!CompareTag("MainCamera"))
        KelDebug::LogWarning(
            "The Kel MainCamera does not have the 'MainCamera' tag.  It may not be recognised as the "
            "same MainCamera by custom scripts or third-party assets.",
            this);
}

void MainCamera::_LateUpdate() {}
void MainCamera::DrawCameraFade() {}
void MainCamera::DrawBorders() {}
void MainCamera::DrawStatus() {}
void MainCamera::LoadData(PlayerData&, bool) {}

Ostra::Vector2 MainCamera::LimitToAspect(Ostra::Vector2 position) const {
    return position;
}

bool MainCamera::IsPointInCamera(Ostra::Vector2 point) const {
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= KelScreen::width() &&
           point.y <= KelScreen::height();
}

float MainCamera::PlayableScreenDiagonalLength() const {
    return std::hypot(static_cast<float>(KelScreen::width()), static_cast<float>(KelScreen::height()));
}

} // namespace Kel
