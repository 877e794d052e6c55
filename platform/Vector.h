/*
 * Holds float vectors of two, three and four components that are passed and returned by value, so
 * a result can be assigned back to one of its own operands. The short arithmetic is constexpr and
 * defined here; the longer operations are declared and left to be defined elsewhere. Changing size
 * takes an explicit conversion, so a component is not dropped by accident. Comparison goes through
 * subtraction and the squared length, which makes equality approximate rather than bitwise.
 */
#pragma once

#include <string>

namespace Ostra {

// Vector2 takes a Vector3 by reference before that type is defined; an incomplete type is enough
// for the declaration, but not for reading its components.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    // Not explicit, so the functions below can return a braced pair such as {a.x, a.y}.
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
    // Drops z.
    explicit constexpr Vector2(const Vector3& v);

    // Components by index 0..1; a bad index logs an error and reads 0 (writes go nowhere).
    float& operator[](int index) { return index == 0 ? x : index == 1 ? y : IndexOutOfRange(index); }
    // Reads a copy, so a const vector cannot be changed through the index. For a bad index the
    // reference from IndexOutOfRange is read at once and its value returned.
    float operator[](int index) const { return index == 0 ? x : index == 1 ? y : IndexOutOfRange(index); }

    float magnitude() const;
    // Needs no square root, so it is the cheaper way to compare lengths: (3, 4) gives 25, to be
    // compared with the square of the limit. Components beyond roughly 1.8e19 overflow to infinity
    // when squared.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // The unit vector, or zero when the magnitude is below 1e-5.
    Vector2 normalized() const;
    void Normalize();
    // "(1.00, 2.00)"
    std::string ToString() const;

    // The constants are functions because a class cannot hold a constexpr static member of its own
    // type while that type is still incomplete.
    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Zero for vectors at right angles and negative when they point apart by more than 90 degrees.
    // (1, 2) and (3, 4) give 3 + 8 = 11.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Multiplies component by component. There is no operator* for two vectors, so a caller has to
    // choose between this and Dot by name.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
    // currentVelocity is a non-const reference, so the caller has to keep a variable for it; a
    // temporary does not compile.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Leaves out maxSpeed from the middle of the list: the fifth argument is deltaTime here but
    // maxSpeed in the longer overload, so dropping an argument from a call changes what the fifth
    // one means without a compile error.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float deltaTime);

private:
    // Returns a reference rather than a value so that it can stand beside x and y in the
    // conditional of operator[] and the whole expression stays assignable.
    static float& IndexOutOfRange(int index);
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // The default z lets two numbers make a Vector3 in the z = 0 plane, the same result as
    // converting from a Vector2.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    // z = 0.
    explicit constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    // Components by index 0..2; a bad index logs an error and reads 0 (writes go nowhere).
    float& operator[](int index) {
        // Each branch is a float lvalue, which is what lets v[2] = 5 write to z. Changing one
        // branch to a plain value would stop this from compiling.
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : IndexOutOfRange(index);
    }
    float operator[](int index) const {
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : IndexOutOfRange(index);
    }

    float magnitude() const;
    // (1, 2, 2) gives 1 + 4 + 4 = 9, the square of its length 3.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // The unit vector, or zero when the magnitude is below 1e-5.
    Vector3 normalized() const;
    void Normalize();
    // "(1.00, 2.00, 3.00)"
    std::string ToString() const;

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is at right angles to both inputs, and zero when they are parallel. The order
    // matters, since swapping a and b flips the sign: Cross(right(), up()) is (0, 0, 1), which is
    // forward(), while Cross(up(), right()) is back().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Turns the direction along the great circle and interpolates the length linearly; opposite
    // directions turn about an axis at right angles to them.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector3 from, Vector3 to);
    // Angle signed by the side of `axis` the rotation from `from` to `to` turns about.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // As in Vector2, the fifth argument is deltaTime here and maxSpeed in the longer overload.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float deltaTime);

private:
    static float& IndexOutOfRange(int index);
};

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // Explicit, so a Vector3 does not turn into a Vector4 unnoticed with w = 0; pass wValue when
    // another w is needed.
    explicit constexpr Vector4(Vector3 v, float wValue = 0.0f) : x(v.x), y(v.y), z(v.z), w(wValue) {}
    // Drops w.
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    // Components by index 0..3; a bad index logs an error and reads 0 (writes go nowhere).
    float& operator[](int index) {
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : index == 3 ? w : IndexOutOfRange(index);
    }
    float operator[](int index) const {
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : index == 3 ? w : IndexOutOfRange(index);
    }

    float magnitude() const;
    // Counts w like the other components, so a vector extended with w = 1 is longer than the
    // Vector3 it came from: (0, 3, 4, 1) gives 26, not 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // The unit vector, or zero when the magnitude is below 1e-5.
    Vector4 normalized() const;
    void Normalize();
    // "(1.00, 2.00, 3.00, 4.00)"
    std::string ToString() const;

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(Vector4 a, Vector4 b);
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static Vector4 Min(Vector4 a, Vector4 b);
    static Vector4 Max(Vector4 a, Vector4 b);

private:
    static float& IndexOutOfRange(int index);
};

// Defined down here because it reads v.x and v.y, which needs the complete Vector3. Being
// constexpr it is also inline, so several source files can include this header.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
// The mirrored overload lets the number stand on either side; both orders give the same result.
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
// A zero divisor is not checked: with IEEE floats the components become infinite, or NaN where
// they were 0.
constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
// Changes a in place and returns it, so calls can be chained. b is a copy, so v += v doubles v
// correctly.
inline Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float d) {
    return a = a * d;
}
inline Vector2& operator/=(Vector2& a, float d) {
    return a = a / d;
}
// Equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // The limit matches a distance of 1e-5: a gap of 0.000005 squares to 2.5e-11 and counts as
    // equal, 0.00002 squares to 4e-10 and does not. Equality is therefore not transitive, and a
    // vector holding NaN is not equal even to itself.
    return (a - b).sqrMagnitude() < 1e-10f;
}

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, Vector3 a) {
    return {a.x * d, a.y * d, a.z * d};
}
// Divides each component separately rather than multiplying by 1 / d, which would round twice.
constexpr Vector3 operator/(Vector3 a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
inline Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float d) {
    return a = a * d;
}
inline Vector3& operator/=(Vector3& a, float d) {
    return a = a / d;
}
// Equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector3 a, Vector3 b) {
    // The tolerance is absolute, not relative to size. Near 1000 neighbouring floats are about
    // 6e-5 apart, so there the test amounts to exact equality, while any two vectors very close to
    // zero count as equal.
    return (a - b).sqrMagnitude() < 1e-10f;
}

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, Vector4 a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(Vector4 a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
inline Vector4& operator+=(Vector4& a, Vector4 b) {
    return a = a + b;
}
inline Vector4& operator-=(Vector4& a, Vector4 b) {
    return a = a - b;
}
inline Vector4& operator*=(Vector4& a, float d) {
    return a = a * d;
}
inline Vector4& operator/=(Vector4& a, float d) {
    return a = a / d;
}
// Equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector4 a, Vector4 b) {
    // The differences of all four components add up: with each one off by 0.000006 the sum is
    // about 1.44e-10, so the vectors are unequal although no single component is off by 1e-5.
    return (a - b).sqrMagnitude() < 1e-10f;
}

} // namespace Ostra
