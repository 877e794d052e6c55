/*
 * Tests small components one at a time, each on an object made for the purpose: switches for
 * particles and lights, renderer hiding, a joint breaker, variable presets, and the integrations
 * with add-ons that are absent from this build. Adding a component to an active object runs its
 * creation step at once, so whatever it looks for must be added first. Tests that count warnings
 * declare their own log, which hides the fixture's log of the same name.
 */
#include "tests/support/kel/KelFixture.h"

#include "cameras/Moveable_PickUp.h"
#include "core/BraskIntegration.h"
#include "core/Invisible.h"
#include "core/JointBreaker.h"
#include "core/LightSwitch.h"
#include "core/LipraIntegration.h"
#include "core/ParticleSwitch.h"
#include "core/Tags.h"
#include "core/VornIntegration.h"
#include "gamedata/CustomTranslatableExample.h"
#include "gamedata/GVar.h"
#include "gamedata/VarPreset.h"
#include "platform/Joint.h"
#include "platform/Light.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

class SmallComponents : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        RegisterManagers();
    }
};

TEST_F(SmallComponents, AParticleSwitchPlaysStopsPausesAndBursts) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Smoke");
    auto* system = object->AddComponent<Ostra::ParticleSystem>();
    // Without this the system could start by itself, and the check after creation would say
    // nothing reliable about the switch.
    system->main.playOnAwake = false;
    // This limit is also the size of the burst expected from Interact at the end.
    system->main.maxParticles = 25;
    auto* particles = object->AddComponent<Kel::ParticleSwitch>();
    EXPECT_FALSE(system->isPlaying()) << "off at creation unless enabled on start";
    particles->TurnOn();
    // Ten frames of 0.1 seconds give one second of emission, enough for some particles to be
    // alive.
    RunFrames(10, 0.1f);
    EXPECT_TRUE(system->isEmitting());
    const int alive = system->particleCount();
    EXPECT_GT(alive, 0);
    // Turning off stops new particles only. The count is compared before another frame runs, so
    // none can have died of age.
    particles->TurnOff();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), alive) << "what was emitted lives out";
    particles->TurnOn();
    particles->Pause();
    EXPECT_TRUE(system->isPaused());
    particles->Pause();
    EXPECT_TRUE(system->isPaused()) << "pausing a paused system changes nothing";
    // Empties the system first, so the 25 particles counted next all come from the burst.
    system->Clear();
    particles->Interact();
    EXPECT_EQ(system->particleCount(), 25);
}

TEST_F(SmallComponents, AParticleSwitchWithoutASystemWarnsOnEveryUse) {
    // Declared before the switch is created, so that the warning from the creation step is
    // counted: one there and one for each of the three calls make four.
    LogCapture log;
    auto* particles = Ostra::SceneObject::Create("Empty")->AddComponent<Kel::ParticleSwitch>();
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 1) << "at creation";
    particles->TurnOn();
    particles->Pause();
    particles->Interact();
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 4);
    EXPECT_TRUE(log.Contains("No Particle System attached to Particle Switch!"));
}

TEST_F(SmallComponents, ALightSwitchEnablesItsLight) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("Lamp");
    auto* light = object->AddComponent<Ostra::Light>();
    // The light is added first because the switch acts on it at creation: it goes off although
    // nobody has called TurnOff.
    auto* lamp = object->AddComponent<Kel::LightSwitch>();
    EXPECT_FALSE(light->enabled());
    lamp->TurnOn();
    EXPECT_TRUE(light->enabled());
    lamp->TurnOff();
    EXPECT_FALSE(light->enabled());
    // Without a light nothing happens.
    Ostra::SceneObject::Create("Dark")->AddComponent<Kel::LightSwitch>()->TurnOn();
}

// Each row says whether the object's own renderer is hidden and which children follow it. The two
// choices are independent, so children can be hidden while their parent stays visible.
TEST_F(SmallComponents, InvisibleHidesOwnAndChildRenderers) {
    struct Case {
        std::string name;
        bool affectOwn;
        Kel::ChildrenToAffect children;
        std::vector<bool> enabled;
    };
    // Own, active child, inactive child.
    const std::vector<Case> cases = {
        {"own only", true, Kel::ChildrenToAffect::None, {false, true, true}},
        {"nothing", false, Kel::ChildrenToAffect::None, {true, true, true}},
        {"active children too", true, Kel::ChildrenToAffect::OnlyActive, {false, false, true}},
        {"all children but not its own", false, Kel::ChildrenToAffect::All, {true, false, false}},
    };
    for (const Case& c : cases) {
        Ostra::SceneObject* root = Ostra::SceneObject::Create("Root");
        Ostra::SceneObject* active = Ostra::SceneObject::Create("Active");
        Ostra::SceneObject* inactive = Ostra::SceneObject::Create("Inactive");
        active->transform().SetParent(&root->transform());
        inactive->transform().SetParent(&root->transform());
        std::vector<Ostra::Renderer*> renderers = {root->AddComponent<Ostra::MeshRenderer>(),
                                                   active->AddComponent<Ostra::MeshRenderer>(),
                                                   inactive->AddComponent<Ostra::MeshRenderer>()};
        // Switched off by its own flag, so it stays inactive when the root is activated again
        // below.
        inactive->SetActive(false);
        // Set up before its creation step, as a scene builder would.
        root->SetActive(false);
        // On an active root the creation step would run inside this call, before the two fields
        // are set, and would use their defaults.
        auto* invisible = root->AddComponent<Kel::Invisible>();
        invisible->affectOwnSceneObject = c.affectOwn;
        invisible->childrenToAffect = c.children;
        // Activation runs the delayed creation step, which now sees the fields of this row.
        root->SetActive(true);
        std::vector<bool> enabled;
        for (const Ostra::Renderer* renderer : renderers)
            enabled.push_back(renderer->enabled());
        EXPECT_EQ(enabled, c.enabled) << c.name;
        // Takes the children with it, so no objects pass from one row to the next.
        Ostra::DestroyImmediate(root);
    }
}

