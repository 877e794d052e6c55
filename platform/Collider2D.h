#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Polygon2D.h"
#include "platform/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;

namespace Ostra {

class PhysicsMaterial2D;
class Rigidbody2D;
class Physics2DWorld;
struct ColliderDistance2D;
struct QueryRecord2D;

// A 2D collision shape of a scene object. Without a Rigidbody2D on the object or above it, it is
// static. The outline follows the object's transform; queries see the current transform.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    std::string_view TypeName() const override { return "Ostra.Collider2D"; }

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    Vector2 offset() const { return shapeOffset; }
    void SetOffset(Vector2 value);
    float friction() const { return frictionValue; }
    void SetFriction(float value);
    float bounciness() const { return bouncinessValue; }
    void SetBounciness(float value);
    // When set, its friction and bounciness are used instead of the collider's own.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> value);
    float density() const { return densityValue; }
    void SetDensity(float value);

    // World-space box around the outline, at the object's depth; empty when not in the world.
    Bounds bounds() const;
    // The body the collider moves with, when simulated.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vector2 point) const;
    // The point itself when inside, else the nearest point of the outline.
    Vector2 ClosestPoint(Vector2 point) const;
    ColliderDistance2D Distance(const Collider2D& other) const;

    // Whether the world sees this collider now: enabled, on an active object, with an outline.
    bool IsInWorld() const;
    // The outline in world space, current with the transform.
    const Shape2D& WorldShape() const;

protected:
    // The outline in the object's local space (offset applied, before scale and rotation).
    virtual Shape2D LocalShape() const = 0;
    // Call after a change of the outline's parameters.
    void ShapeChanged();

private:
    friend class Physics2DWorld;

    bool isEnabled = true;
    bool trigger = false;
    Vector2 shapeOffset;
    float frictionValue = 0.4f;
    float bouncinessValue = 0.0f;
    std::shared_ptr<PhysicsMaterial2D> material;
    float densityValue = 1.0f;

    // World state, kept by Physics2DWorld.
    QueryRecord2D* record = nullptr; // what its fixtures point at, from registration on
    bool inWorld = false;
    Shape2D worldShape;
    std::vector<b2Fixture*> fixtures;
    bool shapeDirty = true;
    bool registered = false;
    // Enabled on an active object, as last looked up; the body is looked up again with it.
    bool takesPart = false;
    bool lookupDue = true;
    std::uint64_t syncOrder = 0; // registration order, kept by the syncs
    std::size_t slot = 0;        // in the world's list of colliders
    std::uint64_t syncPass = 0;  // the last sync that took it in hand
    float cachedMatrix[16] = {};
    float cachedBodyMatrix[16] = {};
    Shape2D localShape; // LocalShape() as of the last change of the outline
    Rigidbody2D* body = nullptr;
    b2Body* fixtureBody = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    std::string_view TypeName() const override { return "Ostra.BoxCollider2D"; }
    Vector2 size() const { return boxSize; }
    void SetSize(Vector2 value);

protected:
    Shape2D LocalShape() const override;

private:
    Vector2 boxSize = Vector2::one();
};

class CircleCollider2D : public Collider2D {
public:
    std::string_view TypeName() const override { return "Ostra.CircleCollider2D"; }
    float radius() const { return circleRadius; }
    void SetRadius(float value);

protected:
    Shape2D LocalShape() const override;

private:
    float circleRadius = 0.5f;
};

// Closed paths filled by the even-odd rule: a path inside another is a hole.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    std::string_view TypeName() const override { return "Ostra.PolygonCollider2D"; }

    int pathCount() const { return static_cast<int>(pathList.size()); }
    // Grows with empty paths or drops the last ones.
    void SetPathCount(int count);
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, const std::vector<Vector2>& points);
    // The first path.
    std::vector<Vector2> points() const { return GetPath(0); }
    void SetPoints(const std::vector<Vector2>& value);
    int GetTotalPointCount() const;

protected:
    Shape2D LocalShape() const override;

private:
    std::vector<Path2D> pathList;
};

} // namespace Ostra
