/*
 * Checks KelGame's helpers for drawing, cameras, audio mixing and animation clips against a small
 * simulated engine state. Text effects are tested twice: through the recorded draw list, which
 * gives exact rectangles, colours and order, and through the pixels of the finished frame. For the
 * draw list, a test hands a lambda to DrawOnce, the Drawer component runs it inside the GUI pass,
 * and the records of that frame come back. The remaining tests call the helpers directly, with
 * settings and references taken from the managers registered in SetUp.
 */
#include "tests/support/kel/KelFixture.h"

#include "core/KelGame.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "menus/MenuManager.h"
#include "platform/Animation.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Framebuffer.h"
#include "platform/GUI.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::KelGame;
using Ostra::Color;
using Ostra::Rect;

// Runs a drawing function in every drawing pass.
class Drawer : public Ostra::ScriptBehaviour {
public:
    std::function<void()> draw;
    // Does nothing until a test has installed a function, since calling an empty std::function
    // throws.
    void OnGUI() override {
        if (draw) draw();
    }
};

class Drawing : public KelTest {
protected:
    // The managers come first because the tests change their settings. The 800 by 600 screen is
    // the basis of the pixel numbers expected below, unless a test sets its own size.
    void SetUp() override {
        KelTest::SetUp();
        references = RegisterManagers();
        Ostra::Screen::SetSize(800, 600);
        Ostra::Screen::SetSafeArea({0.0f, 0.0f, 800.0f, 600.0f});
        drawer = Ostra::SceneObject::Create("Drawer")->AddComponent<Drawer>();
        // The drawing passes run once the GUI module exists.
        Ostra::GUI::DrawList();
    }

    // The labels of one frame's repaint pass.
    std::vector<Ostra::GUIDrawRecord> DrawOnce(std::function<void()> draw) {
        // The function stays installed after the frame. The lambdas capture locals by reference,
        // so no further frame should run once those are gone, unless a new function has replaced
        // this one.
        drawer->draw = std::move(draw);
        RunFrames(1);
        return Ostra::GUI::DrawList();
    }

    std::shared_ptr<Kel::References> references;
    Drawer* drawer = nullptr;
};

TEST_F(Drawing, ScreenRectanglesMeasureBothSizesByTheScreenWidth) {
    // The position is the centre, and both sizes are shares of the width. The width is 0.25 * 800
    // = 200 and the height 0.1 * 800 = 80, not 60. The centre is (400, 300), so the corner lies at
    // (400 - 100, 300 - 40) = (300, 260).
    EXPECT_EQ(KelGame::GUIRect(0.5f, 0.5f, 0.25f, 0.1f), Rect(300.0f, 260.0f, 200.0f, 80.0f));
    EXPECT_EQ(KelGame::GUIBox(0.5f, 0.5f, 0.1f), Rect(360.0f, 260.0f, 80.0f, 80.0f));
    // A pixel position from the bottom: 150 up is 450 down.
    EXPECT_EQ(KelGame::GUIBox(Ostra::Vector2(400.0f, 150.0f), 0.1f), Rect(360.0f, 410.0f, 80.0f, 80.0f));
}

