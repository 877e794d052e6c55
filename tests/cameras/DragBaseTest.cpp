/*
 * Tests how draggable objects are grabbed, pulled, let go, slowed, heard and drawn. Most tests
 * load a scene with a box, press the mouse where the box appears on screen, run frames and then
 * look at both sides of the hold: the box itself and the player input that tracks it. Tests with a
 * table of cases reset the engine and the statics and load a fresh scene for each case. Others
 * skip the mouse and call the box or a held-object record directly, to check one step on its own.
 */
#include "tests/cameras/DragFixture.h"

#include "actionlists/ActionList.h"
#include "cameras/DragBase.h"
#include "cameras/MainCamera.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/HeldObjectData.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/LayerMask.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "speech/Sound.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector2;
using Ostra::Vector3;

// A draggable that records the forces it is given.
class RecordingDrag : public Kel::DragBase {
public:
    // Each call appends to all three lists, so the same index in each describes one call.
    void ApplyDragForce(Vector3 force, Vector3 mousePosition, float distance) override {
        forces.push_back(force);
        positions.push_back(mousePosition);
        distances.push_back(distance);
    }
    std::vector<Vector3> forces;
    std::vector<Vector3> positions;
    std::vector<float> distances;
};

class DragBaseTest : public DragTest {
protected:
    void StartWithBox(Vector3 position = {0, 0, 5}) {
        // The component is added inside the scene callback, so it exists while the scene is being
        // set up. The box member is replaced on each start.
        StartDragScene([&] { box = MakeBox("Box", position)->AddComponent<RecordingDrag>(); });
        ASSERT_NE(box, nullptr);
    }

    RecordingDrag* box = nullptr;
};

TEST_F(DragBaseTest, APressOnADraggableGrabsItUntilTheMouseIsReleased) {
    StartWithBox();
    std::vector<std::string> events;
    Kel::EventManager::OnGrabMoveable.Add([&](Kel::DragBase* d) { events.push_back("grab " + d->name()); },
                                          this);
    Kel::EventManager::OnDropMoveable.Add([&](Kel::DragBase* d) { events.push_back("drop " + d->name()); },
                                          this);

    PressAndHold(ScreenOf({0, 0, 5}));
    EXPECT_TRUE(box->IsHeld());
    EXPECT_TRUE(input->IsDragObjectHeld(box));
    // The grab point is where the ray met the box's front face.
    EXPECT_NEAR(box->GetGrabPosition().z, 4.5f, 1e-4f);
    RunFrames(1);
    EXPECT_EQ(input->GetDragState(), Kel::DragState::Moveable);

    Release();
    EXPECT_FALSE(box->IsHeld());
    EXPECT_FALSE(input->IsDragObjectHeld());
    EXPECT_EQ(events, (std::vector<std::string>{"grab Box", "drop Box"}));
    // The handlers hold a reference to the local events list, so they have to go before the test
    // returns.
    Kel::EventManager::OnGrabMoveable.RemoveOwner(this);
    Kel::EventManager::OnDropMoveable.RemoveOwner(this);
}

TEST_F(DragBaseTest, NothingIsGrabbedOffTheObjectOrWhenItCannotBe) {
    struct Case {
        std::string name;
        std::function<void()> prepare;
        // Screen pixels added to the box's centre. With a zero offset the press lands on the box,
        // so only the prepared condition can prevent the grab.
        Vector2 offset;
    };
    const std::vector<Case> cases = {
        {"a press beside the box", [] {}, {400, 0}},
        {"a box turned off", [this] { box->TurnOff(); }, {0, 0}},
        {"draggables switched off",
         [] { Kel::KickStarter::stateHandler()->SetDraggableSystem(false); },
         {0, 0}},
        {"a hotspot on the box with a use interaction",
         [this] {
             auto* hotspot = box->sceneObject().AddComponent<Kel::Hotspot>();
             auto use = std::make_shared<Kel::Button>();
             use->interaction = Ostra::SceneObject::Create("Use")->AddComponent<Kel::Interaction>();
             hotspot->useButtons.push_back(use);
         },
         {0, 0}},
        {"beyond the grab reach", [this] { settings->moveableRaycastLength = 4.0f; }, {0, 0}},
    };
    // The last case sets a reach of 4, which falls short of the box's front face at z 4.5.
    for (const Case& c : cases) {
        // Settings and switches changed by one case must not leak into the next. The old box
        // pointer must not be used until StartWithBox has set it again.
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        StartWithBox();
        c.prepare();
        PressAndHold(ScreenOf({0, 0, 5}) + c.offset, 3);
        EXPECT_FALSE(box->IsHeld()) << c.name;
        EXPECT_FALSE(input->IsDragObjectHeld()) << c.name;
        Release();
    }
}

