/*
 * Checks the camera's conversions between world, viewport, screen and ray against positions worked
 * out by hand, and then its matrices, aspect, choice of main camera and visibility tests. The
 * conversion table runs each case in a fresh world, converts a point forwards, and feeds the
 * results back through the inverse calls, so a mistake in either direction shows. Camera lookup
 * and the graphics settings are global state, which is why the tests depend on the world being
 * reset. The last test checks that reset for a setting that belongs to no camera.
 */
#include "platform/Camera.h"
#include "platform/GeometryUtility.h"
#include "platform/GraphicsSettings.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Ostra;

namespace {

class CameraTest : public KelTest::EngineTest {
protected:
    Camera* MakeCamera(const std::string& name = "Camera") {
        SceneObject* o = SceneObject::Create(name);
        return o->AddComponent<Camera>();
    }
};

// The tolerance is absolute and applies to each axis by itself, so callers choose it for the unit
// at hand: pixels, viewport fractions or world units.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Screen 1920x1080 (aspect 16:9); values worked out by hand from the lens settings.
TEST_F(CameraTest, ConversionsMatchHandComputedValues) {
    // Half of the 60 degree vertical field of view that the turned cases rely on as the camera's
    // default. At depth d the top edge of the view lies d * tan30 above the axis.
    const float tan30 = std::tan(30.0f * 3.14159265f / 180.0f);
    struct Case {
        std::string name;
        std::function<void(Camera&)> setup;
        Vector3 world;
        Vector3 screen;
    };
    // The orthographic cases rely on a half height of 5 units and so a half width of 5 * 16 / 9.
    // "ortho quarter" lies halfway to the left and bottom edges, which is 0.25 of the viewport:
    // 480 and 270. At 90 degrees the half height equals the depth, so y = 5 at depth 10 is 0.75 of
    // the way up: 810. The z of a screen point is the distance ahead of the camera.
    const std::vector<Case> cases = {
        {"ortho centre", [](Camera& c) { c.SetOrthographic(true); }, {0, 0, 10}, {960, 540, 10}},
        {"ortho top right",
         [](Camera& c) { c.SetOrthographic(true); },
         {5.0f * 16 / 9, 5, 3},
         {1920, 1080, 3}},
        {"ortho quarter",
         [](Camera& c) { c.SetOrthographic(true); },
         {-5.0f * 8 / 9, -2.5f, 1},
         {480, 270, 1}},
        {"perspective 90 up", [](Camera& c) { c.SetFieldOfView(90); }, {0, 5, 10}, {960, 810, 10}},
        {"perspective 90 corner",
         [](Camera& c) { c.SetFieldOfView(90); },
         {160.0f / 9, 10, 10},
         {1920, 1080, 10}},
        {"off-centre viewport ortho",
         [](Camera& c) {
             // The rectangle covers x 960..1920 and y 0..540, so its centre is (1440, 270).
             // Halving both sides keeps the aspect at 16:9.
             c.SetOrthographic(true);
             c.SetRect(Rect(0.5f, 0.0f, 0.5f, 0.5f));
         },
         {0, 0, 4},
         {1440, 270, 4}},
        {"off-centre viewport perspective",
         [](Camera& c) {
             // The rectangle covers x 0..960 and y 540..1080. The point lies on the upper edge of
             // the view, hence the middle of the rectangle's width at y 1080.
             c.SetFieldOfView(90);
             c.SetRect(Rect(0.0f, 0.5f, 0.5f, 0.5f));
         },
         {0, 10, 10},
         {480, 1080, 10}},
        {"lens shift",
         [](Camera& c) {
             // View space looks down minus z, so the point has z = -10: clip x is -0.5 * -10 = 5,
             // divided by w = 10 gives 0.5, which is 0.75 of the width, or 1440.
             Matrix4x4 p = Matrix4x4::Perspective(90, 16.0f / 9, 0.3f, 1000);
             p(0, 2) = -0.5f; // shifts the image a quarter of the view to the right
             c.SetProjectionMatrix(p);
         },
         {0, 0, 10},
         {1440, 540, 10}},
        {"turned and moved",
         [](Camera& c) {
             // A yaw of 90 degrees makes the camera look along +X, with -Z on its right. World x
             // therefore becomes the depth, and the next case reaches the right edge by going down
             // in z.
             c.transform().SetPosition(Vector3(0, 0, -10));
             c.transform().SetEulerAngles(Vector3(0, 90, 0));
         },
         {5, 5 * tan30, -10},
         {960, 1080, 5}},
        {"turned, right edge",
         [](Camera& c) {
             c.transform().SetPosition(Vector3(0, 0, -10));
             c.transform().SetEulerAngles(Vector3(0, 90, 0));
         },
         {5, 0, -10 - 5 * tan30 * 16 / 9},
         {1920, 540, 5}},
    };
    for (const Case& k : cases) {
        // Must come before the camera is made: it clears away the previous case's camera and lens,
        // so each case starts from the defaults.
        Engine::Reset();
        Camera* camera = MakeCamera();
        k.setup(*camera);
        ExpectNear(camera->WorldToScreenPoint(k.world), k.screen, 0.05f, k.name + " world->screen");
        // This value has no expected number of its own. It is checked by converting it on to the
        // known screen position, then serves as the expected result of the inverse call.
        const Vector3 viewport = camera->WorldToViewportPoint(k.world);
        ExpectNear(camera->ViewportToScreenPoint(viewport), k.screen, 0.05f, k.name + " viewport->screen");
        ExpectNear(camera->ScreenToViewportPoint(k.screen), viewport, 1e-4f, k.name + " screen->viewport");
        ExpectNear(camera->ScreenToWorldPoint(k.screen), k.world, 1e-3f, k.name + " screen->world");
        ExpectNear(camera->ViewportToWorldPoint(viewport), k.world, 1e-3f, k.name + " viewport->world");
        const Ray ray = camera->ScreenPointToRay(k.screen);
        // Taking away the part of toPoint that runs along the ray leaves its distance from the
        // ray. This holds only while the direction has length 1.
        const Vector3 toPoint = k.world - ray.origin;
        const Vector3 offRay = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
        EXPECT_LT(offRay.magnitude(), 1e-3f) << k.name << " ray passes through the point";
        EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin).z, camera->nearClipPlane(), 1e-3f)
            << k.name << " ray starts on the near plane";
    }
}

