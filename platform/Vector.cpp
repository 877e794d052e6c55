/*
 * Implements vectors of two, three and four floats largely on shared templates, to which the
 * members forward. Lerp and Slerp clamp t and hand over to their Unclamped forms. Where a length
 * would be divided by, zero or very short vectors get a fixed or simpler answer instead.
 * SmoothDamp carries its state between calls in the velocity the caller keeps.
 */
#include "platform/Vector.h"

#include "platform/Debug.h"
#include "platform/Mathf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Ostra {

namespace {

constexpr float NormalizeThreshold = 1e-5f;
// Below this product of lengths the vectors are too short for a meaningful angle.
constexpr float AngleThreshold = 1e-15f;

float& IndexOutOfRangeOf(const char* type, int index) {
    Debug::LogError(std::string(type) + " index out of range: " + std::to_string(index));
    // Reads of a bad index give 0; writes land here and are dropped.
    thread_local float scratch = 0.0f;
    // One scratch value serves all bad accesses of a thread; the reset stops an earlier bad write
    // from showing up in a later read.
    scratch = 0.0f;
    return scratch;
}

// Appends one component with two decimals, locale-independent.
void AppendFixed2(std::string& out, float value) {
    // The longest finite float takes 43 characters here: a sign, 39 digits, the point and two
    // decimals. The buffer therefore suffices without a check of the error code.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    out.append(buffer, result.ptr);
}

std::string Join(std::initializer_list<float> values) {
    std::string out = "(";
    bool first = true;
    for (float v : values) {
        if (!first) out += ", ";
        AppendFixed2(out, v);
        first = false;
    }
    out += ")";
    return out;
}

// (3,4) has length 5 and gives (0.6,0.8). At or below the threshold the result is the zero vector,
// so callers can't count on unit length.
template <class V> V NormalizedOf(V v) {
    float magnitude = v.magnitude();
    if (magnitude > NormalizeThreshold) return v / magnitude;
    return V::zero();
}

// From (0,0) to (3,4) with a delta of 2, 25 > 4, so the step is (0.6,0.8) * 2 = (1.2,1.6); with 5
// it lands exactly on the target. A negative delta moves away, and its sign is tested because
// squaring would hide it.
template <class V> V MoveTowardsOf(V current, V target, float maxDistanceDelta) {
    V toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V> V ClampMagnitudeOf(V vector, float maxLength) {
    // An infinite maxLength squares to infinity, so the vector passes unchanged; SmoothDamp
    // without a speed limit relies on this. (3,4) limited to 2 becomes (1.2,1.6).
    float sqrMagnitude = vector.sqrMagnitude();
    if (sqrMagnitude > maxLength * maxLength) return vector / std::sqrt(sqrMagnitude) * maxLength;
    return vector;
}

template <class V> float AngleOf(V from, V to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < AngleThreshold) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

// The same spring as Mathf::SmoothDamp, applied to the whole vector so maxSpeed bounds the speed.
template <class V>
V SmoothDampOf(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Keeps omega finite: a smoothTime of 0 becomes 0.0001 and omega 20000.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x. A smoothTime of 0.5 and a deltaTime of 0.25 give omega 4, x 1 and 1 /
    // 2.715 = 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V originalTarget = target;
    // Caps how far away the target may seem. On one axis, from 0 to 10 with maxSpeed 2 and
    // smoothTime 1, change shrinks from -10 to -2 and target becomes 2, which is why
    // originalTarget is kept for the overshoot test.
    V change = ClampMagnitudeOf(current - target, maxSpeed * smoothTime);
    target = current - change;
    V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    // Never pass the target: stop on it instead of oscillating around it.
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = V::zero();
    }
    return output;
}

} // namespace

// Vector2

float& Vector2::IndexOutOfRange(int index) {
    return IndexOutOfRangeOf("Vector2", index);
}
float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}
Vector2 Vector2::normalized() const {
    return NormalizedOf(*this);
}
void Vector2::Normalize() {
    *this = normalized();
}
std::string Vector2::ToString() const {
    return Join({x, y});
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
// A t outside 0..1 extrapolates: from (0,0) to (10,20), 1.5 gives (15,30).
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    return ClampMagnitudeOf(vector, maxLength);
}
float Vector2::Angle(Vector2 from, Vector2 to) {
    return AngleOf(from, to);
}