TEST_F(DragBaseTest, TheCursorSpeedBecomesADragForceAlongTheCameraAxes) {
    struct Case {
        std::string name;
        bool invert;
        float expectedX;
    };
    const std::vector<Case> cases = {
        {"100 pixels a frame of 0.02 s: 5000 pixels a second over a step of 0.02 x 50", false, 5000.0f},
        {"inverted mouse input pushes the other way", true, -5000.0f},
    };
    for (const Case& c : cases) {
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        StartWithBox();
        box->invertInput = c.invert;
        PressAndHold(ScreenOf({0, 0, 5}));
        // Forces recorded during the press itself are dropped, so the check below cannot pass on
        // an old entry.
        box->forces.clear();
        // The drag's first frame has no movement, and a physics step comes before the input.
        DragBy({100, 0}, 3);
        ASSERT_FALSE(box->forces.empty()) << c.name;
        // The last force is the one compared, because earlier steps may have run before the
        // movement was measured. Inverting the input changes the sign and not the size.
        EXPECT_NEAR(box->forces.back().x, c.expectedX, 1.0f) << c.name;
        EXPECT_NEAR(box->forces.back().y, 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(box->distances.back(), 5.0f, 1e-4f) << c.name;
        // The input reports the same force the box received while it is held, and zero once it has
        // been released.
        EXPECT_EQ(input->GetDragForce(box), box->forces.back()) << c.name;
        Release();
        EXPECT_EQ(input->GetDragForce(box), Vector3::zero()) << c.name;
    }
}

TEST_F(DragBaseTest, ATouchRecordUsesItsOwnTouchAndIsNeverInverted) {
    StartWithBox();
    box->invertInput = true;
    Kel::HeldObjectData record(box);
    // This is a position in the list of touches, not the number passed to BeginTouch: the single
    // touch begun as 1 is found at index 0.
    record.touchIndex = 0;
    Ostra::InputDriver::BeginTouch(1, {500, 500});
    RunFrames(1);
    Ostra::InputDriver::MoveTouch(1, {530, 510});
    RunFrames(1);
    box->forces.clear();
    // The mouse position passed here is a decoy. The force must be the touch's own movement, 530 -
    // 500 = 30 and 510 - 500 = 10, and stays positive although the box inverts its input.
    record.Drag(Vector3::zero(), Vector2(999, 999), Vector2());
    ASSERT_EQ(box->forces.size(), 1u);
    EXPECT_NEAR(box->forces[0].x, 30.0f, 1e-3f);
    EXPECT_NEAR(box->forces[0].y, 10.0f, 1e-3f);
    EXPECT_EQ(box->positions[0], Vector3(530, 510, 0));

    // Once the touch has gone, no force, and the next release check lets go.
    Ostra::InputDriver::EndTouch(1);
    RunFrames(2);
    box->forces.clear();
    // The flag is set by hand, so the final check can pass only if AttemptRelease clears it.
    box->isHeld = true;
    record.Drag(Vector3::zero(), Vector2(10, 10), Vector2());
    EXPECT_TRUE(box->forces.empty());
    record.AttemptRelease(false);
    EXPECT_FALSE(box->IsHeld());
}

TEST_F(DragBaseTest, AHeldObjectIsLetGoOffScreenOrOutOfReachUnlessToldOtherwise) {
    struct Case {
        std::string name;
        Kel::OffScreenRelease release;
        Vector3 moveTo;
        bool stillHeld;
    };
    // The last case stays straight ahead of the camera at z 40, so distance alone, not the edge of
    // the screen, makes it let go.
    const std::vector<Case> cases = {
        {"on screen and near", Kel::OffScreenRelease::GrabPoint, {1, 0, 5}, true},
        {"its grab point off screen", Kel::OffScreenRelease::GrabPoint, {8, 0, 5}, false},
        {"its centre off screen", Kel::OffScreenRelease::TransformCentre, {8, 0, 5}, false},
        {"off screen, but never released for that", Kel::OffScreenRelease::DoNotRelease, {8, 0, 5}, true},
        {"beyond the camera's reach even so", Kel::OffScreenRelease::DoNotRelease, {0, 0, 40}, false},
    };
    for (const Case& c : cases) {
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        StartWithBox();
        box->offScreenRelease = c.release;
        PressAndHold(ScreenOf({0, 0, 5}));
        ASSERT_TRUE(box->IsHeld()) << c.name;
        // The box is moved while the button stays down, so a lost hold comes from the checks made
        // in the next frame and not from a release.
        box->transform().SetPosition(c.moveTo);
        RunFrames(1);
        EXPECT_EQ(box->IsHeld(), c.stillHeld) << c.name;
        Release();
    }
}

TEST_F(DragBaseTest, LeavingGameplayLetsGoAndTheSlowDownFollowsTheFirstHeldObject) {
    StartWithBox();
    box->playerMovementReductionFactor = 0.75f;
    EXPECT_FLOAT_EQ(input->GetDragMovementSlowDown(), 1.0f);
    PressAndHold(ScreenOf({0, 0, 5}));
    // The factor is what is taken away, so the speed left is 1 - 0.75 = 0.25.
    EXPECT_FLOAT_EQ(input->GetDragMovementSlowDown(), 0.25f);
    // The mouse is still pressed here; entering the cutscene state is what ends the hold.
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    RunFrames(1);
    EXPECT_FALSE(box->IsHeld());
    EXPECT_FLOAT_EQ(input->GetDragMovementSlowDown(), 1.0f);
}

TEST_F(DragBaseTest, HoldingADraggableSlowsEveryCharacterStepByItsReductionFactor) {
    struct Case {
        const char* name;
        bool hold;
        float reduction;
        float expectedShare;
    };
    const Case cases[] = {
        {"nothing held", false, 0.75f, 1.0f},
        {"held without reduction", true, 0.0f, 1.0f},
        {"held with three quarters off", true, 0.75f, 0.25f},
        {"held with all of it off", true, 1.0f, 0.0f},
    };
    // Distance walked with nothing held, set by the first case. That case must stay first, since
    // the later ones are divided by it.
    float freeDistance = 0.0f;
    for (const Case& c : cases) {
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        Kel::NPC* walker = nullptr;
        StartDragScene([&] {
            box = MakeBox("Box", {0, 0, 5})->AddComponent<RecordingDrag>();
            walker = Spawn<Kel::NPC>("Walker", {-20, 0, 20},
                                     [](Kel::NPC& npc) { npc.SetAnimEngine(Kel::AnimationEngine::Custom); });
        });
        ASSERT_NE(walker, nullptr) << c.name;
        box->playerMovementReductionFactor = c.reduction;
        if (c.hold) PressAndHold(ScreenOf({0, 0, 5}));
        ASSERT_EQ(box->IsHeld(), c.hold) << c.name;
        // The target is 40 units away so that the walker is still under way when measured; a
        // walker that had arrived would hide the difference in speed.
        walker->MoveToPoint(Vector3(20, 0, 20), false, false);
        RunFrames(20);
        const float distance = walker->transform().position().x + 20.0f;
        if (!c.hold) freeDistance = distance;
        // Stops the test before the division below if the free walk went nowhere.
        ASSERT_GT(freeDistance, 0.1f) << c.name;
        EXPECT_NEAR(distance / freeDistance, c.expectedShare, 0.01f) << c.name;
        if (c.hold) Release();
    }
}

TEST_F(DragBaseTest, ACameraLimitedDraggableFollowsItsCameraButKeepsItsScriptedState) {
    Kel::_Camera* near = nullptr;
    Kel::_Camera* far = nullptr;
    StartDragScene([&] {
        near = MakeCamera("Near");
        far = MakeCamera("Far");
        box = MakeBox("Box", {0, 0, 5})->AddComponent<RecordingDrag>();
        box->limitToCamera = near;
    });
    const int deactivated = Ostra::LayerMask::NameToLayer("Ignore Raycast");
    mainCamera->SetGameCamera(far);
    // Turned on while Far is active, the box is on by script yet still sits on the layer that rays
    // ignore.
    box->TurnOn();
    EXPECT_EQ(box->sceneObject().layer(), deactivated);
    EXPECT_FALSE(box->CanGrab());
    // The layer follows the camera switch at once; no frame is run between the switch and the
    // checks.
    mainCamera->SetGameCamera(near);
    EXPECT_EQ(box->sceneObject().layer(), 0);
    EXPECT_TRUE(box->CanGrab());

    // Off by script, it stays off when its camera comes back.
    box->TurnOff();
    mainCamera->SetGameCamera(far);
    mainCamera->SetGameCamera(near);
    EXPECT_EQ(box->sceneObject().layer(), deactivated);
    EXPECT_FALSE(box->IsOn(false));
}

TEST_F(DragBaseTest, ContactsWithThePlayerNeitherCountNorSound) {
    Kel::Player* player = nullptr;
    StartDragScene([&] {
        box = MakeBox("Box", {0, 0, 5})->AddComponent<RecordingDrag>();
        // The clip is set before the scene starts, and the source and sound checked below are
        // expected to exist by then.
        box->collideSoundClip = Ostra::AudioClip::Create("clunk", 4410, 1, 44100, false);
        player = MakeBox("Detective", {3, 0, 5})->AddComponent<Kel::Player>();
    });
    Ostra::SceneObject* wall = MakeBox("Wall", {-3, 0, 5});
    auto* source = box->GetComponent<Ostra::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(box->collideSound.Get(), nullptr);

    // These collisions are made by hand and passed straight to the handlers, so no physics step is
    // involved and only the collider is filled in.
    Ostra::Collision withPlayer;
    withPlayer.collider = player->GetComponent<Ostra::Collider>();
    Ostra::Collision withWall;
    withWall.collider = wall->GetComponent<Ostra::Collider>();

    box->OnCollisionEnter(withPlayer);
    EXPECT_EQ(box->numCollisions, 0);
    EXPECT_EQ(source->oneShotCount(), 0);
    box->OnCollisionEnter(withWall);
    EXPECT_EQ(box->numCollisions, 1);
    EXPECT_EQ(source->oneShotCount(), 1);
    // Leaving the player must not lower the count. If it did, the count would reach 0 while the
    // wall still touches the box.
    box->OnCollisionExit(withPlayer);
    EXPECT_EQ(box->numCollisions, 1);
    box->OnCollisionExit(withWall);
    EXPECT_EQ(box->numCollisions, 0);
}

TEST_F(DragBaseTest, TheGrabPointAndMoveSoundAreChildObjectsMadeAtCreation) {
    StartDragScene([&] {
        box = MakeBox("Box", {0, 0, 5})->AddComponent<RecordingDrag>();
        box->moveSoundClip = Ostra::AudioClip::Create("slide", 44100, 1, 44100, false);
    });
    ASSERT_TRUE(box->grabPoint);
    EXPECT_EQ(box->grabPoint->name(), "Box (Grab point)");
    EXPECT_EQ(box->grabPoint->parent(), &box->transform());
    ASSERT_NE(box->moveSound.Get(), nullptr);
    EXPECT_EQ(box->moveSound->name(), "Box (Move sound)");

    // Faster than the threshold the slide loops; slower, it fades for 0.2 s and stops.
    auto* source = box->moveSound->GetComponent<Ostra::AudioSource>();
    box->PlayMoveSound(0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    // Kept for the end of the test, where the stopped source must have this volume again and not
    // the faded one.
    const float playing = source->volume();
    box->PlayMoveSound(0.0f);
    RunFrames(1);
    box->PlayMoveSound(0.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->volume(), 1.0f);
    // Twelve frames of 0.02 s make 0.24 s, just longer than the fade of 0.2 s.
    for (int i = 0; i < 12; ++i)
        box->PlayMoveSound(0.0f), RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), playing) << "back at the volume it played at";
}