TEST_F(Drawing, OutlinesDrawEightShiftedCopiesThenTheText) {
    Ostra::GUIStyle style("Label");
    // Blue differs from both colours passed to the call, so the red found at the end can only have
    // come from the call.
    style.normal.textColor = Color::blue();
    const Rect rect(100.0f, 50.0f, 200.0f, 30.0f);
    const auto list = DrawOnce([&] {
        Ostra::GUI::SetColor(Color::white());
        KelGame::DrawTextEffect(rect, "Hi <color=red>there</color>", style, Color(0.0f, 0.0f, 0.0f, 0.3f),
                                Color::red(), 4.0f, Kel::TextEffects::Outline);
    });
    // Eight copies for the outline and one for the text itself, which must come last to lie on
    // top.
    ASSERT_EQ(list.size(), 9u);
    // The copies move by half the effect size, 4 / 2 = 2 pixels, going once around the text from
    // the left.
    const std::vector<Ostra::Vector2> offsets = {{-2, 0}, {-2, -2}, {0, -2}, {2, -2},
                                                 {2, 0},  {2, 2},   {0, 2},  {-2, 2}};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_EQ(list[i].rect, Rect(rect.x + offsets[i].x, rect.y + offsets[i].y, rect.width, rect.height))
            << i;
        EXPECT_EQ(list[i].text, "Hi <color=black>there</color>") << "the effect ignores the text's colours";
        // The effect colour takes the alpha of the drawing colour.
        EXPECT_EQ(list[i].color, Color(0.0f, 0.0f, 0.0f, 1.0f)) << i;
    }
    EXPECT_EQ(list[8].rect, rect);
    EXPECT_EQ(list[8].text, "Hi <color=red>there</color>");
    EXPECT_EQ(list[8].color, Color::white()) << "the drawing colour is restored";
    EXPECT_EQ(list[8].textColor, Color::red());
    // The text colour stays set on the caller's style after the call. A caller that reuses the
    // style must expect this.
    EXPECT_EQ(style.normal.textColor, Color::red());
}

TEST_F(Drawing, EffectKindsAndTheirPasses) {
    struct Case {
        Kel::TextEffects effects;
        std::string text;
        std::size_t labels;
    };
    // A shadow takes two copies and the text, 3 labels, and an outline takes 9. Combined they give
    // 12, because each effect draws the text again. With None not even the text is drawn, so the
    // caller has to draw it.
    const std::vector<Case> cases = {
        {Kel::TextEffects::None, "Hi", 0},
        {Kel::TextEffects::Shadow, "Hi", 3},
        {Kel::TextEffects::OutlineAndShadow, "Hi", 12},
        {Kel::TextEffects::Outline, "", 0},
    };
    for (const Case& c : cases) {
        Ostra::GUIStyle style;
        const auto list = DrawOnce([&] {
            KelGame::DrawTextEffect(Rect(10.0f, 10.0f, 50.0f, 20.0f), c.text, style, Color::black(),
                                    Color::white(), 3.0f, c.effects);
        });
        EXPECT_EQ(list.size(), c.labels) << static_cast<int>(c.effects) << " '" << c.text << "'";
    }

    Ostra::GUIStyle style;
    const auto shadow = DrawOnce([&] {
        KelGame::DrawTextShadow(Rect(10.0f, 10.0f, 50.0f, 20.0f), "Hi", style, Color::black(), Color::white(),
                                3.0f);
    });
    ASSERT_EQ(shadow.size(), 3u);
    // The shadow uses the full size, not half of it: first 3 pixels to the right, then 3 to the
    // right and 3 down.
    EXPECT_EQ(shadow[0].rect, Rect(13.0f, 10.0f, 50.0f, 20.0f));
    EXPECT_EQ(shadow[1].rect, Rect(13.0f, 13.0f, 50.0f, 20.0f));
    EXPECT_EQ(shadow[0].text, "Hi") << "no effect text: the text itself";
}

TEST_F(Drawing, ABackgroundIsDrawnOnceAndKeptByTheStyle) {
    Ostra::GUIStyle style;
    const std::shared_ptr<Ostra::Texture> background = std::make_shared<Ostra::Texture2D>(2, 2);
    style.normal.background = background;
    const auto list = DrawOnce([&] {
        KelGame::DrawTextShadow(Rect(0.0f, 0.0f, 40.0f, 20.0f), "Hi", style, Color::black(), Color::white(),
                                2.0f);
    });
    // The background gets a label of its own with no text, followed by the two shadow copies and
    // the text. Drawn with every copy, it could cover the ones before it.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].text, "");
    EXPECT_EQ(list[0].rect, Rect(0.0f, 0.0f, 40.0f, 20.0f));
    // The style must get its background back after the call, or the caller's next drawing would
    // lack it.
    EXPECT_EQ(style.normal.background, background);
}

