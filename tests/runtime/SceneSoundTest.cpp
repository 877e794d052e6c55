/*
 * Checks what SceneSettings::PlayDefaultSound does with its clip, loop and avoid-restart
 * arguments, and what it logs when there is no default sound or the game is paused. Each test
 * first calls StartScene, which loads a scene with or without a speaker and fills in scene and
 * source. The tests then read the AudioSource, where a clip shows up either as a one-shot, which
 * leaves clip() null, or as the source's own clip.
 */
#include "tests/support/kel/KelFixture.h"

#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"
#include "speech/Sound.h"

#include <memory>

namespace KelTest {
namespace {

class DefaultSound : public KelTest {
protected:
    // With withSound false the scene has no default sound and source stays null, so such a test
    // must not read through it. A failed ASSERT leaves only this helper; the calling test goes on.
    void StartScene(bool withSound) {
        RegisterManagers();
        AddGameScene("Room", [withSound] {
            if (!withSound) return;
            Ostra::SceneObject* object = Ostra::SceneObject::Create("Speaker");
            object->AddComponent<Ostra::AudioSource>();
            Kel::SceneSettings* scene = Ostra::FindObjectOfType<Kel::SceneSettings>();
            scene->defaultSound = object->AddComponent<Kel::Sound>();
        });
        LoadAndRun("Room");
        scene = Kel::KickStarter::sceneSettings();
        ASSERT_NE(scene, nullptr);
        if (withSound) source = scene->defaultSound->GetComponent<Ostra::AudioSource>();
    }

    std::shared_ptr<Ostra::AudioClip> bell = Ostra::AudioClip::Create("Bell", 1000, 1, 100, false);
    std::shared_ptr<Ostra::AudioClip> gong = Ostra::AudioClip::Create("Gong", 1000, 1, 100, false);
    Kel::SceneSettings* scene = nullptr;
    Ostra::AudioSource* source = nullptr;
};

TEST_F(DefaultSound, WithoutADefaultSoundNothingPlays) {
    StartScene(false);
    // A null clip is dropped silently, without the message that a real clip gets below.
    scene->PlayDefaultSound(nullptr, false, false);
    // The first start stores the options' defaults; nothing else is logged.
    EXPECT_EQ(log.Count(Ostra::LogType::Log) - log.Count(Ostra::LogType::Log, "Ferrow Key '"), 0)
        << log.Dump();
    scene->PlayDefaultSound(bell, false, false);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Log,
                     "Cannot play audio 'Bell' since no Default Sound is defined in the scene - please "
                     "assign one in the Scene Manager."));
}

TEST_F(DefaultSound, OneShotsPlayOverWhateverPlays) {
    StartScene(true);
    scene->PlayDefaultSound(bell, false, false);
    scene->PlayDefaultSound(bell, false, false);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(DefaultSound, AvoidingARestartKeepsTheSameClipPlaying) {
    StartScene(true);
    scene->PlayDefaultSound(bell, false, true);
    EXPECT_EQ(source->clip(), bell);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);
    RunFrames(5);
    const float played = source->time();
    // The position must be above zero first, since a restarted clip would also read 0 and the
    // comparison below would prove nothing.
    ASSERT_GT(played, 0.0f);
    scene->PlayDefaultSound(bell, false, true);
    EXPECT_FLOAT_EQ(source->time(), played) << "not restarted";
    scene->PlayDefaultSound(gong, false, true);
    EXPECT_EQ(source->clip(), gong);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(DefaultSound, LoopingMakesTheClipTheSourcesOwn) {
    StartScene(true);
    scene->PlayDefaultSound(gong, true, false);
    EXPECT_EQ(source->clip(), gong);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(DefaultSound, WhilePausedItWarnsUnlessTheSoundPlaysWhilePaused) {
    StartScene(true);
    Kel::KickStarter::stateHandler()->SetEnforcePauseMode(true);
    scene->PlayDefaultSound(bell, false, false);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "Cannot play audio 'Bell' on Sound 'Speaker' while the game is paused - check 'Play "
                     "while game paused?' on the Sound component's Inspector."));
    // The warning does not stop the clip, so the count is 1 and not 0.
    EXPECT_EQ(source->oneShotCount(), 1) << "played all the same";

    // Without the clear, the first call's warning would still be counted.
    log.Clear();
    scene->defaultSound->playWhilePaused = true;
    scene->PlayDefaultSound(bell, false, false);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 0);
}

} // namespace
} // namespace KelTest
