/*
 * Runs the scripted example component in a small 2D room and checks what it leaves behind: spoken
 * lines, log messages, the player's position and the inventory count. The fixture prepares the
 * managers and their data first, then describes the scene, whose builder fills in `example` by the
 * time LoadAndRun returns. Each test starts one of the example's routines, steps frames until its
 * action list has ended and then reads the results. Speech arrives through a static event, so the
 * subscription made in SetUp has to be dropped in TearDown.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/ActionList.h"
#include "actions/ScriptedActionListExample.h"
#include "cameras/MainCamera.h"
#include "characters/Char.h"
#include "characters/Marker.h"
#include "characters/NavigationMesh.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/VariablesManager.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::LogType;
using Strings = std::vector<std::string>;

constexpr int fuseID = 3;
constexpr int flagID = 4;

// A 2D room with a floor to walk on, the detective, a hearth marker and the example.
class ScriptedExample : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        const auto references = RegisterManagers();
        settings->cameraPerspective = Kel::CameraPerspective::TwoD;
        settings->movingTurning = Kel::MovingTurning::Ostra2D;
        auto fuse = std::make_shared<Kel::InvItem>(fuseID);
        fuse->label = "Fuse";
        // The item and the variable are registered under the same two IDs that the scene builder
        // hands to the example, so its actions can find them.
        references->inventoryManager->items = {fuse};
        Kel::GVar flag(flagID, Kel::VariableType::Boolean);
        flag.label = "CaseClosed";
        references->variablesManager->vars = {flag};
        AddGameScene("Room", [this] {
            auto* scene = Ostra::FindObjectOfType<Kel::SceneSettings>();
            Ostra::LayerMask::SetLayerName(8, "NavMesh");
            Ostra::SceneObject* floor = Ostra::SceneObject::Create("Floor");
            auto* outline = floor->AddComponent<Ostra::PolygonCollider2D>();
            // The outline spans x from -6 to 6 and y from -3 to 4, so it holds both the origin and
            // the marker at (2, 0), and the straight walk between them stays on the floor.
            outline->SetPath(0, {{-6.0f, -3.0f}, {6.0f, -3.0f}, {6.0f, 4.0f}, {-6.0f, 4.0f}});
            outline->SetIsTrigger(true);
            scene->navigationMethod = Kel::Kel_NavigationMethod::PolygonCollider;
            scene->navMesh = floor->AddComponent<Kel::NavigationMesh>();
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
            camera->SetTag("MainCamera");
            camera->transform().SetPosition(Ostra::Vector3(0.0f, 0.0f, -10.0f));
            camera->AddComponent<Ostra::Camera>();
            camera->AddComponent<Kel::MainCamera>();
            Ostra::SceneObject::Create("Detective")->AddComponent<Kel::Player>();
            Ostra::SceneObject* hearth = Ostra::SceneObject::Create("Hearth");
            hearth->transform().SetPosition(Ostra::Vector3(2.0f, 0.0f, 0.0f));
            example = Ostra::SceneObject::Create("Example")->AddComponent<Kel::ScriptedActionListExample>();
            example->markerToMoveTo = hearth->AddComponent<Kel::Marker>();
            example->inventoryItemIDToAdd = fuseID;
            example->globalBoolVariableID = flagID;
        });
        LoadAndRun("Room");
        // The fixture is passed as the owner, which is the key TearDown removes the handler by.
        // The lambda captures `this`, so it must not stay subscribed once the fixture is gone.
        Kel::EventManager::OnStartSpeech.Add(
            [this](Kel::Char*, const std::string& text, int) { said.push_back(text); }, this);
    }
    void TearDown() override {
        // Done before the base teardown, so nothing raised while that runs can still reach `said`.
        Kel::EventManager::OnStartSpeech.RemoveOwner(this);
        KelTest::TearDown();
    }

    // Looked up on every call, because the example only adds its list when it is first run.
    Kel::ActionList* List() const { return example->GetComponent<Kel::ActionList>(); }
    // Frames of 0.05 s until the example's list has ended.
    void RunUntilDone() {
        // The cap of 1000 frames is 50 s of game time, so a list that never ends leads on to the
        // test's expectations and not to a hang. A null list ends the loop at once.
        for (int i = 0; i < 1000 && List() != nullptr && List()->AreActionsRunning(); ++i)
            RunFrames(1, 0.05f);
    }
    // Gives the first entry that contains the text, or -1. As -1 is greater than no index, an
    // order check with EXPECT_GT also fails when the later message was never logged.
    int LogIndex(std::string_view text) const {
        const auto& lines = log.entries();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].message.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    // Null until the room is loaded. The component belongs to its scene object, so the fixture
    // never deletes it.
    Kel::ScriptedActionListExample* example = nullptr;
    Strings said;
};

TEST_F(ScriptedExample, TheFirstExampleWalksSpeaksAndGivesTheItemInTurn) {
    EXPECT_EQ(example->GetTranslatableString(0), "This is a scripted ActionList!");
    EXPECT_EQ(example->GetTranslationID(0), -1);
    example->RunExampleOne();
    ASSERT_NE(List(), nullptr) << "the example adds its own list";
    EXPECT_EQ(List()->actions.size(), 5u);
    EXPECT_TRUE(
        log.Contains("Running Example 1 - move the player, say something, and add an inventory item"));
    EXPECT_TRUE(said.empty()) << "the player walks first";

    // A call during the run must be refused with one warning. The single spoken line and the item
    // count of 1 below show that it did not run the actions twice.
    example->RunExampleOne();
    EXPECT_EQ(log.Count(LogType::Warning, "Cannot run Actions at this time"), 1) << "it is still running";

    RunUntilDone();
    EXPECT_EQ(said, Strings{"This is a scripted ActionList!"});
    const Kel::Player* player = Kel::KickStarter::player();
    ASSERT_NE(player, nullptr);
    // The marker stands at x = 2, and the tolerance accepts a stop anywhere from 1.8 to 2.2.
    EXPECT_NEAR(player->transform().position().x, 2.0f, 0.2f);
    EXPECT_EQ(Kel::KickStarter::runtimeInventory()->GetCount(fuseID), 1);
    EXPECT_GT(LogIndex("Example complete!"), LogIndex("Running Example 1"));
}

TEST_F(ScriptedExample, TheSecondExampleTellsTheVariable) {
    example->RunExampleTwo();
    RunUntilDone();
    EXPECT_TRUE(log.Contains("The bool variable is currently False!"));
    EXPECT_FALSE(log.Contains("The bool variable is currently True!"));

    // Without this the "False" message of the first run would still be in the log and fail the
    // last check on it.
    log.Clear();
    Kel::GlobalVariables::SetBooleanValue(flagID, true);
    example->RunExampleTwo();
    RunUntilDone();
    EXPECT_TRUE(log.Contains("The bool variable is currently True!"));
    EXPECT_FALSE(log.Contains("The bool variable is currently False!")) << "the true branch ends the list";
    EXPECT_EQ(log.Count(LogType::Warning, "Cannot run Actions at this time"), 0);
}

} // namespace
} // namespace KelTest
