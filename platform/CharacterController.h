#pragma once

#include "platform/Collider.h"
#include "platform/Collision.h"

namespace Ostra {

// A capsule along the y axis moved by code: Move slides it along what it meets instead of
// passing through. Rigid bodies meet it as a solid; triggers see it like a body.
class CharacterController : public Collider {
public:
    std::string_view TypeName() const override { return "Ostra.CharacterController"; }

    // Returns the CollisionFlags bits touched during the move.
    int Move(Vector3 motion);
    // Move by speed * frame time, with gravity's pull kept from earlier calls.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return (flags & CollisionFlags::Below) != 0; }
    int collisionFlags() const { return flags; }
    // Of the last move.
    Vector3 velocity() const { return lastVelocity; }

    Vector3 center() const { return capsuleCenter; }
    void SetCenter(Vector3 value);
    float radius() const { return capsuleRadius; }
    void SetRadius(float value);
    float height() const { return capsuleHeight; }
    void SetHeight(float value);
    // Degrees: surfaces steeper than this count as sides.
    float slopeLimit() const { return slope; }
    void SetSlopeLimit(float value) { slope = value; }
    float stepOffset() const { return step; }
    void SetStepOffset(float value) { step = value; }
    float skinWidth() const { return skin; }
    void SetSkinWidth(float value) { skin = value; }
    float minMoveDistance() const { return minMove; }
    void SetMinMoveDistance(float value) { minMove = value; }

private:
    friend class PhysicsWorld;
    Vector3 capsuleCenter;
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    float slope = 45.0f;
    float step = 0.3f;
    float skin = 0.08f;
    float minMove = 0.001f;
    int flags = CollisionFlags::None;
    Vector3 lastVelocity;
    float fallSpeed = 0.0f;
};

} // namespace Ostra
