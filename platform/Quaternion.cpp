/*
 * Builds, blends, measures and applies rotations held as four floats. LookRotation sends a view
 * direction parallel to its up vector to FromToRotation and other non-zero directions to
 * FromBasis. Slerp and RotateTowards only choose t and leave the blending to SlerpUnclamped.
 * Inverse and the rotation of a point do not normalise, so they rely on unit-length input. Since q
 * and -q are the same rotation, Angle and == drop the sign of the dot product, and the blends use
 * it to pick the shorter way.
 */
#include "platform/Quaternion.h"

#include "platform/Debug.h"
#include "platform/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Ostra {

namespace {

// Used both as a cosine between directions, where it means about 0.08 degrees, and as a dot of
// quaternions, where the half angle doubles that to about 0.16 degrees.
constexpr float SameRotationDot = 1.0f - 1e-6f;
// Past this cosine the arc is so short that normalised lerp is exact to float precision.
constexpr float SlerpLinearDot = 0.9995f;
// Below this cos(x) in the decomposition the x axis sits on a pole and y and z turn the same way.
constexpr double GimbalLockCos = 1e-7;

// The rotation taking the unit axes to the given orthonormal columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // The axes are the columns of the matrix, so each row gathers one component of all three.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates for precision.
    if (trace > 0.0f) {
        // trace + 1 equals 4w², so s is 4w; for the identity the trace is 3, s is 4 and w comes
        // out as 1.
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // Here s is 4x. A half turn about x has diagonal (1, -1, -1) and trace -1, which gives s =
        // 4 and x = 1, where the first branch would divide by zero.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Any unit vector perpendicular to v (v a unit vector).
Vector3 Perpendicular(Vector3 v) {
    // The cross product vanishes when v lies along x, so that case uses the y axis instead: v =
    // (1, 0, 0) gives (0, 0, -1).
    Vector3 candidate = Vector3::Cross(Vector3::right(), v);
    if (candidate.sqrMagnitude() < 1e-6f) candidate = Vector3::Cross(Vector3::up(), v);
    return candidate.normalized();
}

// Maps any angle into [0, 360): -90 has floor(-0.25) = -1 and becomes 270. A tiny negative angle
// can round up to exactly 360, which the last line turns into 0.
float WrapDegrees(double radians) {
    double degrees = radians * (180.0 / 3.14159265358979323846);
    degrees -= std::floor(degrees / 360.0) * 360.0;
    float result = static_cast<float>(degrees);
    return result >= 360.0f ? 0.0f : result;
}

} // namespace

Vector3 Quaternion::eulerAngles() const {
    // In double: near the poles the angles come from small differences of the matrix terms.
    double qx = x, qy = y, qz = z, qw = w;
    double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    // A zero quaternion has no direction to divide by and is read as no rotation.
    if (norm < 1e-30) return Vector3::zero();
    qx /= norm;
    qy /= norm;
    qz /= norm;
    qw /= norm;
    // Terms of the matrix Ry * Rx * Rz.
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // m10 and m11 are cos(x) times the sine and cosine of z, so their length is |cos(x)|. Being
    // non-negative, it keeps x between -90 and 90 before wrapping.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex, ey, ez;
    if (cosX > GimbalLockCos) {
        ex = std::atan2(-m12, cosX);
        // Both terms carry the same positive factor cos(x), which cancels in atan2. Near zero only
        // noise would be left, hence the other branch.
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Only y - z (looking down) or y + z (looking up) is defined; put it all in y.
        double sinX = m12 < 0.0 ? 1.0 : -1.0;
        ex = sinX * 1.5707963267948966;
        // Looking down, m01 and m00 are the sine and cosine of y - z; looking up, m01 is minus the
        // sine of y + z, and sinX restores the sign. With exact terms (90, 50, 20) comes back as
        // (90, 30, 0).
        ey = std::atan2(sinX * m01, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::normalized() const {
    float magnitude = std::sqrt(Dot(*this, *this));
    if (magnitude < 1e-10f) return identity();
    return {x / magnitude, y / magnitude, z / magnitude, w / magnitude};
}

void Quaternion::Normalize() {
    *this = normalized();
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    Vector3 v{q.x, q.y, q.z};
    float sinHalf = v.magnitude();
    // atan2 stays accurate for small angles, where acos of w would not. A negative w gives more
    // than 180 degrees: (0, 0.707, 0, -0.707) reads as 270 about y.
    angle = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-7f ? v / sinHalf : Vector3::right();
}

Quaternion Quaternion::Euler(Vector3 euler) {
    return Euler(euler.x, euler.y, euler.z);
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Closed form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    float halfX = x * Mathf::Deg2Rad * 0.5f;
    float halfY = y * Mathf::Deg2Rad * 0.5f;
    float halfZ = z * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(halfX), cx = std::cos(halfX);
    float sy = std::sin(halfY), cy = std::cos(halfY);
    float sz = std::sin(halfZ), cz = std::cos(halfZ);
    // Euler(90, 0, 0) has sx = cx = 0.707 and the other sines 0, giving (0.707, 0, 0, 0.707).
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 unit = axis.normalized();
    // Without a direction there is nothing to turn about, whatever the angle.
    if (unit == Vector3::zero()) return identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        Debug::LogWarning("Look rotation viewing vector is zero");
        return identity();
    }
    // Up cross forward is right in these axes: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Swapping the
    // operands would mirror the basis.
    Vector3 right = Vector3::Cross(upwards, f);
    if (right.sqrMagnitude() < 1e-12f) {
        // Up is parallel to forward (or zero): any roll will do, take the shortest turn.
        return FromToRotation(Vector3::forward(), f);
    }
    // The length still depends on upwards and its angle to f, and FromBasis needs unit axes. The
    // up axis is then rebuilt from f and right, so a slanted upwards only sets the roll.
    right.Normalize();
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 from = fromDirection.normalized();
    Vector3 to = toDirection.normalized();
    if (from == Vector3::zero() || to == Vector3::zero()) return identity();
    float d = Vector3::Dot(from, to);
    if (d >= SameRotationDot) return identity();
    // For opposite directions both the cross product and 1 + d approach zero, so the half-way
    // formula has nothing to normalise. A w of 0 is a half turn, here about an arbitrary
    // perpendicular axis.
    if (d <= -SameRotationDot) {
        Vector3 axis = Perpendicular(from);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (from x to, 1 + from . to) normalised is the rotation by the angle between.
    Vector3 c = Vector3::Cross(from, to);
    // From (1, 0, 0) to (0, 1, 0), c is (0, 0, 1) and d is 0, which normalises to (0, 0, 0.707,
    // 0.707), 90 degrees about z.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

// Negating the vector part reverses the turn. This equals the inverse only at unit length.
Quaternion Quaternion::Inverse(Quaternion rotation) {
    return {-rotation.x, -rotation.y, -rotation.z, rotation.w};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Rounding can push the dot of two unit quaternions past 1, where acos gives NaN.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    if (d > SameRotationDot) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        // Negating b leaves its rotation unchanged but makes the blend take the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // This branch also keeps sinTheta away from zero. The limit is about 1.8 degrees between the
    // quaternions, or 3.6 degrees of rotation.
    if (d > SlerpLinearDot) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(std::min(d, 1.0f));
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // As in SlerpUnclamped, the sign flip avoids the long way round; the turn then runs at an
    // uneven pace over t, unlike Slerp.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float s = 1.0f - t;
    return Quaternion(a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and ends exactly on the target.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3; the cap at 1 prevents overshoot. A
    // negative step gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

// Applies the rotation as a 3x3 matrix, here written out. A quarter turn about y has y = w =
// 0.707, so yy and wy are 1 and (0, 0, 1) goes to (1, 0, 0).
Vector3 operator*(Quaternion rotation, Vector3 point) {
    float x2 = rotation.x * 2.0f, y2 = rotation.y * 2.0f, z2 = rotation.z * 2.0f;
    float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
    float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
    float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

// Equality within a tolerance is not transitive: many small steps, each equal to the last, can add
// up to a different rotation.
bool operator==(Quaternion a, Quaternion b) {
    return std::fabs(Quaternion::Dot(a, b)) > SameRotationDot;
}

} // namespace Ostra
