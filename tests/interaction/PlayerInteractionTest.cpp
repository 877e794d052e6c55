/*
 * Drives player interaction through simulated mouse and touch input and through direct calls, then
 * checks which interaction lists ran, which hotspot events fired and what was logged. Every test
 * calls Start, which applies the settings, loads the room, adds two hotspots and fills the
 * fixture's pointers. Input set on the driver takes effect when RunFrames advances the loop, so
 * the order of position, press, frame and release matters. Results are read from run counters on
 * the lists, from the ordered event record and from the log. Tests that need a fresh room for each
 * case call TearDown and SetUp at the end of the loop body and Start again at its beginning.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "characters/Marker.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/Variables.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/NavMesh.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::Button;
using Kel::Hotspot;

// A scene list that only counts its runs.
class CountingList : public Kel::Interaction {
public:
    // Overriding the run itself means the list needs no actions, and a run shows in the counter at
    // once, without waiting for frames.
    void Interact() override { ++runs; }
    int runs = 0;
};

// A started room with a camera looking down +z at two hotspots, a player, and a record of the
// hotspot events.
class PlayerInteractionTest : public KelTest {
protected:
    // The settings are written before the scene loads, so the room starts under the chosen input
    // and interaction method. Settings that a test changes after Start act on a room that is
    // already running.
    void Start(Kel::InputMethod method,
               Kel::Kel_InteractionMethod interactionMethod = Kel::Kel_InteractionMethod::ContextSensitive) {
        inventoryManager = RegisterManagers()->inventoryManager;
        settings->inputMethod = method;
        settings->interactionMethod = interactionMethod;
        AddGameScene("Room", [] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
            camera->SetTag("MainCamera");
            // The camera stands 10 units in front of the plane z = 0 where both hotspots lie, so
            // they project to separate screen points on either side of the view's centre.
            camera->transform().SetPosition(Ostra::Vector3(0.0f, 0.0f, -10.0f));
            camera->AddComponent<Ostra::Camera>();
            Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
            // The floor of the engine's navigation mesh, which the room's characters walk on.
            Ostra::NavMesh::AddTriangles(
                {{-30.0f, 0.0f, -30.0f}, {30.0f, 0.0f, -30.0f}, {-30.0f, 0.0f, 30.0f}, {30.0f, 0.0f, 30.0f}},
                {0, 2, 1, 1, 2, 3});
        });
        // Loading runs the builder above, so the camera, the player and a floor from -30 to 30 in
        // x and z exist before the hotspots are added. The farthest place where a test puts the
        // player, x = 20, is still on that floor.
        LoadAndRun("Room");
        door = MakeHotspot("Door", Ostra::Vector3(-2.0f, 0.0f, 0.0f));
        chest = MakeHotspot("Chest", Ostra::Vector3(2.0f, 0.0f, 0.0f));
        // The handlers capture the fixture and are registered with it as their owner, which is the
        // key TearDown uses to remove them.
        Kel::EventManager::OnHotspotSelect.Add(
            [this](Hotspot* h) { events.push_back("select " + h->name()); }, this);
        Kel::EventManager::OnHotspotDeselect.Add(
            [this](Hotspot* h) { events.push_back("deselect " + h->name()); }, this);
        // The button is null when a hotspot is interacted with but no record matches. The suffix
        // keeps that case apart from an ordinary interaction in the record of events.
        Kel::EventManager::OnHotspotInteract.Add(
            [this](Hotspot* h, Button* b) {
                events.push_back("interact " + h->name() + (b ? "" : " without record"));
            },
            this);
        // Ten frames, 0.2 s, let the room and the hotspots just added settle before the pointers
        // are fetched and the test sends input.
        RunFrames(10, frame);
        input = Kel::KickStarter::playerInput();
        interaction = Kel::KickStarter::playerInteraction();
        player = Kel::KickStarter::player();
        ASSERT_NE(player, nullptr);
    }

    // A stack of a new item known to the inventory manager.
    std::shared_ptr<Kel::InvInstance> MakeStack(int itemID) {
        // The item is registered first because the stack is built from the ID alone. Tests then
        // reach the item's definition through the stack's GetInvItem.
        inventoryManager->items.push_back(std::make_shared<Kel::InvItem>(itemID));
        return std::make_shared<Kel::InvInstance>(itemID, 1);
    }

    // Tests also call this between cases, and the framework calls it once more after the last
    // SetUp. It therefore also runs when Start has registered no handlers since the previous call.
    // The handlers go before the base class takes its own state down.
    void TearDown() override {
        Kel::EventManager::OnHotspotSelect.RemoveOwner(this);
        Kel::EventManager::OnHotspotDeselect.RemoveOwner(this);
        Kel::EventManager::OnHotspotInteract.RemoveOwner(this);
        KelTest::TearDown();
    }

    // Builds a hotspot with one use record, whose list sits on an object of its own: "Door" gets
    // its list on "DoorUse". Tests can therefore replace or extend the records without touching
    // the hotspot's object.
    Hotspot* MakeHotspot(const std::string& name, Ostra::Vector3 position) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<Ostra::BoxCollider>();
        Hotspot* hotspot = object->AddComponent<Hotspot>();
        auto* list = Ostra::SceneObject::Create(name + "Use")->AddComponent<CountingList>();
        auto record = std::make_shared<Button>();
        record->interaction = list;
        hotspot->provideUseInteraction = true;
        hotspot->useButtons = {record};
        return hotspot;
    }

    // The cast holds because the first use record is given a CountingList by MakeHotspot, and a
    // test that swaps the list puts in another CountingList. The hotspot must still have a use
    // record, and the count is that of the list it points to now.
    static int Runs(const Hotspot* hotspot) {
        return static_cast<CountingList*>(hotspot->useButtons[0]->interaction.Get())->runs;
    }

    // Projects the hotspot's position through the main camera and drops the depth, which gives the
    // pixel position that the input driver takes.
    Ostra::Vector2 ScreenPoint(const Hotspot* hotspot) const {
        const Ostra::Vector3 p = Ostra::Camera::main()->WorldToScreenPoint(hotspot->transform().position());
        return Ostra::Vector2(p.x, p.y);
    }

    // The finger is down for one frame. The 20 frames after it lifts, 0.4 s, let the tap take full
    // effect and keep it apart from the next one.
    void Tap(Ostra::Vector2 point) {
        Ostra::InputDriver::BeginTouch(0, point);
        RunFrames(1, frame);
        Ostra::InputDriver::EndTouch(0);
        RunFrames(20, frame);
    }

    // The position is set before the press so that the frame which sees the button go down already
    // has the cursor in place. The whole click takes two frames, 0.04 s, short enough for a test
    // to build a double click from it.
    void Click(Ostra::Vector2 point) {
        Ostra::InputDriver::SetMousePosition(point);
        Ostra::InputDriver::PressMouse(0);
        RunFrames(1, frame);
        Ostra::InputDriver::ReleaseMouse(0);
        RunFrames(1, frame);
    }

    // At 0.02 s a frame, 50 frames make one second. The frame counts in the tests are chosen from
    // this, so changing it shifts the timed checks: 25 frames is 0.5 s and 35 frames is 0.7 s.
    static constexpr float frame = 0.02f;
    // These pointers do not own what they point to. Start fills them anew, so after a rebuild
    // between cases they must not be used until Start has run again.
    Hotspot* door = nullptr;
    Hotspot* chest = nullptr;
    Kel::PlayerInput* input = nullptr;
    Kel::PlayerInteraction* interaction = nullptr;
    Kel::Player* player = nullptr;
    std::shared_ptr<Kel::InventoryManager> inventoryManager;
    // Holds the events in the order they fired. Neither Start nor TearDown empties it, so a test
    // that compares it across cases clears it itself.
    std::vector<std::string> events;
};

TEST_F(PlayerInteractionTest, AClickOnAHotspotSelectsAndRunsItsUseRecordInTheSameFrame) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    Ostra::InputDriver::SetMousePosition(ScreenPoint(door));
    Ostra::InputDriver::PressMouse(0);
    // Position and press are both in place before this single frame, so finding the hotspot and
    // running its record have to happen in the same update. The button is still down when the
    // checks are made.
    RunFrames(1, frame);
    EXPECT_EQ(Runs(door), 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"select Door", "interact Door", "deselect Door", "select Door"}))
        << "after the run the hotspot under the cursor is found again";
    EXPECT_EQ(interaction->GetActiveHotspot(), door);
}

TEST_F(PlayerInteractionTest, HoveringSelectsWithoutRunning) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    Ostra::InputDriver::SetMousePosition(ScreenPoint(chest));
    // The first frame finds the hotspot and the second brings the label up to date, so one frame
    // would be too few for the label check.
    RunFrames(2, frame);
    EXPECT_EQ(interaction->GetActiveHotspot(), chest);
    EXPECT_EQ(interaction->InteractionLabel(), "Chest") << "the label follows a frame later";
    // This point near the screen's corner is clear of both hotspots, so the selection has to drop
    // within one frame and without any click.
    Ostra::InputDriver::SetMousePosition(Ostra::Vector2(5.0f, 5.0f));
    RunFrames(1, frame);
    EXPECT_EQ(interaction->GetActiveHotspot(), nullptr);
    EXPECT_EQ(Runs(chest), 0);
}

TEST_F(PlayerInteractionTest, TouchTapsSelectFirstAndActSecondWhenDoubleTapping) {
    struct Case {
        std::string name;
        bool doubleTapHotspots;
        std::vector<std::string> taps;
        int doorRuns;
        int chestRuns;
        std::string active;
    };
    // The fourth case shows that the middle tap really clears the selection. Door, nothing, Door
    // ends with the door selected and no run, whereas two taps on the door with the selection kept
    // would have acted, as in the second case.
    const std::vector<Case> cases = {
        {"one tap only selects", true, {"Door"}, 0, 0, "Door"},
        {"a second tap on the same hotspot acts", true, {"Door", "Door"}, 1, 0, ""},
        {"a tap on another hotspot selects that one", true, {"Door", "Chest"}, 0, 0, "Chest"},
        {"a tap on nothing drops the selection", true, {"Door", "", "Door"}, 0, 0, "Door"},
        {"without double taps one tap selects and acts", false, {"Chest"}, 0, 1, ""},
    };
    for (const Case& c : cases) {
        events.clear();
        Start(Kel::InputMethod::TouchScreen);
        // Set after Start but before the first tap, since the taps are what the setting governs.
        settings->doubleTapHotspots = c.doubleTapHotspots;
        for (const std::string& target : c.taps)
            Tap(target == "Door"    ? ScreenPoint(door)
                : target == "Chest" ? ScreenPoint(chest)
                                    : Ostra::Vector2(5.0f, 5.0f));
        EXPECT_EQ(Runs(door), c.doorRuns) << c.name;
        EXPECT_EQ(Runs(chest), c.chestRuns) << c.name;
        Hotspot* active = interaction->GetActiveHotspot();
        EXPECT_EQ(active != nullptr ? active->name() : "", c.active) << c.name;
        // A new room brings the run counters and the selection back to their starting state, so
        // the counts expected in one case do not include those of the case before.
        TearDown();
        SetUp();
    }
}

TEST_F(PlayerInteractionTest, AHotspotThatRequiresADoubleClickIgnoresSingleClicks) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    door->doubleClickingHotspot = Kel::DoubleClickingHotspot::IsRequiredToUse;
    Click(ScreenPoint(door));
    EXPECT_EQ(Runs(door), 0);
    // The click took two frames and these are three more, so the second press comes five frames,
    // 0.1 s, after the first. That is near enough for the two to count as a double click.
    RunFrames(3, frame);
    Ostra::InputDriver::PressMouse(0);
    RunFrames(1, frame);
    // Using the hotspot puts the mouse state back to Normal within the frame, so code that reads
    // the state later in that frame no longer sees the double click.
    EXPECT_EQ(input->GetMouseState(), Kel::MouseState::Normal) << "the click was consumed";
    EXPECT_EQ(Runs(door), 1);
}

TEST_F(PlayerInteractionTest, DraggedItemIsUsedOnAHotspotOrDroppedOverNothing) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    settings->inventoryDragDrop = true;
    const std::shared_ptr<Kel::InvInstance> keyStack = MakeStack(7);
    // The door now has two records, its use record and this one for item 7. The checks on both
    // counters show which of them a drop runs.
    auto onKey = std::make_shared<Button>();
    auto* keyList = Ostra::SceneObject::Create("KeyOnDoor")->AddComponent<CountingList>();
    onKey->invID = 7;
    onKey->interaction = keyList;
    door->provideInvInteraction = true;
    door->invButtons = {onKey};
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();

    struct Case {
        std::string name;
        bool overDoor;
        int keyRuns;
    };
    for (const Case& c : {Case{"onto the door", true, 1}, Case{"onto nothing", false, 0}}) {
        // Both cases share one room, so the counter is reset by hand.
        keyList->runs = 0;
        // Parks the cursor away from the door for 0.4 s, which also separates this press from the
        // release that ended the previous case.
        Ostra::InputDriver::SetMousePosition(Ostra::Vector2(20.0f, 20.0f));
        RunFrames(20, frame);
        // The press picks the item up, as an inventory menu would.
        Ostra::InputDriver::PressMouse(0);
        RunFrames(1, frame);
        // The item is selected while the button is still held from the frame before. This makes it
        // a drag rather than a plain selection, as the Inventory drag state below confirms.
        inventory->SelectItem(keyStack);
        RunFrames(1, frame);
        Ostra::InputDriver::SetMousePosition(c.overDoor ? ScreenPoint(door) : Ostra::Vector2(30.0f, 900.0f));
        RunFrames(3, frame);
        EXPECT_EQ(input->GetDragState(), Kel::DragState::Inventory) << c.name;
        // Letting go is what uses or drops the item. Over the door the key's record runs once,
        // over nothing no list runs, and in both cases the item leaves the hand.
        Ostra::InputDriver::ReleaseMouse(0);
        RunFrames(3, frame);
        EXPECT_EQ(keyList->runs, c.keyRuns) << c.name;
        EXPECT_EQ(inventory->SelectedInstance(), nullptr) << c.name << ": the item is no longer held";
        EXPECT_EQ(Runs(door), 0) << c.name;
    }
}

TEST_F(PlayerInteractionTest, WalkToRulesDecideTheDestinationAndTheWait) {
    struct Case {
        std::string name;
        float distance;
        bool setProximity;
        float proximity;
        bool expectPath;
        float expectedProximity;
    };
    // Without a set proximity the limit is 2.0 and is inclusive: at 1.5 and 2.0 the record runs at
    // once, at 5.0 the player walks. With a set proximity that value is the limit, but on a walk a
    // value below 1.0 is raised, so 0.5 is stored back as 1.0.
    const std::vector<Case> cases = {
        {"within 2.0 the player does not walk", 1.5f, false, 1.0f, false, 1.0f},
        {"exactly 2.0 is close enough", 2.0f, false, 1.0f, false, 1.0f},
        {"farther the player walks and the run waits 0.6 s", 5.0f, false, 1.0f, true, 1.0f},
        {"a set proximity is raised to at least 1.0", 5.0f, true, 0.5f, true, 1.0f},
        {"within a set proximity there is no walk", 0.8f, true, 1.5f, false, 1.5f},
    };
    for (const Case& c : cases) {
        events.clear();
        Start(Kel::InputMethod::MouseAndKeyboard);
        // A reference to the hotspot's own record, so the raised proximity that UseHotspot writes
        // back can be read from it afterwards.
        Button& record = *door->useButtons[0];
        record.playerAction = Kel::PlayerAction::WalkTo;
        record.setProximity = c.setProximity;
        record.proximity = c.proximity;
        const Ostra::Vector3 target = door->transform().position();
        // The offset is along x alone, so the distance to the hotspot is exactly the case's
        // number. At 5.0 the player stands at x = 3.
        player->transform().SetPosition(target + Ostra::Vector3(c.distance, 0.0f, 0.0f));

        interaction->UseHotspot(door);
        EXPECT_EQ(player->IsPathActive(), c.expectPath) << c.name;
        EXPECT_FLOAT_EQ(record.proximity, c.expectedProximity) << c.name;
        // No frames have been run since UseHotspot, so a count of 1 here means that the record ran
        // inside the call.
        if (!c.expectPath) {
            EXPECT_EQ(Runs(door), 1) << c.name << ": runs at once";
        } else {
            ASSERT_NE(player->GetPath(), nullptr) << c.name;
            EXPECT_EQ(player->GetPath()->nodes.back(), target) << c.name << ": walks to the hotspot";
            EXPECT_EQ(interaction->GetHotspotMovingTo(), door) << c.name;
            if (c.setProximity) {
                // 40 frames is 0.8 s, past the 0.6 s wait of the case without a set proximity.
                // Still no run shows that distance decides here and not time.
                RunFrames(40, frame);
                EXPECT_EQ(Runs(door), 0) << c.name << ": waits while far away";
                // 0.9 lies within the raised limit of 1.0 but outside the 0.5 first asked for, so
                // the run that follows proves that the raised value is the one in use.
                player->transform().SetPosition(target + Ostra::Vector3(0.9f, 0.0f, 0.0f));
                RunFrames(2, frame);
                EXPECT_EQ(Runs(door), 1) << c.name << ": runs once within 1.0";
            } else {
                // 25 frames is 0.5 s and the 10 after them bring it to 0.7 s, so the two checks
                // stand on either side of the 0.6 s wait with a margin of five frames.
                RunFrames(25, frame);
                EXPECT_EQ(Runs(door), 0) << c.name << ": not before 0.6 s";
                RunFrames(10, frame);
                EXPECT_EQ(Runs(door), 1) << c.name << ": after 0.6 s, though the player has not arrived";
            }
            // Once the record has run, the approach is over and the hotspot it was heading for is
            // forgotten.
            EXPECT_EQ(interaction->GetHotspotMovingTo(), nullptr) << c.name;
        }
        TearDown();
        SetUp();
    }
}

// Covers losing an object that an approach depends on while the approach is under way. The player
// must not be left in the blocking state with a pending interaction that can no longer finish.
TEST_F(PlayerInteractionTest, AnApproachWhosePlayerOrMarkerIsDestroyedIsAbandoned) {
    struct Case {
        std::string name;
        Kel::PlayerAction action;
        bool destroyPlayer;
    };
    const std::vector<Case> cases = {
        {"walking to the marker, the marker goes", Kel::PlayerAction::WalkToMarker, false},
        {"walking to the marker, the player goes", Kel::PlayerAction::WalkToMarker, true},
        {"walking to the hotspot, the player goes", Kel::PlayerAction::WalkTo, true},
    };
    for (const Case& c : cases) {
        Start(Kel::InputMethod::MouseAndKeyboard);
        Ostra::SceneObject* markerObject = Ostra::SceneObject::Create("DoorMarker");
        markerObject->transform().SetPosition(Ostra::Vector3(-2.0f, 0.0f, -3.0f));
        door->walkToMarker = markerObject->AddComponent<Kel::Marker>();
        Button& record = *door->useButtons[0];
        record.playerAction = c.action;
        record.faceAfter = true;
        // A blocking record holds gameplay in the pre-interaction cutscene during the walk. That
        // is the state which has to be released when the approach is given up.
        record.isBlocking = true;
        // The player starts 22 units from the door, so the walk is still going when the object is
        // destroyed five frames later.
        player->transform().SetPosition(Ostra::Vector3(20.0f, 0.0f, 0.0f));

        interaction->UseHotspot(door);
        RunFrames(5, frame);
        ASSERT_TRUE(interaction->InPreInteractionCutscene()) << c.name;
        // After the player is destroyed, the fixture's player pointer must not be used until the
        // next Start.
        if (c.destroyPlayer)
            Ostra::Destroy(&player->sceneObject());
        else
            Ostra::Destroy(markerObject);
        // 0.8 s is longer than the 0.6 s wait of a plain walk to a hotspot, so a run left pending
        // by the timer would have shown up by now.
        RunFrames(40, frame);
        EXPECT_EQ(Runs(door), 0) << c.name << ": the interaction does not run";
        EXPECT_FALSE(interaction->InPreInteractionCutscene()) << c.name << ": gameplay resumes";
        EXPECT_EQ(interaction->GetActiveButton(), nullptr) << c.name;
        EXPECT_EQ(interaction->GetHotspotMovingTo(), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "The approach to Hotspot Door was abandoned"))
            << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(PlayerInteractionTest, UnhandledUseRunsTheCursorsFallbackWithoutAnApproach) {
    Start(Kel::InputMethod::MouseAndKeyboard, Kel::Kel_InteractionMethod::ChooseInteractionThenHotspot);
    auto cursorManager = Kel::KickStarter::cursorManager();
    Kel::CursorIcon use;
    use.id = 0;
    Kel::CursorIcon push;
    push.id = 1;
    cursorManager->cursorIcons = {use, push};
    auto fallback = std::make_shared<Kel::ActionListAsset>("PushAnything");
    fallback->parameters = {Kel::ActionParameter(0, "Target", Kel::ParameterType::SceneObject)};
    // The entries line up with the cursor icons: the first icon has no fallback, and the second,
    // push, runs PushAnything.
    cursorManager->unhandledCursorInteractions = {nullptr, fallback};
    cursorManager->passUnhandledHotspotAsParameter = true;
    door->useButtons[0]->iconID = 0;
    // The door's record asks for a walk and the player is put 22 units away. If that record were
    // used by mistake, an active path would give it away.
    door->useButtons[0]->playerAction = Kel::PlayerAction::WalkTo;
    player->transform().SetPosition(Ostra::Vector3(20.0f, 0.0f, 0.0f));

    // Icon 1 matches no record on the door, whose use record has icon 0, so the fallback is
    // chosen. The hotspot's object is written to the list's first parameter before the call
    // returns.
    interaction->UseHotspot(door, 1);
    EXPECT_EQ(fallback->parameters[0].sceneObject.Get(), &door->sceneObject()) << "the hotspot is passed on";
    EXPECT_EQ(events, std::vector<std::string>{}) << "no record, so no interaction event";
    EXPECT_FALSE(player->IsPathActive());
    EXPECT_EQ(Runs(door), 0);

    // A first parameter of another kind is left alone, with a warning.
    fallback->parameters = {Kel::ActionParameter(0, "Count", Kel::ParameterType::Integer)};
    interaction->UseHotspot(door, 1);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "Cannot update PushAnything's parameter 'Count' because it is not a SceneObject!"));
}

TEST_F(PlayerInteractionTest, InventoryWithoutARecordStillInteractsWithNoRecord) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    const std::shared_ptr<Kel::InvInstance> coinStack = MakeStack(3);
    Kel::KickStarter::runtimeInventory()->SelectItem(coinStack);
    // The call takes a plain pointer, so coinStack has to stay alive in the test. The door has no
    // inventory records, so the event is sent with a null button and the held item is let go.
    interaction->UseInventoryOnHotspot(door, coinStack.get());
    EXPECT_EQ(events.front(), "interact Door without record");
    EXPECT_EQ(Kel::KickStarter::runtimeInventory()->SelectedInstance(), nullptr)
        << "an unhandled item is dropped when the settings say so";
    EXPECT_EQ(Runs(door), 0);
}

// An item that the hotspot has no record for falls back in order: first the item's own list, then
// the manager's give or use list according to the stack's mode.
TEST_F(PlayerInteractionTest, UnhandledItemRunsTheItemsListElseTheManagersGiveOrUseList) {
    struct Case {
        std::string name;
        bool itemHasList;
        Kel::SelectItemMode mode;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the item's own list wins", true, Kel::SelectItemMode::Give, "ItemOwn"},
        {"given without an own list", false, Kel::SelectItemMode::Give, "GiveAnything"},
        {"used without an own list", false, Kel::SelectItemMode::Use, "UseAnything"},
    };
    Start(Kel::InputMethod::MouseAndKeyboard, Kel::Kel_InteractionMethod::ChooseInteractionThenHotspot);
    const std::shared_ptr<Kel::InvInstance> coinStack = MakeStack(3);
    Kel::InvItem* coin = coinStack->GetInvItem();
    auto own = std::make_shared<Kel::ActionListAsset>("ItemOwn");
    auto give = std::make_shared<Kel::ActionListAsset>("GiveAnything");
    auto use = std::make_shared<Kel::ActionListAsset>("UseAnything");
    inventoryManager->unhandledGive = give;
    inventoryManager->unhandledHotspot = use;
    // Passing the hotspot on is what makes the chosen list visible to the test, because the list's
    // parameter then points to the door.
    inventoryManager->passUnhandledHotspotAsParameter = true;
    for (const Case& c : cases) {
        // Fresh parameters remove the door that the previous case left behind, which would
        // otherwise make a list look as if it had run again.
        for (const auto& asset : {own, give, use})
            asset->parameters = {Kel::ActionParameter(0, "Target", Kel::ParameterType::SceneObject)};
        // In the first case the mode is Give and a give list is also set, so getting ItemOwn shows
        // that the item's own list takes precedence.
        coin->unhandledActionList = c.itemHasList ? own : nullptr;
        coinStack->SetSelectItemMode(c.mode);
        interaction->UseInventoryOnHotspot(door, coinStack.get());
        RunFrames(2, frame);
        for (const auto& asset : {own, give, use}) {
            // This is checked for all three lists, so a case fails if the expected list did not
            // run and also if another one ran beside it.
            const bool ran = asset->parameters[0].sceneObject.Get() == &door->sceneObject();
            EXPECT_EQ(ran, asset->name() == c.expected) << c.name << ": " << asset->name();
        }
    }
}

TEST_F(PlayerInteractionTest, ScriptedItemUseNeedsTheItemCarriedWhenAsked) {
    struct Case {
        std::string name;
        bool carried;
        bool requireCarry;
        bool interacts;
    };
    const std::vector<Case> cases = {
        {"carried", true, true, true},
        {"not carried", false, true, false},
        {"not carried, no check asked", false, false, true},
    };
    Start(Kel::InputMethod::MouseAndKeyboard, Kel::Kel_InteractionMethod::CustomScript);
    inventoryManager->items.push_back(std::make_shared<Kel::InvItem>(3));
    // The refusal message names the item by its label, so the log check below depends on this
    // text.
    inventoryManager->items.back()->label = "Coin";
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    for (const Case& c : cases) {
        events.clear();
        log.Clear();
        // Empties the player's items so that the coin added in the first case is not still carried
        // in the second.
        inventory->PlayerInvCollection().DeleteAll();
        if (c.carried) inventory->Add(3, 1);
        // This stack is separate from the one that Add puts in the player's collection. The
        // carried case still passes, so the check goes by the item and not by the instance.
        Kel::InvInstance coinStack(3, 1);
        interaction->UseInventoryOnHotspot(door, &coinStack, c.requireCarry);
        // The empty test comes first because front() may not be called on an empty vector, and a
        // refused use leaves no event. The log line must appear in exactly the cases where nothing
        // interacts.
        EXPECT_EQ(!events.empty() && events.front() == "interact Door without record", c.interacts) << c.name;
        EXPECT_EQ(log.Contains(Ostra::LogType::Log, "Cannot use item Coin as the player is not carrying it."),
                  !c.interacts)
            << c.name;
    }
}

TEST_F(PlayerInteractionTest, DefaultInteractionKeyRunsTheHoveredItemsFirstInteraction) {
    struct Case {
        std::string name;
        bool keyDown;
        bool hotspotActive;
        bool runs;
    };
    const std::vector<Case> cases = {
        {"key over a hovered item", true, false, true},
        {"no key", false, false, false},
        {"a hotspot is active", true, true, false},
    };
    Start(Kel::InputMethod::MouseAndKeyboard, Kel::Kel_InteractionMethod::ChooseInteractionThenHotspot);
    settings->allowDefaultInventoryInteractions = true;
    settings->inventoryInteractions = Kel::InventoryInteractions::Multiple;
    auto lens = std::make_shared<Kel::InvItem>(4);
    Kel::InvInteraction look;
    // The event reports this icon's ID, so the list of used IDs is {2} when the item's first
    // interaction runs and empty otherwise.
    look.icon.id = 2;
    look.actionList = std::make_shared<Kel::ActionListAsset>("LookAtLens");
    lens->interactions = {look};
    inventoryManager->items.push_back(lens);
    std::vector<int> used;
    // The handler holds a reference to a local vector, so it is removed at the end of the test
    // before that vector goes out of scope.
    Kel::EventManager::OnInventoryInteract.Add([&used](Kel::InvItem*, int iconID) { used.push_back(iconID); },
                                               this);
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    for (const Case& c : cases) {
        used.clear();
        inventory->ShowInteractions(std::make_shared<Kel::InvInstance>(4, 1));
        // An active hotspot takes priority: with the door active the key leaves the hovered item
        // alone, even though the key is down.
        interaction->SetActiveHotspot(c.hotspotActive ? door : nullptr);
        bool pressed = c.keyDown;
        // The press is reported once and then cleared, as a real button-down is true for a single
        // check. An action that asked twice in one frame would therefore not run twice.
        input->InputGetButtonDownDelegate = [&pressed](const std::string& button) {
            const bool down = pressed && button == "DefaultInteraction";
            if (down) pressed = false;
            return down;
        };
        RunFrames(1, frame);
        EXPECT_EQ(used, c.runs ? std::vector<int>{2} : std::vector<int>{}) << c.name;
    }
    Kel::EventManager::OnInventoryInteract.RemoveOwner(this);
}

TEST_F(PlayerInteractionTest, RecordsFillTheParametersOfTheirList) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    const std::shared_ptr<Kel::InvInstance> coinStack = MakeStack(3);
    auto* list = Ostra::SceneObject::Create("PayDoor")->AddComponent<CountingList>();
    list->useParameters = true;
    // The IDs 1 and 2 differ from the positions 0 and 1, so the test would notice a record that
    // looked parameters up by position.
    list->parameters = {Kel::ActionParameter(1, "Where", Kel::ParameterType::SceneObject),
                        Kel::ActionParameter(2, "What", Kel::ParameterType::InventoryItem)};
    auto record = std::make_shared<Button>();
    record->invID = 3;
    record->interaction = list;
    record->parameterID = 1;
    record->invParameterID = 2;
    door->provideInvInteraction = true;
    door->invButtons = {record};

    // The hotspot's object goes to the parameter with ID 1 and the item's ID, 3, to the integer
    // value of the one with ID 2.
    interaction->UseInventoryOnHotspot(door, coinStack.get());
    EXPECT_EQ(list->runs, 1);
    EXPECT_EQ(list->parameters[0].sceneObject.Get(), &door->sceneObject());
    EXPECT_EQ(list->parameters[1].intValue, 3);
    EXPECT_FALSE(log.Contains(Ostra::LogType::Warning, "has no Constant ID component"))
        << "a scene list needs no Constant ID";
}

// Both kinds of list are checked with one record and one parameter ID. A component variable
// parameter receives the Variables component on the hotspot's object, not the object itself.
TEST_F(PlayerInteractionTest, AComponentVariableParameterGetsTheHotspotsVariables) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    auto* variables = door->sceneObject().AddComponent<Kel::Variables>();
    auto* list = Ostra::SceneObject::Create("OpenDoor")->AddComponent<CountingList>();
    list->useParameters = true;
    list->parameters = {Kel::ActionParameter(1, "Whose", Kel::ParameterType::ComponentVariable)};
    auto asset = std::make_shared<Kel::ActionListAsset>("OpenAnyDoor");
    asset->actions = {std::make_shared<Kel::Action>()};
    asset->useParameters = true;
    asset->parameters = {Kel::ActionParameter(1, "Whose", Kel::ParameterType::ComponentVariable)};
    // Both lists hang on the same record and the hotspot's interaction source decides which of
    // them runs. The first use takes the scene list, and after the source is switched the second
    // takes the asset.
    Button& record = *door->useButtons[0];
    record.interaction = list;
    record.assetFile = asset;
    record.parameterID = 1;

    interaction->UseHotspot(door);
    EXPECT_EQ(list->parameters[0].variables.Get(), variables) << "a scene list";
    door->interactionSource = Kel::InteractionSource::AssetFile;
    interaction->UseHotspot(door);
    ASSERT_NE(asset->GetParameter(1), nullptr);
    EXPECT_EQ(asset->GetParameter(1)->variables.Get(), variables) << "an asset";
}

TEST_F(PlayerInteractionTest, ASelectedItemAwayFromHotspotsLabelsItselfWithItsPrefix) {
    struct Case {
        std::string name;
        Kel::InventoryHandling handling;
        bool onlyOverHotspots;
        std::string label;
    };
    // The label needs a handling mode that includes the label, and the setting that limits it to
    // hotspots must be off. The text is built from the item's label Key, with "Use" before it and
    // "on" after it.
    const std::vector<Case> cases = {
        {"the label changes", Kel::InventoryHandling::ChangeHotspotLabel, false, "Use Key on"},
        {"cursor and label change", Kel::InventoryHandling::ChangeCursorAndHotspotLabel, false, "Use Key on"},
        {"only the cursor changes", Kel::InventoryHandling::ChangeCursor, false, ""},
        {"only over hotspots", Kel::InventoryHandling::ChangeHotspotLabel, true, ""},
    };
    Start(Kel::InputMethod::MouseAndKeyboard);
    const std::shared_ptr<Kel::InvInstance> key = MakeStack(7);
    key->GetInvItem()->label = "Key";
    Kel::KickStarter::runtimeInventory()->SelectItem(key);
    const auto cursorManager = Kel::KickStarter::cursorManager();
    Ostra::InputDriver::SetMousePosition(Ostra::Vector2(5.0f, 5.0f));
    for (const Case& c : cases) {
        cursorManager->inventoryHandling = c.handling;
        cursorManager->onlyShowInventoryLabelOverHotspots = c.onlyOverHotspots;
        // The label follows a frame behind, so two frames are run to let the settings changed just
        // above reach it.
        RunFrames(2, frame);
        ASSERT_EQ(interaction->GetActiveHotspot(), nullptr) << c.name;
        EXPECT_EQ(interaction->InteractionLabel(), c.label) << c.name;
    }
}

TEST_F(PlayerInteractionTest, ARightClickWithAnItemExaminesItWhenSetTo) {
    struct Case {
        std::string name;
        Kel::LookUseCursorAction lookUse;
        bool examines;
    };
    // The item is set to be examined on a right click in both cases. The second shows that cycling
    // cursor modes with the right button overrides that setting.
    const std::vector<Case> cases = {
        {"examines the item", Kel::LookUseCursorAction::DisplayBothSideBySide, true},
        {"right clicks cycle modes instead", Kel::LookUseCursorAction::RightClickCyclesModes, false},
    };
    Start(Kel::InputMethod::MouseAndKeyboard);
    settings->rightClickInventory = Kel::RightClickInventory::ExaminesItem;
    const std::shared_ptr<Kel::InvInstance> lens = MakeStack(4);
    auto look = std::make_shared<Kel::ActionListAsset>("LookAtLens");
    look->actions = {std::make_shared<Kel::Action>()};
    lens->GetInvItem()->lookActionList = look;
    std::vector<int> used;
    Kel::EventManager::OnInventoryInteract.Add([&used](Kel::InvItem*, int iconID) { used.push_back(iconID); },
                                               this);
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    for (const Case& c : cases) {
        used.clear();
        Kel::KickStarter::cursorManager()->lookUseCursorAction = c.lookUse;
        // The item is selected again for each case, so a case does not depend on what the previous
        // right click did to the selection.
        inventory->SelectItem(lens);
        // The cursor rests on the door so that the test also shows a right click with an item in
        // hand does not run the door's use record.
        Ostra::InputDriver::SetMousePosition(ScreenPoint(door));
        RunFrames(2, frame);
        Ostra::InputDriver::PressMouse(1);
        RunFrames(1, frame);
        Ostra::InputDriver::ReleaseMouse(1);
        RunFrames(2, frame);
        // The number of events is compared and not the icon IDs, because the point is whether the
        // item was examined once or not at all.
        EXPECT_EQ(used.size(), c.examines ? 1u : 0u) << c.name;
        EXPECT_EQ(Runs(door), 0) << c.name;
    }
    Kel::EventManager::OnInventoryInteract.RemoveOwner(this);
}

TEST_F(PlayerInteractionTest, ClickingAtAnInventoryPositionOfTheCursorCycleRunsThatItemsRecord) {
    Start(Kel::InputMethod::MouseAndKeyboard, Kel::Kel_InteractionMethod::ChooseHotspotThenInteraction);
    settings->selectInteractions = Kel::SelectInteractions::CyclingCursorAndClickingHotspot;
    settings->cycleInventoryCursors = true;
    Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
    // The returned stack is not needed. The call registers item 7 with the manager, so that the
    // next line can add it to what the player carries.
    MakeStack(7);
    inventory->Add(7, 1);
    auto onKey = std::make_shared<Button>();
    auto* keyList = Ostra::SceneObject::Create("KeyOnDoor")->AddComponent<CountingList>();
    onKey->invID = 7;
    onKey->interaction = keyList;
    door->provideInvInteraction = true;
    door->invButtons = {onKey};

    Ostra::InputDriver::SetMousePosition(ScreenPoint(door));
    RunFrames(2, frame);
    ASSERT_EQ(interaction->GetActiveHotspot(), door);
    // One step moves the cycle from the use record to the carried key. The click then runs
    // whatever the cycle stands at, here the key's record and not the door's first one.
    interaction->SetNextInteraction();
    ASSERT_EQ(door->GetActiveInvButtonID(), 7) << "the cycle stands at the key";
    interaction->ClickHotspotToInteract(door);
    RunFrames(1, frame);
    EXPECT_EQ(keyList->runs, 1);
    EXPECT_EQ(Runs(door), 0) << "not the use record";
}

TEST_F(PlayerInteractionTest, ChoosingAHotspotFirstHonoursItsDoubleClickSetting) {
    struct Case {
        std::string name;
        Kel::DoubleClickingHotspot doubleClicking;
        int runsAfterOneClick;
    };
    const std::vector<Case> cases = {
        {"a one-click hotspot acts on one click", Kel::DoubleClickingHotspot::MakesPlayerRun, 1},
        {"one that requires a double click does not", Kel::DoubleClickingHotspot::IsRequiredToUse, 0},
    };
    for (const Case& c : cases) {
        Start(Kel::InputMethod::MouseAndKeyboard, Kel::Kel_InteractionMethod::ChooseHotspotThenInteraction);
        // One-click is on in both cases, so the double-click setting is the single difference
        // between them. The stricter setting wins: a hotspot that requires a double click stays
        // idle after one click.
        door->oneClick = true;
        door->doubleClickingHotspot = c.doubleClicking;
        Ostra::InputDriver::SetMousePosition(ScreenPoint(door));
        // The hotspot is selected by hovering before the click arrives, so the click is judged on
        // a hotspot that is already active.
        RunFrames(2, frame);
        Click(ScreenPoint(door));
        EXPECT_EQ(Runs(door), c.runsAfterOneClick) << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(PlayerInteractionTest, ClickButtonNeedsAHotspotAndHonoursIgnoredInput) {
    Start(Kel::InputMethod::MouseAndKeyboard);
    // With a null hotspot the call logs a warning and returns, leaving nothing behind that could
    // disturb the steps below.
    interaction->ClickButton(Kel::InteractionType::Use, -1, nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot process Hotspot interaction, because no Hotspot was set!"));
    // Ignoring input also stops interactions started directly from code, and lasts until the next
    // frame. The refused call is dropped and not queued: after the frame and a second call the
    // count is 1, not 2.
    interaction->IgnoreInputThisFrame();
    interaction->UseHotspot(door);
    EXPECT_EQ(Runs(door), 0);
    RunFrames(1, frame);
    interaction->UseHotspot(door);
    EXPECT_EQ(Runs(door), 1);
}

} // namespace
} // namespace KelTest
