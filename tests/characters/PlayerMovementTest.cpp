/*
 * Drives the player with simulated taps, keys and aim, and checks the route, state, heading and
 * tilt that follow. Three fixtures set the stage: a flat room with a floor, a first-person room,
 * and a hall where box colliders are the walkable ground. A test changes the settings, injects
 * input and then steps frames, because input turns into movement only as frames run. The number of
 * frames between taps matters: it decides whether two taps count as one double tap.
 */
#include "tests/characters/Characters3DFixture.h"

#include "cameras/FirstPersonCamera.h"
#include "cameras/MainCamera.h"
#include "characters/NavigationMesh.h"
#include "characters/Player.h"
#include "characters/PlayerMovement.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector2;
using Ostra::Vector3;

// A 2D room with a floor, a main camera looking at it and the player standing in the middle.
class Movement : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        Start2D([this] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
            camera->SetTag("MainCamera");
            // The camera stands 10 units in front of the room, which lies at z = 0; Screen
            // projects the tapped points through it.
            camera->transform().SetPosition(Vector3(0, 0, -10));
            camera->AddComponent<Ostra::Camera>();
            camera->AddComponent<Kel::MainCamera>();
            player = Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
            MakeFloor({{{-6, -3}, {6, -3}, {6, 4}, {-6, 4}}});
        });
        // The tag is put on the template's root so that Markers can find the copies made from it
        // by tag alone.
        settings->clickTemplate =
            Ostra::Resources::AddTemplate("Marker", [](Ostra::SceneObject& root) { root.SetTag("Marker"); });
        // Keeps each announced walk in order, so that tests can read the latest one from the back,
        // and an empty list proves that no event was sent.
        Kel::EventManager::OnPointAndClick.Add([this](const std::vector<Vector3>& points, bool run) {
            clicks.push_back({points, run});
        });
        RunFrames(10); // past the black-out of the scene's start
    }

    // Lets the tests name points of the room instead of pixels, so they do not depend on the size
    // of the screen. The depth is dropped, as a mouse position has none.
    static Vector2 Screen(Vector3 world) {
        const Vector3 p = Ostra::Camera::main()->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }

    // The stick held at a direction: the input reader turns it into the movement keys at once.
    void Steer(Vector2 keys) {
        Kel::PlayerInput* input = Kel::KickStarter::playerInput();
        input->directMovementResponsiveness = 0.0f;
        // The keys are captured by value and stay held until the next call replaces the delegate;
        // a call with a zero vector therefore releases them.
        input->InputGetAxisDelegate = [keys](const std::string& axis) {
            return axis == "Horizontal" ? keys.x : axis == "Vertical" ? keys.y : 0.0f;
        };
    }

    // A press and release of the mouse over a point of the room.
    void Click(Vector3 world) {
        Ostra::InputDriver::SetMousePosition(Screen(world));
        Ostra::InputDriver::PressMouse(0);
        // Press and release fall in separate frames, so a whole click takes two frames; the waits
        // between clicks in the tests are counted on top of these.
        RunFrames(1);
        Ostra::InputDriver::ReleaseMouse(0);
        RunFrames(1);
    }

    Kel::Paths* Route() const { return player->GetPath(); }
    // Gives the zero vector when there is no route, which is also a valid point of the room, so
    // tests check Route first.
    Vector3 Destination() const { return Route() != nullptr ? Route()->Destination() : Vector3(); }
    static std::vector<Ostra::SceneObject*> Markers() {
        return Ostra::SceneObject::FindObjectsWithTag("Marker");
    }

    struct Click_ {
        std::vector<Vector3> points;
        bool run;
    };
    Kel::Player* player = nullptr;
    std::vector<Click_> clicks;
};

