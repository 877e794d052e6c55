#include "platform/AudioListener.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;

class Audio : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clip = AudioClip::Create("Theme", 2000, 1, 1000, false); // 2 seconds
        source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    std::shared_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(Audio, PositionAdvancesWithUnscaledTimeAndPitch) {
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        int frames;
        int samples;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"three quarter-second frames", 1.0f, false, 3, 750, true},
        {"double pitch", 2.0f, false, 3, 1500, true},
        {"reaching the end stops and rewinds", 1.0f, false, 8, 0, false},
        {"running past the end stops", 2.0f, false, 5, 0, false},
        {"looping wraps", 1.0f, true, 9, 250, true},
        {"half pitch looping", 0.5f, true, 18, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        auto* s = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->pitch = c.pitch;
        s->loop = c.loop;
        s->Play();
        Time::SetTimeScale(0.0f); // sound ignores the time scale
        RunFrames(c.frames, 0.25f);
        EXPECT_EQ(s->timeSamples(), c.samples);
        EXPECT_FLOAT_EQ(s->time(), c.samples / 1000.0f);
        EXPECT_EQ(s->isPlaying(), c.playing);
    }
}

TEST_F(Audio, ListenerPauseFreezesUnlessIgnored) {
    auto* music = SceneObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(clip);
    music->ignoreListenerPause = true;
    source->Play();
    music->Play();
    RunFrames(1, 0.25f);
    AudioListener::SetPause(true);
    RunFrames(2, 0.25f);
    EXPECT_EQ(source->timeSamples(), 250);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(music->timeSamples(), 750);
    AudioListener::SetPause(false);
    RunFrames(1, 0.25f);
    EXPECT_EQ(source->timeSamples(), 500);
}

TEST_F(Audio, PauseStopAndPositionSetting) {
    source->Play();
    RunFrames(2, 0.25f);
    source->Pause();
    RunFrames(2, 0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 500);
    source->UnPause();
    RunFrames(1, 0.25f);
    EXPECT_EQ(source->timeSamples(), 750);

    source->SetTime(1.5f);
    EXPECT_EQ(source->timeSamples(), 1500);
    source->SetTimeSamples(5000);
    EXPECT_EQ(source->timeSamples(), 1999);
    EXPECT_TRUE(log.Contains(LogType::Warning, "outside the clip"));

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    source->SetTimeSamples(400); // Play starts where the source stands
    source->Play();
    RunFrames(1, 0.25f);
    EXPECT_EQ(source->timeSamples(), 650);
}

TEST_F(Audio, DelayedPlayWaitsFirst) {
    source->PlayDelayed(0.375f);
    RunFrames(1, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    RunFrames(1, 0.25f);
    EXPECT_EQ(source->timeSamples(), 125);
}

TEST_F(Audio, OneShotsPlayInParallelAndEndWithTheirClip) {
    auto click = AudioClip::Create("Click", 300, 1, 1000, false);
    auto bang = AudioClip::Create("Bang", 600, 2, 1000, false);
    source->PlayOneShot(click);
    source->PlayOneShot(bang, 0.5f);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_TRUE(source->isPlaying());
    RunFrames(2, 0.25f);
    EXPECT_EQ(source->oneShotCount(), 1);
    RunFrames(1, 0.25f);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "null AudioClip"));
}

TEST_F(Audio, ClipAtPointMakesATemporaryObject) {
    AudioSource::PlayClipAtPoint(AudioClip::Create("Boom", 500, 1, 1000, false), {1, 2, 3}, 0.5f);
    SceneObject* temporary = SceneObject::Find("One shot audio");
    ASSERT_NE(temporary, nullptr);
    Ref<SceneObject> handle(temporary);
    auto* s = temporary->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    RunFrames(1, 0.25f);
    EXPECT_TRUE(handle);
    RunFrames(1, 0.25f);
    EXPECT_FALSE(handle);
}