TEST_F(DragBaseTest, ASlowingMoveSoundFadesOutOnItsSoundWithoutFurtherCalls) {
    StartDragScene([&] {
        box = MakeBox("Box", {0, 0, 5})->AddComponent<RecordingDrag>();
        box->moveSoundClip = Ostra::AudioClip::Create("slide", 44100, 1, 44100, false);
    });
    std::vector<float> stops;
    Kel::EventManager::OnStopSound.Add(
        [&stops](Kel::Sound*, Ostra::AudioSource*, Ostra::AudioClip*, float fade) { stops.push_back(fade); },
        this);
    Kel::Sound& sound = *box->moveSound;
    auto* source = sound.GetComponent<Ostra::AudioSource>();
    box->PlayMoveSound(0.5f);
    RunFrames(1);
    const float playing = source->volume();
    ASSERT_GT(playing, 0.0f);

    // This one slow call starts the fade; the frames that follow have to finish it without help.
    box->PlayMoveSound(0.0f);
    EXPECT_TRUE(sound.IsFadingOut());
    EXPECT_EQ(stops, std::vector<float>{0.2f}) << "the fade is announced with its length";
    // A second slow call while fading leaves the running fade alone.
    RunFrames(1);
    box->PlayMoveSound(0.0f);
    EXPECT_EQ(stops.size(), 1u);

    // The sound's own update lowers the volume frame by frame, then stops it.
    float last = source->volume();
    EXPECT_LT(last, playing);
    // The limit of 12 frames lets a fade that never ends fail the test instead of hanging it.
    for (int frame = 0; frame < 12 && source->isPlaying(); ++frame) {
        RunFrames(1);
        // The volume is compared only while the sound plays, because stopping puts it back to the
        // playing volume, which would look like a rise.
        if (source->isPlaying()) {
            EXPECT_LT(source->volume(), last);
        }
        last = source->volume();
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(sound.IsFading());

    // Sliding again starts the loop afresh at full volume.
    box->PlayMoveSound(0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), playing);
    // The handler refers to the local stops list and must be removed before that goes out of
    // scope.
    Kel::EventManager::OnStopSound.RemoveOwner(this);
}

