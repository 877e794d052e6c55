/*
 * Checks how a hotspot detector carried by the player gathers hotspots, picks one, and has the
 * others marked as distant. The fixture loads a room with a player, hangs a detector on it and
 * feeds it by calling its trigger methods directly. A hotspot passes from the trigger call through
 * the layer and boundary conditions and the list event's listeners into the detector's list, from
 * which the nearest and the selected one are drawn. Running frames then handles cycling input,
 * layer changes and stale entries.
 */
#include "tests/support/kel/KelFixture.h"

#include "characters/InteractiveBoundary.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/DetectHotspots.h"
#include "interaction/Highlight.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::Hotspot;

// A room whose player carries a hotspot detector; hotspots enter it by the trigger callbacks a
// physics step would make.
class Vicinity : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        // Settings are written after the managers are registered and before the room loads, so the
        // player and the detector start out in vicinity mode.
        RegisterManagers();
        settings->hotspotDetection = Kel::HotspotDetection::PlayerVicinity;
        AddGameScene("Room", [] { Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>(); });
        LoadAndRun("Room");
        player = Kel::KickStarter::player();
        Ostra::SceneObject* sensor = Ostra::SceneObject::Create("Sensor");
        sensor->transform().SetParent(&player->transform());
        detector = sensor->AddComponent<Kel::DetectHotspots>();
        player->hotspotDetector = detector;
        input = Kel::KickStarter::playerInput();
        RunFrames(2);
    }

    // Makes a hotspot at distance |x| from the detector, which sits at the origin with the player,
    // and reports it as a trigger contact. The detector is handed the collider, not the hotspot,
    // so both must be on the object before the call. The scene keeps the object; the returned
    // pointer is only borrowed and goes stale when a test destroys it.
    Hotspot* Enter(const std::string& name, float x) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(Ostra::Vector3(x, 0.0f, 0.0f));
        Ostra::Collider* collider = object->AddComponent<Ostra::BoxCollider>();
        Hotspot* hotspot = object->AddComponent<Hotspot>();
        detector->OnTriggerStay(*collider);
        return hotspot;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Hotspot* hotspot : detector->GetAllDetectedHotspots())
            names.push_back(hotspot->name());
        return names;
    }

    // A listener of the list event that keeps every hotspot but the one named "Hidden".
    static std::vector<Hotspot*> HideNamedHidden(Kel::DetectHotspots*,
                                                 const std::vector<Hotspot*>& hotspots) {
        // What a listener returns takes the place of the detector's own list, so a hotspot left
        // out here is dropped from it.
        std::vector<Hotspot*> kept;
        for (Hotspot* hotspot : hotspots)
            if (hotspot->name() != "Hidden") kept.push_back(hotspot);
        return kept;
    }

    Kel::Player* player = nullptr;
    Kel::DetectHotspots* detector = nullptr;
    Kel::PlayerInput* input = nullptr;
};

// Near at 1 beats Far at 3. Tie at -1 is also at distance 1, and a newcomer at equal distance
// replaces the current nearest, so a strict less-than comparison would fail here.
TEST_F(Vicinity, TheNearestIsOfferedAndATieGoesToTheNewcomer) {
    Enter("Far", 3.0f);
    Hotspot* near = Enter("Near", 1.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Far", "Near"}));
    EXPECT_EQ(detector->NearestHotspot(), near);
    EXPECT_EQ(detector->GetSelected(), near);
    Hotspot* tie = Enter("Tie", -1.0f);
    EXPECT_EQ(detector->NearestHotspot(), tie);
    EXPECT_TRUE(detector->IsHotspotInTrigger(tie));
}

TEST_F(Vicinity, CyclingStepsThroughTheDetectedHotspotsAndWraps) {
    settings->hotspotsInVicinity = Kel::HotspotsInVicinity::CycleMultiple;
    Enter("First", 1.0f);
    Enter("Second", 2.0f);
    Enter("Third", 3.0f);
    std::string pressed;
    input->InputGetButtonDownDelegate = [&pressed](const std::string& name) { return name == pressed; };
    std::vector<std::string> seen{detector->GetSelected()->name()};
    // From index 0 three steps right go to 1, 2 and 0, and one step left goes back to 2, so both
    // ends wrap. One frame per press gives one step.
    for (const char* button :
         {"CycleHotspotsRight", "CycleHotspotsRight", "CycleHotspotsRight", "CycleHotspotsLeft"}) {
        pressed = button;
        RunFrames(1);
        pressed.clear();
        seen.push_back(detector->GetSelected()->name());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "Second", "Third", "First", "Third"}));

    // A held axis moves every frame.
    input->InputGetAxisDelegate = [](const std::string& name) {
        return name == "CycleHotspots" ? 0.5f : 0.0f;
    };
    // Third is selected, so before is 2; two frames with the axis held go from 2 to 0 to 1, which
    // matches (2 + 2) % 3 = 1.
    const int before = detector->GetSelectedIndex();
    RunFrames(2);
    EXPECT_EQ(detector->GetSelectedIndex(), (before + 2) % 3);
}

