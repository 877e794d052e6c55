/*
 * Moves its object to where a pointer ray lands and gives that object's screen position to the
 * input reader as the cursor. Start installs CustomMousePosition as the reader's delegate; a call
 * stores the ray in the member that SetPosition then follows, so the ray has to be set first.
 */
#include "interaction/WorldSpaceCursorExample.h"

#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Kel {

void WorldSpaceCursorExample::Start() {
    ownCollider = GetComponent<Ostra::Collider>();
    if (PlayerInput* input = KickStarter::playerInput())
        input->InputMousePositionDelegate = [this](bool cursorIsLocked) {
            return CustomMousePosition(cursorIsLocked);
        };
}

Ostra::Vector2 WorldSpaceCursorExample::CustomMousePosition(bool cursorIsLocked) {
    const Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return Ostra::Vector2(Ostra::Input::mousePosition());
    ray = cursorIsLocked ? camera->ViewportPointToRay(Ostra::Vector3(0.5f, 0.5f, 0.0f))
                         : camera->ScreenPointToRay(Ostra::Input::mousePosition());
    const bool hitSomething = Ostra::Physics::Raycast(ray, hit, maxDistance, collisionLayer.value);
    // A miss, or a hit on the cursor's own collider, keeps the current distance; otherwise the
    // object would creep towards the camera by landing on itself.
    const bool hitOther = hitSomething && (!ownCollider || hit.collider != ownCollider.Get());
    SetPosition(hitOther ? hit.point : transform().position());
    const Ostra::Vector3 screen = camera->WorldToScreenPoint(transform().position());
    return Ostra::Vector2(screen.x, screen.y);
}

void WorldSpaceCursorExample::SetPosition(Ostra::Vector3 targetPosition) {
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    if (camera == nullptr) return;
    // With the default limits a hit 0.4 away is placed at 1. minDistance must not exceed
    // maxDistance, as std::clamp requires.
    const float distance =
        std::clamp((targetPosition - camera->position()).magnitude(), minDistance, maxDistance);
    transform().SetPosition(camera->position() + ray.direction.normalized() * distance);
}

} // namespace Kel