TEST_F(Drawing, ScaledEffectsFollowTheSafeAreaWidth) {
    references->menuManager->scaleTextEffects = true;
    Ostra::GUIStyle style;
    // (800 / 200) / 2 gives a shadow 2 pixels away.
    const auto list = DrawOnce([&] {
        KelGame::DrawTextEffect(Rect(0.0f, 0.0f, 40.0f, 20.0f), "Hi", style, Color::black(), Color::white(),
                                2.0f, Kel::TextEffects::Shadow);
    });
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].rect.x, 2.0f);
}

// The ink of one colour in the frame's picture, in GUI coordinates (y from the top).
struct Ink {
    // The starting values describe an empty box: any pixel is smaller than left and top and larger
    // than right and bottom, so the first one sets all four sides. Until then right is -1, which
    // is what Any() tests.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Any() const { return right >= 0; }
};

TEST_F(Drawing, EffectsArePaintedInTheFramesPicture) {
    struct Case {
        Kel::TextEffects effects;
        bool outline, shadow;
    };
    const Case cases[] = {
        {Kel::TextEffects::Outline, true, false},
        {Kel::TextEffects::Shadow, false, true},
        {Kel::TextEffects::OutlineAndShadow, true, true},
        {Kel::TextEffects::None, false, false},
    };
    // The pixel loops below run over exactly this size. The black background counts as neither
    // white nor red, so only the text and its effect are measured.
    Ostra::Screen::SetSize(200, 100);
    Ostra::SceneObject* cameraObject = Ostra::SceneObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Ostra::Camera>()->SetBackgroundColor(Color::black());
    constexpr float size = 4.0f;
    for (const Case& c : cases) {
        Ostra::GUIStyle style;
        style.fontSize = 24;
        DrawOnce([&] {
            KelGame::DrawTextEffect(Rect(40.0f, 30.0f, 120.0f, 40.0f), "HH", style, Color::red(),
                                    Color::white(), size, c.effects);
        });
        Ink white, red;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                // The framebuffer counts rows from the bottom and the GUI from the top, so GUI row
                // 0 is framebuffer row 99.
                const Ostra::Color32 p(Ostra::Framebuffer::GetPixel(x, 99 - y));
                // Blended edge pixels may belong to neither colour: a half mix of white and red,
                // about (255, 128, 128), fails both tests. That is why the limits below allow one
                // pixel either way.
                Ink* ink = p.r > 200 && p.g > 200 && p.b > 200 ? &white
                           : p.r > 120 && p.g < 60             ? &red
                                                               : nullptr;
                if (ink == nullptr) continue;
                ink->left = std::min(ink->left, x);
                ink->top = std::min(ink->top, y);
                ink->right = std::max(ink->right, x);
                ink->bottom = std::max(ink->bottom, y);
            }
        const std::string where = "effects " + std::to_string(static_cast<int>(c.effects));
        if (!c.outline && !c.shadow) {
            EXPECT_FALSE(white.Any() || red.Any()) << where << ": None draws nothing";
            continue;
        }
        ASSERT_TRUE(white.Any()) << where << ": the text is drawn over its effect";
        ASSERT_TRUE(red.Any()) << where;
        // The outline reaches size / 2 beyond the text on every side; the shadow lies size to the
        // right and below.
        const int reach = static_cast<int>(size / 2.0f);
        // Only an outline shows to the left of the text and above it. A shadow alone moves right
        // and down, so the two comparisons must agree with the outline flag.
        EXPECT_EQ(red.left < white.left, c.outline) << where;
        EXPECT_EQ(red.top < white.top, c.outline) << where;
        EXPECT_GE(red.left, white.left - reach - 1) << where;
        EXPECT_GE(red.top, white.top - reach - 1) << where;
        // With both effects the shadow reaches further, 4 pixels against 2. If the white ends at
        // column 100, the red must end between 103 and 105 with a shadow and between 101 and 103
        // without one.
        const int below = c.shadow ? static_cast<int>(size) : reach;
        EXPECT_GE(red.right, white.right + below - 1) << where;
        EXPECT_GE(red.bottom, white.bottom + below - 1) << where;
        EXPECT_LE(red.right, white.right + below + 1) << where;
        EXPECT_LE(red.bottom, white.bottom + below + 1) << where;
    }
}

