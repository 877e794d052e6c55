/*
 * Switches control between two players and moves an inactive one, then compares the controlled
 * player, the saved player records and the log. Each test first calls StartWithTwoPlayers, which
 * puts the scenes in the build, fills the player list and places the starts. Where a player is
 * comes from two sources, its object in the scene and the currentScene of its record, and some
 * tests edit the record by hand to describe a player left elsewhere. Switching then either takes
 * over an instance in an open scene or begins a load.
 */
#include "tests/actions/WorldActionsFixture.h"

#include "actions/ActionPlayerCheck.h"
#include "actions/ActionPlayerSwitch.h"
#include "actions/ActionPlayerTeleportInactive.h"
#include "cameras/GameCamera.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerStart.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

#include <string>

namespace KelTest {
namespace {

using Ostra::Vector3;

// A room with two players of the settings' list: the hero (0) comes in at the door and the
// sidekick (1) starts at the window; the cellar and the attic are in the build too.
class PlayerActions : public WorldActionsTest {
protected:
    void StartWithTwoPlayers() {
        Ostra::SceneManager::AddToBuild("Cellar", [](Ostra::Scene) { MakeSceneEngine(); });
        Ostra::SceneManager::AddToBuild("Attic", [](Ostra::Scene) { MakeSceneEngine(); });
        // The players and starts are set up in the callback passed to StartRoom, where the scene
        // settings can already be found.
        StartRoom([this] {
            settings->playerSwitching = Kel::PlayerSwitching::Allow;
            auto hero = Ostra::Resources::AddTemplate(
                "Hero", [](Ostra::SceneObject& root) { root.AddComponent<Kel::Player>(); });
            auto sidekick = Ostra::Resources::AddTemplate(
                "Sidekick", [](Ostra::SceneObject& root) { root.AddComponent<Kel::Player>(); });
            Kel::PlayerTemplate heroEntry(hero, 0, true);
            Kel::PlayerTemplate sidekickEntry(sidekick, 1, false);
            // Looked up by name, so the index stays right if scenes are added to the build in
            // another order.
            sidekickEntry.SetStartingSceneIndex(Ostra::SceneManager::GetBuildIndexByName("Room"));
            sidekickEntry.useSceneDefaultPlayerStart = false;
            // Has to match the constant ID given to the window below; that number is the link
            // between the sidekick's entry and its start.
            sidekickEntry.startingPlayerStartID = 55;
            // The list receives copies of the entries, so later changes to heroEntry or
            // sidekickEntry would have no effect on it.
            settings->players = {heroEntry, sidekickEntry};
            auto* scene = Ostra::FindObjectOfType<Kel::SceneSettings>();
            scene->defaultPlayerStart = MakeStart("Door", Vector3(-4, 0, 0));
            window = MakeStart("Window", Vector3(3, 0, 2));
            window->GetComponent<Kel::ConstantID>()->constantID = 55;
        });
    }
    static Kel::PlayerStart* MakeStart(const std::string& name, Vector3 position) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        // Gives the start an ID component, which the window needs in order to be named by number.
        object->AddComponent<Kel::ConstantID>();
        return object->AddComponent<Kel::PlayerStart>();
    }
    static Kel::Player* Instance(int id) {
        // The template is dereferenced unchecked, so the ID must be in the player list (0 or 1
        // here). The instance itself can be null, which callers assert against.
        return Kel::KickStarter::settingsManager()->GetPlayerTemplate(id)->GetSceneInstance(false);
    }
    Kel::PlayerStart* window = nullptr;
};

TEST_F(PlayerActions, SwitchingToThePlayerAlreadyControlledOnlyLogs) {
    StartWithTwoPlayers();
    Kel::Player* hero = Kel::KickStarter::player();
    ASSERT_NE(hero, nullptr);
    // Drops whatever starting the room logged, so that the count of zero warnings speaks for the
    // switch alone.
    log.Clear();
    auto action = Kel::ActionPlayerSwitch::CreateNew(hero->ID());
    RunAction(*action);
    EXPECT_EQ(Kel::KickStarter::player(), hero);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Log,
                             "Cannot switch Player - already controlling the desired character."));
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 0) << log.Dump();

    auto check = Kel::ActionPlayerCheck::CreateNew(hero->ID());
    check->AssignValues(nullptr);
    EXPECT_TRUE(check->CheckCondition());
}