TEST_F(Vicinity, ALeavingOrRemovedHotspotIsDroppedAndItsHighlightSwitchedOff) {
    Hotspot* door = Enter("Door", 1.0f);
    Enter("Lamp", 2.0f);
    Kel::Highlight* highlight = door->sceneObject().AddComponent<Kel::Highlight>();
    door->highlight = highlight;
    highlight->HighlightOnInstant();
    // The exit call acts at once, with no frame in between. Door leaves the list and, having been
    // the nearest, leaves that place empty: Lamp is still listed but the exit does not promote it.
    detector->OnTriggerExit(*door->sceneObject().GetComponent<Ostra::Collider>());
    EXPECT_EQ(Names(), std::vector<std::string>{"Lamp"});
    EXPECT_EQ(detector->NearestHotspot(), nullptr);
    EXPECT_EQ(highlight->GetState(), Kel::HighlightState::Normal) << "it fades off";

    Hotspot* lamp = detector->GetAllDetectedHotspots().front();
    // Deactivating the object is enough for the hotspot to leave the list; no exit call is made
    // and no frame runs.
    lamp->sceneObject().SetActive(false);
    EXPECT_TRUE(Names().empty()) << "a hotspot that goes away unregisters and leaves the list";
}

TEST_F(Vicinity, AHandlerOfTheListEventKeepsItsOwnListAndASceneStartEmptiesIt) {
    Kel::EventManager::OnModifyHotspotDetectorCollection.Add(HideNamedHidden, this);
    Enter("Hidden", 1.0f);
    Enter("Shown", 2.0f);
    EXPECT_EQ(Names(), std::vector<std::string>{"Shown"});
    // The list event is static and would go on calling this listener after the test; the owner
    // passed to Add is what identifies it for removal.
    Kel::EventManager::OnModifyHotspotDetectorCollection.RemoveOwner(this);

    Kel::KickStarter::eventManager()->Call_OnInitialiseScene();
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(detector->GetSelectedIndex(), 0);
}

// Each detector answers for its own list, whatever changes it: a listener, a leaving hotspot, a
// scene start or the detector going away.
TEST_F(Vicinity, EachDetectorTellsItsOwnHotspotsAsTheListChanges) {
    Kel::EventManager::OnModifyHotspotDetectorCollection.Add(HideNamedHidden, this);
    Hotspot* hidden = Enter("Hidden", 1.0f);
    Hotspot* door = Enter("Door", 2.0f);
    Hotspot* lamp = Enter("Lamp", 3.0f);
    Kel::EventManager::OnModifyHotspotDetectorCollection.RemoveOwner(this);
    EXPECT_FALSE(detector->IsHotspotInTrigger(hidden));
    EXPECT_TRUE(detector->IsHotspotInTrigger(door));

    auto* other = Ostra::SceneObject::Create("Other sensor")->AddComponent<Kel::DetectHotspots>();
    other->OnTriggerStay(*door->GetComponent<Ostra::Collider>());
    detector->OnTriggerExit(*door->GetComponent<Ostra::Collider>());
    EXPECT_FALSE(detector->IsHotspotInTrigger(door));
    EXPECT_TRUE(other->IsHotspotInTrigger(door));
    EXPECT_TRUE(detector->IsHotspotInTrigger(lamp));
    EXPECT_FALSE(other->IsHotspotInTrigger(lamp));

    // The proximity step reads the same answer.
    lamp->UpdateProximity(detector);
    door->UpdateProximity(detector);
    // UpdateProximity judges by the detector it is given: lamp is in that list, while door counts
    // as too far although the other detector still holds it.
    EXPECT_FALSE(lamp->tooFarAway);
    EXPECT_TRUE(door->tooFarAway);

    Ostra::DestroyImmediate(&other->sceneObject());
    // A detector made after the old one is destroyed starts with nothing; the old one's hold on
    // door must not pass to it.
    other = Ostra::SceneObject::Create("New sensor")->AddComponent<Kel::DetectHotspots>();
    EXPECT_FALSE(other->IsHotspotInTrigger(door));
    Kel::KickStarter::eventManager()->Call_OnInitialiseScene();
    EXPECT_FALSE(detector->IsHotspotInTrigger(lamp));
    EXPECT_FALSE(detector->IsHotspotInTrigger(nullptr));
}