TEST_F(Drawing, ScreenDirectionAndNavigationSurfaceThroughTheMainCamera) {
    // Without a main camera the direction is zero and the navigation lookup returns its point
    // unchanged.
    EXPECT_EQ(KelGame::GetScreenDirection({0, 0, 5}, {1, 1, 5}), Ostra::Vector3::zero()) << "no camera";
    EXPECT_EQ(KelGame::GetScreenNavMesh({1, 2, 3}), Ostra::Vector3(1, 2, 3));

    Ostra::SceneObject* cameraObject = Ostra::SceneObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    Ostra::Camera* camera = cameraObject->AddComponent<Ostra::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height, so 3 stands for 6 units.
    camera->SetOrthographicSize(3.0f);
    // 600 pixels show 6 units: 100 pixels a unit.
    const Ostra::Vector3 direction = KelGame::GetScreenDirection({0, 0, 5}, {1, 2, 5});
    EXPECT_NEAR(direction.x, 100.0f, 1e-3f);
    EXPECT_EQ(direction.y, 0.0f);
    EXPECT_NEAR(direction.z, 200.0f, 1e-3f);

    Ostra::LayerMask::SetLayerName(9, "NavMesh");
    Ostra::SceneObject* floor = Ostra::SceneObject::Create("Floor");
    floor->transform().SetPosition({1.0f, 1.0f, 10.0f});
    floor->AddComponent<Ostra::BoxCollider>();
    // The target lies behind the floor box on the same line of sight, so the ray towards it can
    // meet the box first.
    const Ostra::Vector3 target(1.0f, 1.0f, 50.0f);
    EXPECT_EQ(KelGame::GetScreenNavMesh(target), target) << "the floor is not on the navigation layer";
    floor->SetLayer(9);
    const Ostra::Vector3 hit = KelGame::GetScreenNavMesh(target);
    // The box is centred at z = 10 and is one unit deep, so its near face is at 10 - 0.5 = 9.5.
    EXPECT_NEAR(hit.z, 9.5f, 1e-3f);
    settings->navMeshRaycastLength = 5.0f;
    EXPECT_EQ(KelGame::GetScreenNavMesh(target), target) << "beyond the ray's length";
    // The length is raised again so that the ray could reach the floor, and only the unknown layer
    // name can explain the miss that follows.
    settings->navMeshRaycastLength = 100.0f;
    settings->navMeshLayer = "NoSuchLayer";
    EXPECT_EQ(KelGame::GetScreenNavMesh(target), target);
}

TEST_F(Drawing, VanishingPointShiftsTheProjectionCentre) {
    Ostra::Camera* camera = Ostra::SceneObject::Create("Camera")->AddComponent<Ostra::Camera>();
    camera->SetFieldOfView(60.0f);
    const Ostra::Matrix4x4 lens = camera->projectionMatrix();
    // A zero shift must give back the camera's own projection in every entry.
    const Ostra::Matrix4x4 centred = KelGame::SetVanishingPoint(camera, {0.0f, 0.0f}, false);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(centred(row, column), lens(row, column), 1e-4f) << row << "," << column;

    // A shift of a quarter of the near plane's width moves the centre by half a screen's half.
    const float width = 2.0f * camera->nearClipPlane() / lens(0, 0);
    const Ostra::Matrix4x4 shifted = KelGame::SetVanishingPoint(camera, {width / 4.0f, 0.0f}, false);
    // This entry is (right + left) / (right - left). Moving the edges from -w/2 and w/2 by w/4
    // gives -w/4 and 3w/4, so it becomes (w/2) / w = 0.5.
    EXPECT_NEAR(shifted(0, 2), 0.5f, 1e-4f);
    EXPECT_NEAR(shifted(1, 2), 0.0f, 1e-4f);

    // A custom projection is replaced by the lens when the field of view is taken into account.
    camera->SetProjectionMatrix(Ostra::Matrix4x4::identity());
    const Ostra::Matrix4x4 fromLens = KelGame::SetVanishingPoint(camera, {0.0f, 0.0f}, true);
    EXPECT_NEAR(fromLens(0, 0), lens(0, 0), 1e-4f);
    EXPECT_NEAR(fromLens(1, 1), lens(1, 1), 1e-4f);

    // A null camera yields the identity matrix and a warning, so callers always get a matrix they
    // can use.
    EXPECT_EQ(KelGame::SetVanishingPoint(nullptr, {0.0f, 0.0f}, false), Ostra::Matrix4x4::identity());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot set a vanishing point without a camera."));
}

