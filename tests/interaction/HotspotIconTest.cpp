/*
 * Checks when a hotspot's icon may be shown, how opaque it is and what is drawn for it, on screen
 * or as a sprite in the world. The fixture starts a room with one hotspot in view, and the tests
 * then change the shared settings or the hotspot and run frames. The display rule sets iconAlpha,
 * and the drawing pass turns that into GUI records or a sprite colour. Screen-space tests read the
 * GUI draw list after a frame, while the world-space test looks up the icon's scene object.
 */
#include "tests/support/kel/KelFixture.h"

#include "cameras/MainCamera.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/CursorManager.h"
#include "interaction/Highlight.h"
#include "interaction/Hotspot.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GUI.h"
#include "platform/LayerMask.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::HotspotIconDisplay;
using Ostra::GUIDrawKind;
using Ostra::GUIDrawRecord;

// A started room with a camera at z = -10 looking down +z at a hotspot at the origin, whose
// icons always show the settings' icon graphic.
class HotspotIcons : public KelTest {
protected:
    // The settings are filled in after the managers are registered and before the scene loads, so
    // the start already runs with them. The hotspot comes last because it is created in the loaded
    // scene.
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
        Ostra::Screen::SetSize(800, 600);
        // The drawing passes run once the GUI module exists.
        Ostra::GUI::DrawList();
        sheet = std::make_shared<Ostra::Texture2D>(64, 64);
        sheet->SetName("Sheet");
        // The icons are tested in gameplay, not behind the start's blackout.
        settings->blackOutWhenInitialising = false;
        settings->hotspotIconDisplay = HotspotIconDisplay::Always;
        settings->hotspotIconGraphic = std::make_shared<Kel::CursorIconBase>();
        settings->hotspotIconGraphic->texture = sheet;
        settings->hotspotIconGraphic->size = 0.05f;
        AddGameScene("Room", [] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
            camera->SetTag("MainCamera");
            camera->transform().SetPosition(Ostra::Vector3(0.0f, 0.0f, -10.0f));
            camera->AddComponent<Ostra::Camera>();
            camera->AddComponent<Kel::MainCamera>();
        });
        LoadAndRun("Room");
        hotspot = MakeHotspot("Door", Ostra::Vector3::zero());
    }

    static Kel::Hotspot* MakeHotspot(const std::string& name, Ostra::Vector3 position) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<Ostra::BoxCollider>();
        return object->AddComponent<Kel::Hotspot>();
    }

    // Returns copies of the texture records alone, so a result taken before another frame still
    // holds what was drawn then.
    static std::vector<GUIDrawRecord> Textures() {
        std::vector<GUIDrawRecord> found;
        for (const GUIDrawRecord& record : Ostra::GUI::DrawList())
            if (record.kind == GUIDrawKind::Texture) found.push_back(record);
        return found;
    }

    std::shared_ptr<Ostra::Texture2D> sheet;
    Kel::Hotspot* hotspot = nullptr;
};

TEST_F(HotspotIcons, TheDisplayRuleSetsTheOpacity) {
    struct Case {
        std::string name;
        HotspotIconDisplay display;
        bool manuallyShown;
        // A speed of 0 changes the opacity at once; a positive one fades it over time.
        float speed;
        float alpha;
    };
    const std::vector<Case> cases = {
        {"always", HotspotIconDisplay::Always, false, 0.0f, 1.0f},
        {"never", HotspotIconDisplay::Never, false, 0.0f, 0.0f},
        {"by script, shown at once", HotspotIconDisplay::ViaScriptOnly, true, 0.0f, 1.0f},
        {"by script, hidden at once", HotspotIconDisplay::ViaScriptOnly, false, 0.0f, 0.0f},
    };
    // One hotspot serves all the cases, and the expected opacities alternate 1, 0, 1, 0. From the
    // second case on, each result therefore differs from the one left behind, so an update that
    // did nothing would be noticed.
    for (const Case& c : cases) {
        settings->hotspotIconDisplay = c.display;
        hotspot->SetIconVisibility(c.manuallyShown, c.speed);
        // The state handler leaves icons alone while the setting is Never.
        hotspot->UpdateIcon();
        EXPECT_FLOAT_EQ(hotspot->iconAlpha, c.alpha) << c.name;
    }

    // Shown by script at a speed, the icon fades in over several frames.
    hotspot->SetIconVisibility(false, 0.0f);
    // The setting is still ViaScriptOnly from the last case, so the fade below starts from a
    // settled 0.
    RunFrames(1);
    hotspot->SetIconVisibility(true, 5.0f);
    RunFrames(1, 0.02f);
    EXPECT_GT(hotspot->iconAlpha, 0.0f);
    EXPECT_LT(hotspot->iconAlpha, 1.0f);
    // Sixty more frames of 0.02 s make 1.2 s. The opacity must end at exactly 1, without
    // overshooting.
    RunFrames(60, 0.02f);
    EXPECT_FLOAT_EQ(hotspot->iconAlpha, 1.0f);
}

