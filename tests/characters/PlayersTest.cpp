/*
 * Checks scenes with several players, and the rules that govern a single one. The first fixture
 * builds two players from the settings' list; a switch writes the current player's record and then
 * makes the other one current, so place and items have to survive the way through the record. The
 * second fixture makes a lone player under a chosen movement method, for locked routes, jumping,
 * turning, and saving to and loading from a record. Many tests look at the log as well, since a
 * refused request is reported there.
 */
#include "tests/characters/CharactersFixture.h"

#include "characters/Paths.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/Hotspot.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerStart.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::LogType;
using Ostra::Vector3;

class Players : public CharactersTest {
protected:
    // A room with two players of the settings' list: the hero (0, the default) enters at the
    // door, the sidekick (1) starts at the window; each carries its own start item.
    void StartWithTwoPlayers() {
        Start2D([this] {
            settings->playerSwitching = Kel::PlayerSwitching::Allow;
            // The two walk speeds differ so that a test can tell that the sidekick's values came
            // from its own template and not from the hero's.
            auto heroTemplate = Ostra::Resources::AddTemplate("Hero", [](Ostra::SceneObject& root) {
                root.AddComponent<Kel::Player>()->walkSpeedScale = 3.0f;
            });
            auto sidekickTemplate = Ostra::Resources::AddTemplate("Sidekick", [](Ostra::SceneObject& root) {
                root.AddComponent<Kel::Player>()->walkSpeedScale = 1.5f;
            });
            Kel::PlayerTemplate hero(heroTemplate, 0, true);
            Kel::PlayerTemplate sidekick(sidekickTemplate, 1, false);
            // Both players belong to the same room, so the sidekick stands in the scene from the
            // start although it is not the active player.
            sidekick.SetStartingSceneIndex(Ostra::SceneManager::GetBuildIndexByName("Room"));
            // The start ID set below counts only when the scene's default is turned off; otherwise
            // the sidekick would enter at the door too.
            sidekick.useSceneDefaultPlayerStart = false;
            sidekick.startingPlayerStartID = 55;
            settings->players = {hero, sidekick};

            auto inventory = Kel::KickStarter::inventoryManager();
            // The lists hold player IDs: the hero begins with item 1, the sidekick with item 2,
            // and nobody with item 3, which a test adds later to see whether a gain made during
            // play is kept.
            inventory->items = {Item(1, "Notebook", {0}), Item(2, "Lens", {1}), Item(3, "Key", {})};

            auto* scene = Ostra::FindObjectOfType<Kel::SceneSettings>();
            scene->defaultPlayerStart = MakeStart("Door", Vector3(-4, 1, 0));
            // MakeStart returns the PlayerStart, so the identity is reached through its object. It
            // has to equal the sidekick's starting ID above.
            MakeStart("Window", Vector3(3, 2, 0))->GetComponent<Kel::ConstantID>()->constantID = 55;
            MakeFloor({{{-6, -3}, {6, -3}, {6, 4}, {-6, 4}}});
        });
    }

    static std::shared_ptr<Kel::InvItem> Item(int id, const std::string& label, std::vector<int> startsWith) {
        auto item = std::make_shared<Kel::InvItem>(id);
        item->label = label;
        // Has to be read before the move in the next line, after which the content of the list can
        // no longer be relied on.
        item->carryOnStart = !startsWith.empty();
        item->carryOnStartIDs = std::move(startsWith);
        return item;
    }

    static Kel::PlayerStart* MakeStart(const std::string& name, Vector3 position) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<Kel::ConstantID>();
        return object->AddComponent<Kel::PlayerStart>();
    }

    static Kel::Player* Instance(int id) {
        return settings_()->GetPlayerTemplate(id)->GetSceneInstance(false);
    }
    static std::shared_ptr<Kel::SettingsManager> settings_() { return Kel::KickStarter::settingsManager(); }

    // Lists the item IDs of the current player in the order of the stacks, so an expected list has
    // to name them in that order. Slots without a valid item are skipped.
    static std::vector<int> Carried() {
        std::vector<int> ids;
        for (const auto& stack : Kel::KickStarter::runtimeInventory()->PlayerInvCollection().InvInstances())
            if (Kel::InvInstance::IsValid(stack)) ids.push_back(stack->ItemID());
        return ids;
    }

    // The switch of a player in the same scene: the current player's record is written, then
    // the other player becomes current.
    static void SwitchTo(int id) {
        // Saving has to come first: it writes the record of whoever is current. After the change
        // of player it would write the newcomer's record, and the last changes of the one who
        // leaves would not be stored.
        Kel::KickStarter::saveSystem()->SaveCurrentPlayerData();
        Kel::KickStarter::SetPlayer(settings_()->GetPlayerTemplate(id)->GetSceneInstance(true));
    }
};