// Runs the same tap under each combination of settings, on one player who is put back in the
// middle between cases.
TEST_F(Movement, ATapOnTheFloorWalksThePlayerThereByEachMethod) {
    struct Case {
        std::string name;
        Kel::MovementMethod method;
        // Matters under straight-to-cursor control, where a tap starts a walk only with this flag
        // set; without it the button has to be held.
        bool singleTapStraight;
        bool straightPathfind;
        bool walks;
    };
    const std::vector<Case> cases = {
        {"point and click", Kel::MovementMethod::PointAndClick, false, false, true},
        {"straight to the cursor on a single tap", Kel::MovementMethod::StraightToCursor, true, false, true},
        {"straight to the cursor, path found on a tap", Kel::MovementMethod::StraightToCursor, true, true,
         true},
        {"straight to the cursor only while held", Kel::MovementMethod::StraightToCursor, false, false,
         false},
        {"direct control takes no taps", Kel::MovementMethod::Direct, false, false, false},
        {"drag control takes no taps", Kel::MovementMethod::Drag, false, false, false},
        {"no movement", Kel::MovementMethod::None, false, false, false},
    };
    for (const Case& c : cases) {
        settings->movementMethod = c.method;
        settings->singleTapStraight = c.singleTapStraight;
        settings->singleTapStraightPathfind = c.straightPathfind;
        Click(Vector3(3, 2, 0));
        if (c.walks) {
            ASSERT_NE(Route(), nullptr) << c.name;
            EXPECT_LT(Vector3::Distance(Destination(), Vector3(3, 2, 0)), 0.01f) << c.name;
            EXPECT_FALSE(player->isRunning) << c.name;
            // The route must end within 0.01 of the tap, but the player itself may stop a little
            // short of that end, hence the looser limit of 0.35 after the walk.
            RunFrames(200);
            EXPECT_LT(Vector2::Distance(Vector2(player->transform().position()), Vector2(3, 2)), 0.35f)
                << c.name;
        } else {
            EXPECT_EQ(Route(), nullptr) << c.name;
            EXPECT_EQ(player->transform().position(), Vector3()) << c.name;
        }
        // Undoes the case: the player returns to the middle, the route is dropped so that the next
        // case can tell whether a new one was made, and 60 frames pass so that the next tap does
        // not pair up with this one.
        player->Teleport(Vector3());
        player->EndPath();
        RunFrames(60);
    }
}

TEST_F(Movement, ADoubleTapRunsWithoutAMarkerAndASingleTapWalksWithOne) {
    Click(Vector3(3, 2, 0));
    EXPECT_FALSE(player->isRunning);
    EXPECT_EQ(Markers().size(), 1u);
    // The click delay and the double-click window run at four times the frame time: 0.075 and
    // 0.25 seconds.
    RunFrames(3);
    // The two frames of the first click and the three after it come to 0.1 seconds at 0.02 a
    // frame: past the delay of 0.075 and inside the window of 0.25. The second tap lies elsewhere
    // on the floor and still counts, so the pair is judged by time and not by place.
    Click(Vector3(-4, -2, 0));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(clicks.back().run) << "the second tap, within the double-click window, runs";
    EXPECT_TRUE(player->isRunning);
    EXPECT_EQ(Markers().size(), 1u) << "a run leaves the walk's marker but adds none";

    player->runningLocked = Kel::PlayerMoveLock::AlwaysWalk;
    // 20 frames, or 0.4 seconds, close the double-click window, so the next click begins a new
    // pair instead of completing the last one.
    RunFrames(20);
    Click(Vector3(4, -2, 0));
    RunFrames(3);
    Click(Vector3(4, -2, 0));
    EXPECT_FALSE(clicks.back().run) << "a player locked to walking walks on a double tap";
    player->runningLocked = Kel::PlayerMoveLock::Free;

    // The room's diagonal is about 13.9 (12 by 7), so with a threshold of 20 no tap on the floor
    // is far enough away to run.
    player->runDistanceThreshold = 20.0f;
    RunFrames(20);
    Click(Vector3(-4, 3, 0));
    RunFrames(3);
    Click(Vector3(-4, 3, 0));
    EXPECT_FALSE(clicks.back().run) << "a tap closer than the run distance walks";
}

TEST_F(Movement, WithDoubleTapsRequiredASingleTapWalksNowhere) {
    settings->doubleClickMovement = Kel::DoubleClickMovement::RequiredToWalk;
    // The first tap only opens the double-click window; the second tap within it is what creates
    // the route.
    Click(Vector3(3, 2, 0));
    EXPECT_EQ(Route(), nullptr);
    RunFrames(3);
    Click(Vector3(3, 2, 0));
    ASSERT_NE(Route(), nullptr);
    EXPECT_FALSE(player->isRunning) << "the double tap that is needed to walk walks";
}

TEST_F(Movement, ATapWithinTheDestinationThresholdWalksNowhere) {
    // The two taps lie on either side of the threshold of 0.3: 0.2 is refused and 0.4 is accepted.
    // The wait between them keeps the second from being read as a double tap.
    Click(Vector3(0.2f, 0, 0));
    EXPECT_EQ(Route(), nullptr);
    EXPECT_TRUE(clicks.empty()) << "no event";
    EXPECT_TRUE(Markers().empty()) << "no marker";
    RunFrames(20);
    Click(Vector3(0.4f, 0, 0));
    EXPECT_NE(Route(), nullptr) << "beyond 0.1 + 1 - 0.8 it walks";
}

