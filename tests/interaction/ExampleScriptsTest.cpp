/*
 * Runs three example components in a small room and checks their effect on the pointer, on clicks
 * and on what is selected. Start has to come before anything is created: it registers the
 * managers, sizes the screen, loads the room with its camera and fetches the input reader. The
 * tests then add their own objects to the running room. One component places an object along the
 * pointer's ray and reports its screen position, one turns resting on a hotspot into a simulated
 * click, and one steps through hotspots and inventory items.
 */
#include "tests/support/kel/KelFixture.h"

#include "cameras/MainCamera.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/ClickByHoveringCursorExample.h"
#include "interaction/CustomInteractionSystemExample.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "interaction/WorldSpaceCursorExample.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GUI.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector2;
using Ostra::Vector3;

// A room seen by a camera at (0, 0, -10) looking along +z on an 800x600 screen.
class ExampleScripts : public KelTest {
protected:
    void Start(Kel::HotspotDetection detection = Kel::HotspotDetection::MouseOver) {
        RegisterManagers();
        // The settings are changed after the managers are registered and before the room loads, so
        // the room starts with them.
        settings->hotspotDetection = detection;
        settings->blackOutWhenInitialising = false;
        // Fixes the screen centre at (400, 300), which the cursor tests rely on.
        Ostra::Screen::SetSize(800, 600);
        Ostra::GUI::DrawList();
        AddGameScene("Room", [] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
            camera->SetTag("MainCamera");
            camera->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
            camera->AddComponent<Ostra::Camera>();
            camera->AddComponent<Kel::MainCamera>();
        });
        LoadAndRun("Room");
        RunFrames(5);
        input = Kel::KickStarter::playerInput();
    }

    static Kel::Hotspot* MakeHotspot(const std::string& name, Vector3 position) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<Ostra::BoxCollider>();
        Kel::Hotspot* hotspot = object->AddComponent<Kel::Hotspot>();
        // The scene object and the hotspot get the same name, so a test can compare either one.
        hotspot->hotspotName = name;
        return hotspot;
    }

    static Ostra::BoxCollider* Wall(float z) {
        Ostra::SceneObject* wall = Ostra::SceneObject::Create("Wall");
        wall->transform().SetPosition(Vector3(0.0f, 0.0f, z));
        Ostra::BoxCollider* box = wall->AddComponent<Ostra::BoxCollider>();
        // Wide enough to catch a ray through any part of the screen. The box is centred on z and
        // 0.1 thick, so the face towards the camera is at z - 0.05.
        box->SetSize(Vector3(1000.0f, 1000.0f, 0.1f));
        return box;
    }

    static bool LabelDrawn(const std::string& text) {
        for (const Ostra::GUIDrawRecord& record : Ostra::GUI::DrawList())
            if (record.text == text) return true;
        return false;
    }

    Kel::PlayerInput* input = nullptr;
};

