/*
 * Builds, combines, inverts and takes apart 4x4 transforms used for placement and projection. The
 * builders write straight into the column-major array, with the axes in the first three columns
 * and the translation in the fourth; the multiply operators and point methods read the same
 * layout. Rotation and scale are recovered from the column directions and lengths, and must agree
 * on which axis carries a mirror. Bad indexes and empty view volumes are logged and answered with
 * a fallback value, so callers carry on without an exception.
 */
#include "platform/Matrix4x4.h"

#include "platform/Debug.h"
#include "platform/Mathf.h"

#include <cmath>
#include <string>

namespace Ostra {

namespace {

// Upper 3x3 determinant, the sign of which tells a mirroring matrix.
float Determinant3x3(const Matrix4x4& a) {
    // The triple product c0 . (c1 x c2) is the signed volume spanned by the axes; it turns
    // negative when an odd number of them is flipped.
    Vector3 c0 = static_cast<Vector3>(a.GetColumn(0));
    Vector3 c1 = static_cast<Vector3>(a.GetColumn(1));
    Vector3 c2 = static_cast<Vector3>(a.GetColumn(2));
    return Vector3::Dot(c0, Vector3::Cross(c1, c2));
}

} // namespace

float& Matrix4x4::IndexOutOfRange(int row, int column) {
    Debug::LogError("Matrix4x4 index out of range: (" + std::to_string(row) + ", " + std::to_string(column) +
                    ")");
    // Reads of a bad index give 0; writes land here and are dropped.
    thread_local float scratch = 0.0f;
    // The reset stops a value written through an earlier bad index from showing up in a later
    // read. Being per thread, the slot is not shared between threads.
    scratch = 0.0f;
    return scratch;
}

// Gives the same result as Translate * Rotate * Scale without the two multiplications: scaling on
// the right only stretches the columns of the rotation, and translating on the left only fills the
// last column.
Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Each column takes one scale component, so scale.x reaches m[0], m[1] and m[2]. The
        // bottom row stays 0, 0, 0, 1.
        r.m[0 * 4 + row] *= scale.x;
        r.m[1 * 4 + row] *= scale.y;
        r.m[2 * 4 + row] *= scale.z;
    }
    r.m[12] = translation.x;
    r.m[13] = translation.y;
    r.m[14] = translation.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 translation) {
    Matrix4x4 r;
    r.m[12] = translation.x;
    r.m[13] = translation.y;
    r.m[14] = translation.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    // The columns of a rotation matrix are where it sends the three axes, so rotating the unit
    // axes yields the matrix directly.
    Vector3 right = rotation * Vector3::right();
    Vector3 up = rotation * Vector3::up();
    Vector3 forward = rotation * Vector3::forward();
    return {Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 r;
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Each of these differences is a divisor below.
    if (left == right || bottom == top || zNear == zFar) {
        Debug::LogError("Matrix4x4.Ortho: empty view volume");
        return identity();
    }
    Matrix4x4 r;
    // Scale and offset together map each range to -1..1: left 0 and right 10 give 0.2 * x - 1, so
    // 0 goes to -1 and 10 to 1. The bottom row stays that of the identity, so w remains 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    float tanHalf = std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    // Rejects a zero field of view as well as the zero divisors.
    if (aspect == 0.0f || zNear == zFar || tanHalf == 0.0f || !std::isfinite(tanHalf)) {
        Debug::LogError("Matrix4x4.Perspective: empty view volume");
        return identity();
    }
    float cotangent = 1.0f / tanHalf;
    // Starts from zero, not identity, because element (3, 3) must be 0 for w to depend on depth
    // alone.
    Matrix4x4 r = zero();
    r(0, 0) = cotangent / aspect;
    r(1, 1) = cotangent;
    // With zNear 1 and zFar 3 these two terms are -2 and -3. A point at z = -1 gets z -1 and w 1,
    // giving -1; one at z = -3 gets z 3 and w 3, giving 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Copies -z into w, so the divide in MultiplyPoint shrinks distant points.
    r(3, 2) = -1.0f;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    Vector4 v = *this * Vector4(point, 1.0f);
    // A point on the eye plane has no projection; keep it finite.
    if (v.w == 0.0f) return static_cast<Vector3>(v);
    return static_cast<Vector3>(v) / v.w;
}

// Skips the w row and the divide, which is exact for TRS results since their w is always 1. A
// Perspective matrix needs MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
}

