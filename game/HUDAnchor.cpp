/*
 * Places HUD objects from the main camera at start and on every update, so they follow the view as
 * it changes.
 */
#include "game/HUDAnchor.h"

#include "core/KickStarter.h"
#include "core/Statics.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

bool HUDcenter_top::created = false;
KEL_REGISTER_RESET([] { HUDcenter_top::created = false; })

void HUDAnchor::Place() {
    const Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return;
    transform().SetPosition(camera->ViewportToWorldPoint({viewportX, viewportY, 1.0f}));
}

void HUDcenter_top::Awake() {
    if (created) return;
    // Set even when beta is empty, so a later instance does not keep its own.
    created = true;
    if (beta) Ostra::DontDestroyOnLoad(beta.Get());
}

} // namespace Kel
