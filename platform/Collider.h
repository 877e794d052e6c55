#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Mesh.h"
#include "platform/Vector.h"

#include <memory>

namespace Ostra {

class Rigidbody;
class PhysicsMaterial;
class PhysicsWorld;
struct RaycastHit;
struct ColliderRecord;

// A 3D collision shape of a scene object. Without a Rigidbody on the object or above it, it is
// static. It follows the object's transform; queries see the current transform.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    std::string_view TypeName() const override { return "Ostra.Collider"; }

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    // None gives the world's default friction and no bounce.
    const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> value);

    // World-space box around the shape; empty when not in the world.
    Bounds bounds() const;
    Rigidbody* attachedRigidbody() const;
    // The point itself when inside, else the nearest point of the surface.
    Vector3 ClosestPoint(Vector3 point) const;
    // This collider alone; a ray that starts inside does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Whether the world sees this collider now: enabled, on an active object, with a shape.
    bool IsInWorld() const;

protected:
    // Call after a change of the shape's parameters.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isEnabled = true;
    bool trigger = false;
    std::shared_ptr<PhysicsMaterial> material;
    ColliderRecord* record = nullptr;
};

class BoxCollider : public Collider {
public:
    std::string_view TypeName() const override { return "Ostra.BoxCollider"; }
    Vector3 center() const { return boxCenter; }
    void SetCenter(Vector3 value);
    Vector3 size() const { return boxSize; }
    void SetSize(Vector3 value);

private:
    Vector3 boxCenter;
    Vector3 boxSize = Vector3::one();
};

class SphereCollider : public Collider {
public:
    std::string_view TypeName() const override { return "Ostra.SphereCollider"; }
    Vector3 center() const { return sphereCenter; }
    void SetCenter(Vector3 value);
    float radius() const { return sphereRadius; }
    void SetRadius(float value);

private:
    Vector3 sphereCenter;
    float sphereRadius = 0.5f;
};

// Height is the full length, caps included; direction 0, 1, 2 is the x, y or z axis.
class CapsuleCollider : public Collider {
public:
    std::string_view TypeName() const override { return "Ostra.CapsuleCollider"; }
    Vector3 center() const { return capsuleCenter; }
    void SetCenter(Vector3 value);
    float radius() const { return capsuleRadius; }
    void SetRadius(float value);
    float height() const { return capsuleHeight; }
    void SetHeight(float value);
    int direction() const { return axis; }
    void SetDirection(int value);

private:
    Vector3 capsuleCenter;
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    int axis = 1;
};

// Triangles of a mesh; rays hit their front faces (Cross(b - a, c - a) facing the ray). A
// convex collider uses the hull of the vertices and may move with a dynamic body.
class MeshCollider : public Collider {
public:
    std::string_view TypeName() const override { return "Ostra.MeshCollider"; }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    bool convex() const { return isConvex; }
    void SetConvex(bool value);

private:
    std::shared_ptr<Mesh> mesh;
    bool isConvex = false;
};

} // namespace Ostra
