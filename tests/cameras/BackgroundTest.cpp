/*
 * Tests what surrounds the camera view: parallax layers, visibility limited to certain cameras,
 * background images with their own camera, and objects aligned to a camera. The tests share a
 * fixture that builds the scene, layers and backdrops. Most then switch the main camera to a shot,
 * advance frames and read back transforms, renderers or textures, because much of the behaviour
 * takes effect during a frame update. Components that read their fields on activation are added to
 * an inactive object, configured, and then activated. Expected values are written as sums that
 * show the terms they come from.
 */
#include "tests/cameras/CameraFixture.h"

#include "cameras/AlignToCamera.h"
#include "cameras/BackgroundCamera.h"
#include "cameras/BackgroundImage.h"
#include "cameras/GameCamera2D.h"
#include "cameras/LimitVisibility.h"
#include "cameras/Parallax2D.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/CursorManager.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/LayerMask.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/UIControls.h"
#include "platform/Video.h"

#include <cmath>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::Parallax2D;
using Kel::ParallaxReactsTo;

// An index, not a mask: the culling mask checks shift 1 by it, which gives 256.
constexpr int backgroundLayer = 8;
// The layer that a background is expected on while another one is shown.
constexpr int deactivatedLayer = 2;

// The screen-filling background image: a canvas with one raw image.
void BuildBackgroundImageUI(Ostra::SceneObject& root) {
    root.AddComponent<Ostra::UI::RectTransform>();
    auto* canvas = root.AddComponent<Ostra::UI::Canvas>();
    canvas->SetRenderMode(Ostra::UI::RenderMode::ScreenSpaceCamera);
    Ostra::SceneObject* image = Ostra::SceneObject::Create("Image");
    image->transform().SetParent(&root.transform(), false);
    image->AddComponent<Ostra::UI::RectTransform>();
    auto* ui = root.AddComponent<Kel::BackgroundImageUI>();
    ui->canvas = canvas;
    ui->rawImage = image->AddComponent<Ostra::UI::RawImage>();
    // A real texture instead of null, so a test can tell a cleared image from one that was never
    // set.
    ui->emptyTexture = std::make_shared<Ostra::Texture2D>(1, 1);
}

// Adds to the camera fixture what the background tests need. Tests of background images start
// through StartWithLayers, while the others call StartScene directly and do without the layers,
// the template and the second camera.
class Backgrounds : public CameraTest {
protected:
    // Names the layers and registers the template before the scene starts, so that code running at
    // start-up already finds them. The background camera is created as part of the scene's
    // content, followed by whatever the optional callback adds.
    void StartWithLayers(std::function<void()> extra = {}) {
        Ostra::LayerMask::SetLayerName(backgroundLayer, "BackgroundImage");
        Ostra::LayerMask::SetLayerName(deactivatedLayer, "Ignore Raycast");
        Ostra::Resources::AddTemplate("BackgroundImageUI", BuildBackgroundImageUI);
        StartScene([extra] {
            Ostra::SceneObject* background = Ostra::SceneObject::Create("BackgroundCamera");
            background->AddComponent<Ostra::Camera>();
            background->AddComponent<Kel::BackgroundCamera>();
            if (extra) extra();
        });
    }

    // A sprite renderer of the given size around a centre.
    static Ostra::SpriteRenderer* MakeBackdrop(Ostra::Vector2 centre, Ostra::Vector2 size) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Backdrop");
        object->transform().SetPosition({centre.x, centre.y, 0.0f});
        auto* sprite = object->AddComponent<Ostra::SpriteRenderer>();
        sprite->sprite =
            Ostra::Sprite::Create(std::make_shared<Ostra::Texture2D>(4, 4), {0.0f, 0.0f, 4.0f, 4.0f});
        // In this mode the size field sets the extent, not the 4 x 4 texture. The edge tests
        // depend on that: a width of 40 around x = 0 puts the edges at -20 and 20.
        sprite->drawMode = Ostra::SpriteDrawMode::Sliced;
        sprite->size = size;
        return sprite;
    }

    // No axis scrolls until a test turns one on. The position is set before the component is
    // added, and it serves as the rest position from which the offsets are counted.
    static Parallax2D* MakeLayer(const std::string& name, Ostra::Vector3 position, float depth) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        auto* layer = object->AddComponent<Parallax2D>();
        layer->depth = depth;
        return layer;
    }

    // The layers made here have no parent, so the local position equals the world position.
    static Ostra::Vector3 At(const Parallax2D* layer) { return layer->transform().localPosition(); }
};

