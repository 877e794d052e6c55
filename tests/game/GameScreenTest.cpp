/*
 * Checks the game's screen scripts in a running scene: a panel fitted to an aspect ratio, anchors
 * tied to the viewport, tap effects, the picture of the selected item, the closing of a document
 * and two small animations. Each test adds its scripts while the scene is built and keeps raw
 * pointers to them, then drives them with frames, mouse input or events and reads the result from
 * the scene objects. Scripts that work with the view need MakeCamera in the same builder.
 */
#include "tests/game/GameFixture.h"

#include "cameras/MainCamera.h"
#include "characters/Marker.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "game/CloseDocument.h"
#include "game/FitUIToAspectRatio.h"
#include "game/FlashingTextScript.h"
#include "game/HUDAnchor.h"
#include "game/SpinOverTime.h"
#include "game/mouseGraphic.h"
#include "game/puntatore.h"
#include "game/showPieceMobile.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <memory>
#include <string>

namespace KelTest {
namespace {

// Call it from the scene's builder, before adding scripts that use the camera. It stands at z -10,
// away from the plane z = 0 where the tests expect the tap effect and the selected item.
void MakeCamera() {
    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Ostra::Camera>();
    camera->AddComponent<Kel::MainCamera>();
}

class GameScreen : public GameTest {};

TEST_F(GameScreen, APanelFitsTheAspectArea) {
    // The screen is 4:3, narrower than the wanted 16:9. At the full width of 1024 a 16:9 area is
    // 576 high, which leaves 192 of the 768 pixels free. This is why a y above 0 is expected
    // below.
    Ostra::Screen::SetSize(1024, 768);
    settings->aspectRatioEnforcement = Kel::AspectRatioEnforcement::Fixed;
    settings->wantedAspectRatio = 16.0f / 9.0f;
    Kel::FitUIToAspectRatio* fit = nullptr;
    Kel::FitUIToAspectRatio* unassigned = nullptr;
    StartGame([&] {
        MakeCamera();
        Ostra::SceneObject* panel = Ostra::SceneObject::Create("Panel");
        panel->AddComponent<Ostra::UI::RectTransform>();
        fit = panel->AddComponent<Kel::FitUIToAspectRatio>();
        fit->mainPanel = panel->GetComponent<Ostra::UI::RectTransform>();
        // This one gets no panel on purpose: it must log the error and leave the rest of the scene
        // running.
        unassigned = Ostra::SceneObject::Create("Loose")->AddComponent<Kel::FitUIToAspectRatio>();
    });
    RunFrames(2);
    fit->Fit();
    const Ostra::Rect area =
        Kel::KickStarter::mainCamera()->LimitMenuToAspect(Ostra::Rect(0.0f, 0.0f, 1024.0f, 768.0f));
    EXPECT_GT(area.y, 0.0f);
    // The size is a difference, negative because the margin is taken off at both ends: a margin of
    // 96 gives -192, and 768 - 192 = 576.
    EXPECT_EQ(fit->mainPanel->sizeDelta(), Ostra::Vector2(-2.0f * area.x, -2.0f * area.y));
    EXPECT_TRUE(fit->m_started);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error, "Assign Main Panel"));
    EXPECT_FALSE(unassigned->mainPanel);
}

TEST_F(GameScreen, AnchorsFollowTheViewport) {
    Kel::HUDtopright* corner = nullptr;
    Kel::HUDcenter_center* centre = nullptr;
    StartGame([&] {
        MakeCamera();
        corner = Ostra::SceneObject::Create("Corner")->AddComponent<Kel::HUDtopright>();
        centre = Ostra::SceneObject::Create("Centre")->AddComponent<Kel::HUDcenter_center>();
    });
    RunFrames(1);
    const Ostra::Camera* camera = Kel::KickStarter::CameraMain();
    ASSERT_NE(camera, nullptr);
    // The casts give the list one element type, so both corners can be checked through their base
    // class.
    for (const Kel::HUDAnchor* anchor :
         {static_cast<Kel::HUDAnchor*>(corner), static_cast<Kel::HUDAnchor*>(centre)}) {
        // The expected point comes from the camera itself, so the test fixes the anchors' viewport
        // numbers and their depth of 1 but not the projection.
        const Ostra::Vector3 expected =
            camera->ViewportToWorldPoint({anchor->viewportX, anchor->viewportY, 1.0f});
        EXPECT_EQ(anchor->transform().position(), expected) << anchor->TypeName();
    }
    EXPECT_EQ(corner->viewportX, 0.95f);
    EXPECT_EQ(corner->viewportY, 0.95f);
    // The camera moves: the anchors go with it in the next frame.
    Kel::KickStarter::CameraMainTransform()->SetPosition({3.0f, 1.0f, -10.0f});
    // One frame has to be enough: an anchor that placed itself only at its start would still be at
    // the old point.
    RunFrames(1);
    EXPECT_EQ(corner->transform().position(), camera->ViewportToWorldPoint({0.95f, 0.95f, 1.0f}));
}

