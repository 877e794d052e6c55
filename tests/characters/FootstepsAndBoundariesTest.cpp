/*
 * Checks what characters set off as they move: footstep sounds, presence in a trigger zone, and
 * colliders switched by messages. The Footsteps fixture walks an NPC frame by frame while a
 * listener on the shared footstep event sorts each sound into its own walker's list or the list
 * for others, stamped with the time that Walk has counted. Boundaries teleports players in and out
 * of a trigger and runs frames before asking about presence, since entering and leaving are
 * noticed by physics. CollisionToggles sends messages and reads the colliders and layers straight
 * away.
 */
#include "tests/characters/Characters3DFixture.h"

#include "characters/FootstepSounds.h"
#include "characters/InteractiveBoundary.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "characters/_Collision.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "speech/Sound.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector3;

// 4410 samples at 44100 a second make a tenth of a second, shorter than the gaps between steps.
// The tests tell clips apart by name.
std::shared_ptr<Ostra::AudioClip> Step(const std::string& name) {
    return Ostra::AudioClip::Create(name, 4410, 1, 44100, false);
}

// Makes a surface of the floor play its own steps: entering it swaps the walker's clips, as the
// footstep action run by a trigger does.
class Surface : public Ostra::ScriptBehaviour {
public:
    // Colliders without footsteps are ignored. Only the walking clips are replaced, and nothing
    // puts the old ones back on leaving, so a walker keeps the last surface's steps until it
    // enters another.
    void OnTriggerEnter(Ostra::Collider& other) override {
        if (auto* footsteps = other.GetComponent<Kel::FootstepSounds>()) footsteps->footstepSounds = clips;
    }
    std::vector<std::shared_ptr<Ostra::AudioClip>> clips;
};

// One step heard: when (since the walk began), which clip, and whether it counted as walking.
struct Heard {
    float time;
    // A copy of the name, so the record stays valid after the clip lists are replaced.
    std::string clip;
    bool walking;
    Ostra::AudioSource* source;
    // Null when the footsteps are on an object that has no character.
    Kel::Char* character;
};

class Footsteps : public Characters3DTest {
protected:
    // The event is shared and outlives the test, while the listener holds a pointer to this
    // fixture. It has to be removed, by the owner given to Add, before the fixture goes away.
    void TearDown() override {
        Kel::EventManager::OnPlayFootstepSound.RemoveOwner(this);
        Characters3DTest::TearDown();
    }

    Kel::FootstepSounds*
    StartWalker(Kel::FootstepPlayMethod method = Kel::FootstepPlayMethod::Automatically) {
        Start3D([this, method] {
            auto* object = Ostra::SceneObject::Create("Walker");
            object->AddComponent<Ostra::AudioSource>()->playOnAwake = false;
            walker = object->AddComponent<Kel::NPC>();
            // The walker is made without a rigidbody, so its movement must not depend on one.
            walker->useRigidbodyForMovement = false;
            footsteps = object->AddComponent<Kel::FootstepSounds>();
            footsteps->footstepPlayMethod = method;
            footsteps->footstepSounds = {Step("Wood1"), Step("Wood2")};
        });
        // Sounds are told apart by the component that sent them; one sent without a component goes
        // into neither list. The fixture is passed last as the owner, for TearDown to remove the
        // listener by.
        Kel::EventManager::OnPlayFootstepSound.Add(
            [this](Kel::Char* who, Kel::FootstepSounds* from, bool walking, Ostra::AudioSource* source,
                   Ostra::AudioClip* clip) {
                if (from == footsteps) heard.push_back({elapsed, clip->name(), walking, source, who});
                if (from != nullptr && from != footsteps)
                    others.push_back({elapsed, clip->name(), walking, source, who});
            },
            this);
        return footsteps;
    }

    // The time is advanced after the frame, so a step heard during a frame carries the time at
    // which that frame began. Times can thus be off by up to one frame of 0.05, which the 0.051
    // tolerances allow for.
    void Walk(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1, dt);
            elapsed += dt;
        }
    }

    Kel::NPC* walker = nullptr;
    Kel::FootstepSounds* footsteps = nullptr;
    // Steps of this walker's footsteps, and of any other.
    std::vector<Heard> heard;
    std::vector<Heard> others;
    // Counts only frames run through Walk; calling RunFrames directly would leave the recorded
    // times behind.
    float elapsed = 0.0f;
};