TEST_F(CameraTest, ViewMatrixLooksDownMinusZ) {
    Camera* camera = MakeCamera();
    camera->transform().SetPosition(Vector3(1, 2, 3));
    // The point is 5 units ahead along the world's +Z, yet its view-space z is -5. The conversions
    // above report the same kind of distance as a positive depth.
    const Vector3 ahead = camera->worldToCameraMatrix().MultiplyPoint3x4(Vector3(1, 2, 8));
    EXPECT_EQ(ahead, Vector3(0, 0, -5));
    EXPECT_EQ(camera->cameraToWorldMatrix().MultiplyPoint3x4(Vector3(0, 0, -5)), Vector3(1, 2, 8));
}

TEST_F(CameraTest, AspectFollowsThePixelRectUnlessSet) {
    Camera* camera = MakeCamera();
    camera->SetRect(Rect(0, 0, 0.5f, 1.0f));
    EXPECT_EQ(camera->pixelWidth(), 960);
    EXPECT_EQ(camera->pixelHeight(), 1080);
    EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 1080.0f);
    // A set aspect wins over the shape of the pixel rectangle until ResetAspect hands control back
    // to it.
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 1080.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Untagged");
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    first->sceneObject().SetTag("MainCamera");
    second->sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The object goes at once, so the next line already sees the result. The first camera is still
    // disabled, so it counts neither as the main camera nor in allCameras.
    DestroyImmediate(&second->sceneObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged}));
}

TEST_F(CameraTest, FrustumVisibility) {
    Camera* camera = MakeCamera();
    camera->SetFieldOfView(90);
    struct Case {
        const char* name;
        Bounds bounds;
        bool seen;
    };
    // With 90 degrees, the view at depth 10 reaches 17.8 units to each side. A box centred at 17.5
    // crosses that edge and still counts as seen, while one at 30 is wholly outside.
    const std::vector<Case> cases = {
        {"ahead", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
        {"beyond far plane", Bounds({0, 0, 2000}, {1, 1, 1}), false},
        {"off to the side", Bounds({30, 0, 10}, {1, 1, 1}), false},
        {"straddling the side", Bounds({17.5f, 0, 10}, {2, 1, 1}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(camera->SeesBounds(c.bounds), c.seen) << c.name;
        EXPECT_EQ(Camera::AnySees(c.bounds), c.seen) << c.name;
    }
    // A disabled camera no longer counts for AnySees, even for the box it saw a moment ago.
    camera->SetEnabled(false);
    EXPECT_FALSE(Camera::AnySees(Bounds({0, 0, 10}, {1, 1, 1})));
}

TEST_F(CameraTest, TheProjectSortModeIsASettingThatAFreshWorldForgets) {
    EXPECT_EQ(GraphicsSettings::transparencySortMode(), TransparencySortMode::Default);
    GraphicsSettings::SetTransparencySortMode(TransparencySortMode::CustomAxis);
    EXPECT_EQ(GraphicsSettings::transparencySortMode(), TransparencySortMode::CustomAxis);
    Engine::Reset();
    EXPECT_EQ(GraphicsSettings::transparencySortMode(), TransparencySortMode::Default);
}

} // namespace