TEST_F(Audio, PlayOnAwakeAndDisabledSources) {
    SceneObject* object = SceneObject::Create("Ambience");
    object->SetActive(false);
    auto* s = object->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Can not play a disabled audio source"));
    object->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    object->SetActive(false); // disabling stops
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, OutputDataComesFromThePlayPosition) {
    auto voice = AudioClip::Create("Voice", 1000, 2, 1000, false);
    std::vector<float> pcm(2000);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = (i % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>(i / 2) / 1000.0f;
    ASSERT_TRUE(voice->SetData(pcm, 0));
    source->SetClip(voice);
    source->SetVolume(0.5f);
    std::vector<float> out(4, 9.0f);
    source->GetOutputData(out, 0);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f)); // silent before playing

    source->Play();
    RunFrames(1, 0.25f);
    source->GetOutputData(out, 1);
    EXPECT_FLOAT_EQ(out[0], -0.125f);
    EXPECT_FLOAT_EQ(out[3], -0.1265f);
    source->GetOutputData(out, 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "channel 2"));

    source->SetClip(clip); // a clip without data reads as zeros
    source->Play();
    source->GetOutputData(out, 0);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

TEST_F(Audio, ClipCreationAndDataChecks) {
    EXPECT_EQ(AudioClip::Create("Bad", 0, 1, 1000, false), nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    std::vector<float> data(2);
    EXPECT_FALSE(clip->GetData(data, 2000));
    EXPECT_TRUE(clip->SetData({0.5f, 0.25f}, 1999)); // wraps to the start
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.25f);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

class Mixer : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mixer = std::make_shared<AudioMixer>("Main");
        mixer->AddParameter("MusicVolume", 0.0f);
        mixer->AddParameter("Reverb", -10.0f, false);
        normal = mixer->AddSnapshot("Normal");
        quiet = mixer->AddSnapshot("Quiet");
        quiet->SetValue("MusicVolume", -80.0f);
        quiet->SetValue("Reverb", 0.0f);
        loud = mixer->AddSnapshot("Loud");
        loud->SetValue("MusicVolume", 20.0f);
    }
    float Music() const {
        float value = 0.0f;
        EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
        return value;
    }
    std::shared_ptr<AudioMixer> mixer;
    AudioMixerSnapshot* normal = nullptr;
    AudioMixerSnapshot* quiet = nullptr;
    AudioMixerSnapshot* loud = nullptr;
};

TEST_F(Mixer, SnapshotTransitionMovesLinearly) {
    quiet->TransitionTo(2.0f);
    const std::vector<std::pair<int, float>> samples = {
        {0, 0.0f}, {1, -20.0f}, {2, -40.0f}, {4, -80.0f}, {5, -80.0f}};
    int framesRun = 0;
    for (const auto& [frames, expected] : samples) {
        RunFrames(frames - framesRun, 0.5f);
        framesRun = frames;
        EXPECT_FLOAT_EQ(Music(), expected) << "after " << frames << " frames";
    }
    EXPECT_FALSE(mixer->inTransition());

    normal->TransitionTo(1.0f); // starts from where the last one ended
    RunFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(Music(), -40.0f);
}

TEST_F(Mixer, WeightedBlendOfTwoSnapshots) {
    mixer->TransitionToSnapshots({quiet, loud}, {1.0f, 3.0f}, 0.0f);
    EXPECT_FLOAT_EQ(Music(), -5.0f); // 0.25 x -80 + 0.75 x 20
    mixer->TransitionToSnapshots({quiet, loud}, {0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "add up to 0"));
    mixer->TransitionToSnapshots({quiet}, {0.5f, 0.5f}, 1.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "one weight per snapshot"));
    EXPECT_FLOAT_EQ(Music(), -5.0f);
}

TEST_F(Mixer, SetFloatOverridesSnapshotsUntilCleared) {
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -6.0f));
    quiet->TransitionTo(1.0f);
    RunFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(Music(), -6.0f);
    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_FLOAT_EQ(Music(), -40.0f); // the snapshot kept moving underneath

    float value = 0.0f;
    EXPECT_FALSE(mixer->SetFloat("Reverb", 1.0f)); // not exposed
    EXPECT_FALSE(mixer->GetFloat("Missing", value));
}

TEST_F(Mixer, GroupsAndSnapshotsByName) {
    auto music = mixer->AddGroup("Music");
    auto stingers = mixer->AddGroup("Stingers", music.get());
    mixer->AddGroup("SFX");
    EXPECT_EQ(stingers->path(), "Master/Music/Stingers");
    EXPECT_EQ(stingers->audioMixer(), mixer.get());
    const auto found = mixer->FindMatchingGroups("Music");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], music);
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);
    EXPECT_EQ(mixer->FindSnapshot("Quiet"), quiet);
    EXPECT_EQ(mixer->FindSnapshot("None"), nullptr);
}

} // namespace
