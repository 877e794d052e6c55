#pragma once

#include "platform/Vector.h"

namespace Ostra {

// Axis-aligned 2D rectangle: position is the min corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }

    // Moving one edge keeps the opposite edge where it is.
    void SetXMin(float value);
    void SetYMin(float value);
    void SetXMax(float value);
    void SetYMax(float value);
    // Keeps the size.
    void SetCenter(Vector2 value);
    void SetPosition(Vector2 value);
    void SetSize(Vector2 value);

    // Inclusive of the min edges, exclusive of the max edges.
    bool Contains(Vector2 point) const;
    bool Contains(Vector3 point) const;
    bool Overlaps(const Rect& other) const;

    // Point at normalised coordinates (0..1, clamped) inside the rectangle.
    static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalizedCoordinates);
    // Normalised coordinates (clamped to 0..1) of a point.
    static Vector2 PointToNormalized(const Rect& rect, Vector2 point);
    // The min corner of a box of the given size moved so that the box stays inside: a corner before
    // a min edge goes to it, else a box past a max edge is pulled back to end on it.
    Vector2 KeepBoxInside(Vector2 corner, Vector2 boxSize) const;

    // Exact, field by field.
    bool operator==(const Rect&) const = default;
};

// A ray; the direction is normalised on construction.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(Vector3 originValue, Vector3 directionValue);

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A 2D ray; the direction is normalised on construction.
struct Ray2D {
    Vector2 origin;
    Vector2 direction;

    constexpr Ray2D() = default;
    Ray2D(Vector2 originValue, Vector2 directionValue);

    constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the extents.
    constexpr Bounds(Vector3 centerValue, Vector3 size) : center(centerValue), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 value) { extents = value * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Grows to include the point or box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& bounds);
    // Grows the size by `amount` on every axis.
    void Expand(float amount);

    // Inclusive of the faces.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // The point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;
    // 0 when inside.
    float SqrDistance(Vector3 point) const;
    // Distance along the ray to the entry point; 0 when the ray starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const;
};

// Equal when centre and extents are equal as vectors.
bool operator==(const Bounds& a, const Bounds& b);

// Points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint);
    // Through three points; the normal is Cross(b - a, c - a), normalised.
    Plane(Vector3 a, Vector3 b, Vector3 c);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 point) const;
    bool GetSide(Vector3 point) const;
    // True when the ray hits the plane in front of its origin; `enter` is the distance along the ray,
    // negative when the plane is behind, 0 when the ray is parallel.
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace Ostra
