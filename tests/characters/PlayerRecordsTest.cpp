/*
 * Checks the data kept about a player: how a player start becomes a position, facing and camera,
 * when that is put off, and how a template entry gets its ID and starting scene. Most tests share
 * one room with two starts, the door as the scene's default and the window with identity 55. A
 * test fills a PlayerData, calls an update and reads the fields, or the log where a warning is
 * due. A second scene is in the build list but is not opened.
 */
#include "tests/characters/CharactersFixture.h"

#include "cameras/_Camera.h"
#include "characters/Paths.h"
#include "characters/PlayerTemplate.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerStart.h"
#include "persistence/SceneChanger.h"
#include "persistence/Serializer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::LogType;
using Ostra::Vector3;

TEST(PlayerTemplates, ANewEntryTakesTheFirstIDNotInUseWhateverTheOrder) {
    struct Case {
        std::vector<int> ids;
        int expected;
    };
    // The lowest gap is filled, not the number after the highest: {0, 2} gives 1 and {1, 2} gives
    // 0, while {2, 0, 1} has no gap and gives 3.
    const std::vector<Case> cases = {
        {{}, 0}, {{0, 1, 2}, 3}, {{2, 0, 1}, 3}, {{0, 2}, 1}, {{1, 2}, 0}, {{3, 1, 0, 2}, 4},
    };
    for (const Case& c : cases) {
        const Kel::PlayerTemplate entry(c.ids);
        EXPECT_EQ(entry.ID, c.expected) << ::testing::PrintToString(c.ids);
        // Being the default depends on the list being empty and not on the ID: {1, 2} also yields
        // ID 0, but that entry is not the default.
        EXPECT_EQ(entry.isDefault, c.ids.empty()) << "only the first entry is the default one";
        EXPECT_TRUE(entry.useSceneDefaultPlayerStart);
    }
}

class PlayerRecords : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        Start2D([this] {
            door = MakeStart("Door", Vector3(-4, 1, 0), 0.0f);
            window = MakeStart("Window", Vector3(3, 2, 0), 90.0f);
            // A fixed identity lets tests ask for this start by number. It replaces the value the
            // component got in MakeStart.
            window->GetComponent<Kel::ConstantID>()->constantID = 55;
            Ostra::FindObjectOfType<Kel::SceneSettings>()->defaultPlayerStart = door;
        });
        // The scene's builder is empty because only its place and name in the build list are used.
        Ostra::SceneManager::AddToBuild("Cellar", [](Ostra::Scene) {});
    }

    static Kel::PlayerStart* MakeStart(const std::string& name, Vector3 position, float turnAboutZ) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->transform().SetRotation(Ostra::Quaternion::Euler(0.0f, 0.0f, turnAboutZ));
        object->AddComponent<Kel::ConstantID>();
        return object->AddComponent<Kel::PlayerStart>();
    }

    Kel::PlayerStart* door = nullptr;
    Kel::PlayerStart* window = nullptr;
};

TEST_F(PlayerRecords, ARecordStartsInNoSceneWithEmptyTexts) {
    const Kel::PlayerData record;
    EXPECT_EQ(record.currentScene, -1);
    EXPECT_EQ(record.previousScene, -1);
    EXPECT_EQ(record.activeDocumentID, -1);
    EXPECT_EQ(record.currentSceneName, "");
    // Here 0 means that no start is pending. It cannot be -1 as for the scenes, because -1 stands
    // for a pending default start.
    EXPECT_EQ(record.tempPlayerStart, 0);
    EXPECT_TRUE(record.playerScriptData.empty());
}