TEST_F(Movement, TheMarkerStandsAtTheTapOrAtTheRoutesEndAndASecondReplacesTheFirst) {
    // The second outline is a hole from x = 1 to x = 2. It lies across the straight line to (4, 0)
    // from wherever the player is on the way to (-3, 2), so that route has to bend around it and
    // its end differs from its first corner.
    MakeFloor({{{-6, -3}, {6, -3}, {6, 4}, {-6, 4}}, {{1, -1}, {2, -1}, {2, 1}, {1, 1}}});
    settings->navMeshSearchDirection = Kel::NavMeshSearchDirection::StraightDownFromCursor;
    settings->clickMarkerPosition = Kel::ClickMarkerPosition::ColliderContactPoint;
    Click(Vector3(-3, 2, 0));
    ASSERT_EQ(Markers().size(), 1u);
    // A Ref turns false once its object is destroyed. A plain pointer could not be tested after
    // the second tap, when the first marker is already gone.
    const Ostra::Ref<Ostra::SceneObject> first(Markers().front());
    EXPECT_LT(Vector3::Distance(first->transform().position(), Vector3(-3, 2, 0)), 1e-3f);

    settings->clickMarkerPosition = Kel::ClickMarkerPosition::PlayerDestination;
    // Also lets the double-click window run out, since a double tap would run and place no marker.
    RunFrames(80);
    Click(Vector3(4, 0, 0));
    EXPECT_FALSE(first) << "the first marker is deleted at the end of the frame";
    ASSERT_EQ(Markers().size(), 1u);
    EXPECT_EQ(Markers().front()->transform().position(), Destination());
}

TEST_F(Movement, ATapInAHoleOfTheFloorWalksToItsNearestEdge) {
    MakeFloor({{{-6, -3}, {6, -3}, {6, 4}, {-6, 4}}, {{1, -1}, {3, -1}, {3, 1}, {1, 1}}});
    // The tap is 0.2 from the right edge of the hole, 0.8 from the top, 1.2 from the bottom and
    // 1.8 from the left, so the walk ends at (3, 0.2), although the player comes from the left.
    Click(Vector3(2.8f, 0.2f, 0));
    ASSERT_NE(Route(), nullptr);
    EXPECT_LT(Vector3::Distance(Destination(), Vector3(3, 0.2f, 0)), 0.01f);
}

TEST_F(Movement, DirectKeysSteerThePlayerAndReleasingThemSlowsItDown) {
    settings->movementMethod = Kel::MovementMethod::Direct;
    // Without a turning arc the player leaves straight along x, which is what allows the tight
    // limit on y below.
    settings->directTurnsInstantly = true;
    Steer(Vector2(1, 0));
    RunFrames(30);
    EXPECT_GT(player->transform().position().x, 0.5f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 1e-3f);
    EXPECT_EQ(player->charState, Kel::CharState::Move);
    // One frame after the release the player is still slowing down; Idle is reached only once the
    // speed has run out, which the 100 frames leave time for.
    Steer(Vector2());
    RunFrames(1);
    EXPECT_EQ(player->charState, Kel::CharState::Decelerate);
    RunFrames(100);
    EXPECT_EQ(player->charState, Kel::CharState::Idle);

    Steer(Vector2(0, 1));
    RunFrames(30);
    EXPECT_GT(player->transform().position().y, 0.5f) << "up the screen";
}

// Keys are compared with the direction of the leg the player stands on. The first leg runs along
// x, so right goes forward, left turns round, and up does nothing even though the second leg leads
// up.
TEST_F(Movement, DirectKeysAlongALockedRouteGoForwardOrReverse) {
    settings->movementMethod = Kel::MovementMethod::Direct;
    Kel::Paths* path = Ostra::SceneObject::Create("Rail")->AddComponent<Kel::Paths>();
    path->pathType = Kel::Kel_PathType::ForwardOnly;
    path->nodes = {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 3, 0)};
    player->SetLockedPath(path, true, Kel::PathSnapping::SnapToStart);
    Steer(Vector2(0, 1));
    RunFrames(5);
    EXPECT_NE(player->charState, Kel::CharState::Move) << "up the screen is across the rail";
    Steer(Vector2(1, 0));
    RunFrames(30);
    EXPECT_GT(player->transform().position().x, 0.5f);
    Steer(Vector2(-1, 0));
    RunFrames(1);
    // The direction is kept in the route's own type, so reversing the player changes the Paths
    // component itself until the lock ends.
    EXPECT_EQ(path->pathType, Kel::Kel_PathType::ReverseOnly) << "the other way reverses";
}