TEST_F(Footsteps, StepsAtTheIntervalBeginHalfAnIntervalInAndAlternateTwoClips) {
    StartWalker();
    walker->MoveToPoint({0.0f, 0.0f, 100.0f});
    Walk(40);
    // Two seconds of walking with steps at about 0.25, 0.75, 1.25 and 1.75 give four. The test
    // stops here if there are fewer, since the code below indexes the list.
    ASSERT_GE(heard.size(), 4u);
    EXPECT_NEAR(heard[0].time, 0.25f, 0.051f) << "half a walking interval after setting off";
    for (size_t i = 1; i < heard.size(); ++i) {
        EXPECT_NEAR(heard[i].time - heard[i - 1].time, 0.5f, 0.051f);
        EXPECT_NE(heard[i].clip, heard[i - 1].clip) << "two clips alternate strictly";
        EXPECT_TRUE(heard[i].walking);
    }
    EXPECT_EQ(heard[0].source, footsteps->GetComponent<Ostra::AudioSource>());
    EXPECT_EQ(heard[0].character, walker);
}

TEST_F(Footsteps, RunningUsesTheRunningClipsOrElseTheWalkingOnes) {
    StartWalker();
    walker->MoveToPoint({0.0f, 0.0f, 100.0f}, true);
    Walk(40);
    ASSERT_GE(heard.size(), 4u);
    // Measured between the second and third steps, clear of the wait before the first.
    EXPECT_NEAR(heard[2].time - heard[1].time, 0.25f, 0.051f) << "the running interval";
    EXPECT_TRUE(heard[1].walking) << "no running clips: walking clips, reported as walking";
    EXPECT_EQ(heard[1].clip.substr(0, 4), "Wood");

    // Set while the walker is already running, so the choice between the lists must be made at
    // each step. Ten frames are 0.5 seconds, two running intervals, which leaves room for at least
    // one new step.
    footsteps->runSounds = {Step("Dash")};
    heard.clear();
    Walk(10);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().clip, "Dash");
    EXPECT_FALSE(heard.back().walking);
}

TEST_F(Footsteps, StoppingAndSettingOffAgainWaitsHalfAWalkingInterval) {
    StartWalker();
    walker->MoveToPoint({0.0f, 0.0f, 100.0f}, true);
    Walk(20);
    walker->Halt();
    Walk(10);
    // Dropping the earlier steps makes heard[0] the first one after the second start, which is
    // timed from setOff.
    heard.clear();
    const float setOff = elapsed;
    walker->MoveToPoint({0.0f, 0.0f, 200.0f}, true);
    Walk(10);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard[0].time - setOff, 0.25f, 0.051f) << "half a walking interval, though running";
}

TEST_F(Footsteps, ThreeClipsNeverRepeatAndTheLastOnlyOnARepeatedPick) {
    StartWalker();
    footsteps->footstepSounds = {Step("A"), Step("B"), Step("C")};
    // No frame is run here, so the state is set by hand; PlayFootstep is silent for a character
    // that is not moving.
    walker->charState = Kel::CharState::Move;
    // A fixed seed makes the 200 picks the same on each run, so the comparison of the counts
    // cannot change by chance.
    Ostra::Random::InitState(11);
    std::map<std::string, int> counts;
    std::string previous;
    for (int i = 0; i < 200; ++i) {
        footsteps->PlayFootstep();
        ASSERT_NE(heard.back().clip, previous);
        previous = heard.back().clip;
        ++counts[previous];
    }
    EXPECT_GT(counts["C"], 0);
    // The pick itself covers A and B, and only a pick of B straight after B moves on to C. C must
    // therefore turn up, but less often than A.
    EXPECT_LT(counts["C"], counts["A"]) << "C only follows a pick of B's index after B";
}