TEST_F(PlayerActions, SwitchingInTheSameSceneAndToAnotherScene) {
    StartWithTwoPlayers();
    Kel::Player* hero = Kel::KickStarter::player();
    Kel::Player* sidekick = Instance(1);
    ASSERT_NE(sidekick, nullptr);
    RunAction(*Kel::ActionPlayerSwitch::CreateNew(1));
    EXPECT_EQ(Kel::KickStarter::player(), sidekick);
    EXPECT_EQ(hero->transform().position(), Vector3(-4, 0, 0)) << "the old player stays where it was";

    // A player left in a sub-scene that is open is taken over in place.
    ASSERT_TRUE(Kel::KickStarter::sceneChanger()->AddSubScene("Cellar"));
    // Lets the cellar finish opening before the switch looks for it.
    RunFrames(2);
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    // Only the record says the hero is in the cellar; its object never moved. As the cellar is
    // open, the switch returns the same object and starts no load.
    saves->GetPlayerData(0)->currentScene = Ostra::SceneManager::GetBuildIndexByName("Cellar");
    RunAction(*Kel::ActionPlayerSwitch::CreateNew(0));
    EXPECT_EQ(Kel::KickStarter::player(), hero);
    EXPECT_EQ(saves->loadingGame(), Kel::LoadingGame::No);

    // Control has to leave the hero first, since a switch to the player already controlled does
    // nothing but log.
    RunAction(*Kel::ActionPlayerSwitch::CreateNew(1));
    // The attic is in the build but not open, so the same switch now has to load it. The current
    // player ID is 0 even so.
    saves->GetPlayerData(0)->currentScene = Ostra::SceneManager::GetBuildIndexByName("Attic");
    RunAction(*Kel::ActionPlayerSwitch::CreateNew(0));
    EXPECT_EQ(saves->CurrentPlayerID(), 0);
    EXPECT_EQ(saves->loadingGame(), Kel::LoadingGame::JustSwitchingPlayer) << "the attic loads for the hero";
}

TEST_F(PlayerActions, TakingTheOldPlayersPlaceKeepsTheCamera) {
    StartWithTwoPlayers();
    auto* camera = MakeCamera<Kel::GameCamera>("Hall", {0, 2, -6});
    Kel::MainCamera* mainCamera = Kel::KickStarter::mainCamera();
    mainCamera->SetGameCamera(camera);
    Kel::Player* hero = Kel::KickStarter::player();
    // A spot unlike the door at (-4, 0, 0) and the window at (3, 0, 2), so the sidekick can only
    // have got it from the hero.
    hero->Teleport(Vector3(1, 0, 1));
    RunAction(*Kel::ActionPlayerSwitch::CreateNew(1, true));
    RunFrames(1);
    Kel::Player* sidekick = Kel::KickStarter::player();
    ASSERT_NE(sidekick, nullptr);
    EXPECT_EQ(sidekick->ID(), 1);
    EXPECT_EQ(sidekick->transform().position(), Vector3(1, 0, 1));
    // The replaced player is no longer placed in a scene: its record holds -1 instead of the
    // room's build index.
    EXPECT_EQ(Kel::KickStarter::saveSystem()->GetPlayerData(0)->currentScene, -1);
    EXPECT_EQ(mainCamera->attachedCamera(), camera);
}

TEST_F(PlayerActions, TeleportingAnInactivePlayerToASceneOutsideTheBuildWarns) {
    StartWithTwoPlayers();
    Kel::PlayerData* record = Kel::KickStarter::saveSystem()->GetPlayerData(1);
    const int before = record->currentScene;
    auto action = Kel::ActionPlayerTeleportInactive::CreateNew(1, nullptr);
    // Without this the scene name chosen below would not decide where the player goes.
    action->moveToCurrentScene = false;
    action->chooseSceneBy = Kel::ChooseSceneBy::Name;
    // No scene of this name was added to the build, so the move is refused and the record keeps
    // its old index.
    action->newSceneName = "Loft";
    RunAction(*action);
    EXPECT_EQ(record->currentScene, before);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot move Player ID 1 to the scene 'Loft'"));

    // The same action with only the name changed succeeds, which pins the refusal on the name.
    action->newSceneName = "Cellar";
    RunAction(*action);
    EXPECT_EQ(record->currentScene, Ostra::SceneManager::GetBuildIndexByName("Cellar"));
}

} // namespace
} // namespace KelTest
