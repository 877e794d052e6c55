/*
 * Sends one simulated mouse click through a running scene and checks the order of the game events
 * that follow, from the hotspot's selection to an item in the inventory. The scene is built and
 * run for a few frames first, and event handlers are added after that, so start-up leaves no
 * entries. The handlers append to one shared list of strings, and the order of that list is the
 * main thing compared. The action in the drawer's list spans two calls to Run, which keeps the
 * list running past the frame in which it begins.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelEnums.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Kel::EventManager;

// Waits a frame, so the blocking list is seen running, then gives the player an item.
class GiveAfterAFrame : public Kel::Action {
public:
    std::string_view TypeName() const override { return "Kel.GiveAfterAFrame"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<GiveAfterAFrame>(*this); }
    // isRunning carries the step between calls. The first call sets it and returns a positive wait
    // of 0.01 s, so the list calls again; the second clears it, gives the item and returns 0 to
    // finish. Clearing it lets the same action start afresh on a later run.
    float Run() override {
        if (!isRunning) {
            isRunning = true;
            return 0.01f;
        }
        isRunning = false;
        // The item is added before 0 is returned, which is why "add 1 Brass key" must come ahead
        // of "end OpenDrawer".
        Kel::KickStarter::runtimeInventory()->Add(itemID, 1);
        return 0.0f;
    }

    int itemID = 0;
};

class HotspotEndToEndTest : public KelTest::KelTest {
protected:
    // The handlers capture this fixture but sit in static events that outlive it. Without the
    // removal by owner, a later test could raise an event into a destroyed object.
    void TearDown() override {
        EventManager::OnHotspotSelect.RemoveOwner(this);
        EventManager::OnHotspotInteract.RemoveOwner(this);
        EventManager::OnBeginActionList.RemoveOwner(this);
        EventManager::OnEndActionList.RemoveOwner(this);
        EventManager::OnEnterGameState.RemoveOwner(this);
        EventManager::OnInventoryAdd.RemoveOwner(this);
        KelTest::TearDown();
    }

    // Each handler is added with this as its owner, the key by which TearDown removes it.
    void Record() {
        EventManager::OnHotspotSelect.Add(
            [this](Kel::Hotspot* h) { events.push_back("select " + h->name()); }, this);
        EventManager::OnHotspotInteract.Add(
            [this](Kel::Hotspot* h, Kel::Button*) { events.push_back("interact " + h->name()); }, this);
        EventManager::OnBeginActionList.Add([this](Kel::ActionList* list, Kel::ActionListAsset*, int,
                                                   bool) { events.push_back("begin " + list->name()); },
                                            this);
        EventManager::OnEndActionList.Add([this](Kel::ActionList* list, Kel::ActionListAsset*,
                                                 bool) { events.push_back("end " + list->name()); },
                                          this);
        EventManager::OnEnterGameState.Add(
            [this](Kel::GameState state) {
                events.push_back(state == Kel::GameState::Cutscene ? "state Cutscene"
                                 : state == Kel::GameState::Normal ? "state Normal"
                                                                   : "state other");
            },
            this);
        EventManager::OnInventoryAdd.Add(
            [this](Kel::InvItem* item, int amount) {
                events.push_back("add " + std::to_string(amount) + " " + item->label);
            },
            this);
    }

    std::vector<std::string> events;
};

TEST_F(HotspotEndToEndTest, ClickOnAHotspotRunsItsBlockingUseListWhichGivesAnItem) {
    auto key = std::make_shared<Kel::InvItem>(5);
    key->label = "Brass key";
    RegisterManagers()->inventoryManager->items = {key};
    AddGameScene("Study", [] {
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition(Ostra::Vector3(0.0f, 0.0f, -10.0f));
        camera->AddComponent<Ostra::Camera>();
        Ostra::SceneObject::Create("Detective")->AddComponent<Kel::Player>();

        Ostra::SceneObject* drawer = Ostra::SceneObject::Create("Drawer");
        drawer->AddComponent<Ostra::BoxCollider>();
        auto* open = Ostra::SceneObject::Create("OpenDrawer")->AddComponent<Kel::Interaction>();
        // This type makes the list a blocking one, hence the "state Cutscene" entry after it
        // begins.
        open->actionListType = Kel::ActionListType::PauseGameplay;
        auto give = std::make_shared<GiveAfterAFrame>();
        give->itemID = 5;
        open->actions = {give};
        auto use = std::make_shared<Kel::Button>();
        use->interaction = open;
        auto* hotspot = drawer->AddComponent<Kel::Hotspot>();
        hotspot->provideUseInteraction = true;
        hotspot->useButtons = {use};
    });
    LoadAndRun("Study");
    RunFrames(5, 1.0f / 60.0f);
    Record();

    // The drawer keeps its default position at the world origin, so projecting the origin gives
    // the pixel to click.
    const Ostra::Vector3 centre = Ostra::Camera::main()->WorldToScreenPoint(Ostra::Vector3::zero());
    Ostra::InputDriver::SetMousePosition(Ostra::Vector2(centre.x, centre.y));
    Ostra::InputDriver::PressMouse(0);
    // The marker goes in before the frame runs, so whatever follows it in the list came after the
    // press.
    events.push_back("click");
    RunFrames(1, 1.0f / 60.0f);
    Ostra::InputDriver::ReleaseMouse(0);
    RunFrames(10, 1.0f / 60.0f);

    // Back in gameplay the drawer, still under the cursor, reads as selected again before the
    // state change is reported.
    const std::vector<std::string> expected = {
        "click",          "select Drawer",   "interact Drawer", "begin OpenDrawer",
        "state Cutscene", "add 1 Brass key", "end OpenDrawer"};
    // Seven expected entries plus the two checked after them need at least nine, and 7 + 1 = 8
    // must be exceeded. The assertion also guards the indexing below.
    ASSERT_GT(events.size(), expected.size() + 1);
    // The first seven entries must match exactly; what lies between the second selection and the
    // last entry is left open.
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + expected.size()), expected);
    EXPECT_EQ(events[expected.size()], "select Drawer");
    EXPECT_EQ(events.back(), "state Normal");
    EXPECT_EQ(Kel::KickStarter::runtimeInventory()->GetCount(5), 1);
}

} // namespace