TEST_F(Drawing, MixerVolumesInDecibels) {
    auto mixer = std::make_shared<Ostra::AudioMixer>("Mixer");
    mixer->AddParameter("MusicVolume", 0.0f);
    const auto group = mixer->AddGroup("Music");
    struct Case {
        Kel::VolumeControl control;
        float volume;
        float level;
    };
    // The level is 20 * log10(volume): 1 gives 0 and 0.1 gives -20. Zero has no logarithm and is
    // set to -80. With AudioSources the mixer is left alone, so the last row still reads the -20
    // of the row before it, where 0.5 would have given about -6. The order of the rows therefore
    // matters.
    const std::vector<Case> cases = {
        {Kel::VolumeControl::AudioMixerGroups, 0.0f, -80.0f},
        {Kel::VolumeControl::AudioMixerGroups, 1.0f, 0.0f},
        {Kel::VolumeControl::AudioMixerGroups, 0.1f, -20.0f},
        {Kel::VolumeControl::AudioSources, 0.5f, -20.0f},
    };
    for (const Case& c : cases) {
        settings->volumeControl = c.control;
        KelGame::SetMixerVolume(group.get(), "MusicVolume", c.volume);
        // Starts at a value that no row expects, so a level that was never written cannot pass.
        float level = 1.0f;
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", level));
        EXPECT_NEAR(level, c.level, 1e-4f) << c.volume;
    }
    KelGame::SetMixerVolume(nullptr, "MusicVolume", 1.0f);
}

TEST_F(Drawing, SourcesAreRoutedToTheGroupOfTheirKind) {
    auto mixer = std::make_shared<Ostra::AudioMixer>("Mixer");
    // The speech group is deliberately not assigned in this test, and the Speech row depends on
    // that to get its warning.
    settings->sfxMixerGroup = mixer->AddGroup("SFX");
    settings->musicMixerGroup = mixer->AddGroup("Music");
    settings->volumeControl = Kel::VolumeControl::AudioMixerGroups;
    struct Case {
        Kel::SoundType type;
        std::shared_ptr<Ostra::AudioMixerGroup> expected;
        std::string warning;
    };
    // A missing speech group is reported with the name of the source's object, while Other has no
    // group to look for and stays silent.
    const std::vector<Case> cases = {
        {Kel::SoundType::SFX, settings->sfxMixerGroup, ""},
        {Kel::SoundType::Music, settings->musicMixerGroup, ""},
        {Kel::SoundType::Speech, nullptr, "Cannot assign Speaker a speech AudioMixerGroup!"},
        {Kel::SoundType::Other, nullptr, ""},
    };
    for (const Case& c : cases) {
        log.Clear();
        // Each case needs a new source, because one that already has a group would not be routed
        // again.
        Ostra::AudioSource* source =
            Ostra::SceneObject::Create("Speaker")->AddComponent<Ostra::AudioSource>();
        KelGame::AssignMixerGroup(source, c.type);
        EXPECT_EQ(source->outputAudioMixerGroup, c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(log.Count(Ostra::LogType::Warning), c.warning.empty() ? 0 : 1);
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, c.warning));
        }
    }

    // A source that is routed already keeps its group.
    Ostra::AudioSource* routed = Ostra::SceneObject::Create("Routed")->AddComponent<Ostra::AudioSource>();
    routed->outputAudioMixerGroup = settings->musicMixerGroup;
    KelGame::AssignMixerGroup(routed, Kel::SoundType::SFX);
    EXPECT_EQ(routed->outputAudioMixerGroup, settings->musicMixerGroup);
    // A null source is accepted and ignored.
    KelGame::AssignMixerGroup(nullptr, Kel::SoundType::SFX);
}