TEST_F(Players, EachPlayerAppearsWhereItsRecordSaysAndKeepsItsPlaceAndItemsAcrossSwitches) {
    StartWithTwoPlayers();
    Kel::Player* hero = Instance(0);
    Kel::Player* sidekick = Instance(1);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(sidekick, nullptr) << log.Dump();
    EXPECT_EQ(Kel::KickStarter::player(), hero);
    EXPECT_EQ(hero->transform().position(), Vector3(-4, 1, 0));
    EXPECT_EQ(sidekick->transform().position(), Vector3(3, 2, 0));
    EXPECT_EQ(sidekick->walkSpeedScale, 1.5f) << "the record was filled from the template";
    EXPECT_EQ(Carried(), std::vector<int>{1});

    hero->Teleport(Vector3(0, -1, 0));
    SwitchTo(1);
    EXPECT_EQ(Kel::KickStarter::player(), sidekick);
    EXPECT_EQ(Carried(), std::vector<int>{2});
    // Goes to the sidekick, who is current at this point. The hero must not have the item after
    // the switch back.
    Kel::KickStarter::runtimeInventory()->Add(3, 1);
    sidekick->Teleport(Vector3(1, 1, 0));

    SwitchTo(0);
    EXPECT_EQ(Kel::KickStarter::player(), hero);
    EXPECT_EQ(Carried(), std::vector<int>{1});
    EXPECT_EQ(hero->transform().position(), Vector3(0, -1, 0));
    EXPECT_EQ(sidekick->transform().position(), Vector3(1, 1, 0)) << "the inactive player stays put";
    // The switch back to the hero has just written this record, so it holds the sidekick's place
    // after the teleport and its inventory as text, which is parsed again here.
    Kel::PlayerData* record = Kel::KickStarter::saveSystem()->GetPlayerData(1);
    EXPECT_EQ(record->currentSceneName, "Room");
    EXPECT_EQ(record->PlayerPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(Kel::InvCollection::LoadData(record->inventoryData).GetCount(3, true), 1);

    SwitchTo(1);
    EXPECT_EQ(Carried(), (std::vector<int>{2, 3}));
}

TEST_F(Players, ThePlayersOwnHotspotsAreOffOnlyWhileItIsActive) {
    StartWithTwoPlayers();
    const auto hotspotOf = [](Kel::Player* player) {
        Ostra::SceneObject* child = Ostra::SceneObject::Create("Talk to " + player->name());
        // A hotspot counts as the player's own because it is a child of the player's object.
        child->transform().SetParent(&player->transform());
        return child->AddComponent<Kel::Hotspot>();
    };
    Kel::Hotspot* onHero = hotspotOf(Instance(0));
    Kel::Hotspot* onSidekick = hotspotOf(Instance(1));
    // The hotspots were added after the scene had started. Switching away from the hero and back
    // gives both players a turn at being active and inactive.
    SwitchTo(1);
    EXPECT_TRUE(onHero->IsOn());
    EXPECT_FALSE(onSidekick->IsOn());
    SwitchTo(0);
    EXPECT_FALSE(onHero->IsOn());
    EXPECT_TRUE(onSidekick->IsOn());
}

TEST_F(Players, ALocalIDWithSwitchingIsWarnedOf) {
    StartWithTwoPlayers();
    Kel::Player* hero = Instance(0);
    // A negative ID marks a player that belongs to the scene instead of the settings' list.
    // StartWithTwoPlayers has allowed switching, which is the condition for the warning.
    hero->SetID(-3);
    EXPECT_TRUE(hero->IsLocalPlayer());
    EXPECT_TRUE(log.Contains(LogType::Warning, "The use of 'in-scene' local Players is not recommended"));
}

TEST_F(Players, ARemovedPlayerIsHiddenAnnouncedAndGoneAtTheEndOfTheFrame) {
    StartWithTwoPlayers();
    Kel::Player* sidekick = Instance(1);
    auto* renderer = sidekick->sceneObject().AddComponent<Ostra::SpriteRenderer>();
    auto* collider = sidekick->sceneObject().AddComponent<Ostra::BoxCollider>();
    std::vector<Kel::Player*> removed;
    Kel::EventManager::OnPlayerRemove.Add([&](Kel::Player* player) { removed.push_back(player); });
    // Taken before the removal. The plain pointers to the renderer and the collider may be used
    // only until the next frame, because the object is destroyed at its end.
    Ostra::Ref<Kel::Player> ref(sidekick);
    // Works in two steps: the event, the hiding and the change of the colliders to triggers happen
    // within the call, while the object itself lasts until the frame ends. This way nobody sees or
    // bumps into it in between.
    sidekick->RemoveFromScene();
    EXPECT_EQ(removed, std::vector<Kel::Player*>{sidekick});
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(collider->isTrigger());
    RunFrames(1);
    EXPECT_FALSE(ref);
}

class PlayerControl : public CharactersTest {
protected:
    Kel::Player* StartWithPlayer(Kel::MovementMethod method) {
        Kel::Player* made = nullptr;
        Start2D([&made] { made = Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>(); });
        // Set after the scene has started, so tests can also change the method later and expect
        // the next call to obey it.
        settings->movementMethod = method;
        return made;
    }

    static Kel::Paths* MakeRoute(Kel::Kel_PathType type, std::vector<Vector3> nodes) {
        Kel::Paths* path = Ostra::SceneObject::Create("Route")->AddComponent<Kel::Paths>();
        path->pathType = type;
        path->nodes = std::move(nodes);
        return path;
    }
};

TEST_F(PlayerControl, LockingToAPathNeedsDirectControlAndAValidNode) {
    Kel::Player* hero = StartWithPlayer(Kel::MovementMethod::PointAndClick);
    Kel::Paths* path =
        MakeRoute(Kel::Kel_PathType::Loop, {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0)});
    // A refusal leaves the player unlocked and only warns, so callers have to ask IsLockedToPath
    // for the result.
    hero->SetLockedPath(path);
    EXPECT_FALSE(hero->IsLockedToPath());
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Path-constrained player movement is only available with Direct control."));

    settings->movementMethod = Kel::MovementMethod::Direct;
    // The route has the nodes 0 to 2. An index outside them is refused before the player is moved.
    hero->SetLockedPath(path, true, Kel::PathSnapping::SnapToNode, 7);
    EXPECT_FALSE(hero->IsLockedToPath());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Cannot lock Player to path 'Route' - invalid node index 7"));

    // The player is placed on node 2 at (2, 2, 0) and starts towards the following one, which on a
    // loop of 3 nodes is node 0. Being locked does not set it in motion, so it stays idle until a
    // key is held.
    hero->SetLockedPath(path, true, Kel::PathSnapping::SnapToNode, 2);
    EXPECT_TRUE(hero->IsLockedToPath());
    EXPECT_EQ(hero->GetPath(), path);
    EXPECT_EQ(hero->transform().position(), Vector3(2, 2, 0)) << "snapped onto the node";
    EXPECT_EQ(hero->GetTargetNode(), 0) << "after the last node of a loop comes the first";
    EXPECT_EQ(hero->charState, Kel::CharState::Idle);
}

