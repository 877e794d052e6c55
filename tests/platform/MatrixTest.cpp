/*
 * Checks the matrix type from storage layout up to projections. A shared table of translation,
 * rotation and scale cases is built into matrices, then compared with the same transform done by
 * hand, inverted, and taken apart again. The projection tests map known view points to normalised
 * device coordinates, while the bad-input tests count logged errors and check the fallback value.
 * Vectors are multiplied on the right, so in a product the rightmost matrix acts first.
 */
#include "platform/Matrix4x4.h"

#include "tests/platform/MathPrinters.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Ostra::Matrix4x4;
using Ostra::Quaternion;
using Ostra::Vector3;
using Ostra::Vector4;

// Compares by the length of the difference, so the tolerance bounds the distance between the
// points and not each component separately.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_LT((actual - expected).magnitude(), tolerance)
        << what << ": got " << actual.ToString() << ", expected " << expected.ToString();
}

// Rotation is in Euler angles in degrees; a negative scale component mirrors that axis.
struct TrsCase {
    Vector3 t;
    Vector3 euler;
    Vector3 s;
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. It covers no change at all, uneven scale, a pitch of 89 degrees close to the pole,
// and two mirrored cases with one negative scale each.
const std::vector<TrsCase>& TrsCases() {
    static const std::vector<TrsCase> cases = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
        {{-5, 0.5f, 10}, {30, -45, 60}, {2, 3, 0.5f}},
        {{10, -20, 30}, {89, 10, -170}, {0.1f, 7, 1}},
        {{0, 1, 0}, {15, 25, 35}, {-1, 2, 1}},
        {{3, 3, 3}, {-60, 200, 5}, {1, -0.5f, 4}},
    };
    return cases;
}

TEST(Matrix4x4, StorageIsColumnMajorAndIndexedByRowThenColumn) {
    Matrix4x4 m = Matrix4x4::Translate(Vector3(1, 2, 3));
    // Element (row, column) sits at column * 4 + row, so the x translation at (0, 3) is index 12.
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m(2, 3), 3.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
    m.SetRow(3, Vector4(0, 0, 0, 2));
    EXPECT_EQ(m(3, 3), 2.0f);
    m.SetColumn(0, Vector4(5, 6, 7, 8));
    EXPECT_EQ(m(1, 0), 6.0f);
    // Transposing swaps the indices: (0, 1) now reads what was written at (1, 0), the second entry
    // of column 0.
    EXPECT_EQ(m.transpose()(0, 1), 6.0f);
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_TRUE(Matrix4x4().isIdentity());
    EXPECT_FALSE(m.isIdentity());
}

TEST(Matrix4x4, BadIndicesLogAndChangeNothing) {
    KelTest::LogCapture log;
    Matrix4x4 m;
    // The writable accessor must still return something that can be assigned to; the 5 must not
    // end up in the matrix.
    m(4, 0) = 5;
    m.SetColumn(-1, Vector4::one());
    m.SetRow(4, Vector4::one());
    EXPECT_EQ(m.GetColumn(7), Vector4::zero());
    EXPECT_EQ(m.GetRow(-2), Vector4::zero());
    // A const reference forces the read-only accessor, which has to handle a bad index as well.
    const Matrix4x4& view = m;
    EXPECT_EQ(view(0, 9), 0.0f);
    EXPECT_TRUE(m.isIdentity());
    // One error for each of the six bad accesses above, two of them through operator().
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 6);
}

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
    for (const TrsCase& c : TrsCases()) {
        Matrix4x4 m = Matrix4x4::TRS(c.t, Quaternion::Euler(c.euler), c.s);
        EXPECT_TRUE((m * m.inverse()).isIdentity()) << c.euler.ToString();
        EXPECT_TRUE((m.inverse() * m).isIdentity()) << c.euler.ToString();
        // A rotation has determinant 1, so the product of the scales remains: 2 * 3 * 0.5 = 3 for
        // the third case, and -2 for the first mirrored one. The tolerance is relative because the
        // products differ in size.
        EXPECT_NEAR(m.determinant(), c.s.x * c.s.y * c.s.z, 1e-3f * std::fabs(c.s.x * c.s.y * c.s.z));
    }
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    // Components of different size and sign make a swapped axis or a lost minus sign show up.
    Vector3 p{1, -2, 0.5f};
    for (const TrsCase& c : TrsCases()) {
        Quaternion r = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.t, r, c.s);
        // Written out by hand as the reference. In the third case scaling turns p into (2, -6,
        // 0.25) before it is rotated and moved.
        Vector3 expected = c.t + r * Vector3::Scale(c.s, p);
        ExpectNear(m.MultiplyPoint3x4(p), expected, 1e-3f, "3x4");
        ExpectNear(m.MultiplyPoint(p), expected, 1e-3f, "point");
        // Directions ignore translation, so c.t is missing from the expected value.
        ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(c.s, p), 1e-3f, "vector");
        Matrix4x4 composed = Matrix4x4::Translate(c.t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(c.s);
        EXPECT_EQ(composed, m);
    }
}