TEST_F(Drawing, ClipPlayerAddsPlaysAndCleansUp) {
    Ostra::SceneObject* actor = Ostra::SceneObject::Create("Actor");
    Ostra::Animation* animation = actor->AddComponent<Ostra::Animation>();
    Ostra::Transform& arm = Ostra::SceneObject::Create("Arm")->transform();
    // The arm has to sit below the animated object, as it is passed on as the part of the
    // hierarchy that the clip is limited to.
    arm.SetParent(&actor->transform());
    auto walk = std::make_shared<Ostra::AnimationClip>("Walk", 2.0f);
    auto wave = std::make_shared<Ostra::AnimationClip>("Wave", 1.0f);

    KelGame::PlayAnimClip(animation, 1, walk, Ostra::AnimationBlendMode::Additive, Ostra::WrapMode::Loop,
                          0.0f, &arm, true);
    // States are looked up by the name of their clip.
    Ostra::AnimationState* state = animation->GetState("Walk");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->layer, 1);
    EXPECT_EQ(state->blendMode, Ostra::AnimationBlendMode::Additive);
    EXPECT_EQ(state->wrapMode, Ostra::WrapMode::Loop);
    ASSERT_EQ(state->mixingTransforms().size(), 1u);
    EXPECT_EQ(state->mixingTransforms()[0].transform.Get(), &arm);
    EXPECT_TRUE(animation->IsPlaying("Walk"));
    // Reverse playback is expressed as a negative speed on the state.
    EXPECT_LT(state->speed, 0.0f);
    // Playing in reverse again stays reversed; playing forwards goes forwards.
    KelGame::PlayAnimClip(animation, 1, walk, Ostra::AnimationBlendMode::Blend, Ostra::WrapMode::Loop, 0.0f,
                          nullptr, true);
    // The direction is set, not flipped: negating the speed on every reverse call would have made
    // it positive here.
    EXPECT_LT(animation->GetState("Walk")->speed, 0.0f);
    KelGame::PlayAnimClip(animation, 1, walk, Ostra::AnimationBlendMode::Blend, Ostra::WrapMode::Loop, 0.0f,
                          nullptr, false);
    EXPECT_GT(animation->GetState("Walk")->speed, 0.0f);

    // A frame of another clip on the same layer: the walk stops and is cleaned away.
    KelGame::PlayAnimClipFrame(animation, 1, wave, Ostra::AnimationBlendMode::Blend, Ostra::WrapMode::Once,
                               0.5f, nullptr, 0.25f);
    ASSERT_NE(animation->GetState("Wave"), nullptr);
    // The last argument is a share of the clip's length, so 0.25 puts the state a quarter of the
    // way in.
    EXPECT_NEAR(animation->GetState("Wave")->normalizedTime(), 0.25f, 1e-5f);
    EXPECT_TRUE(animation->IsPlaying("Wave"));
    // The old clip must be removed from the component, not just stopped, which is why the state is
    // gone and one clip is left. The test's own pointer keeps the walk clip itself alive.
    EXPECT_EQ(animation->GetState("Walk"), nullptr);
    EXPECT_EQ(animation->GetClipCount(), 1);

    KelGame::PlayAnimClip(nullptr, 0, walk, Ostra::AnimationBlendMode::Blend, Ostra::WrapMode::Once, 0.0f,
                          nullptr, false);
    KelGame::PlayAnimClip(animation, 0, nullptr, Ostra::AnimationBlendMode::Blend, Ostra::WrapMode::Once,
                          0.0f, nullptr, false);
    // Neither a null component nor a null clip has any effect, so the wave is still the only clip.
    EXPECT_EQ(animation->GetClipCount(), 1);
}

} // namespace
} // namespace KelTest