// While a lock lasts, the route's type holds the direction of travel, and its original type is
// remembered apart from it. That is how the route can still wrap like a loop while its type says
// forward or reverse only.
TEST_F(PlayerControl, ALockedLoopReversesToReverseOnlyAndBackAndEndingRestoresIt) {
    Kel::Player* hero = StartWithPlayer(Kel::MovementMethod::Direct);
    Kel::Paths* path =
        MakeRoute(Kel::Kel_PathType::Loop, {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 4, 0)});
    hero->SetLockedPath(path, true, Kel::PathSnapping::SnapToStart);
    EXPECT_EQ(hero->GetTargetNode(), 1);
    // Standing on node 0, the route step that follows each reversal moves on past it at once.
    hero->ReverseDirectPathDirection();
    EXPECT_EQ(path->pathType, Kel::Kel_PathType::ReverseOnly);
    // Going backwards from node 0 would end a reverse-only route, but the route was locked as a
    // loop, so it wraps to the last node, 2.
    EXPECT_EQ(hero->GetTargetNode(), 2);
    hero->ReverseDirectPathDirection();
    // The second reversal gives ForwardOnly and not Loop. The original type comes back only when
    // the path is ended, so leaving out EndPath would leave the shared route changed.
    EXPECT_EQ(path->pathType, Kel::Kel_PathType::ForwardOnly);
    EXPECT_EQ(hero->GetTargetNode(), 1);
    hero->EndPath();
    EXPECT_EQ(path->pathType, Kel::Kel_PathType::Loop);
    EXPECT_FALSE(hero->IsLockedToPath());

    settings->movementMethod = Kel::MovementMethod::FirstPerson;
    hero->SetLockedPath(path, true, Kel::PathSnapping::SnapToStart);
    hero->ReverseDirectPathDirection();
    EXPECT_EQ(path->pathType, Kel::Kel_PathType::Loop) << "reversing is for Direct control only";
}