// The first pointer made in the run outlives its scene, while a later scene's own pointer goes
// with that scene.
TEST_F(GameScreen, OnlyTheFirstTapEffectOfTheRunSurvivesLoads) {
    for (const char* scene : {"A", "B"})
        AddGameScene(scene, [] { Ostra::SceneObject::Create("Pointer")->AddComponent<Kel::puntatore>(); });
    const auto count = [] { return Ostra::FindObjectsOfType<Kel::puntatore>().size(); };
    LoadAndRun("A");
    EXPECT_EQ(count(), 1u);
    // The count must stay at 2 and not grow to 3 and 4 with the loads. Going back to "A" matters
    // too: there the survivor meets a new copy from the scene it came from itself.
    for (const char* scene : {"B", "A", "B"}) {
        LoadAndRun(scene);
        EXPECT_EQ(count(), 2u) << scene << ": the first and the scene's own";
    }
}

TEST_F(GameScreen, ATapLeavesAnEffectForItsLifeTime) {
    // The template needs no content, since the test finds the copy by its name, "Tap(Clone)".
    auto effect = Ostra::Resources::AddTemplate("Tap", [](Ostra::SceneObject&) {});
    Kel::puntatore* pointer = nullptr;
    StartGame([&] {
        MakeCamera();
        pointer = Ostra::SceneObject::Create("Pointer")->AddComponent<Kel::puntatore>();
        pointer->myPointer = effect;
        pointer->lifeTime = 0.1f;
    });
    Ostra::InputDriver::PressMouse(0);
    // The frame has to run between press and release, so that the script sees the button go down.
    RunFrames(1);
    Ostra::InputDriver::ReleaseMouse(0);
    ASSERT_NE(Ostra::SceneObject::Find("Tap(Clone)"), nullptr);
    EXPECT_EQ(Ostra::SceneObject::Find("Tap(Clone)")->transform().position().z, 0.0f);
    // The ten frames must add up to more than the life time of 0.1 s set above.
    RunFrames(10);
    EXPECT_EQ(Ostra::SceneObject::Find("Tap(Clone)"), nullptr);
}

TEST_F(GameScreen, TheSelectedItemFollowsTheFinger) {
    auto item = std::make_shared<Kel::InvItem>(1);
    // Width and height differ, so that a sprite cut with the two swapped would not pass the check
    // of its rectangle.
    item->tex = std::make_shared<Ostra::Texture2D>(64, 32);
    references->inventoryManager->items = {item};
    Kel::showPieceMobile* piece = nullptr;
    // Stands for "nothing selected". It is compared by pointer, so its size has no importance.
    const auto empty =
        Ostra::Sprite::Create(std::make_shared<Ostra::Texture2D>(1, 1), Ostra::Rect(0, 0, 1, 1));
    StartGame([&] {
        MakeCamera();
        Ostra::SceneObject* holder = Ostra::SceneObject::Create("Piece");
        holder->AddComponent<Ostra::SpriteRenderer>();
        piece = holder->AddComponent<Kel::showPieceMobile>();
        piece->MyEmptySprite = empty;
    });
    RunFrames(1);
    auto* renderer = piece->sceneObject().GetComponent<Ostra::SpriteRenderer>();
    // No frame runs between this and the checks: the picture has to change within the selection
    // itself. The position is checked only after a frame.
    references->inventoryManager->GetItem(1)->Select();
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->texture(), item->tex);
    EXPECT_EQ(renderer->sprite->rect(), Ostra::Rect(0.0f, 0.0f, 64.0f, 32.0f));
    EXPECT_EQ(renderer->sprite->pivot(), Ostra::Vector2(0.5f, 0.5f));
    RunFrames(1);
    EXPECT_EQ(piece->transform().position().z, 0.0f);

    // The event is raised directly, which tests the script's reaction without going through the
    // inventory.
    Kel::EventManager::OnInventoryDeselect.Invoke(item.get());
    EXPECT_EQ(renderer->sprite, empty);
    piece->SetEnabled(false);
    Kel::EventManager::OnInventorySelect.Invoke(item.get());
    EXPECT_EQ(renderer->sprite, empty) << "disabled, it no longer follows the selection";
}

