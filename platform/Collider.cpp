/*
 * Holds the parameters of 3D shapes and leaves the geometry to the one PhysicsWorld. Setters store
 * a value and then notify the world; queries such as bounds, ClosestPoint and Raycast are passed
 * on to it with the collider itself as the key. A new setter has to notify the world too, after
 * storing its value.
 */
#include "platform/Collider.h"

#include "platform/Debug.h"
#include "platform/Physics.h"
#include "platform/PhysicsMaterial.h"
#include "platform/PhysicsWorld.h"

#include <cmath>
#include <utility>

namespace Ostra {

// The derived shape is not built yet while this runs, so virtual calls made during registration
// reach Collider's own versions.
Collider::Collider() {
    PhysicsWorld::Get().Register(*this);
}

// The world lets go of the collider when the engine reports the component destroyed.
Collider::~Collider() = default;

void Collider::SetEnabled(bool value) {
    // An unchanged value returns early, so setting it each frame does not mark the world dirty.
    if (isEnabled == value) return;
    isEnabled = value;
    PhysicsWorld::Get().MarkDirty();
}

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    ShapeChanged();
}

// There is no equality check here: passing the same material again still notifies the world.
void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> value) {
    material = std::move(value);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    PhysicsWorld::Get().ShapeChanged(*this);
}

bool Collider::IsInWorld() const {
    return PhysicsWorld::Get().IsInWorld(*this);
}

Bounds Collider::bounds() const {
    return PhysicsWorld::Get().ColliderBounds(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return PhysicsWorld::Get().AttachedBody(*this);
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    return PhysicsWorld::Get().ClosestPoint(*this, point);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return PhysicsWorld::Get().RaycastCollider(*this, ray, maxDistance, hit);
}

void BoxCollider::SetCenter(Vector3 value) {
    boxCenter = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    // Sizes are stored without sign: (-2, 1, 3) becomes (2, 1, 3). Radii and heights below are
    // treated alike.
    boxSize = Vector3(std::fabs(value.x), std::fabs(value.y), std::fabs(value.z));
    ShapeChanged();
}

void SphereCollider::SetCenter(Vector3 value) {
    sphereCenter = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    sphereRadius = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::SetCenter(Vector3 value) {
    capsuleCenter = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    capsuleRadius = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    capsuleHeight = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // A refused direction returns before ShapeChanged, since nothing has changed.
    if (value < 0 || value > 2) {
        Debug::LogError(
            "A CapsuleCollider's direction must be 0, 1 or 2; '" + name() + "' keeps its direction.", this);
        return;
    }
    axis = value;
    ShapeChanged();
}

// The mesh is shared with its other holders, and only this call and SetConvex report a change;
// edits made to the mesh itself are not noticed here.
void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    isConvex = value;
    ShapeChanged();
}

} // namespace Ostra