// Parallax

TEST_F(Backgrounds, LayersFollowTheCameraByTheirDepth) {
    StartScene();
    auto* shot = MakeCamera("Shot", {4.0f, -2.0f, -10.0f}, true);
    mainCamera->SetGameCamera(shot);
    auto* far = MakeLayer("Far", {1.0f, 1.0f, 5.0f}, 0.5f);
    auto* near = MakeLayer("Near", {1.0f, 1.0f, 1.0f}, -0.25f);
    auto* still = MakeLayer("Still", {1.0f, 1.0f, 1.0f}, 3.0f);
    far->xScroll = near->xScroll = far->yScroll = true;
    far->xOffset = 0.5f;
    RunFrames(1);
    // Rest position + camera position x depth + offset: x is 1 + 4 x 0.5 + 0.5 = 3.5 and y is 1 -
    // 2 x 0.5 = 0. The z position is left alone.
    EXPECT_EQ(At(far), Ostra::Vector3(1.0f + 2.0f + 0.5f, 1.0f - 1.0f, 5.0f));
    // A negative depth moves the layer against the camera: 1 + 4 x -0.25 = 0.
    EXPECT_EQ(At(near), Ostra::Vector3(0.0f, 1.0f, 1.0f)) << "only its horizontal axis scrolls";
    EXPECT_EQ(At(still), Ostra::Vector3(1.0f, 1.0f, 1.0f)) << "no axis scrolls: it never moves";

    shot->transform().SetPosition({8.0f, -2.0f, -10.0f});
    RunFrames(1);
    EXPECT_FLOAT_EQ(At(far).x, 1.0f + 4.0f + 0.5f) << "the layer follows the camera of the same frame";
    far->limitX = true;
    far->minX = -1.0f;
    far->maxX = 2.0f;
    RunFrames(1);
    // The camera is at 8, which maxX cuts to 2 before the depth halves it: 1 + 1 + 0.5 = 2.5.
    // Limiting after the depth would cut 4 to 2 and give 3.5.
    EXPECT_FLOAT_EQ(At(far).x, 1.0f + 1.0f + 0.5f) << "the reaction is limited before the depth";
}

TEST_F(Backgrounds, LayersReactToTheCursorOrAnObject) {
    // Width and height differ so that a mix-up of the axes would show: the values expected below
    // exceed 1 by 2 / 1000 and 2 / 500.
    Ostra::Screen::SetSize(1000, 500);
    StartScene();
    Kel::KickStarter::cursorManager()->keepCursorWithinScreen = false;
    auto* cursor = MakeLayer("Cursor", {}, 1.0f);
    cursor->reactsTo = ParallaxReactsTo::Cursor;
    cursor->xScroll = cursor->yScroll = true;
    Ostra::InputDriver::SetMousePosition({0.0f, 0.0f});
    RunFrames(1);
    EXPECT_NEAR(cursor->PerspectiveOffset().x, 1.002f, 1e-6f);
    EXPECT_NEAR(cursor->PerspectiveOffset().y, 1.004f, 1e-6f);

    auto* follower = MakeLayer("Follower", {2.0f, 3.0f, 0.0f}, 2.0f);
    follower->reactsTo = ParallaxReactsTo::Transform;
    follower->xScroll = follower->yScroll = true;
    follower->xOffset = 1.0f;
    follower->yOffset = -1.0f;
    RunFrames(1);
    EXPECT_EQ(At(follower), Ostra::Vector3(3.0f, 2.0f, 0.0f)) << "nothing to follow: it rests by its offsets";
    Ostra::SceneObject* ball = Ostra::SceneObject::Create("Ball");
    ball->transform().SetPosition({1.0f, 0.5f, 0.0f});
    follower->transformToReactTo = &ball->transform();
    RunFrames(1);
    // The ball's position times the depth of 2 gives (2, 1). Added to the rest position (2, 3) and
    // the offsets (1, -1), that makes (5, 3).
    EXPECT_EQ(At(follower), Ostra::Vector3(5.0f, 3.0f, 0.0f));
    // Losing the target differs from never having had one: the layer stays where it was instead of
    // going back to (3, 2).
    follower->transformToReactTo = nullptr;
    RunFrames(1);
    EXPECT_EQ(At(follower), Ostra::Vector3(5.0f, 3.0f, 0.0f)) << "the last offset is kept";
}