TEST_F(GameScreen, DeselectingMovesTheObjectsAndClosesTheDocument) {
    auto document = std::make_shared<Kel::Menu>();
    document->id = 1;
    document->title = "Document";
    references->menuManager->menus = {document};
    Kel::CloseDocument* closer = nullptr;
    StartGame([&] {
        Ostra::SceneObject* spot = Ostra::SceneObject::Create("Spot");
        spot->transform().SetPosition({2.0f, 3.0f, 0.0f});
        closer = Ostra::SceneObject::Create("Closer")->AddComponent<Kel::CloseDocument>();
        closer->MyMarker = spot->AddComponent<Kel::Marker>();
        closer->movableGO = Ostra::SceneObject::Create("Page");
    });
    // The menu has to be on first, otherwise the check that it is off would hold without the
    // script doing anything.
    Kel::PlayerMenus::GetMenuWithName("Document")->TurnOn(false);
    // The event carries no item here, so the script must react to the deselection alone and not
    // read the item.
    Kel::EventManager::OnInventoryDeselect.Invoke(nullptr);
    RunFrames(2);
    EXPECT_EQ(closer->movableGO->transform().position(), Ostra::Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(closer->newPosition, Ostra::Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_TRUE(Kel::PlayerMenus::GetMenuWithName("Document")->IsOff());
    // The script holds its menu weakly, hence the lock. The comparison is with the menu that
    // PlayerMenus finds by name, the same lookup that this test uses to open it.
    EXPECT_EQ(closer->mymenu.lock().get(), Kel::PlayerMenus::GetMenuWithName("Document"));
}

TEST_F(GameScreen, SmallAnimations) {
    Kel::FlashingTextScript* flashing = nullptr;
    Kel::SpinOverTime* spin = nullptr;
    StartGame([&] {
        Ostra::SceneObject* title = Ostra::SceneObject::Create("Title");
        title->AddComponent<Ostra::UI::Text>()->text = "Title";
        flashing = title->AddComponent<Kel::FlashingTextScript>();
        spin = Ostra::SceneObject::Create("Spinner")->AddComponent<Kel::SpinOverTime>();
        spin->rotationDirection = {0.0f, 0.0f, 1.0f};
        spin->smoothTime = 0.5f;
        Ostra::SceneObject::Create("Old cursor")->AddComponent<Kel::mouseGraphic>();
    });
    // The script has already replaced the "Title" given above with an empty text, so the flashing
    // begins in its hidden phase.
    EXPECT_EQ(flashing->flashingText->text, "");
    RunFrames(40, 0.02f); // 0.8 s
    EXPECT_EQ(flashing->flashingText->text, "Click to Play...");
    // Brings the total to 1.6 s. The text is sampled at 0, 0.8 and 1.6 s, and must be hidden,
    // shown and hidden.
    RunFrames(40, 0.02f);
    EXPECT_EQ(flashing->flashingText->text, "");

    // 0.02 s x 0.5 x 200 = 2 degrees a frame.
    EXPECT_FLOAT_EQ(spin->smooth, 2.0f);
    // The turn is measured as a difference. After about 80 frames of 2 degrees the angle is near
    // 160, so one more step does not wrap from 360 to 0.
    const float before = spin->transform().localEulerAngles().z;
    RunFrames(1, 0.02f);
    EXPECT_NEAR(spin->transform().localEulerAngles().z - before, 2.0f, 1e-3f);
    EXPECT_EQ(Ostra::SceneObject::Find("Old cursor"), nullptr);
}

} // namespace
} // namespace KelTest