TEST_F(HotspotIcons, HiddenOffTheDeactivatedLayerBehindTheCameraOutsideGameplayOrOccluded) {
    // If the icon could not be shown to begin with, the refusals below would prove nothing. Each
    // condition is also undone before the next is set, so that each refusal has a single cause.
    ASSERT_TRUE(hotspot->CanDisplayHotspotIcon());

    hotspot->TurnOff();
    EXPECT_FALSE(hotspot->CanDisplayHotspotIcon()) << "switched off";
    EXPECT_EQ(hotspot->iconAlpha, 0.0f);
    hotspot->TurnOn();

    // The camera at z = -10 looks towards +z, so z = -20 is ten units behind it.
    hotspot->transform().SetPosition(Ostra::Vector3(0.0f, 0.0f, -20.0f));
    EXPECT_FALSE(hotspot->CanDisplayHotspotIcon()) << "behind the camera";
    hotspot->transform().SetPosition(Ostra::Vector3::zero());

    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    EXPECT_FALSE(hotspot->CanDisplayHotspotIcon()) << "in a cutscene";
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(false);

    settings->occludeIcons = true;
    // At z = -5 this one stands on the straight line between the camera at -10 and the first
    // hotspot at 0.
    Kel::Hotspot* screen = MakeHotspot("Screen", Ostra::Vector3(0.0f, 0.0f, -5.0f));
    screen->TurnOn();
    hotspot->TurnOn();
    RunFrames(2);
    EXPECT_FALSE(hotspot->CanDisplayHotspotIcon()) << "another hotspot stands in front";
    EXPECT_TRUE(screen->CanDisplayHotspotIcon()) << "the front one is not hidden by itself";
}

TEST_F(HotspotIcons, DisplayByHighlightNeedsAHighlight) {
    settings->hotspotIconDisplay = HotspotIconDisplay::OnlyWhenHighlighting;
    // A value that is neither 0 nor 1 shows that the opacity is left alone, not reset to hidden or
    // to fully shown.
    hotspot->iconAlpha = 0.4f;
    EXPECT_TRUE(hotspot->CanDisplayHotspotIcon());
    EXPECT_FLOAT_EQ(hotspot->iconAlpha, 0.4f) << "left as it was";
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot display correct Hotspot Icon alpha on Door because "
                             "it has no associated Highlight object."));

    hotspot->highlight = hotspot->sceneObject().AddComponent<Kel::Highlight>();
    // The instant form skips the highlight's own fade. The opacity is then compared with the
    // reported intensity, not with a constant, because the icon has to follow the highlight.
    hotspot->highlight->HighlightOnInstant();
    EXPECT_TRUE(hotspot->CanDisplayHotspotIcon());
    EXPECT_FLOAT_EQ(hotspot->iconAlpha, hotspot->highlight->GetHighlightIntensity());
}

TEST_F(HotspotIcons, ScreenSpaceIconsAreDrawnFadedAtTheHotspot) {
    RunFrames(1);
    const std::vector<GUIDrawRecord> drawn = Textures();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture, sheet);
    // The same box helper is used with the size of 0.05 from SetUp. This checks which position and
    // size are drawn, not the pixel arithmetic.
    EXPECT_EQ(drawn[0].rect, Kel::KelGame::GUIBox(hotspot->GetIconScreenPosition(), 0.05f));

    settings->hotspotIconDisplay = HotspotIconDisplay::ViaScriptOnly;
    hotspot->SetIconVisibility(true, 5.0f);
    // Visibility is requested first and the opacity then forced to 0, so the next frame catches
    // the icon partway through its fade.
    hotspot->iconAlpha = 0.0f;
    RunFrames(1, 0.02f);
    ASSERT_EQ(Textures().size(), 1u);
    EXPECT_FLOAT_EQ(Textures()[0].color.a, hotspot->iconAlpha) << "drawn at the icon's opacity";
    EXPECT_LT(Textures()[0].color.a, 1.0f);

    hotspot->SetIconVisibility(false, 0.0f);
    // With a speed of 0 the icon is hidden within this frame, and no record is made at all, not
    // even a transparent one.
    RunFrames(1);
    EXPECT_TRUE(Textures().empty()) << "a hidden icon is not drawn";
}

TEST_F(HotspotIcons, UseIconsDrawTheMainInteractionsIcon) {
    auto cursorManager = Kel::KickStarter::cursorManager();
    auto useTexture = std::make_shared<Ostra::Texture2D>(32, 32);
    Kel::CursorIcon use;
    use.id = 4;
    use.texture = useTexture;
    // The icon is known by its ID of 4, and the record below refers to it by that number, not by a
    // pointer.
    cursorManager->cursorIcons = {use};
    settings->hotspotIcon = Kel::HotspotIcon::UseIcon;

    // In this mode the settings' own graphic is no fallback: without a use record, nothing is
    // drawn.
    RunFrames(1);
    EXPECT_TRUE(Textures().empty()) << "no interaction, no main icon";

    auto record = std::make_shared<Kel::Button>();
    record->iconID = 4;
    hotspot->provideUseInteraction = true;
    hotspot->useButtons = {record};
    RunFrames(1);
    ASSERT_NE(hotspot->GetMainIcon(), nullptr);
    EXPECT_EQ(hotspot->GetMainIcon()->id, 4);
    ASSERT_EQ(Textures().size(), 1u);
    EXPECT_EQ(Textures()[0].texture, useTexture);
}