TEST_F(ExampleScripts, TheWorldSpaceCursorSitsWhereThePointerRayHitsWithinItsDistances) {
    struct Case {
        std::string name;
        float wallZ;
        float distance;
    };
    const std::vector<Case> cases = {
        {"a wall 5 units away", -5.0f, 4.95f},
        {"a wall beyond the far limit", 40.0f, 30.0f},
        {"a wall inside the near limit", -9.5f, 1.0f},
    };
    Start();
    Ostra::SceneObject* pointer = Ostra::SceneObject::Create("Pointer");
    auto* example = pointer->AddComponent<Kel::WorldSpaceCursorExample>();
    // All bits set, so the ray can hit objects on every layer.
    example->collisionLayer.value = ~0;
    example->maxDistance = 30.0f;
    RunFrames(1);
    ASSERT_TRUE(static_cast<bool>(input->InputMousePositionDelegate)) << "the reader's cursor comes from it";
    // Through the centre the ray runs straight along +z from the camera at -10, so the distance is
    // simply the object's z plus 10.
    Ostra::InputDriver::SetMousePosition(Vector2(400.0f, 300.0f));
    for (const Case& c : cases) {
        Ostra::BoxCollider* wall = Wall(c.wallZ);
        // Past the far limit nothing is hit; the object keeps its distance, clamped.
        if (c.wallZ > 20.0f) pointer->transform().SetPosition(Vector3(0.0f, 0.0f, 90.0f));
        RunFrames(1);
        const Vector2 screen = example->CustomMousePosition(false);
        // The wall at -5 has its face at -5.05, which is 4.95 away. The wall at 40 is out of
        // reach, and the object, placed 100 away, is pulled back to 30. The face at -9.55 is only
        // 0.45 away, so the distance is raised to 1.
        EXPECT_NEAR(pointer->transform().position().z + 10.0f, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(screen.x, 400.0f, 0.5f) << c.name;
        EXPECT_NEAR(screen.y, 300.0f, 0.5f) << c.name;
        // Removed at once, or the next case's ray could still hit this wall.
        Ostra::DestroyImmediate(&wall->sceneObject());
    }
}

TEST_F(ExampleScripts, ALockedWorldCursorLooksThroughTheCentreAndIgnoresItsOwnCollider) {
    Start();
    Ostra::SceneObject* pointer = Ostra::SceneObject::Create("Pointer");
    // Puts the object and its collider right on the central ray, 10 units from the camera. If the
    // ray could hit that collider, the object would be drawn to its near side and z would drop
    // below 0.
    pointer->transform().SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    pointer->AddComponent<Ostra::SphereCollider>();
    auto* example = pointer->AddComponent<Kel::WorldSpaceCursorExample>();
    example->collisionLayer.value = ~0;
    RunFrames(1);
    Ostra::InputDriver::SetMousePosition(Vector2(10.0f, 10.0f));
    RunFrames(1);
    // With true the pointer's corner position is ignored and the ray goes through the screen
    // centre, so x is 400 and not 10.
    const Vector2 screen = example->CustomMousePosition(true);
    EXPECT_NEAR(screen.x, 400.0f, 0.5f) << "through the centre whatever the pointer does";
    EXPECT_NEAR(pointer->transform().position().z, 0.0f, 1e-3f) << "its own collider is no target";
}

TEST_F(ExampleScripts, RestingOnTheActiveHotspotClicksItOnce) {
    Start(Kel::HotspotDetection::CustomScript);
    Kel::Hotspot* door = MakeHotspot("Door", Vector3::zero());
    Kel::Hotspot* lamp = MakeHotspot("Lamp", Vector3(3.0f, 0.0f, 0.0f));
    auto* example = Ostra::SceneObject::Create("Hover")->AddComponent<Kel::ClickByHoveringCursorExample>();
    Kel::PlayerInteraction* interaction = Kel::KickStarter::playerInteraction();
    // The frames in which the simulated press made a click.
    const auto clickFrames = [this](int frames) {
        std::vector<int> clicks;
        // Frames are counted from 1, so the number recorded is how many frames had run when the
        // click appeared.
        for (int i = 1; i <= frames; ++i) {
            RunFrames(1);
            if (input->GetMouseState() == Kel::MouseState::SingleClick) clicks.push_back(i);
        }
        return clicks;
    };
    // The press needs both: the hotspot rested on, reported through OnSelectHotspot, and the
    // active one must be the same.
    interaction->SetActiveHotspot(door);
    example->OnSelectHotspot(door);
    // Runs on beyond the expected 50 to 53 frames, so that a second click soon after the first
    // would be counted too.
    const std::vector<int> clicks = clickFrames(70);
    ASSERT_EQ(clicks.size(), 1u) << "one click";
    EXPECT_GE(clicks[0], 50) << "after a second of fixed steps";
    EXPECT_LE(clicks[0], 53);

    // The rest starts again on Lamp while Door is active. When the time is up the two differ, so
    // no press is made.
    example->OnSelectHotspot(lamp);
    interaction->SetActiveHotspot(door);
    EXPECT_TRUE(clickFrames(70).empty()) << "the hotspot rested on is no longer the active one";
}

TEST_F(ExampleScripts, TheCustomPanelWrapsToTheFirstHotspotAndChoosesItems) {
    Start(Kel::HotspotDetection::CustomScript);
    MakeHotspot("Door", Vector3::zero());
    MakeHotspot("Lamp", Vector3(3.0f, 0.0f, 0.0f));
    auto lens = std::make_shared<Kel::InvItem>(1);
    lens->label = "Lens";
    auto map = std::make_shared<Kel::InvItem>(2);
    map->label = "Map";
    // The items are defined before they are added, because Add names them by ID.
    Kel::KickStarter::inventoryManager()->items = {lens, map};
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    inventory->Add(1, 1);
    inventory->Add(2, 1);
    // Has to exist before the panel's first frame, which is when the messages are logged.
    LogCapture log;
    auto* panel = Ostra::SceneObject::Create("Panel")->AddComponent<Kel::CustomInteractionSystemExample>();
    RunFrames(1);
    EXPECT_TRUE(
        log.Contains("This script works best when the Settings Manager's 'Interaction method' field is "
                     "set to 'Custom Script'."));
    EXPECT_TRUE(log.Contains("'Left-click deselects active item?'"));

    std::vector<std::string> chosen;
    // Three steps over two hotspots: the third has to wrap back to Door.
    for (int i = 0; i < 3; ++i) {
        panel->SetNextHotspot();
        chosen.push_back(panel->SelectedHotspot() != nullptr ? panel->SelectedHotspot()->name() : "none");
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{"Door", "Lamp", "Door"}));
    // The panel also makes its choice the active hotspot, so the rest of the game sees the same
    // one.
    EXPECT_EQ(Kel::KickStarter::playerInteraction()->GetActiveHotspot(), panel->SelectedHotspot());

    std::vector<std::string> items;
    for (int i = 0; i < 3; ++i) {
        panel->SetNextInventoryItem();
        items.push_back(inventory->SelectedItem()->label);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Lens", "Map", "Lens"}));

    // The labels are drawn during a frame, so one has to run after the choices. Three steps
    // through each list have left Door and Lens selected.
    RunFrames(1);
    EXPECT_TRUE(LabelDrawn("Hotspots: 2 found"));
    EXPECT_TRUE(LabelDrawn("Selected Hotspot: Door"));
    EXPECT_TRUE(LabelDrawn("Selected item: Lens"));
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    RunFrames(1);
    EXPECT_FALSE(LabelDrawn("Hotspots: 2 found")) << "nothing drawn outside Normal";
}

TEST_F(ExampleScripts, TheCustomPanelWithNoHotspotsChoosesNone) {
    Start(Kel::HotspotDetection::CustomScript);
    auto* panel = Ostra::SceneObject::Create("Panel")->AddComponent<Kel::CustomInteractionSystemExample>();
    RunFrames(1);
    // An empty list has nothing to wrap to, so the step has to leave the selection null; the same
    // goes for the empty inventory below.
    panel->SetNextHotspot();
    EXPECT_EQ(panel->SelectedHotspot(), nullptr);
    panel->SetNextInventoryItem();
    EXPECT_EQ(Kel::KickStarter::runtimeInventory()->SelectedItem(), nullptr);
}

} // namespace
} // namespace KelTest
