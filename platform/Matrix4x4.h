#pragma once

#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace Ostra {

// 4x4 float matrix, column-major: m[column * 4 + row]. Transforms column vectors (M * v), so
// A * B applies B first.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Identity, so a default transform is a valid one.
    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
            column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

    // Element by row and column 0..3; a bad index logs an error and reads 0 (writes go nowhere).
    float& operator()(int row, int column) {
        return IsIndex(row) && IsIndex(column) ? m[column * 4 + row] : IndexOutOfRange(row, column);
    }
    float operator()(int row, int column) const {
        return IsIndex(row) && IsIndex(column) ? m[column * 4 + row] : IndexOutOfRange(row, column);
    }

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        return {Vector4::zero(), Vector4::zero(), Vector4::zero(), Vector4::zero()};
    }

    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 translation);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Clip-space projections: view space looks down -z, NDC z runs -1 (near) to 1 (far).
    // Degenerate volumes log an error and give identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

    // With the perspective divide (skipped when w is 0).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transforms only: ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    // A singular matrix has no inverse and gives zero.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;

    // Columns and rows 0..3; a bad index logs an error (get gives zero, set does nothing).
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);

    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of a TRS matrix; a mirroring scale is taken as a negative x scale.
    Quaternion rotation() const;
    // Column lengths; x is negative when the matrix mirrors (matches rotation()).
    Vector3 lossyScale() const;

private:
    static constexpr bool IsIndex(int i) { return i >= 0 && i < 4; }
    static float& IndexOutOfRange(int row, int column);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
// Equal when every column is equal as a Vector4.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

} // namespace Ostra