TEST(Matrix4x4, DecomposesTrsBackIntoPositionRotationAndScale) {
    for (const TrsCase& c : TrsCases()) {
        Quaternion r = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.t, r, c.s);
        EXPECT_EQ(m.GetPosition(), c.t);
        Vector3 scale = m.lossyScale();
        // Mirroring is reported on x, with the rotation adjusted to match.
        EXPECT_NEAR(std::fabs(scale.x * scale.y * scale.z), std::fabs(c.s.x * c.s.y * c.s.z), 1e-3f);
        // The parts need not equal the inputs when the scale is mirrored, since different rotation
        // and scale pairs give the same matrix. They must still rebuild it.
        EXPECT_EQ(Matrix4x4::TRS(m.GetPosition(), m.rotation(), scale), m) << c.euler.ToString();
        // With all scales positive the split is unique, so rotation and scale can be compared
        // directly.
        if (c.s.x > 0 && c.s.y > 0 && c.s.z > 0) {
            EXPECT_TRUE(m.rotation() == r) << c.euler.ToString();
            ExpectNear(scale, c.s, 1e-4f, "scale");
        }
    }
    // Zero scale leaves no axis directions to read a rotation from; identity is expected instead
    // of NaN from normalising zero vectors.
    EXPECT_EQ(Matrix4x4::Scale(Vector3::zero()).rotation(), Quaternion::identity());
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    // A flattened axis makes the determinant 0, so no inverse exists and the zero matrix signals
    // that.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::zero().determinant(), 0.0f);
}

TEST(Matrix4x4, PerspectiveMapsFrustumToNdc) {
    // 90 degrees vertically, twice as wide as high, near 1 and far 11.
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 11);
    struct Case {
        Vector3 view, ndc;
    };
    // The camera looks along -z, with near mapping to -1 and far to +1. At depth d the view is d
    // high and 2d wide on either side of the axis, so x = 2 is the edge at depth 1 but only 0.5 at
    // depth 2. Depth is not linear: at 2 it is (1.2 * 2 - 2.2) / 2 = 0.1.
    const std::vector<Case> cases = {
        {{0, 0, -1}, {0, 0, -1}}, {{0, 0, -11}, {0, 0, 1}},       {{2, 0, -1}, {1, 0, -1}},
        {{0, 1, -1}, {0, 1, -1}}, {{-22, -11, -11}, {-1, -1, 1}}, {{2, 0, -2}, {0.5f, 0, 0.1f}},
    };
    for (const Case& c : cases)
        ExpectNear(p.MultiplyPoint(c.view), c.ndc, 1e-5f, c.view.ToString());
    Vector4 clip = p * Vector4(0, 0, -2, 1);
    // Clip w holds the distance in front of the camera, which the perspective divide uses; on the
    // eye plane below it is 0.
    EXPECT_FLOAT_EQ(clip.w, 2.0f);
    // A point on the eye plane stays finite.
    Vector3 eye = p.MultiplyPoint(Vector3(1, 1, 0));
    EXPECT_TRUE(std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z));
}

TEST(Matrix4x4, OrthoMapsBoxToNdc) {
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10.5f);
    struct Case {
        Vector3 view, ndc;
    };
    // Unlike perspective, depth is linear here: at z = -3 it is (3 - 0.5) / 10 = 0.25 of the way,
    // which maps to -0.5.
    const std::vector<Case> cases = {
        {{2, 1, -0.5f}, {1, 1, -1}},
        {{-2, -1, -10.5f}, {-1, -1, 1}},
        {{0, 0, -5.5f}, {0, 0, 0}},
        {{1, -0.5f, -3}, {0.5f, -0.5f, -0.5f}},
    };
    for (const Case& c : cases)
        ExpectNear(o.MultiplyPoint(c.view), c.ndc, 1e-5f, c.view.ToString());
    Matrix4x4 offCentre = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
    ExpectNear(offCentre.MultiplyPoint(Vector3(400, 300, 0)), Vector3(0, 0, 0), 1e-5f, "centre");
    ExpectNear(offCentre.MultiplyPoint(Vector3(800, 0, 0)), Vector3(1, -1, 0), 1e-5f, "corner");
}

TEST(Matrix4x4, DegenerateProjectionsLogAndGiveIdentity) {
    KelTest::LogCapture log;
    // Each call has a span of zero that the projection would divide by: equal left and right, no
    // aspect, equal near and far, no field of view. Each logs one error.
    EXPECT_TRUE(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1).isIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(60, 0, 0.1f, 100).isIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(60, 1, 5, 5).isIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(0, 1, 0.1f, 100).isIdentity());
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 4);
}

TEST(Matrix4x4, ProductOrderAppliesRightFirst) {
    Matrix4x4 t = Matrix4x4::Translate(Vector3(10, 0, 0));
    Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    Vector3 p = Vector3::forward();
    ExpectNear((t * r).MultiplyPoint(p), Vector3(11, 0, 0), 1e-5f, "rotate then move");
    // Moving first gives (10, 0, 1); the quarter turn about y then takes x to -z and z to x, hence
    // (1, 0, -10).
    ExpectNear((r * t).MultiplyPoint(p), Vector3(1, 0, -10), 1e-5f, "move then rotate");
}

} // namespace
