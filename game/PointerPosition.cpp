/*
 * Converts the pointer's screen position to world space, taking it from the player input when
 * there is one and from the platform's mouse otherwise.
 */
#include "game/PointerPosition.h"

#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Camera.h"
#include "platform/Input.h"

namespace Kel {

std::optional<Ostra::Vector3> PointerWorldPosition() {
    const Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return std::nullopt;
    // The framework's pointer follows the finger on a touch screen.
    const PlayerInput* input = KickStarter::playerInput();
    const Ostra::Vector3 screen =
        input != nullptr ? Ostra::Vector3(input->GetMousePosition().x, input->GetMousePosition().y, 0.0f)
                         : Ostra::Input::mousePosition();
    Ostra::Vector3 world = camera->ScreenToWorldPoint(screen);
    // Replaces whatever depth the camera gave; x and y stay as converted.
    world.z = 0.0f;
    return world;
}

} // namespace Kel