// A start can be looked up only in the open scene. For that scene the record gets the position at
// once; for another it stores the method and the start's ID and leaves the position untouched.
TEST_F(PlayerRecords, MovingToTheCurrentSceneTakesTheStartAtOnceAndElsewhereKeepsItPending) {
    struct Case {
        std::string name;
        bool here;
        Kel::TeleportPlayerStartMethod method;
        int startID;
        Vector3 position;
        // What is left in tempPlayerStart: 0 once the start is taken, -1 for the scene's default,
        // or else the ID asked for.
        int pending;
    };
    using M = Kel::TeleportPlayerStartMethod;
    const std::vector<Case> cases = {
        {"the scene's default start, here", true, M::SceneDefault, 0, Vector3(-4, 1, 0), 0},
        {"a start by its identity, here", true, M::EnteredHere, 55, Vector3(3, 2, 0), 0},
        {"the default start, in a scene not open", false, M::SceneDefault, 0, Vector3(), -1},
        {"a start by identity, in a scene not open", false, M::EnteredHere, 55, Vector3(), 55},
    };
    const int room = Kel::SceneChanger::CurrentSceneIndex();
    for (const Case& c : cases) {
        Kel::PlayerData record;
        record.UpdatePosition(c.here ? room : 1, c.method, c.startID);
        EXPECT_EQ(record.currentScene, c.here ? room : 1) << c.name;
        EXPECT_EQ(record.PlayerPosition(), c.position) << c.name;
        EXPECT_EQ(record.tempPlayerStart, c.pending) << c.name;
        if (c.pending != 0) {
            EXPECT_EQ(record.tempTeleportPlayerStartMethod, c.method) << c.name;
        }
    }
    Kel::PlayerData byName;
    // The overload by name finds that Room is the open scene and resolves the start at once. The
    // window's turn of 90 about Z is stored as -90.
    byName.UpdatePosition(std::string("Room"), M::EnteredHere, 55);
    EXPECT_EQ(byName.currentSceneName, "Room");
    EXPECT_EQ(byName.playerRotY, -90.0f) << "a 2D start's turn about Z is the facing";
}

TEST_F(PlayerRecords, MissingStartsAreNamedInTheWarning) {
    Kel::PlayerData record;
    record.playerID = 4;
    const int room = Kel::SceneChanger::CurrentSceneIndex();
    // An ID that matches no start is named in the warning; an ID of 0 names no start at all and
    // gets the more general text below.
    record.UpdatePosition(room, Kel::TeleportPlayerStartMethod::EnteredHere, 999);
    EXPECT_TRUE(log.Contains(
        LogType::Warning,
        "Cannot find PlayerStart with Constant ID = 999 for Player ID = 4 in the current scene."));
    record.UpdatePosition(room, Kel::TeleportPlayerStartMethod::EnteredHere, 0);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Cannot find suitable PlayerStart for Player ID = 4 in the current scene"));
}

TEST_F(PlayerRecords, APendingStartIsTakenWhenThePlayerIsNextPlaced) {
    Kel::PlayerData record;
    record.currentScene = 1;
    record.UpdatePosition(Kel::SceneChanger::CurrentSceneIndex(),
                          Kel::TeleportPlayerStartMethod::SceneDefault, 0);
    EXPECT_EQ(record.previousScene, 1) << "the old scene becomes the previous one";

    Kel::PlayerData pending;
    // Scene 1 is not open, so 55 stays pending. The next call looks for it in the open scene,
    // finds the window, and clears the pending value so that the start is not taken a second time.
    pending.UpdatePosition(1, Kel::TeleportPlayerStartMethod::EnteredHere, 55);
    pending.UpdateFromTempPosition(nullptr);
    EXPECT_EQ(pending.PlayerPosition(), Vector3(3, 2, 0));
    EXPECT_EQ(pending.tempPlayerStart, 0);
}

TEST_F(PlayerRecords, ACameraOnStartWithoutAnIdentityLeavesNoCameraAndWarns) {
    Kel::PlayerData record;
    // Starts from a camera that is set, so the 0 below shows that the old camera is removed and
    // not merely left alone.
    record.gameCamera = 8;
    record.UpdatePositionFromPlayerStart(door);
    EXPECT_EQ(record.gameCamera, 0);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Cannot set Player ID = 0's active camera because PlayerStart Door "
                             "has no Camera On Start with a ConstantID component."));

    Ostra::SceneObject* cameraObject = Ostra::SceneObject::Create("Overhead");
    door->cameraOnStart = cameraObject->AddComponent<Kel::_Camera>();
    // The camera comes from the door while the position comes from the window. The warning names
    // the camera this time, since one was found but has no identity that could be stored.
    record.UpdatePositionFromPlayerStart(window);
    EXPECT_EQ(record.gameCamera, 0) << "the window has no camera: the default start's is taken";
    EXPECT_TRUE(log.Contains(
        LogType::Warning,
        "Cannot set Player ID = 0's active camera because Overhead has no ConstantID component."));
    // With an identity in place the same call succeeds, and the record keeps the number and not
    // the camera itself.
    cameraObject->AddComponent<Kel::ConstantID>()->constantID = 31;
    record.UpdatePositionFromPlayerStart(window);
    EXPECT_EQ(record.gameCamera, 31);
}