TEST_F(Footsteps, AnimationEventsStepOnlyWhileMovingUnlessAskedNotToCheck) {
    StartWalker(Kel::FootstepPlayMethod::ViaAnimationEvents);
    walker->MoveToPoint({0.0f, 0.0f, 100.0f});
    Walk(20);
    EXPECT_TRUE(heard.empty()) << "no automatic steps";
    // The message finds the method by its name, the way an animation event does.
    walker->sceneObject().SendMessage("PlayFootstep");
    EXPECT_EQ(heard.size(), 1u);
    walker->Halt();
    // No frame runs after Halt, so the stop has to count at once.
    walker->sceneObject().SendMessage("PlayFootstep");
    EXPECT_EQ(heard.size(), 1u) << "standing still";
    footsteps->doMovementCheck = false;
    walker->sceneObject().SendMessage("PlayFootstep");
    EXPECT_EQ(heard.size(), 2u);
    // The movement check is already off and the scene has no floor, so the silence that follows
    // comes from the grounded check alone.
    footsteps->doGroundedCheck = true;
    walker->sceneObject().SendMessage("PlayFootstep");
    EXPECT_EQ(heard.size(), 2u) << "nothing underfoot";
    footsteps->footstepSounds.clear();
    // Switched off again so that the empty clip list is the only thing left to prevent a step.
    footsteps->doGroundedCheck = false;
    walker->sceneObject().SendMessage("PlayFootstep");
    EXPECT_EQ(heard.size(), 2u) << "no walking clips";
}

TEST_F(Footsteps, EachSurfacePlaysItsOwnSteps) {
    StartWalker();
    // A trigger reports only pairs in which at least one side has a rigidbody. A kinematic one
    // meets that need without physics pushing the walker about.
    walker->sceneObject().AddComponent<Ostra::Rigidbody>()->SetIsKinematic(true);
    walker->sceneObject().AddComponent<Ostra::SphereCollider>();
    auto* gravel = Ostra::SceneObject::Create("Gravel");
    gravel->transform().SetPosition({0.0f, 0.0f, 6.0f});
    auto* area = gravel->AddComponent<Ostra::BoxCollider>();
    // The box is 4 deep and centred on z = 6, so it spans z from 4 to 8. The walker starts at 0
    // and has some way to go on the first clips before it enters.
    area->SetSize({10.0f, 2.0f, 4.0f});
    area->SetIsTrigger(true);
    gravel->AddComponent<Surface>()->clips = {Step("Gravel1"), Step("Gravel2")};

    walker->MoveToPoint({0.0f, 0.0f, 12.0f});
    Walk(100);
    ASSERT_GE(heard.size(), 6u);
    EXPECT_EQ(heard.front().clip.substr(0, 4), "Wood") << "on the boards";
    // The surface does not give the old clips back, so the last step is gravel even if the walker
    // has already left the box.
    EXPECT_EQ(heard.back().clip.substr(0, 6), "Gravel") << "on the gravel";
}

TEST_F(Footsteps, VariancesAndASoundObject) {
    StartWalker();
    auto* speaker = Ostra::SceneObject::Create("FootstepSpeaker");
    auto* speakerSource = speaker->AddComponent<Ostra::AudioSource>();
    speakerSource->playOnAwake = false;
    auto* sound = speaker->AddComponent<Kel::Sound>();
    auto* object = Ostra::SceneObject::Create("Dancer");
    // Kept inactive while the component is added, so that the sound object is already assigned
    // when the component wakes.
    object->SetActive(false);
    auto* other = object->AddComponent<Kel::FootstepSounds>();
    other->soundToPlayFrom = sound;
    object->SetActive(true);
    other->footstepSounds = {Step("Tap")};
    // The dancer has no character whose movement could be checked.
    other->doMovementCheck = false;
    other->pitchVariance = 0.2f;
    other->volumeVariance = 0.5f;
    // The seed fixes the random pitch, so the check that it differs from 1 cannot fail by chance.
    Ostra::Random::InitState(5);
    other->PlayFootstep();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].source, speakerSource) << "played through the sound object's source";
    EXPECT_EQ(others[0].character, nullptr);
    EXPECT_EQ(speakerSource->oneShotCount(), 1);
    // The variance spreads to both sides of the normal pitch: 1 - 0.2 to 1 + 0.2.
    EXPECT_GE(speakerSource->pitch, 0.8f);
    EXPECT_LE(speakerSource->pitch, 1.2f);
    EXPECT_NE(speakerSource->pitch, 1.0f);
}