TEST_F(HotspotIcons, AnAnimatedIconStepsThroughItsSheet) {
    // A reference, so that the changes reach the hotspot's own icon.
    Kel::CursorIconBase& icon = hotspot->hotspotIcon;
    icon.isAnimated = true;
    // Four frames in two columns and two rows make each frame half the texture wide and half of it
    // high.
    icon.numFrames = 4;
    icon.numCols = 2;
    icon.numRows = 2;
    icon.animSpeed = 10.0f;
    icon.Reset();
    // At a frame time of 0.1 s each step moves one frame on.
    RunFrames(1, 0.1f);
    ASSERT_EQ(Textures().size(), 1u);
    EXPECT_EQ(Textures()[0].texture, sheet);
    // The frame drawn above has already moved the animation on, so it goes back to the start
    // before the rectangles are collected. At a speed of 10 and a frame time of 0.1 s, each call
    // advances by 10 * 0.1 = 1 frame.
    icon.Reset();
    std::vector<Ostra::Rect> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(icon.GetAnimatedRect());
    // Left to right, top to bottom, then round again.
    const std::vector<Ostra::Rect> expected = {{0.5f, 0.5f, 0.5f, 0.5f},
                                               {0.0f, 0.0f, 0.5f, 0.5f},
                                               {0.5f, 0.0f, 0.5f, 0.5f},
                                               {0.0f, 0.5f, 0.5f, 0.5f}};
    // Each call steps before it returns, so the sequence opens with the second frame, and y = 0.5
    // is the top row. It runs top right, bottom left, bottom right, then wraps to top left.
    EXPECT_EQ(frames, expected);
    // After the wrap the icon is on the top left frame, and columns and rows count from 1, giving
    // "Sheet" + "1" + "1".
    EXPECT_EQ(icon.GetName(), "Sheet11") << "texture name, column, row";

    icon.endAnimOnLastFrame = true;
    // Three steps lead from the first frame to the fourth. Six calls go past that, so the seventh
    // would have wrapped if the animation still looped.
    for (int i = 0; i < 6; ++i)
        icon.GetAnimatedRect();
    EXPECT_EQ(icon.GetAnimatedRect(), (Ostra::Rect{0.5f, 0.0f, 0.5f, 0.5f})) << "held on the last frame";
}

TEST_F(HotspotIcons, WorldSpaceIconsAreSpritesFacingTheCamera) {
    settings->hotspotDrawing = Kel::ScreenWorld::WorldSpace;
    settings->hotspotIconSize = 0.04f;
    hotspot->iconSortingOrder = 3;
    RunFrames(1);
    // The world icon is a scene object of its own, found by the hotspot object's name followed by
    // " - icon".
    Ostra::SceneObject* icon = Ostra::SceneObject::Find("Door - icon");
    ASSERT_NE(icon, nullptr);
    const auto* renderer = icon->GetComponent<Ostra::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->texture(), sheet);
    EXPECT_EQ(renderer->sortingOrder, 3);
    EXPECT_FLOAT_EQ(renderer->color.a, 1.0f);
    EXPECT_EQ(icon->transform().position(), hotspot->GetIconPosition());
    // A hotspotIconSize of 0.04 comes out as a scale of one on each axis.
    EXPECT_EQ(icon->transform().localScale(), Ostra::Vector3::one());
    // The sprite shares the camera's direction; it is not turned towards the camera's position.
    EXPECT_EQ(icon->transform().forward(), Ostra::Camera::main()->transform().forward());

    settings->hotspotIconDisplay = HotspotIconDisplay::ViaScriptOnly;
    hotspot->SetIconVisibility(false, 0.0f);
    RunFrames(1);
    // The renderer fetched earlier is still used here: hiding turns the sprite transparent but
    // keeps its object.
    EXPECT_FLOAT_EQ(renderer->color.a, 0.0f) << "a hidden world icon is transparent";

    // The icon is shown again first, so that the sprite's removal can be put down to the change of
    // drawing mode and not to being hidden.
    hotspot->SetIconVisibility(true, 0.0f);
    settings->hotspotDrawing = Kel::ScreenWorld::ScreenSpace;
    RunFrames(2);
    EXPECT_EQ(Ostra::SceneObject::Find("Door - icon"), nullptr) << "drawn on screen, the sprite goes";
}

} // namespace
} // namespace KelTest