TEST_F(PlayerRecords, CopyingAPositionShiftsOnlyThisRecordsOwnScene) {
    Kel::PlayerData other;
    other.currentScene = 2;
    // Set to a value of its own so that a plain copy of all fields would show: the record has to
    // end with 5, its own last scene, and not with 7.
    other.previousScene = 7;
    other.currentSceneName = "Attic";
    other.SetPlayerPosition(Vector3(1, 2, 3));
    other.playerRotY = 45.0f;
    Kel::PlayerData record;
    record.currentScene = 5;
    // The pending start and the camera belong to the place the record leaves, so both are cleared
    // by the copy.
    record.tempPlayerStart = 55;
    record.gameCamera = 3;
    record.CopyPosition(other);
    EXPECT_EQ(record.currentScene, 2);
    EXPECT_EQ(record.previousScene, 5) << "not the other record's previous scene";
    EXPECT_EQ(record.currentSceneName, "Attic");
    EXPECT_EQ(record.PlayerPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(record.playerRotY, 45.0f);
    EXPECT_EQ(record.tempPlayerStart, 0);
    EXPECT_EQ(record.gameCamera, 0);
}

TEST_F(PlayerRecords, TheDefaultPlayerStartsWhereverTheGameStarts) {
    Kel::PlayerTemplate entry;
    entry.isDefault = true;
    entry.SetStartingSceneName("Cellar");
    // The getters hide the scene while the entry is the default one. The name itself is kept, as
    // it shows again once isDefault is cleared below.
    EXPECT_EQ(entry.StartingSceneIndex(), -1);
    EXPECT_EQ(entry.StartingSceneName(), "");
    entry.isDefault = false;
    EXPECT_EQ(entry.StartingSceneIndex(), Kel::SceneChanger::NameToIndex("Cellar"));
    // The setter also switches the entry to choosing by number; otherwise the name set earlier
    // would still decide.
    entry.SetStartingSceneIndex(0);
    EXPECT_EQ(entry.chooseSceneBy, Kel::ChooseSceneBy::Number);
    EXPECT_EQ(entry.StartingSceneName(), Kel::SceneChanger::IndexToName(0));

    entry.useSceneDefaultPlayerStart = false;
    entry.startingPlayerStartID = 55;
    // The starting scene is the open one, so the start with ID 55 can be resolved at once and the
    // record gets the window's position.
    entry.SetStartingSceneIndex(Kel::SceneChanger::CurrentSceneIndex());
    Kel::PlayerData record;
    entry.SetInitialPosition(record);
    EXPECT_EQ(record.PlayerPosition(), Vector3(3, 2, 0));
}

TEST_F(PlayerRecords, ARouteIsWrittenAsTextAndReadBack) {
    Kel::Paths* path = Ostra::SceneObject::Create("Route")->AddComponent<Kel::Paths>();
    path->nodes = {Vector3(0, 0, 0), Vector3(1.5f, -2, 0.25f)};
    const std::string text = Kel::Serializer::CreatePathData(*path);
    EXPECT_EQ(text, "0:0:0|1.5:-2:0.25");
    Kel::Paths* copy = Ostra::SceneObject::Create("Copy")->AddComponent<Kel::Paths>();
    // Type and pause are set to other values first, to show that restoring resets them and does
    // not only replace the nodes.
    copy->pathType = Kel::Kel_PathType::Loop;
    copy->nodePause = 2.0f;
    // Colons separate coordinates and bars separate nodes. The added part has no number for x and
    // no z at all, and both become 0, which gives (0, 1, 0).
    Kel::Serializer::RestorePathData(copy, text + "|x:1");
    EXPECT_EQ(copy->nodes,
              (std::vector<Vector3>{Vector3(0, 0, 0), Vector3(1.5f, -2, 0.25f), Vector3(0, 1, 0)}))
        << "a part that is not a number reads as 0";
    EXPECT_EQ(copy->pathType, Kel::Kel_PathType::ForwardOnly);
    EXPECT_TRUE(copy->affectY);
    EXPECT_EQ(copy->nodePause, 0.0f);
    copy->nodes.clear();
    EXPECT_EQ(Kel::Serializer::CreatePathData(*copy), "");
}

} // namespace
} // namespace KelTest