TEST_F(PlayerControl, TheJumpButtonJumpsOnlyInGameplayUnderAutomaticMotionAndUnlocked) {
    struct Case {
        std::string name;
        bool locked;
        Kel::MotionControl motion;
        bool kinematic;
        // The number of OnPlayerJump announcements expected after a single press. IsJumping has to
        // agree with it.
        int jumps;
    };
    const std::vector<Case> cases = {
        {"a free, grounded body jumps", false, Kel::MotionControl::Automatic, false, 1},
        {"jumping locked", true, Kel::MotionControl::Automatic, false, 0},
        {"just turning", false, Kel::MotionControl::JustTurning, false, 0},
        {"manual motion", false, Kel::MotionControl::Manual, false, 0},
        {"a kinematic body cannot jump and says so", false, Kel::MotionControl::Automatic, true, 0},
    };
    for (const Case& c : cases) {
        Kel::Player* hero = nullptr;
        Start2D([&hero, &c] {
            Ostra::SceneObject* object = Ostra::SceneObject::Create("Hero");
            object->AddComponent<Ostra::CapsuleCollider>();
            // The body is added before the player component and exists in all cases, so the
            // kinematic flag alone makes the last case differ.
            object->AddComponent<Ostra::Rigidbody>()->SetIsKinematic(c.kinematic);
            hero = object->AddComponent<Kel::Player>();
            hero->SetAnimEngine(Kel::AnimationEngine::Custom);
        });
        hero->jumpingLocked = c.locked;
        hero->motionControl = c.motion;
        Ostra::Input::DefineButton("Jump", {Ostra::KeyCode::Space});
        int jumps = 0;
        // The handler refers to a counter that lives for one pass of the loop, so it must not
        // outlast the TearDown at the end of that pass.
        Kel::EventManager::OnPlayerJump.Add([&jumps](Kel::Player*) { ++jumps; });
        Ostra::InputDriver::PressKey(Ostra::KeyCode::Space);
        RunFrames(1);
        EXPECT_EQ(jumps, c.jumps) << c.name;
        EXPECT_EQ(hero->IsJumping(), c.jumps > 0) << c.name;
        if (c.kinematic) {
            EXPECT_TRUE(
                log.Contains(LogType::Log, "Player cannot jump without a non-kinematic Rigidbody component."))
                << c.name;
        }
        if (c.jumps > 0) {
            // A jump asked for in the air is refused, and the event is not sent again, so
            // listeners hear of each jump once.
            EXPECT_FALSE(hero->Jump()) << "already jumping";
            EXPECT_EQ(jumps, 1) << c.name << ": no second announcement";
        }
        // Gives each case a new scene, new settings and a log without the messages of the last
        // one. The final SetUp leaves a complete fixture for the TearDown that the test framework
        // calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(PlayerControl, APlayerWithoutABodyDoesNotJumpNorAnnounceAJump) {
    Kel::Player* hero = StartWithPlayer(Kel::MovementMethod::Direct);
    hero->SetAnimEngine(Kel::AnimationEngine::Custom);
    hero->sceneObject().AddComponent<Ostra::CapsuleCollider>();
    // The collider was added after the player was made, so Awake is run once more to let the
    // player take notice of it. The body is still missing, and that is the reason for the refusal
    // the log has to name.
    hero->Awake();
    int jumps = 0;
    Kel::EventManager::OnPlayerJump.Add([&jumps](Kel::Player*) { ++jumps; });
    EXPECT_FALSE(hero->Jump());
    EXPECT_EQ(jumps, 0);
    EXPECT_TRUE(log.Contains(LogType::Log, "Player cannot jump without a Rigidbody component."));
}

TEST_F(PlayerControl, TankTurningTurnsByTheIntensityAndStopsFacingForward) {
    Kel::Player* hero = StartWithPlayer(Kel::MovementMethod::Direct);
    // Left is negative and right is positive, and a new call replaces the amount instead of adding
    // to it: -0.5 followed by a right turn of 0.25 gives 0.25.
    hero->TankTurnLeft(0.5f);
    EXPECT_EQ(hero->GetTurnFloat(), -0.5f);
    EXPECT_TRUE(hero->tankTurning);
    hero->TankTurnRight(0.25f);
    EXPECT_EQ(hero->GetTurnFloat(), 0.25f);
    hero->StopTankTurning();
    EXPECT_FALSE(hero->tankTurning);
    // The look direction is set to where the player already faces, so no turn is left over to
    // carry on after the key is released.
    EXPECT_EQ(hero->GetLookDirection(), hero->TransformForward());
    hero->ForceTurnFloat(0.75f);
    EXPECT_EQ(hero->GetTurnFloat(), 0.75f) << "outside tank turning the plain turn amount";
}

TEST_F(PlayerControl, DirectControlNeedsNormalStateADirectMethodAndNoLockedDirection) {
    Kel::Player* hero = StartWithPlayer(Kel::MovementMethod::PointAndClick);
    EXPECT_FALSE(hero->CanBeDirectControlled());
    settings->movementMethod = Kel::MovementMethod::Direct;
    EXPECT_TRUE(hero->CanBeDirectControlled());
    // One locked direction is enough to refuse direct control, while AllDirectionsLocked needs all
    // four, as the lines below show.
    hero->leftMovementLocked = true;
    EXPECT_FALSE(hero->CanBeDirectControlled());
    EXPECT_FALSE(hero->AllDirectionsLocked());
    hero->upMovementLocked = hero->downMovementLocked = hero->rightMovementLocked = true;
    EXPECT_TRUE(hero->AllDirectionsLocked());
}

TEST_F(PlayerControl, APlayersStateIsWrittenToItsRecordAndRestored) {
    Kel::Player* hero = StartWithPlayer(Kel::MovementMethod::Direct);
    Ostra::SceneObject* lamp = Ostra::SceneObject::Create("Lamp");
    // The identity is what the record stores for the head's target, and the copy finds the lamp
    // again by it.
    lamp->AddComponent<Kel::ConstantID>()->constantID = 12;
    hero->Teleport(Vector3(1, 2, 0));
    hero->walkSpeedScale = 2.5f;
    hero->runSpeedScale = 7.0f;
    hero->upMovementLocked = true;
    hero->runningLocked = Kel::PlayerMoveLock::AlwaysWalk;
    hero->SetName("Inspector", 4);
    hero->lockDirection = true;
    hero->spriteDirection = "U";
    hero->SetHeadTurnTarget(&lamp->transform(), Vector3(0, 1, 0), true, Kel::HeadFacing::Manual);
    // The first flag makes the player run, which the copy has to take over. No frame passes before
    // the save, so the player is still at (1, 2, 0), and that position becomes the first of the
    // route's three nodes.
    hero->MoveAlongPoints({Vector3(3, 2, 0), Vector3(3, 3, 0)}, true, false);

    Kel::PlayerData record;
    hero->SaveData(record);
    EXPECT_EQ(record.PlayerPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(record.playerSpeechLabel, "Inspector");
    EXPECT_EQ(record.playerRunLock, 1);
    EXPECT_EQ(record.playerPathData, "1:2:0|3:2:0|3:3:0");
    // The route was made from points and has no identity of its own, so it is written out as text
    // and the ID of an active path stays 0.
    EXPECT_EQ(record.playerActivePath, 0);
    EXPECT_TRUE(record.isHeadTurning);
    EXPECT_EQ(record.headTargetID, 12);
    EXPECT_EQ(record.playerSpriteDirection, "U");
    EXPECT_EQ(record.followTargetID, 0) << "the active player follows nobody";

    Kel::Player* copy = Ostra::SceneObject::Create("Copy")->AddComponent<Kel::Player>();
    // The copy stands in the same scene as the lamp, so both the route's text and the ID of the
    // head's target can be resolved here.
    copy->LoadData(record);
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 0));
    EXPECT_EQ(copy->walkSpeedScale, 2.5f);
    EXPECT_EQ(copy->runSpeedScale, 7.0f);
    EXPECT_TRUE(copy->upMovementLocked);
    EXPECT_EQ(copy->runningLocked, Kel::PlayerMoveLock::AlwaysWalk);
    EXPECT_EQ(copy->GetName(0), "Inspector");
    EXPECT_EQ(copy->displayLineID, 4);
    EXPECT_EQ(copy->spriteDirection, "U");
    ASSERT_NE(copy->GetPath(), nullptr);
    EXPECT_EQ(copy->GetPath()->nodes.size(), 3u);
    EXPECT_TRUE(copy->isRunning);
    EXPECT_EQ(copy->GetHeadTurnTargetTransform(), &lamp->transform());
    EXPECT_EQ(copy->GetHeadFacing(), Kel::HeadFacing::Manual);

    record.playerPathData.clear();
    // With the text gone, only the ID is left to name the route, and nothing in this scene has
    // 404. The copy was running along its route, so it has to drop the route and come to rest.
    record.playerActivePath = 404;
    copy->LoadData(record);
    EXPECT_EQ(copy->GetPath(), nullptr) << "a route that cannot be found halts the player";
    EXPECT_EQ(copy->charState, Kel::CharState::Idle);
}

