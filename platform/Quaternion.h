#pragma once

#include "platform/Vector.h"

namespace Ostra {

// A rotation. Left-handed axes; positive angles turn clockwise when looking along the axis towards
// the origin. a * b applies b first, then a.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Identity, so a default rotation is a valid one.
    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees, each in [0, 360); Euler(q.eulerAngles()) gives q back (z is 0 at gimbal lock).
    Vector3 eulerAngles() const;
    // Unit length; a (near) zero quaternion gives identity.
    Quaternion normalized() const;
    void Normalize();
    // Angle in degrees [0, 360]; the axis of identity is (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // Degrees, applied z first, then x, then y.
    static Quaternion Euler(Vector3 euler);
    static Quaternion Euler(float x, float y, float z);
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `upwards` as possible.
    // A zero forward logs a warning and gives identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    static Quaternion Inverse(Quaternion rotation);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter path; t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates the point.
Vector3 operator*(Quaternion rotation, Vector3 point);
inline Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}

// Same rotation: q and -q are equal.
bool operator==(Quaternion a, Quaternion b);

} // namespace Ostra