TEST_F(Backgrounds, AnchoredLayersKeepToTheBackgroundsEdges) {
    StartScene();
    // Edge constraints work with an orthographic main camera only; the end of this test covers the
    // other case.
    engineCamera->SetOrthographic(true);
    auto* shot = MakeCamera("Shot", {0.0f, 0.0f, -10.0f}, true);
    mainCamera->SetGameCamera(shot);
    auto* backdrop = MakeBackdrop({0.0f, 0.0f}, {40.0f, 20.0f});
    // Half the width of the view at orthographic size 5 and 16:9, about 8.89. Adding it to or
    // taking it from a camera position gives the view's edge.
    const float halfWidth = 5.0f * 16.0f / 9.0f;
    struct Case {
        std::string name;
        Kel::HorizontalParallaxConstraint edge;
        float cameraX;
        float expectedX;
    };
    // In the third case the view's left edge is at -16, which is 4 inside the backdrop's edge at
    // -20. The depth halves that to 2, and with the offset the layer lands on -17.5. In the first
    // case the edge lies 3 outside, which counts as no distance at all, so the result equals that
    // of the second.
    const std::vector<Case> cases = {
        {"left: the view's edge left of the background's", Kel::HorizontalParallaxConstraint::Left,
         -20.0f + halfWidth - 3.0f, -20.0f + 0.5f},
        {"left: the view's edge on the background's", Kel::HorizontalParallaxConstraint::Left,
         -20.0f + halfWidth, -20.0f + 0.5f},
        {"left: 4 to the right of it, moved by 4 x depth", Kel::HorizontalParallaxConstraint::Left,
         -20.0f + halfWidth + 4.0f, -20.0f + 2.0f + 0.5f},
        {"right: 4 to the left of the right edge", Kel::HorizontalParallaxConstraint::Right,
         20.0f - halfWidth - 4.0f, 20.0f - 2.0f + 0.5f},
    };
    auto* layer = MakeLayer("Trees", {}, 0.5f);
    layer->xScroll = layer->limitX = true;
    // Wide enough not to cut any distance in the cases, though the limit itself is switched on.
    layer->minX = -100.0f;
    layer->maxX = 100.0f;
    layer->xOffset = 0.5f;
    layer->backgroundConstraint = backdrop;
    for (const Case& c : cases) {
        layer->horizontalConstraint = c.edge;
        shot->transform().SetPosition({c.cameraX, 0.0f, -10.0f});
        RunFrames(1);
        EXPECT_NEAR(At(layer).x, c.expectedX, 1e-3f) << c.name;
    }

    layer->yScroll = layer->limitY = true;
    layer->minY = -100.0f;
    layer->maxY = 100.0f;
    layer->verticalConstraint = Kel::VerticalParallaxConstraint::Top;
    // The camera is at y = 3 with half a height of 5, so the top of the view is at 8, 2 below the
    // backdrop's top at 10. Times the depth that gives 1, and the layer is expected at 11, further
    // out than the edge, whereas the right-hand case above moves inwards.
    shot->transform().SetPosition({0.0f, 10.0f - 5.0f - 2.0f, -10.0f});
    RunFrames(1);
    EXPECT_NEAR(At(layer).y, 10.0f + 1.0f, 1e-3f) << "the vertical forms subtract the depth term";

    engineCamera->SetOrthographic(false);
    shot->GetComponent<Ostra::Camera>()->SetOrthographic(false);
    log.Clear();
    RunFrames(2);
    // The layer is back at its rest position, without even the xOffset of 0.5.
    EXPECT_FLOAT_EQ(At(layer).x, 0.0f);
    // Two constrained axes over two frames give the four warnings, so they are not held back after
    // the first.
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 4) << "each axis warns every frame:\n" << log.Dump();
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "Trees cannot use background for parallax constraint unless the Main Camera uses "
                     "Orthographic projection."));
}