TEST_F(PlayerControl, AHeadTargetWithoutAnIdentityIsSavedAsNothingWithAWarning) {
    Kel::Player* hero = StartWithPlayer(Kel::MovementMethod::Direct);
    Ostra::SceneObject* clock = Ostra::SceneObject::Create("Clock");
    // The clock has no ConstantID, so there is nothing by which the target could be found again;
    // the record gets 0 and the warning names the object.
    hero->SetHeadTurnTarget(&clock->transform(), Vector3(), false, Kel::HeadFacing::Manual);
    Kel::PlayerData record;
    hero->SaveData(record);
    EXPECT_EQ(record.headTargetID, 0);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "The Player's head-turning target Transform, Clock, was not saved "
                             "because it has no Constant ID"));
}

TEST_F(PlayerControl, OnlyAnInactivePlayerSavesWhomItFollows) {
    Kel::Player* hero = StartWithPlayer(Kel::MovementMethod::Direct);
    auto* sidekick = Ostra::SceneObject::Create("Sidekick")->AddComponent<Kel::Player>();
    for (Kel::Player* player : {hero, sidekick}) {
        // Both players get the same order to follow the player, with a distance of 2, so a
        // difference between the records can come only from which of them is active.
        player->FollowAssign(nullptr, true, 1, 2, 5, false, false, true);
        Kel::PlayerData record;
        player->SaveData(record);
        // The sidekick was added after the hero had become the player, so it is the inactive one.
        // For the hero the fields have to stay at their empty values.
        const bool kept = player == sidekick;
        EXPECT_EQ(record.followTargetIsPlayer, kept) << player->name();
        EXPECT_EQ(record.followAcrossScenes, kept) << player->name();
        EXPECT_EQ(record.followDistance, kept ? 2.0f : 0.0f) << player->name();
    }
}

} // namespace
} // namespace KelTest
