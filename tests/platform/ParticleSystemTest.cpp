/*
 * Plays a parent and a child particle system through frames of a quarter second and checks their
 * states and particle counts. At four particles a second a frame gives one particle, which makes
 * the counts exact. Calls go to the root, and the child is read to see whether they reached it.
 */
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;

class Particles : public KelTest::EngineTest {
protected:
    ParticleSystem* MakeSystem(const char* name, Transform* parent) {
        SceneObject* object = SceneObject::Create(name);
        if (parent != nullptr) object->transform().SetParent(parent);
        // The object stays inactive until the settings are in, as activation is what starts a
        // system that plays on awake.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.startLifetime = 1.0f;
        system->emission.rateOverTime = 4.0f;
        object->SetActive(true);
        return system;
    }
    void SetUp() override {
        EngineTest::SetUp();
        root = MakeSystem("Fire", nullptr);
        child = MakeSystem("Smoke", &root->transform());
    }
    ParticleSystem* root = nullptr;
    ParticleSystem* child = nullptr;
};

TEST_F(Particles, PlayStopAndPauseReachTheChildren) {
    EXPECT_TRUE(root->isStopped());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    RunFrames(2, 0.25f);
    EXPECT_EQ(root->particleCount(), 2);
    EXPECT_FLOAT_EQ(root->time(), 0.5f);

    root->Pause();
    RunFrames(2, 0.25f);
    EXPECT_TRUE(child->isPaused());
    EXPECT_EQ(child->particleCount(), 2);
    root->Play(); // resumes
    EXPECT_TRUE(child->isPlaying());

    // The particles came at 0.25 and 0.5 seconds and live for one second. Three more frames reach
    // 1.25, where the first is gone, and the fourth reaches 1.5 and ends the second. The system
    // counts as playing until then.
    root->Stop(); // emission ends; the particles live out their lifetime
    EXPECT_FALSE(child->isEmitting());
    RunFrames(3, 0.25f);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 1);
    RunFrames(1, 0.25f);
    EXPECT_TRUE(child->isStopped());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(Particles, WithoutChildrenAndClearing) {
    root->Play(false);
    EXPECT_TRUE(child->isStopped());
    RunFrames(4, 0.25f);
    root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(root->isStopped());
    EXPECT_EQ(root->particleCount(), 0);
}

TEST_F(Particles, EmitSimulateAndDuration) {
    child->main.maxParticles = 5;
    // Emitting by hand obeys maxParticles, so 8 asked for gives 5, and it sets the stopped system
    // playing.
    child->Emit(8);
    EXPECT_EQ(child->particleCount(), 5);
    EXPECT_TRUE(child->isPlaying());

    root->main.loop = false;
    root->main.duration = 1.0f;
    // Longer than the three simulated seconds, so no particle dies and the count is all that was
    // emitted.
    root->main.startLifetime = 10.0f;
    root->Simulate(3.0f, false);
    EXPECT_TRUE(root->isPaused());
    EXPECT_EQ(root->particleCount(), 4); // four a second for the one-second duration
    EXPECT_FALSE(root->isEmitting());
}

TEST_F(Particles, PlayOnAwake) {
    SceneObject* object = SceneObject::Create("Sparks");
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    // playOnAwake keeps its default here, so activation alone must start the system.
    object->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
}

} // namespace