TEST_F(Backgrounds, LayersFollowTheLensShiftOfAPerspective2DCamera) {
    StartScene();
    auto* follow = MakeCamera<Kel::GameCamera2D>("Follow", {0.0f, 0.0f, -10.0f});
    // The follow camera does not move here, so the lens shift is the one thing the layer can react
    // to: 0.3 x a depth of 10 gives the expected 3.
    follow->afterOffset = {0.3f, 0.0f};
    mainCamera->SetGameCamera(follow);
    auto* layer = MakeLayer("Hills", {}, 10.0f);
    layer->xScroll = true;
    RunFrames(2);
    EXPECT_NEAR(At(layer).x, 3.0f, 1e-5f);
}

// Camera-limited visibility

TEST_F(Backgrounds, ObjectsShowOnlyUnderTheirListedCameras) {
    StartScene();
    auto* hall = MakeCamera("Hall");
    auto* study = MakeCamera("Study");
    mainCamera->SetGameCamera(hall);
    Ostra::SceneObject* painting = Ostra::SceneObject::Create("Painting");
    auto* renderer = painting->AddComponent<Ostra::SpriteRenderer>();
    Ostra::SceneObject* frame = Ostra::SceneObject::Create("Frame");
    frame->transform().SetParent(&painting->transform(), false);
    auto* frameRenderer = frame->AddComponent<Ostra::SpriteRenderer>();
    // Set up before it is created, as in a scene.
    painting->SetActive(false);
    auto* limit = painting->AddComponent<Kel::LimitVisibility>();
    limit->limitToCamera = study;
    // Carries the limit over to the frame, which is a child and has no limit component of its own.
    limit->affectChildren = true;
    painting->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(limit->limitToCameras.size(), 1u) << "the single camera of older data is moved into the list";
    EXPECT_FALSE(renderer->enabled()) << "hidden at start: the hall camera is not listed";
    EXPECT_FALSE(frameRenderer->enabled());

    mainCamera->SetGameCamera(study);
    RunFrames(1);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(frameRenderer->enabled());

    // The transition lasts one second. The two frames that follow reach its middle, and the next
    // three run past its end at 1.25 seconds.
    mainCamera->SetGameCamera(hall, 1.0f);
    RunFrames(2, 0.25f);
    EXPECT_TRUE(renderer->enabled()) << "shown through both cameras of a transition";
    RunFrames(3, 0.25f);
    EXPECT_FALSE(renderer->enabled()) << "hidden once the transition ends";

    limit->negateEffect = true;
    RunFrames(1);
    EXPECT_TRUE(renderer->enabled()) << "negated: shown while no listed camera is active";
    mainCamera->SetGameCamera(study);
    RunFrames(1);
    EXPECT_FALSE(renderer->enabled());

    limit->negateEffect = false;
    limit->isLockedOff = true;
    RunFrames(1);
    EXPECT_FALSE(renderer->enabled()) << "locked off: hidden on the next frame";
    // The camera leaves the study and returns to it within the same frame. The study is listed, so
    // without the lock this switch would show the painting.
    mainCamera->SetGameCamera(hall);
    mainCamera->SetGameCamera(study);
    RunFrames(1);
    EXPECT_FALSE(renderer->enabled()) << "and through camera switches";
}