// Scale still applies, so a unit vector may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    return {m[0] * vector.x + m[4] * vector.y + m[8] * vector.z,
            m[1] * vector.x + m[5] * vector.y + m[9] * vector.z,
            m[2] * vector.x + m[6] * vector.y + m[10] * vector.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double so near-singular transforms still invert cleanly.
    double a[16];
    for (int i = 0; i < 16; ++i)
        a[i] = m[i];
    double inv[16];
    // Each entry is the signed 3x3 determinant left after removing one row and one column, already
    // placed transposed. The index pattern holds for either storage order, because inverting a
    // transpose gives the transpose of the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Row 0 of the cofactor result times column 0 of the source is the determinant, so no separate
    // expansion is needed.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero or a non-finite value counts as singular; a tiny determinant is still
    // inverted. Callers can detect failure by the zero matrix.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    // Narrowing to float happens after the division, so the intermediate terms keep double
    // precision.
    for (int i = 0; i < 16; ++i)
        r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r.m[row * 4 + column] = m[column * 4 + row];
    return r;
}

float Matrix4x4::determinant() const {
    const float* a = m;
    // Expansion by 2x2 minors of the first two and last two columns.
    float s0 = a[0] * a[5] - a[1] * a[4];
    float s1 = a[0] * a[6] - a[2] * a[4];
    float s2 = a[0] * a[7] - a[3] * a[4];
    float s3 = a[1] * a[6] - a[2] * a[5];
    float s4 = a[1] * a[7] - a[3] * a[5];
    float s5 = a[2] * a[7] - a[3] * a[6];
    float c5 = a[10] * a[15] - a[11] * a[14];
    float c4 = a[9] * a[15] - a[11] * a[13];
    float c3 = a[9] * a[14] - a[10] * a[13];
    float c2 = a[8] * a[15] - a[11] * a[12];
    float c1 = a[8] * a[14] - a[10] * a[12];
    float c0 = a[8] * a[13] - a[9] * a[12];
    // Each minor from the first two columns is paired with the one using the remaining rows of the
    // last two, with the Laplace signs. This runs in float, unlike inverse(), so the two can
    // differ for a nearly singular matrix.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool Matrix4x4::isIdentity() const {
    return *this == identity();
}

Vector4 Matrix4x4::GetColumn(int index) const {
    if (!IsIndex(index)) {
        Debug::LogError("Matrix4x4 column index out of range: " + std::to_string(index));
        return Vector4::zero();
    }
    // A column is four adjacent floats: column 2 starts at m[8].
    const float* c = m + index * 4;
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    if (!IsIndex(index)) {
        Debug::LogError("Matrix4x4 column index out of range: " + std::to_string(index));
        return;
    }
    float* c = m + index * 4;
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (!IsIndex(index)) {
        Debug::LogError("Matrix4x4 row index out of range: " + std::to_string(index));
        return Vector4::zero();
    }
    // A row is spread out with a stride of 4: row 1 is m[1], m[5], m[9] and m[13].
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    if (!IsIndex(index)) {
        Debug::LogError("Matrix4x4 row index out of range: " + std::to_string(index));
        return;
    }
    m[index] = row.x;
    m[4 + index] = row.y;
    m[8 + index] = row.z;
    m[12 + index] = row.w;
}

// Uses only the y and z axes. The x axis is left out, so a mirror along x does not disturb the
// result, which is why lossyScale() puts the minus sign there.
Quaternion Matrix4x4::rotation() const {
    Vector3 up = static_cast<Vector3>(GetColumn(1));
    Vector3 forward = static_cast<Vector3>(GetColumn(2));
    // A zero scale leaves no rotation to recover.
    if (up.normalized() == Vector3::zero() || forward.normalized() == Vector3::zero())
        return Quaternion::identity();
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 scale{static_cast<Vector3>(GetColumn(0)).magnitude(),
                  static_cast<Vector3>(GetColumn(1)).magnitude(),
                  static_cast<Vector3>(GetColumn(2)).magnitude()};
    // Lengths lose their sign, and the determinant reveals only whether an odd number of axes is
    // flipped. A TRS scale of (1, -2, 1) therefore reads back as (-1, 2, 1), and two negative axes
    // read back as positive.
    if (Determinant3x3(*this) < 0.0f) scale.x = -scale.x;
    return scale;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero();
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            r.m[column * 4 + row] = sum;
        }
    return r;
}

// The w component decides whether translation applies: 1 for a point, as MultiplyPoint passes, and
// 0 for a direction.
Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        if (!(a.GetColumn(i) == b.GetColumn(i))) return false;
    return true;
}

} // namespace Ostra