// A boundary 4 units across at the origin and the players that may walk into it.
class Boundaries : public Characters3DTest {
protected:
    // The collider and the kinematic body make the trigger notice the player without physics
    // moving it. With rigidbody movement off, the character moves by its transform. The player
    // belongs to the scene.
    Kel::Player* MakePlayer(const std::string& name, Vector3 at) {
        auto* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(at);
        object->AddComponent<Ostra::Rigidbody>()->SetIsKinematic(true);
        object->AddComponent<Ostra::SphereCollider>();
        auto* player = object->AddComponent<Kel::Player>();
        player->useRigidbodyForMovement = false;
        return player;
    }
};

TEST_F(Boundaries, DetectTheActivePlayerOnly) {
    Kel::Player* hero = nullptr;
    Kel::Player* sidekick = nullptr;
    Kel::InteractiveBoundary* boundary = nullptr;
    Start3D([&] {
        auto* zone = Ostra::SceneObject::Create("Zone");
        auto* box = zone->AddComponent<Ostra::BoxCollider>();
        box->SetSize({4.0f, 4.0f, 4.0f});
        box->SetIsTrigger(true);
        boundary = zone->AddComponent<Kel::InteractiveBoundary>();
        // Two placed players take turns only with switching on: else the first is the scene's own.
        settings->playerSwitching = Kel::PlayerSwitching::Allow;
        // The zone reaches 2 units from the origin, so the hero starts outside at x = 10 while the
        // sidekick stands inside from the beginning.
        hero = MakePlayer("Hero", {10.0f, 0.0f, 0.0f});
        hero->SetID(0);
        sidekick = MakePlayer("Sidekick", {0.0f, 0.0f, 0.0f});
        sidekick->SetID(1);
    });
    Kel::KickStarter::SetPlayer(hero);
    RunFrames(2);
    EXPECT_FALSE(boundary->PlayerIsPresent()) << "another character inside does not count";

    // Half a unit from the centre is well inside, and the frames after it let physics report the
    // entry.
    hero->Teleport({0.5f, 0.0f, 0.0f});
    RunFrames(2);
    EXPECT_TRUE(boundary->PlayerIsPresent());

    // Both players are inside and neither moves. Presence follows from an entry by the active
    // player and not from its position, so the switch leaves it false.
    Kel::KickStarter::SetPlayer(sidekick);
    RunFrames(2);
    EXPECT_FALSE(boundary->PlayerIsPresent()) << "a player switched in is not present until it enters";
    // The sidekick must go out and come back, with frames run in between, for a new entry to be
    // reported.
    sidekick->Teleport({10.0f, 0.0f, 0.0f});
    RunFrames(2);
    sidekick->Teleport({0.0f, 0.0f, 0.5f});
    RunFrames(2);
    EXPECT_TRUE(boundary->PlayerIsPresent());

    sidekick->Teleport({10.0f, 0.0f, 5.0f});
    RunFrames(2);
    EXPECT_FALSE(boundary->PlayerIsPresent()) << "left again";

    // No frame runs after this, so the missing player has to be noticed when the question is
    // asked.
    Kel::KickStarter::SetPlayer(nullptr);
    EXPECT_FALSE(boundary->PlayerIsPresent());
    boundary->ForcePresence(true);
    EXPECT_TRUE(boundary->PlayerIsPresent()) << "forced, even without a player";
}