// A hotspot destroyed while the detector is switched off is not heard of; its entry goes once the
// detector runs again, and no listener is ever handed a null.
TEST_F(Vicinity, AHotspotDestroyedUnheardLeavesTheListAndNoListenerSeesANull) {
    int nulls = 0;
    std::vector<size_t> sizes;
    Kel::EventManager::OnModifyHotspotDetectorCollection.Add(
        [&](Kel::DetectHotspots*, const std::vector<Hotspot*>& hotspots) {
            nulls += static_cast<int>(std::count(hotspots.begin(), hotspots.end(), nullptr));
            sizes.push_back(hotspots.size());
            return hotspots;
        },
        this);
    Hotspot* door = Enter("Door", 1.0f);
    Enter("Lamp", 2.0f);
    detector->SetEnabled(false);
    Ostra::Destroy(&door->sceneObject());
    RunFrames(1);
    detector->SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(Names(), std::vector<std::string>{"Lamp"});
    EXPECT_EQ(detector->GetSelected(), nullptr) << "the nearest was the door";
    Enter("Chair", 3.0f);
    EXPECT_EQ(nulls, 0);
    // Door makes the list 1 long and Lamp makes it 2; dropping the dead entry calls the listener
    // with 1, and Chair brings it back to 2. A second call for the same cleanup would add a number
    // and fail.
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 1, 2}));
    // The lambda refers to nulls and sizes on this test's stack, so it must be gone before the
    // test returns. The checks above use EXPECT, not ASSERT, so a failed one does not skip this
    // line.
    Kel::EventManager::OnModifyHotspotDetectorCollection.RemoveOwner(this);
}

// A hotspot behind an interactive boundary is found only while the player stands inside it.
TEST_F(Vicinity, AHotspotBehindABoundaryIsFoundOnlyWithThePlayerInside) {
    auto* boundary = Ostra::SceneObject::Create("Boundary")->AddComponent<Kel::InteractiveBoundary>();
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Safe");
    Ostra::Collider* collider = object->AddComponent<Ostra::BoxCollider>();
    Hotspot* safe = object->AddComponent<Hotspot>();
    safe->interactiveBoundary = boundary;
    EXPECT_FALSE(safe->PlayerIsWithinBoundary());
    detector->OnTriggerStay(*collider);
    EXPECT_TRUE(Names().empty());
    // The boundary learns of the player through a collider on the player's object, so one is added
    // for this call.
    boundary->OnTriggerEnter(*player->sceneObject().AddComponent<Ostra::CapsuleCollider>());
    EXPECT_TRUE(safe->PlayerIsWithinBoundary());
    // The earlier refusal leaves no mark: the same collider offered again is accepted once the
    // player is inside.
    detector->OnTriggerStay(*collider);
    EXPECT_EQ(Names(), std::vector<std::string>{"Safe"});
    // Without a boundary every hotspot is within reach.
    safe->interactiveBoundary = nullptr;
    EXPECT_TRUE(safe->PlayerIsWithinBoundary());
}

TEST_F(Vicinity, AHotspotOutsideTheHotspotLayersIsNotDetected) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Elsewhere");
    object->SetLayer(5);
    Ostra::Collider* collider = object->AddComponent<Ostra::BoxCollider>();
    object->AddComponent<Hotspot>();
    detector->OnTriggerStay(*collider);
    EXPECT_TRUE(Names().empty());
}

// Each frame puts a hotspot outside the detector on the distant layer and one inside it back, as
// it comes and goes; with no layer of the distant layer's name every hotspot stays where it is.
TEST_F(Vicinity, EachFrameMovesHotspotsBetweenTheNearAndTheDistantLayer) {
    const int near = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "a distant layer" : "no distant layer");
        Ostra::LayerMask::SetLayerName(9, named ? settings->distantHotspotLayer : "");
        // With no distant layer to go to, a far hotspot is expected to keep the near layer, yet
        // tooFarAway must still change in both rounds.
        const int distant = named ? 9 : near;
        Hotspot* door = Enter("Door", 1.0f);
        // Lamp has no collider and is never offered to the detector, so it stands for a hotspot
        // that is outside throughout.
        Hotspot* lamp = Ostra::SceneObject::Create("Lamp")->AddComponent<Hotspot>();
        RunFrames(1);
        EXPECT_EQ(door->sceneObject().layer(), near);
        EXPECT_FALSE(door->tooFarAway);
        EXPECT_EQ(lamp->sceneObject().layer(), distant);
        EXPECT_TRUE(lamp->tooFarAway);

        detector->OnTriggerExit(*door->GetComponent<Ostra::Collider>());
        RunFrames(1);
        EXPECT_EQ(door->sceneObject().layer(), distant);
        EXPECT_TRUE(door->tooFarAway);

        detector->OnTriggerStay(*door->GetComponent<Ostra::Collider>());
        RunFrames(1);
        EXPECT_EQ(door->sceneObject().layer(), near);
        EXPECT_FALSE(door->tooFarAway);

        Ostra::DestroyImmediate(&door->sceneObject());
        Ostra::DestroyImmediate(&lamp->sceneObject());
    }
}