// A 3D room with a first-person player facing along z, its head a first-person camera, and the
// free aim read from `aim` without smoothing.
class FirstPersonAim : public Characters3DTest {
protected:
    void SetUp() override {
        Characters3DTest::SetUp();
        Start3D([this] {
            settings->movementMethod = Kel::MovementMethod::FirstPerson;
            // With no smoothing a new aim takes full effect in the next frame, so the expected
            // angles are plain products.
            settings->freeAimSmoothSpeed = 0.0f;
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
            camera->SetTag("MainCamera");
            camera->AddComponent<Ostra::Camera>();
            camera->AddComponent<Kel::MainCamera>();
            Ostra::SceneObject* hero = Ostra::SceneObject::Create("Hero");
            Ostra::SceneObject* head = Ostra::SceneObject::Create("Head");
            // As a child of the hero the head follows each turn of the body; the tilt belongs to
            // the head alone. That is why the tests read the heading from the player and the tilt
            // from the camera.
            head->transform().SetParent(&hero->transform());
            head->transform().SetLocalPosition(Vector3(0, 1.7f, 0));
            head->AddComponent<Ostra::Camera>();
            // The local variable of the same name hides the member, so the member has to be
            // reached through this.
            this->head = head->AddComponent<Kel::FirstPersonCamera>();
            player = hero->AddComponent<Kel::Player>();
        });
        // Reads the member each time it is called, so a test steers by assigning a new aim and the
        // value holds until it is changed.
        Kel::KickStarter::playerInput()->InputGetFreeAimDelegate = [this](bool) { return aim; };
        RunFrames(10);
    }

    float Heading() const { return player->transform().eulerAngles().y; }

    Kel::Player* player = nullptr;
    Kel::FirstPersonCamera* head = nullptr;
    Vector2 aim;
};

TEST_F(FirstPersonAim, FreeAimTurnsThePlayerAndTiltsTheHeadBySensitivity) {
    ASSERT_EQ(Kel::KickStarter::player(), player);
    ASSERT_EQ(player->FirstPersonCameraComponent(), head);
    aim = Vector2(0.1f, 0.0f);
    RunFrames(10);
    EXPECT_NEAR(Heading(), 15.0f, 1e-2f) << "0.1 x 15 degrees a frame";
    EXPECT_NEAR(head->GetTilt(), 0.0f, 1e-4f);

    aim = Vector2(0.0f, 0.1f);
    // Ten frames at 0.1 x 15 degrees again. The heading has to stay at 15, since an aim with no x
    // part must not go on turning the player.
    RunFrames(10);
    EXPECT_NEAR(Heading(), 15.0f, 1e-2f);
    EXPECT_NEAR(head->GetTilt(), -15.0f, 1e-2f) << "aiming up tilts the head up";
}

// The animation sees the aim's turn, not the character's own turning step of the same frame.
TEST_F(FirstPersonAim, TheAimsTurnValueOutlastsTheFramesTurningStep) {
    aim = Vector2(0.1f, 0.0f);
    RunFrames(3);
    // The value is twice the aim's x part, 0.1 giving 0.2 and -0.05 giving -0.1. It is set anew
    // each frame and does not add up over the three frames.
    EXPECT_NEAR(player->GetTurnFloat(), 0.2f, 1e-5f);
    aim = Vector2(-0.05f, 0.0f);
    RunFrames(1);
    EXPECT_NEAR(player->GetTurnFloat(), -0.1f, 1e-5f);
}

TEST_F(FirstPersonAim, AFastAimIsLimitedPerFrameAndTheTiltStaysWithinItsLimits) {
    // The limit is 5 x 30 x 0.02 = 3 for a frame of 0.02 seconds, so an aim of 100 turns the
    // player by 3 x 15 = 45 degrees and no more.
    aim = Vector2(100.0f, 0.0f);
    RunFrames(1);
    EXPECT_NEAR(Heading(), 5.0f * 30.0f * 0.02f * 15.0f, 1e-2f) << "limited to 3 a frame";
    aim = Vector2(0.0f, -100.0f);
    // Far more frames than the way to a limit needs, so the tilt is seen to hold there. The way
    // back up then covers the full range from 60 to -60.
    RunFrames(20);
    EXPECT_NEAR(head->GetTilt(), 60.0f, 1e-4f) << "down to the lower limit";
    aim = Vector2(0.0f, 100.0f);
    RunFrames(20);
    EXPECT_NEAR(head->GetTilt(), -60.0f, 1e-4f) << "up to the upper limit";
}

