#pragma once

#include "platform/Component.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Vector.h"

namespace Ostra {
class Collider;
}

namespace Kel {

// Feeds the input reader a cursor that lives in the 3D world: an object placed where the pointer
// ray hits, whose screen projection becomes the cursor position.
class WorldSpaceCursorExample : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.WorldSpaceCursorExample"; }

    void Start() override;

    // Through the screen centre while the cursor is locked, else through the engine's pointer.
    Ostra::Vector2 CustomMousePosition(bool cursorIsLocked);
    // At the target's distance from the camera, kept within the limits, along the last ray.
    void SetPosition(Ostra::Vector3 targetPosition);

    Ostra::LayerMask collisionLayer;
    float minDistance = 1.0f;
    float maxDistance = 30.0f;

private:
    Ostra::RaycastHit hit;
    Ostra::Ray ray;
    Ostra::Ref<Ostra::Collider> ownCollider;
};

} // namespace Kel