// Once every hotspot is on its right layer, frames leave them alone; whatever could change a layer
// or the detector's list is still followed by the next frame.
TEST_F(Vicinity, AnySettledHotspotThatChangesIsMovedByTheNextFrame) {
    Ostra::LayerMask::SetLayerName(9, settings->distantHotspotLayer);
    const int near = Ostra::LayerMask::NameToLayer(settings->hotspotLayer);
    // A constant expression can be used in the lambdas below without a capture; near is known only
    // at run time and has to be captured.
    constexpr int distant = 9;
    struct Room {
        Hotspot* door;
        Hotspot* lamp;
        Kel::DetectHotspots* detector;
    };
    struct Case {
        const char* name;
        // Returns a hotspot made by the change, which the next frame must find too far away.
        std::function<Hotspot*(const Room&)> change;
        bool doorNear;
        bool lampNear;
    };
    // A lambda that makes no hotspot returns nullptr, which converts to Hotspot*. Rows start with
    // door near and lamp distant, so true, false means unchanged, and the two rows that call
    // SetLayer expect the frame to undo the move.
    const std::vector<Case> cases = {
        {"nothing changes", [](const Room&) { return nullptr; }, true, false},
        {"the far lamp is put on the near layer",
         [near](const Room& room) {
             room.lamp->sceneObject().SetLayer(near);
             return nullptr;
         },
         true, false},
        {"the held door is put on the distant layer",
         [](const Room& room) {
             room.door->sceneObject().SetLayer(distant);
             return nullptr;
         },
         true, false},
        {"the door leaves the detector",
         [](const Room& room) {
             room.detector->OnTriggerExit(*room.door->GetComponent<Ostra::Collider>());
             return nullptr;
         },
         false, false},
        {"the lamp enters the detector",
         [](const Room& room) {
             room.detector->OnTriggerStay(*room.lamp->GetComponent<Ostra::Collider>());
             return nullptr;
         },
         true, true},
        {"a hotspot is made",
         [](const Room&) { return Ostra::SceneObject::Create("Chair")->AddComponent<Hotspot>(); }, true,
         false},
        {"the player takes a detector that holds only the lamp",
         [this](const Room& room) {
             // The player's current detector decides the layers. Door is still in the old
             // detector's list but must go distant, and lamp must come near, once the player
             // switches to one that holds lamp alone.
             auto* other = Ostra::SceneObject::Create("Other Sensor")->AddComponent<Kel::DetectHotspots>();
             other->OnTriggerStay(*room.lamp->GetComponent<Ostra::Collider>());
             player->hotspotDetector = other;
             return nullptr;
         },
         false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Hotspot* door = Enter("Door", 1.0f);
        Ostra::SceneObject* lampObject = Ostra::SceneObject::Create("Lamp");
        lampObject->AddComponent<Ostra::BoxCollider>();
        Hotspot* lamp = lampObject->AddComponent<Hotspot>();
        RunFrames(2);
        // These are ASSERTs because a case with the wrong starting layers would prove nothing
        // about the change.
        ASSERT_EQ(door->sceneObject().layer(), near);
        ASSERT_EQ(lamp->sceneObject().layer(), distant);

        Hotspot* made = test.change({door, lamp, detector});
        // Just one frame is allowed, so a change that took two frames to be noticed would fail.
        RunFrames(1);
        EXPECT_EQ(door->sceneObject().layer(), test.doorNear ? near : distant);
        EXPECT_EQ(door->tooFarAway, !test.doorNear);
        EXPECT_EQ(lamp->sceneObject().layer(), test.lampNear ? near : distant);
        EXPECT_EQ(lamp->tooFarAway, !test.lampNear);
        if (made != nullptr) {
            EXPECT_EQ(made->sceneObject().layer(), distant);
            EXPECT_TRUE(made->tooFarAway);
            Ostra::DestroyImmediate(&made->sceneObject());
        }

        if (player->hotspotDetector.Get() != detector) {
            // The replacement is reached through the player's handle, so it is destroyed before
            // the handle is pointed back at the fixture's detector.
            Ostra::DestroyImmediate(&player->hotspotDetector->sceneObject());
            player->hotspotDetector = detector;
        }
        Ostra::DestroyImmediate(&door->sceneObject());
        Ostra::DestroyImmediate(lampObject);
    }
}

} // namespace
} // namespace KelTest