// With nothing listed, even negation and the lock are ignored. The renderer is checked in both
// states, since a component that forced it on would pass the first check alone.
TEST_F(Backgrounds, AnEmptyCameraListNeverChangesVisibility) {
    StartScene();
    auto* shot = MakeCamera("Shot");
    mainCamera->SetGameCamera(shot);
    Ostra::SceneObject* lamp = Ostra::SceneObject::Create("Lamp");
    auto* renderer = lamp->AddComponent<Ostra::SpriteRenderer>();
    auto* limit = lamp->AddComponent<Kel::LimitVisibility>();
    limit->negateEffect = true;
    limit->isLockedOff = true;
    RunFrames(2);
    EXPECT_TRUE(renderer->enabled());
    renderer->SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(Backgrounds, AFilmOnALimitedObjectFadesWithIt) {
    StartScene();
    auto* shot = MakeCamera("Shot");
    auto* other = MakeCamera("Other");
    mainCamera->SetGameCamera(shot);
    Ostra::SceneObject* screen = Ostra::SceneObject::Create("Screen");
    auto* player = screen->AddComponent<Ostra::VideoPlayer>();
    auto* limit = screen->AddComponent<Kel::LimitVisibility>();
    // The list is filled after the component was added but before the first frame, which is early
    // enough for the check below.
    limit->limitToCameras = {shot};
    RunFrames(1);
    // For a video player the limit acts on its camera alpha, 1 when shown and 0 when hidden, where
    // a renderer is switched on or off.
    EXPECT_FLOAT_EQ(player->targetCameraAlpha, 1.0f);
    mainCamera->SetGameCamera(other);
    RunFrames(1);
    EXPECT_FLOAT_EQ(player->targetCameraAlpha, 0.0f);
}

// Background images

TEST_F(Backgrounds, TheBackgroundImageShakesAndComesToRest) {
    StartWithLayers();
    Kel::BackgroundImageUI* ui = Kel::BackgroundImageUI::Instance();
    ASSERT_NE(ui, nullptr) << "made from the template";
    EXPECT_EQ(ui->sceneObject().name(), "BackgroundImageUI");
    // A second call returns the object made by the first and builds no other from the template.
    EXPECT_EQ(Kel::BackgroundImageUI::Instance(), ui);
    Ostra::Transform& image = ui->rawImage->transform();
    ui->SetShakeIntensity(5.0f);
    // The scale grows by a fiftieth of the intensity: 1 + 5 / 50 = 1.1. The enlargement goes
    // together with the movement of a shaken image.
    EXPECT_FLOAT_EQ(image.localScale().x, 1.1f);
    ui->SetShakeIntensity(0.0f);
    EXPECT_EQ(image.localScale(), Ostra::Vector3::one());
    EXPECT_EQ(image.localPosition(), Ostra::Vector3::zero());

    auto* backdrop = Ostra::SceneObject::Create("Backdrop")->AddComponent<Kel::BackgroundImage>();
    backdrop->Shake(2.0f, 1.0f);
    for (int frame = 0; frame < 4; ++frame) {
        // Bounds instead of exact values, since the shake varies. By the rule of a fiftieth, the
        // limit of 0.4 / 50 corresponds to an intensity of 0.4, a fifth of the 2 passed to Shake;
        // the position may move by twice that, 0.8.
        EXPECT_LE(image.localScale().x, 1.0f + 0.4f / 50.0f);
        EXPECT_LE(std::abs(image.localPosition().x), 0.8f);
        EXPECT_LE(std::abs(image.localPosition().y), 0.8f);
        RunFrames(1, 0.25f);
    }
    // The four frames above used up the full second, so these two lie past the end, where the
    // image must be back at its exact scale and position and not merely close to them.
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(backdrop->ShakeIntensity(), 0.0f);
    EXPECT_EQ(image.localScale(), Ostra::Vector3::one());
    EXPECT_EQ(image.localPosition(), Ostra::Vector3::zero());

    // A duration of zero must not be divided by or leave the image enlarged.
    backdrop->Shake(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(backdrop->ShakeIntensity(), 0.0f) << "a shake without a duration is over at once";
    RunFrames(1);
    EXPECT_EQ(image.localScale(), Ostra::Vector3::one());
}

TEST_F(Backgrounds, APreRenderedShotShowsItsBackgroundBehindTheMainCamera) {
    StartWithLayers();
    auto still = std::make_shared<Ostra::Texture2D>(8, 8);
    auto otherStill = std::make_shared<Ostra::Texture2D>(8, 8);
    auto* kitchen = Ostra::SceneObject::Create("Kitchen")->AddComponent<Kel::BackgroundImage>();
    kitchen->SetImage(still);
    auto* cellar = Ostra::SceneObject::Create("Cellar")->AddComponent<Kel::BackgroundImage>();
    cellar->SetImage(otherStill);
    auto* shot = MakeCamera<Kel::GameCamera25D>("KitchenShot", {1.0f, 2.0f, 3.0f});
    shot->backgroundImage = kitchen;
    shot->perspectiveOffset = {0.1f, 0.0f};

    // The background appears through the camera switch alone: the test never turns the kitchen on
    // itself, and the checks up to the next frame show that the change is immediate.
    mainCamera->SetGameCamera(shot);
    Kel::BackgroundImageUI* ui = Kel::BackgroundImageUI::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ShownTexture(), still);
    EXPECT_EQ(kitchen->sceneObject().layer(), backgroundLayer);
    // Showing one background moves the other to the deactivated layer, so the background camera
    // does not draw both.
    EXPECT_EQ(cellar->sceneObject().layer(), deactivatedLayer);
    // Clearing depth alone keeps the colours already drawn, so the background remains visible
    // behind the scene's objects.
    EXPECT_EQ(engineCamera->clearFlags(), Ostra::CameraClearFlags::Depth);
    // The two masks complement each other: the main camera leaves out the layer that is the
    // background camera's only one. If both drew it, the picture would also cover or mix with the
    // scene.
    EXPECT_EQ(engineCamera->cullingMask() & (1 << backgroundLayer), 0);
    Ostra::Camera* background = Kel::BackgroundCamera::Instance()->GetCamera();
    EXPECT_EQ(background->cullingMask(), 1 << backgroundLayer);
    EXPECT_FLOAT_EQ(background->farClipPlane(), 0.02f);
    EXPECT_EQ(ui->canvas->worldCamera(), background);

    RunFrames(1);
    EXPECT_EQ(mainCamera->transform().position(), Ostra::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(mainCamera->GetPerspectiveOffset(), Ostra::Vector2(0.1f, 0.0f));

    // The cellar was never the shown background, so its request to clear must not take away the
    // kitchen's picture.
    cellar->TurnOffUI();
    EXPECT_EQ(ui->ShownTexture(), still) << "clearing a texture that is not shown changes nothing";
    mainCamera->SetGameCamera(MakeCamera("Plain"));
    EXPECT_EQ(engineCamera->clearFlags(), Ostra::CameraClearFlags::Skybox);
    EXPECT_EQ(engineCamera->cullingMask() & (1 << backgroundLayer), 0) << "the layer stays excluded";
    // Leaving the shot restored the clear flags, but the picture goes away only when its own
    // background is turned off, and the empty texture takes its place.
    kitchen->TurnOff();
    EXPECT_EQ(ui->ShownTexture(), ui->emptyTexture);
}

TEST_F(Backgrounds, TheBackgroundCameraTakesTheMainViewport) {
    // A 4:3 screen. A 16:9 view across 1024 is 576 high, 0.75 of 768, and the remaining quarter is
    // split into bars of 0.125 above and below.
    Ostra::Screen::SetSize(1024, 768);
    StartWithLayers();
    settings->aspectRatioEnforcement = Kel::AspectRatioEnforcement::Fixed;
    settings->wantedAspectRatio = 16.0f / 9.0f;
    // The settings change after the scene has started, so the viewport has to be recalculated by
    // hand.
    mainCamera->RecalculateRects();
    Ostra::Camera* background = Kel::BackgroundCamera::Instance()->GetCamera();
    EXPECT_NEAR(background->rect().y, 0.125f, 1e-5f);
    EXPECT_NEAR(background->rect().height, 0.75f, 1e-5f);
}

TEST_F(Backgrounds, MissingLayersAndCamerasAreWarned) {
    // Registers the template but no layer names, and the scene gets no background camera. Calling
    // StartWithLayers would supply both and suppress the warnings tested here.
    Ostra::Resources::AddTemplate("BackgroundImageUI", BuildBackgroundImageUI);
    StartScene();
    auto* backdrop = Ostra::SceneObject::Create("Backdrop")->AddComponent<Kel::BackgroundImage>();
    auto still = std::make_shared<Ostra::Texture2D>(2, 2);
    backdrop->SetImage(still);
    backdrop->TurnOn();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "No 'BackgroundImage' layer exists - please define one in the Tags Manager."));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot find BackgroundCamera"));
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "No 'BackgroundCamera' found - is it present in the scene? If not, drag it in from "
                     "/Kel/Templates/Automatic."));
    EXPECT_EQ(Kel::BackgroundImageUI::Instance()->ShownTexture(), still)
        << "the picture is still handed over";
}