TEST_F(Boundaries, WorkWithTwoDimensionalTriggersToo) {
    Kel::Player* hero = nullptr;
    Kel::InteractiveBoundary* boundary = nullptr;
    Start2D([&] {
        auto* zone = Ostra::SceneObject::Create("Zone");
        // 2D colliders have their own physics and trigger messages, so the zone and the hero here
        // use the 2D types throughout, down to the hero's own movement flag.
        auto* box = zone->AddComponent<Ostra::BoxCollider2D>();
        box->SetSize({4.0f, 4.0f});
        box->SetIsTrigger(true);
        boundary = zone->AddComponent<Kel::InteractiveBoundary>();
        auto* object = Ostra::SceneObject::Create("Hero");
        object->transform().SetPosition({10.0f, 0.0f, 0.0f});
        object->AddComponent<Ostra::Rigidbody2D>()->SetIsKinematic(true);
        object->AddComponent<Ostra::CircleCollider2D>();
        hero = object->AddComponent<Kel::Player>();
        hero->useRigidbody2DForMovement = false;
    });
    Kel::KickStarter::SetPlayer(hero);
    RunFrames(2);
    EXPECT_FALSE(boundary->PlayerIsPresent());
    hero->Teleport({1.0f, 0.0f, 0.0f});
    RunFrames(2);
    EXPECT_TRUE(boundary->PlayerIsPresent());
    hero->Teleport({10.0f, 0.0f, 0.0f});
    RunFrames(2);
    EXPECT_FALSE(boundary->PlayerIsPresent());
}

class CollisionToggles : public Characters3DTest {};

TEST_F(CollisionToggles, MessagesSwitchTheColliderAndItsLayer) {
    Start3D([] {
        auto* wall = Ostra::SceneObject::Create("Wall");
        wall->transform().SetPosition({0.0f, 0.0f, 5.0f});
        wall->AddComponent<Ostra::BoxCollider>()->SetSize({4.0f, 4.0f, 1.0f});
        wall->AddComponent<Kel::_Collision>();
        auto* gate = Ostra::SceneObject::Create("Gate");
        // The gate has only a 2D collider, so the toggle must fall back to that kind. Its layer,
        // 4, is neither the layer for on (0) nor the one for off (2), so a layer change in either
        // direction would show.
        gate->AddComponent<Ostra::BoxCollider2D>();
        gate->AddComponent<Kel::_Collision>()->controlsObjectLayer = false;
        gate->SetLayer(4);
    });
    Ostra::SceneObject* wall = Ostra::SceneObject::Find("Wall");
    // The ray runs along z and meets the near face of the wall at 4.5, within its reach of 20. It
    // tests all layers, so moving the wall to another layer cannot hide it; only disabling the
    // collider can.
    auto blocked = [] {
        return Ostra::Physics::Raycast(Vector3::zero(), Vector3::forward(), 20.0f, Ostra::Physics::AllLayers);
    };
    EXPECT_TRUE(blocked());

    wall->SendMessage("TurnOff");
    EXPECT_FALSE(wall->GetComponent<Ostra::Collider>()->enabled());
    EXPECT_EQ(wall->layer(), 2) << "the switched-off layer";
    EXPECT_FALSE(blocked());

    wall->SendMessage("TurnOn");
    EXPECT_TRUE(wall->GetComponent<Ostra::Collider>()->enabled());
    EXPECT_EQ(wall->layer(), 0) << "the interactive layer";
    EXPECT_TRUE(blocked());

    Ostra::SceneObject* gate = Ostra::SceneObject::Find("Gate");
    gate->SendMessage("TurnOff");
    EXPECT_FALSE(gate->GetComponent<Ostra::Collider2D>()->enabled())
        << "a 2D collider when there is no 3D one";
    EXPECT_EQ(gate->layer(), 4) << "its layer left alone";
    gate->SendMessage("TurnOn");
    EXPECT_TRUE(gate->GetComponent<Ostra::Collider2D>()->enabled());

    // The wall is switched on and on layer 0 at this point. With a name that matches no layer, the
    // collider is still switched off but the layer stays.
    settings->deactivatedLayer = "Nowhere";
    wall->SendMessage("TurnOff");
    EXPECT_EQ(wall->layer(), 0) << "an unknown layer name changes no layer";
    EXPECT_FALSE(wall->GetComponent<Ostra::Collider>()->enabled());
}

} // namespace
} // namespace KelTest