TEST_F(DragBaseTest, AHeldObjectWithAnIconDrawsItAtTheGrabPoint) {
    Kel::CursorIcon hand;
    hand.id = 4;
    hand.texture = std::make_shared<Ostra::Texture2D>(4, 4);
    StartDragScene([&] {
        // The icon joins the cursor manager before the box is created, so its id of 4 can be
        // matched with the box's iconID.
        Kel::KickStarter::cursorManager()->cursorIcons.push_back(hand);
        box = MakeBox("Box", {0, 0, 5})->AddComponent<RecordingDrag>();
        box->showIcon = true;
        box->iconID = 4;
    });
    ASSERT_TRUE(box->icon.has_value());
    RunFrames(1);
    // The icon has been found but the box is not held, so nothing is drawn yet.
    EXPECT_EQ(CountDrawn(hand.texture), 0);
    PressAndHold(ScreenOf({0, 0, 5}));
    RunFrames(1);
    const Ostra::GUIDrawRecord* drawn = FindDrawn(hand.texture);
    // Null means the icon was not drawn, and the lines below read through the pointer.
    ASSERT_NE(drawn, nullptr);
    // Centred on the grab point, in drawing coordinates from the top of the screen.
    const Vector2 grab = ScreenOf(box->GetGrabPosition());
    EXPECT_NEAR(drawn->rect.center().x, grab.x, 1.0f);
    EXPECT_NEAR(drawn->rect.center().y, Ostra::Screen::height() - grab.y, 1.0f);
    Release();
    RunFrames(1);
    EXPECT_EQ(CountDrawn(hand.texture), 0);
}

TEST_F(DragBaseTest, ACursorSpeedIsNotMeasuredWhileTheClockStands) {
    StartWithBox();
    PressAndHold(ScreenOf({0, 0, 5}));
    // With the clock stopped a frame lasts no time, and dividing the movement by it would give
    // infinity or NaN. The speed must be zero instead.
    Ostra::Time::SetTimeScale(0.0f);
    DragBy({50, 0}, 1);
    EXPECT_TRUE(std::isfinite(input->deltaDragMouse.x));
    EXPECT_EQ(input->deltaDragMouse, Vector2::zero());
    Ostra::Time::SetTimeScale(1.0f);
    DragBy({50, 0}, 1);
    // 50 pixels over 0.02 s is 2500 a second. The 50 pixels moved while the clock stood are not
    // added, or this would be 5000.
    EXPECT_NEAR(input->deltaDragMouse.x, 2500.0f, 1.0f);
}

} // namespace
} // namespace KelTest