TEST_F(Backgrounds, AFilmBackgroundPlaysOnceItsPlayerIsPrepared) {
    StartWithLayers();
    auto* film = Ostra::SceneObject::Create("Film");
    // Kept inactive so that the source and the clip are set before the component wakes. On
    // activation it provides the video player itself; the test adds none.
    film->SetActive(false);
    auto* backdrop = film->AddComponent<Kel::BackgroundImage>();
    backdrop->backgroundImageSource = Kel::BackgroundImageSource::VideoClip;
    backdrop->backgroundVideo = std::make_shared<Ostra::VideoClip>("Rain", 100, 25.0, 16, 9);
    film->SetActive(true);
    Ostra::VideoPlayer* player = backdrop->VideoPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isLooping);
    EXPECT_FALSE(player->playOnAwake);

    backdrop->TurnOn();
    // Preparation takes some frames. The loop waits up to six and stops as soon as the film plays,
    // so the test does not depend on the exact number.
    for (int frame = 0; frame < 6 && !player->isPlaying(); ++frame)
        RunFrames(1);
    EXPECT_TRUE(player->isPlaying());
    // The film's texture is expected on the image one frame after playback is seen, not in the
    // same frame.
    RunFrames(1);
    EXPECT_EQ(Kel::BackgroundImageUI::Instance()->ShownTexture(), player->targetTexture);

    backdrop->TurnOffUI();
    EXPECT_FALSE(player->isPlaying());
}