TEST_F(FirstPersonAim, ALockedFreeAimNeitherTurnsNorTilts) {
    player->freeAimLocked = true;
    aim = Vector2(0.1f, 0.1f);
    RunFrames(10);
    EXPECT_NEAR(Heading(), 0.0f, 1e-4f);
    EXPECT_NEAR(head->GetTilt(), 0.0f, 1e-4f);
}

// A 3D room seen from the side: probes around a tap that misses the walkable boxes.
class Probes : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
        settings->cameraPerspective = Kel::CameraPerspective::ThreeD;
        // Walkable puts its boxes on layer 8, so the number there and the name given here have to
        // stay together.
        Ostra::LayerMask::SetLayerName(8, "NavMesh");
        AddGameScene("Hall", [this] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
            camera->SetTag("MainCamera");
            camera->transform().SetPosition(Vector3(0, 0, -10));
            camera->AddComponent<Ostra::Camera>();
            camera->AddComponent<Kel::MainCamera>();
            player = Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
            player->transform().SetPosition(Vector3(0, 0, -5));
            // Makes colliders the walkable ground instead of a floor outline. It is set while the
            // scene is being built, before its first frame runs.
            Ostra::FindObjectOfType<Kel::SceneSettings>()->navigationMethod =
                Kel::Kel_NavigationMethod::meshCollider;
        });
        LoadAndRun("Hall", 10);
    }

    static Ostra::SceneObject* Walkable(const std::string& name, Vector3 centre, Vector3 size) {
        Ostra::SceneObject* box = Ostra::SceneObject::Create(name);
        box->SetLayer(8);
        box->transform().SetPosition(centre);
        box->AddComponent<Ostra::BoxCollider>()->SetSize(size);
        return box;
    }

    void Tap(Vector3 world) {
        const Vector3 p = Ostra::Camera::main()->WorldToScreenPoint(world);
        Ostra::InputDriver::SetMousePosition(Vector2(p.x, p.y));
        Ostra::InputDriver::PressMouse(0);
        RunFrames(1);
        Ostra::InputDriver::ReleaseMouse(0);
        RunFrames(1);
    }

    Kel::Player* player = nullptr;
};

TEST_F(Probes, AMissedTapTakesTheFirstProbeInTheirOrderNotTheNearestPoint) {
    // The box to the right is nearer to the tap (0.85 against 0.92 for the other's corner), but
    // the diagonal probe down and to the left reaches its box at a smaller offset.
    Walkable("Right", Vector3(1.0f, 0, 0), Vector3(0.3f, 0.3f, 0.1f));
    // The near corner is at (-0.65, -0.65): 0.92 away in a straight line, but only 0.65 along each
    // axis. The box to the right begins at x = 0.85, so the diagonal probe gets there first.
    Walkable("DownLeft", Vector3(-0.8f, -0.8f, 0), Vector3(0.3f, 0.3f, 0.1f));
    RunFrames(1);
    Tap(Vector3(0, 0, 0));
    ASSERT_NE(player->GetPath(), nullptr);
    const Vector3 end = player->GetPath()->Destination();
    EXPECT_LT(end.x, 0.0f);
    EXPECT_LT(end.y, 0.0f);
}

TEST_F(Probes, StraightDownFirstWhenSearchingDownwardsOnly) {
    settings->navMeshSearchDirection = Kel::NavMeshSearchDirection::StraightDownFromCursor;
    // The tap at y = 0 misses both boxes: this one begins at 0.35 and the other ends at -1.35. A
    // result under -1 can therefore only come from the lower box, although it is farther away.
    Walkable("Above", Vector3(0, 0.5f, 0), Vector3(0.3f, 0.3f, 0.1f));
    Walkable("Below", Vector3(0, -1.5f, 0), Vector3(0.3f, 0.3f, 0.1f));
    RunFrames(1);
    Tap(Vector3(0, 0, 0));
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_LT(player->GetPath()->Destination().y, -1.0f) << "down comes before the nearer box above";

    settings->navMeshSearchDirection = Kel::NavMeshSearchDirection::RadiallyOutwardsFromCursor;
    // The player moves away and the double-click window runs out, so the same point can be tapped
    // again as a new single tap.
    player->Teleport(Vector3(3, 3, -5));
    RunFrames(30);
    Tap(Vector3(0, 0, 0));
    EXPECT_GT(player->GetPath()->Destination().y, 0.0f) << "outwards, up comes first and is nearer";

    settings->walkableClickRange = 0.0f;
    // The route of the tap before has to go first; otherwise GetPath would still return it and
    // hide that nothing new was found.
    player->EndPath();
    RunFrames(30);
    Tap(Vector3(0, 0, 0));
    EXPECT_EQ(player->GetPath(), nullptr) << "no search range, no search";
}

} // namespace
} // namespace KelTest