// The sign is that of the 2D cross product: from (1,0), (0,1) is at +90 and (0,-1) at -90.
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

// inNormal must have unit length. (1,-1) against (0,1) has dot product -1 and gives (1,1); a
// normal of (0,2) would give (1,7).
Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampOf(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float deltaTime) {
    return SmoothDampOf(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

// Vector3

float& Vector3::IndexOutOfRange(int index) {
    return IndexOutOfRangeOf("Vector3", index);
}
float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}
Vector3 Vector3::normalized() const {
    return NormalizedOf(*this);
}
void Vector3::Normalize() {
    *this = normalized();
}
std::string Vector3::ToString() const {
    return Join({x, y, z});
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    // Without a direction at one end there is no arc to follow.
    if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 fromDirection = a / lengthA;
    const Vector3 toDirection = b / lengthB;
    Vector3 axis = Cross(fromDirection, toDirection);
    // atan2 keeps small angles exact, where the arc cosine of a rounded dot product does not.
    const float angle = std::atan2(axis.magnitude(), Dot(fromDirection, toDirection));
    const float length = lengthA + (lengthB - lengthA) * t;
    // Almost parallel directions give no dependable axis, so they are blended in a straight line
    // and brought back to unit length.
    if (angle < 1e-5f) return LerpUnclamped(fromDirection, toDirection, t).normalized() * length;
    // Small angles have returned by now, so a vanishing cross product means opposite directions.
    // Any perpendicular axis serves for the half turn; up() steps in when the start lies along
    // right().
    if (axis.sqrMagnitude() < 1e-12f) {
        axis = Cross(fromDirection, right());
        if (axis.sqrMagnitude() < 1e-6f) axis = Cross(fromDirection, up());
    }
    axis = axis.normalized();
    // Rodrigues' rotation of the start direction about the axis.
    const float turn = angle * t;
    const Vector3 turned = fromDirection * std::cos(turn) + Cross(axis, fromDirection) * std::sin(turn) +
                           axis * (Dot(axis, fromDirection) * (1.0f - std::cos(turn)));
    return turned * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    return ClampMagnitudeOf(vector, maxLength);
}
float Vector3::Angle(Vector3 from, Vector3 to) {
    return AngleOf(from, to);
}

// The angle is measured directly between the vectors; axis only picks the sign. (1,0,0) to (0,1,0)
// has cross product (0,0,1), so it is +90 about (0,0,1) and -90 about (0,0,-1).
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

// Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) on (2,0,0) is
// 6/4 * (2,0,0) = (3,0,0). A zero onNormal gives zero.
Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    float sqrMagnitude = Dot(onNormal, onNormal);
    if (sqrMagnitude < std::numeric_limits<float>::min()) return zero();
    return onNormal * (Dot(vector, onNormal) / sqrMagnitude);
}

// A zero planeNormal projects to zero, so the vector comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampOf(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// The caller must keep currentVelocity from one call to the next, one for each smoothed value;
// resetting it every time loses the spring's momentum.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime) {
    return SmoothDampOf(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
}

// Vector4

float& Vector4::IndexOutOfRange(int index) {
    return IndexOutOfRangeOf("Vector4", index);
}
float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}
Vector4 Vector4::normalized() const {
    return NormalizedOf(*this);
}
void Vector4::Normalize() {
    *this = normalized();
}
std::string Vector4::ToString() const {
    return Join({x, y, z, w});
}

float Vector4::Distance(Vector4 a, Vector4 b) {
    return (a - b).magnitude();
}
Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return a + (b - a) * t;
}

// w counts as a full fourth axis in the distance: from zero to (0,0,0,2) with a delta of 1 gives
// (0,0,0,1).
Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return MoveTowardsOf(current, target, maxDistanceDelta);
}

Vector4 Vector4::Min(Vector4 a, Vector4 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

Vector4 Vector4::Max(Vector4 a, Vector4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

} // namespace Ostra