// Aligning to a camera

TEST_F(Backgrounds, AlignedObjectsFaceTheCameraAtAFixedDistance) {
    StartScene();
    auto* camera = MakeCamera("Shot", {0.0f, 0.0f, 0.0f});
    // Tilted as well as turned, so that a sign turned about the vertical axis can be told apart
    // from one that copies the full rotation.
    camera->transform().SetRotation(Ostra::Quaternion::Euler(10.0f, 30.0f, 0.0f));

    Ostra::SceneObject* sign = Ostra::SceneObject::Create("Sign");
    sign->transform().SetPosition({0.0f, 0.0f, 4.0f});
    sign->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // Activating the sign is what first aligns it, so the camera must be assigned before that.
    sign->SetActive(false);
    auto* align = sign->AddComponent<Kel::AlignToCamera>();
    align->cameraToAlignTo = camera;
    sign->SetActive(true);
    EXPECT_FLOAT_EQ(align->distanceToCamera, 4.0f) << "measured and kept";
    EXPECT_EQ(sign->transform().position(), Ostra::Vector3(0.0f, 0.0f, 4.0f)) << "not moved";
    EXPECT_EQ(sign->transform().localScale(), Ostra::Vector3(2.0f, 2.0f, 1.0f)) << "not scaled";
    EXPECT_NEAR(sign->transform().eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(sign->transform().eulerAngles().x, 0.0f, 1e-3f) << "turned about the vertical axis only";

    align->distanceToCamera = 8.0f;
    align->lockScale = true;
    align->scaleFactor = {0.5f, 0.25f};
    align->Align();
    // The sign moves along the line from the camera through its old position and not along the
    // camera's view direction, so x and y stay 0 despite the turned camera.
    EXPECT_EQ(sign->transform().position(), Ostra::Vector3(0.0f, 0.0f, 8.0f));
    // With the scale locked, the distance times the factor replaces the old scale: 8 x 0.5 = 4 and
    // 8 x 0.25 = 2. The factor has no third part, and z becomes 0.
    EXPECT_EQ(sign->transform().localScale(), Ostra::Vector3(4.0f, 2.0f, 0.0f));

    align->alignType = Kel::AlignType::CopyFullRotation;
    align->Align();
    EXPECT_EQ(sign->transform().rotation(), camera->transform().rotation());
}

} // namespace
} // namespace KelTest