TEST_F(SmallComponents, ABrokenJointLetsTheCarriedObjectGoAndRemovesTheBreaker) {
    Ostra::SceneObject* box = Ostra::SceneObject::Create("Box");
    auto* body = box->AddComponent<Ostra::Rigidbody>();
    auto* pickUp = box->AddComponent<Kel::Moveable_PickUp>();
    Ostra::SceneObject* hand = Ostra::SceneObject::Create("Hand");
    hand->AddComponent<Ostra::Rigidbody>();
    auto* joint = hand->AddComponent<Ostra::FixedJoint>();
    // The connected body is the only link from the hand to the box: through it the breaker finds
    // what is being carried.
    joint->SetConnectedBody(body);
    auto* breaker = hand->AddComponent<Kel::JointBreaker>();
    pickUp->Grab(box->transform().position());
    // A reference that turns false once its object is destroyed, which the raw pointer cannot
    // show.
    const Ostra::Ref<Ostra::SceneObject> handRef(hand);
    // Called directly with a force of 10 instead of breaking the joint through physics. The held
    // object is let go at once, but the breaker's object is checked only after a frame has run.
    breaker->OnJointBreak(10.0f);
    EXPECT_FALSE(pickUp->IsHeld());
    RunFrames(1);
    EXPECT_FALSE(handRef) << "the breaker's object is destroyed";
}

// The preset takes over the value fields whatever the variable's type: this one is a Float, yet
// its integer, text and vector come across too.
TEST_F(SmallComponents, PresetValuesCopyAVariable) {
    Kel::GVar variable(7, Kel::VariableType::Float);
    variable.val = 3;
    variable.floatVal = 2.5f;
    variable.textVal = "lit";
    variable.vector3Val = Ostra::Vector3(1.0f, 2.0f, 3.0f);
    const Kel::PresetValue preset(variable);
    EXPECT_EQ(preset.id, 7);
    EXPECT_EQ(preset.val, 3);
    EXPECT_FLOAT_EQ(preset.floatVal, 2.5f);
    EXPECT_EQ(preset.textVal, "lit");
    EXPECT_EQ(preset.vector3Val, Ostra::Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(SmallComponents, TagsTranslatablesAndAbsentAddOns) {
    EXPECT_STREQ(Kel::Tags::mainCamera, "MainCamera");
    EXPECT_STREQ(Kel::Tags::untagged, "Untagged");

    auto* note = Ostra::SceneObject::Create("Note")->AddComponent<Kel::CustomTranslatableExample>();
    note->myCustomText = "Hello";
    note->myCustomLineID = 12;
    // The text comes back as stored, and the ID is the one set on the component; both indices
    // passed are arbitrary.
    EXPECT_EQ(note->GetTranslatableString(3), "Hello");
    EXPECT_EQ(note->GetTranslationID(0), 12);

    Ostra::SceneObject* object = Ostra::SceneObject::Create("Script");
    // Without the add-on, reads give neutral values: 0, an empty string or null. Writes are
    // dropped without an error, so 4 is set and 0 is still read.
    EXPECT_FALSE(Kel::VornIntegration::IsDefinePresent());
    EXPECT_FALSE(Kel::VornIntegration::HasFSM(object));
    EXPECT_EQ(Kel::VornIntegration::GetInt("n", object), 0);
    EXPECT_EQ(Kel::VornIntegration::GetString("n", object), "");
    EXPECT_EQ(Kel::VornIntegration::GetSceneObject("n", object), nullptr);
    Kel::VornIntegration::SetInt("n", 4, object);
    EXPECT_EQ(Kel::VornIntegration::GetInt("n", object), 0);

    // Declared here so that only the later calls are counted: Play and Stop warn once each, even
    // with null arguments.
    LogCapture log;
    EXPECT_FALSE(Kel::LipraIntegration::IsDefinePresent());
    Kel::LipraIntegration::Play(nullptr, "Hi", nullptr);
    Kel::LipraIntegration::Stop(nullptr);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 2);
    EXPECT_TRUE(
        log.Contains("The 'LipraIsPresent' preprocessor define must be declared in the Player Settings."));
    // This integration is a component, so its warning comes from running in the scene; one frame
    // is enough to bring it out.
    object->AddComponent<Kel::BraskIntegration>();
    RunFrames(1);
    EXPECT_TRUE(
        log.Contains("'BraskIsPresent' must be listed in your Ostra Player Setting's 'Scripting define "
                     "symbols' for Kel's Brask integration to work."));
}

} // namespace
} // namespace KelTest
