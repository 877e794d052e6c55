/*
 * Tests the volume, fades, pausing and saving of single sounds, and then the players for music and
 * ambience that queue, crossfade and resume tracks. The fixture starts a scene and fixes the
 * option volumes. A test then starts a sound or track, runs frames with Step and reads the audio
 * source. The timings rest on a step of 1/64 second, so Step(64) is one second. Saved state goes
 * through SoundState for a sound and MainData for the players, whose queue travels as text.
 */
#include "tests/speech/SpeechFixture.h"

#include "characters/Char.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/MusicStorage.h"
#include "core/SettingsManager.h"
#include "persistence/MainData.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"
#include "speech/Dialog.h"
#include "speech/Sound.h"
#include "speech/Soundtrack.h"
#include "speech/SpeechManager.h"

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace KelTest {
namespace {

using Kel::SoundType;

// The length is stored in samples, so a minute at the default rate is 60 * 44100 = 2646000. The
// position tests below count on that figure.
std::shared_ptr<Ostra::AudioClip> Clip(const std::string& name, float seconds, int frequency = 44100) {
    return Ostra::AudioClip::Create(name, static_cast<int>(seconds * static_cast<float>(frequency)), 1,
                                    frequency, false);
}

class SoundTest : public SpeechTest {
protected:
    void SetUp() override {
        SpeechTest::SetUp();
        StartScene();
        // Set after StartScene, on the live options. The three volumes differ so that a result
        // shows which option was applied.
        Kel::Options::optionsData->musicVolume = 0.8f;
        Kel::Options::optionsData->sfxVolume = 0.5f;
        Kel::Options::optionsData->speechVolume = 1.0f;
    }

    Kel::Sound& MakeSound(SoundType type, float relativeVolume = 1.0f) {
        // Numbering gives each object its own name. The first sound of a test is "Sound1", which
        // the deletion test expects in the log. The source gets a clip but is not started, so
        // tests call Play or FadeIn when they need sound.
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Sound" + std::to_string(++count));
        object->AddComponent<Ostra::AudioSource>()->SetClip(Clip("Clip", 10.0f));
        auto* sound = object->AddComponent<Kel::Sound>();
        sound->soundType = type;
        sound->relativeVolume = relativeVolume;
        return *sound;
    }

    // A voiced line that is playing, so that music and effects duck.
    void StartVoicedLine() {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Voice");
        auto* source = object->AddComponent<Ostra::AudioSource>();
        Kel::Char& speaker = MakeSpeaker("Ada");
        // The speaker needs its audio source before the dialog starts, as the voice clip is played
        // through it.
        speaker.speechAudioSource = source;
        SetCutscene(true);
        Runtime().StartDialog(&speaker, "Listen.", false, -1, false, false, Clip("Voice", 3.0f));
        // A failed ASSERT leaves only this helper, not the test that called it, which would go on
        // without a voice.
        ASSERT_TRUE(Runtime().AudioIsPlaying());
    }

    Kel::Music& TheMusic() { return *Kel::KickStarter::music(); }

    // Two tracks of a minute, 1 and 2.
    void AddTracks() {
        // The clips are named Track1 and Track2 after their IDs, so a test can tell from the clip
        // which track a source holds.
        for (int id : {1, 2}) {
            auto storage = std::make_shared<Kel::MusicStorage>();
            storage->ID = id;
            storage->audioClip = Clip("Track" + std::to_string(id), 60.0f);
            Kel::KickStarter::settingsManager()->musicStorages.push_back(storage);
        }
    }

    int count = 0;
};

// One row of the volume table. The flags choose whether the mixer applies the option volumes,
// whether the options are missing, and whether a voiced line is playing.
struct MaxVolumeCase {
    std::string name;
    SoundType type;
    float relativeVolume;
    bool throughMixer;
    bool noOptions;
    bool speechAudio;
    float expected;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const MaxVolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class MaxVolume : public SoundTest, public ::testing::WithParamInterface<MaxVolumeCase> {};

TEST_P(MaxVolume, IsTheRelativeVolumeTimesTheOptionAndTheDucking) {
    const MaxVolumeCase& c = GetParam();
    // Ducking is the share taken away, not the share left: 0.25 leaves 0.75 of the music and 0.5
    // leaves half of the effects.
    speechManager->musicDucking = 0.25f;
    speechManager->sfxDucking = 0.5f;
    Kel::KickStarter::settingsManager()->volumeControl =
        c.throughMixer ? Kel::VolumeControl::AudioMixerGroups : Kel::VolumeControl::AudioSources;
    if (c.speechAudio) StartVoicedLine();
    // Removed only after the voiced line has started, so the missing options are met by the sound
    // made below.
    if (c.noOptions) Kel::Options::optionsData = nullptr;
    Kel::Sound& sound = MakeSound(c.type, c.relativeVolume);
    // Set for each case, but it counts only for the Other type, where it takes the place of an
    // option volume.
    sound.otherVolume = 0.4f;
    sound.SetMaxVolume();
    EXPECT_FLOAT_EQ(sound.maxVolume, c.expected);
}

// Ducked music is 1 * 0.8 * 0.75 = 0.6 and ducked effects are 0.5 * 0.5 * 0.5 = 0.125. With mixer
// groups the 0.8 drops out, leaving 1 * 0.75. Without options, effects keep their relative volume
// of 0.7, while Other still uses its own: 0.5 * 0.4 = 0.2.
INSTANTIATE_TEST_SUITE_P(
    Sounds, MaxVolume,
    ::testing::Values(MaxVolumeCase{"MusicAtItsOption", SoundType::Music, 1.0f, false, false, false, 0.8f},
                      MaxVolumeCase{"MusicDucked", SoundType::Music, 1.0f, false, false, true, 0.6f},
                      MaxVolumeCase{"EffectsDucked", SoundType::SFX, 0.5f, false, false, true, 0.125f},
                      MaxVolumeCase{"SpeechNeverDucked", SoundType::Speech, 0.5f, false, false, true, 0.5f},
                      MaxVolumeCase{"OtherNeverDucked", SoundType::Other, 0.5f, false, false, true, 0.2f},
                      MaxVolumeCase{"MixerGroupsApplyTheOption", SoundType::Music, 0.5f, true, false, false,
                                    0.5f},
                      MaxVolumeCase{"MixerGroupsStillDuck", SoundType::Music, 1.0f, true, false, true, 0.75f},
                      MaxVolumeCase{"NoOptionsEffects", SoundType::SFX, 0.7f, false, true, false, 0.7f},
                      MaxVolumeCase{"NoOptionsOther", SoundType::Other, 0.5f, false, true, false, 0.2f}),
    [](const ::testing::TestParamInfo<MaxVolumeCase>& info) { return info.param.name; });

TEST_F(SoundTest, ACodeVolumeIsOneWhenTheMixerAppliesVolumes) {
    Kel::KickStarter::settingsManager()->volumeControl = Kel::VolumeControl::AudioMixerGroups;
    Kel::Sound& sound = MakeSound(SoundType::Other, 0.5f);
    // With mixer groups the given 0.3 counts as 1, so only the relative volume of 0.5 is left.
    // With audio sources the same call gives 0.5 * 0.3 = 0.15.
    sound.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(sound.maxVolume, 0.5f);
    Kel::KickStarter::settingsManager()->volumeControl = Kel::VolumeControl::AudioSources;
    sound.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(sound.maxVolume, 0.15f);
}

TEST_F(SoundTest, DuckingEndsWithTheVoicedLine) {
    speechManager->musicDucking = 0.25f;
    Kel::Sound& music = MakeSound(SoundType::Music);
    music.Play(true);
    // The test does not call SetMaxVolume itself. Starting and ending the line must each refresh a
    // sound that is already playing: 0.8 * 0.75 = 0.6, then 0.8 again.
    StartVoicedLine();
    EXPECT_FLOAT_EQ(music.maxVolume, 0.6f);
    Runtime().KillDialog(true, false);
    EXPECT_FLOAT_EQ(music.maxVolume, 0.8f);
}

TEST_F(SoundTest, AFadeInOfTwoSecondsIsAtHalfVolumeAfterOne) {
    Kel::Sound& sound = MakeSound(SoundType::Music);
    sound.FadeIn(2.0f, true);
    EXPECT_FLOAT_EQ(sound.audioSource()->volume(), 0.0f);
    Step(64);
    // Halfway through the fade the volume is half of the sound's maximum, 0.8 / 2, not half of
    // full volume.
    EXPECT_NEAR(sound.audioSource()->volume(), 0.4f, 1e-5f);
    EXPECT_TRUE(sound.IsFading());
    // One step more than the remaining second, so that the fade is certainly over and its time has
    // settled at 0.
    Step(65);
    EXPECT_FLOAT_EQ(sound.fadeTime, 0.0f);
    EXPECT_FLOAT_EQ(sound.audioSource()->volume(), 0.8f);
}

TEST_F(SoundTest, AFadeInWithoutAClipIsIgnored) {
    Kel::Sound& sound = MakeSound(SoundType::SFX);
    sound.audioSource()->SetClip(nullptr);
    sound.FadeIn(1.0f, false);
    EXPECT_FALSE(sound.IsFading());
    EXPECT_FALSE(sound.audioSource()->isPlaying());
}

// A fade-out whose time runs out exactly (0.2 - 0.1 - 0.1 is 0 in floats) stops the sound rather
// than playing on at full volume.
struct TurnOffCase {
    float frameTime;
    int frames;
};

void PrintTo(const TurnOffCase& c, std::ostream* os) {
    *os << c.frames << " frames of " << c.frameTime << " s";
}

class TurnOff : public SoundTest, public ::testing::WithParamInterface<TurnOffCase> {};

TEST_P(TurnOff, EndsStoppedAndNeverLouderWhilePlaying) {
    Kel::Sound& sound = MakeSound(SoundType::SFX);
    sound.Play(true);
    sound.TurnOff();
    float last = sound.audioSource()->volume();
    // Two frames more than the case names, so that a sound which started up again after its fade
    // would be caught.
    for (int i = 0; i < GetParam().frames + 2; ++i) {
        RunFrames(1, GetParam().frameTime);
        // The volume matters only while the source is heard. After the stop it may be set back for
        // the next start without breaking the rule.
        if (!sound.audioSource()->isPlaying()) continue;
        EXPECT_LE(sound.audioSource()->volume(), last) << "frame " << i;
        last = sound.audioSource()->volume();
    }
    EXPECT_FALSE(sound.audioSource()->isPlaying());
    EXPECT_FALSE(sound.IsFading());
}

INSTANTIATE_TEST_SUITE_P(Sounds, TurnOff, ::testing::Values(TurnOffCase{0.1f, 2}, TurnOffCase{0.05f, 5}));

TEST_F(SoundTest, AFadeOutOfASilentSoundStopsAtOnce) {
    Kel::Sound& sound = MakeSound(SoundType::SFX);
    std::vector<float> stops;
    // The handler holds a reference to a local vector, while the event is static and outlives the
    // test. It is registered under this owner so that it can be removed before the vector goes.
    Kel::EventManager::OnStopSound.Add(
        [&stops](Kel::Sound*, Ostra::AudioSource*, Ostra::AudioClip*, float fade) { stops.push_back(fade); },
        this);
    sound.FadeOut(1.0f);
    // One second was asked for, but the event reports 0 because nothing was playing that could
    // fade.
    EXPECT_EQ(stops, std::vector<float>{0.0f});
    EXPECT_FALSE(sound.IsFading());
    Kel::EventManager::OnStopSound.RemoveOwner(this);
}

TEST_F(SoundTest, EndOldLeavesARunningFadeOutAlone) {
    Kel::Sound& sound = MakeSound(SoundType::Music);
    sound.Play(true);
    sound.FadeOut(1.0f);
    // Some frames must pass first. If EndOld began the fade anew, the time left would jump back up
    // and the comparison would show it.
    Step(10);
    const float left = sound.fadeTime;
    sound.EndOld(SoundType::Music, nullptr);
    EXPECT_FLOAT_EQ(sound.fadeTime, left);
}

TEST_F(SoundTest, AGradualChangeReachesItsTargetWhenTheTimeRunsOut) {
    Kel::Sound& sound = MakeSound(SoundType::SFX);
    sound.Play(true);
    sound.ChangeRelativeVolume(0.0f, 4.0f);
    Step(128);
    // Two of the four seconds have passed, so the value is halfway from 1 to 0.
    EXPECT_NEAR(sound.relativeVolume, 0.5f, 1e-5f);
    Step(128);
    EXPECT_FLOAT_EQ(sound.relativeVolume, 0.0f);
    // A length of 0 applies the target at once, with no frame in between. The maximum volume
    // follows in the same call: 0.7 * 0.5 = 0.35.
    sound.ChangeRelativeVolume(0.7f, 0.0f);
    EXPECT_FLOAT_EQ(sound.relativeVolume, 0.7f);
    EXPECT_FLOAT_EQ(sound.maxVolume, 0.35f);
}

TEST_F(SoundTest, WhilePausedASoundStandsStillAndCountsAsPlaying) {
    Kel::Sound& sound = MakeSound(SoundType::SFX);
    sound.Play(true);
    sound.FadeOut(1.0f);
    Step(2);
    // The state change is handed to this sound directly. Its fade time must then stand still
    // through the ten frames, and it must still count as playing so that a pause is not taken for
    // the end.
    sound.OnEnterGameState(Kel::GameState::Paused);
    const float left = sound.fadeTime;
    Step(10);
    EXPECT_FLOAT_EQ(sound.fadeTime, left);
    EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(SoundTest, ARestoredRecordThatIsNotPlayingStopsTheSound) {
    Kel::Sound& sound = MakeSound(SoundType::SFX);
    sound.Play(true);
    Step(3);
    Kel::SoundState data;
    sound.GetSaveData(data);
    EXPECT_TRUE(data.isPlaying);
    EXPECT_TRUE(data.isLooping);
    EXPECT_FALSE(data.clipID.empty());
    // The record was taken from a playing sound, and only this flag is changed. The source must be
    // stopped even though the clip and loop fields are still filled in, and the relative volume is
    // restored all the same.
    data.isPlaying = false;
    data.relativeVolume = 0.3f;
    sound.LoadData(data);
    EXPECT_FALSE(sound.audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(sound.relativeVolume, 0.3f);
}

TEST_F(SoundTest, ARestoredFadeOrChangeWithoutItsLengthEndsAtOnce) {
    Kel::Sound& sound = MakeSound(SoundType::SFX);
    Kel::SoundState data;
    data.isPlaying = true;
    // The record gives the time left but not the full length, so no progress can be worked out.
    // One frame must finish both: the fade-out stops the sound, and the relative volume jumps to
    // 0.2, which gives 0.2 * 0.5 = 0.1.
    data.fadeTime = 0.5f;
    data.fadeType = 1;
    data.relativeChangeTime = 1.0f;
    data.targetRelativeVolume = 0.2f;
    sound.LoadData(data);
    Step();
    EXPECT_FALSE(sound.audioSource()->isPlaying()) << "the fade-out is over";
    EXPECT_FLOAT_EQ(sound.relativeVolume, 0.2f);
    EXPECT_FLOAT_EQ(sound.maxVolume, 0.1f);
}

TEST_F(SoundTest, ASurvivingSoundThatIsSilentIsDeletedWhenTheSceneIsLeft) {
    Kel::Sound& silent = MakeSound(SoundType::SFX);
    silent.surviveSceneChange = true;
    // The reference turns false once the object is destroyed, so the test can ask about it
    // afterwards without touching the Sound itself.
    const Ostra::Ref<Ostra::SceneObject> object(&silent.sceneObject());
    TheMusic().surviveSceneChange = true;
    TheMusic().TryDestroy();
    silent.TryDestroy();
    EXPECT_TRUE(log.Contains("Deleting Sound object 'Sound1' as it is not currently playing any sound."));
    Step();
    EXPECT_FALSE(object);
    EXPECT_TRUE(Kel::KickStarter::music() != nullptr) << "the music player is never removed";
}

// The soundtracks

TEST_F(SoundTest, AFadeOverAPlayingTrackFadesOutAndThenIn) {
    AddTracks();
    Kel::Music& music = TheMusic();
    music.Play(1, true, false, 0.0f);
    Step(4);
    // The returned time covers both halves: 2 seconds to fade out the old track and 2 to fade in
    // the new one.
    EXPECT_FLOAT_EQ(music.Play(2, true, false, 2.0f), 4.0f);
    // The fade-out loses two frames' worth of time per frame, so its 2 seconds are used up after
    // 64 steps. The new track still waits for the full 2 seconds, which leaves a second of
    // silence.
    Step(64);
    EXPECT_FALSE(music.audioSource()->isPlaying()) << "the fade-out runs twice a frame while the start waits";
    Step(64);
    EXPECT_EQ(music.audioSource()->clip()->name(), "Track2");
    EXPECT_TRUE(music.audioSource()->isPlaying());
    Step(64);
    // A quarter of the tolerance is more than one frame's change of 0.8 / 128, so it does not
    // matter on which exact frame the new track began.
    EXPECT_NEAR(music.audioSource()->volume(), 0.4f, 0.02f);
    Step(64);
    EXPECT_FLOAT_EQ(music.audioSource()->volume(), 0.8f);
    EXPECT_EQ(music.GetCurrentTrackID(), 2);
}

TEST_F(SoundTest, ACrossfadePlaysTheOldTrackOnAFadingChild) {
    AddTracks();
    Kel::Music& music = TheMusic();
    music.Play(1, true, false, 0.0f);
    Step(4);
    // Both tracks fade at the same time, so the whole change takes 2 seconds and not 4 as with
    // Play.
    EXPECT_FLOAT_EQ(music.Crossfade(2, true, false, 2.0f), 2.0f);
    ASSERT_EQ(music.crossfades.size(), 1u);
    Kel::MusicCrossfade* copy = music.crossfades.front().Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sceneObject().name(), "Music crossfade");
    EXPECT_EQ(copy->transform().parent(), &music.transform());
    // The old track moves to the child and the player itself takes the new one. Code that holds
    // the player's own source therefore sees the current track.
    EXPECT_EQ(copy->audioSource()->clip()->name(), "Track1");
    EXPECT_TRUE(copy->audioSource()->isPlaying());
    Step(64);
    EXPECT_NEAR(copy->audioSource()->volume(), 0.4f, 0.01f);
    EXPECT_NEAR(music.audioSource()->volume(), 0.4f, 0.01f);
    EXPECT_TRUE(music.IsCrossfading());
    Step(65);
    // The list still has its entry, but the copy it refers to is gone. The size of the list alone
    // does not tell whether a crossfade is running; IsCrossfading does.
    EXPECT_FALSE(music.crossfades.front());
    EXPECT_FALSE(music.IsCrossfading());
    EXPECT_FLOAT_EQ(music.audioSource()->volume(), 0.8f);
}

TEST_F(SoundTest, ARestartDestroysCrossfadeCopiesThatStillPlay) {
    AddTracks();
    Kel::Music& music = TheMusic();
    music.Play(1, true, false, 0.0f);
    Step(4);
    music.Crossfade(2, true, false, 2.0f);
    // Copied by value, because the restart empties the list and a reference into it would dangle.
    const Ostra::Ref<Kel::MusicCrossfade> copy = music.crossfades.front();
    Kel::KickStarter::eventManager()->Call_OnRestartGame();
    EXPECT_TRUE(music.crossfades.empty());
    EXPECT_FALSE(copy);
    EXPECT_EQ(Ostra::SceneObject::Find("Music crossfade"), nullptr);
}

TEST_F(SoundTest, AFirstTrackFadesInBrieflyOrPlaysAtOnceWhilePaused) {
    AddTracks();
    Kel::Music& music = TheMusic();
    // Even with a fade of 0, a first track gets a fade-in of a thousandth of a second. While
    // paused it starts directly and returns 0.
    EXPECT_FLOAT_EQ(music.Play(1, false, false, 0.0f), 0.001f);
    // Silences the player first, so that the second Play is again a first track and not a change
    // from track 1.
    music.StopAll(0.0f, false);
    Kel::KickStarter::stateHandler()->SetEnforcePauseMode(true);
    Step(2);
    EXPECT_FLOAT_EQ(music.Play(2, false, false, 0.0f), 0.0f);
    EXPECT_TRUE(music.audioSource()->isPlaying());
    Kel::KickStarter::stateHandler()->SetEnforcePauseMode(false);
}

TEST_F(SoundTest, ALoopingOverlapStartsPastItsThreshold) {
    AddTracks();
    Kel::Music& music = TheMusic();
    music.Play(1, true, false, 0.0f, false, 0, 3.0f);
    // An overlap of 3 seconds is 132300 samples, and 2646000 - 132300 = 2513700.
    EXPECT_EQ(Kel::Soundtrack::TransitionThreshold(*music.audioSource()->clip(), 3.0f), 2513700);
    Step(2);
    music.audioSource()->SetTimeSamples(2513700);
    // The threshold itself does not start the overlap. One sample further does.
    Step();
    EXPECT_FALSE(music.IsCrossfading());
    music.audioSource()->SetTimeSamples(2513701);
    Step();
    ASSERT_TRUE(music.IsCrossfading());
    EXPECT_LT(music.audioSource()->timeSamples(), 44100) << "the same clip starts again from its start";
    EXPECT_TRUE(music.audioSource()->loop);
    // The copy goes on from where the track was, while the player begins the same clip anew and
    // keeps looping.
    EXPECT_GT(music.crossfades.front()->audioSource()->timeSamples(), 2513700);
}

// Times from a damaged save: a transition longer than the track starts at its start, and fade
// times are kept to what a transition can use.
TEST_F(SoundTest, SavedTimesOutOfRangeAreClamped) {
    AddTracks();
    const Ostra::AudioClip& clip = *TheMusic().GetSoundtrack(1)->audioClip;
    // Each of these times gives far more samples than an int can hold, and converting such a float
    // is undefined in C++. The limit has to be applied before the conversion.
    for (const float t : {220502050.0f, 1e30f, std::numeric_limits<float>::infinity()})
        EXPECT_EQ(Kel::Soundtrack::TransitionThreshold(clip, t), 0) << t;
    // A negative overlap counts as none, so the threshold is the end of the clip.
    EXPECT_EQ(Kel::Soundtrack::TransitionThreshold(clip, -5.0f), clip.samples());
    // The fields are track, loop, fade time, crossfade and overlap. Times above an hour become
    // 3600 seconds, while "nan" and negative times become 0. The second entry has no overlap field
    // and is still read.
    const auto queue = Kel::Soundtrack::QueueFromString("1:1:0.5:0:220502050|2:0:1e30:1|1:0:nan:0:-4");
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_FLOAT_EQ(queue[0].fadeTime, 0.5f);
    EXPECT_FLOAT_EQ(queue[0].loopingOverlapTime, 3600.0f);
    EXPECT_FLOAT_EQ(queue[1].fadeTime, 3600.0f);
    EXPECT_FLOAT_EQ(queue[2].fadeTime, 0.0f);
    EXPECT_FLOAT_EQ(queue[2].loopingOverlapTime, 0.0f);
}

TEST_F(SoundTest, QueuedTracksStartInTurnAndAZeroFadeWaitsForTheEnd) {
    AddTracks();
    Kel::Music& music = TheMusic();
    music.Play(1, false, false, 0.0f);
    // Queued instead of started, so nothing fades now and 0 is returned. The playing track stays
    // at the front, which makes two entries.
    EXPECT_FLOAT_EQ(music.Play(2, false, true, 0.0f), 0.0f);
    ASSERT_EQ(music.queuedSoundtrack.size(), 2u);
    // A frame covers about 689 samples, so with 100 left the first track ends within the next two
    // frames.
    music.audioSource()->SetTimeSamples(60 * 44100 - 100);
    Step(2);
    EXPECT_EQ(music.GetCurrentTrackID(), 2);
    EXPECT_EQ(music.audioSource()->clip()->name(), "Track2");
}

TEST_F(SoundTest, StopAllOnASilentPlayerDoesNothing) {
    int stops = 0;
    Kel::EventManager::OnStopMusic.Add([&stops](float) { ++stops; }, this);
    // The player is silent, so the requested second of fading is not used: the result is 0 and no
    // stop event is sent.
    EXPECT_FLOAT_EQ(TheMusic().StopAll(1.0f), 0.0f);
    EXPECT_EQ(stops, 0);
    Kel::EventManager::OnStopMusic.RemoveOwner(this);
}

TEST_F(SoundTest, AStoppedQueueResumesWhereItWas) {
    AddTracks();
    Kel::Music& music = TheMusic();
    music.Play(1, true, false, 0.0f);
    Step(2);
    music.audioSource()->SetTimeSamples(100000);
    EXPECT_FLOAT_EQ(music.StopAll(1.0f, true), 1.0f);
    // The position is noted when StopAll is called. What still plays during the fade-out does not
    // move it.
    EXPECT_EQ(music.LastTimeSamples(), 100000);
    // Just over two seconds, so the fade of one second is done. Resuming needs a player that has
    // stopped, as the refusal at the end shows.
    Step(130);
    EXPECT_FALSE(music.audioSource()->isPlaying());
    music.ResumeLastQueue(0.0f, false);
    EXPECT_EQ(music.GetCurrentTrackID(), 1);
    EXPECT_EQ(music.audioSource()->timeSamples(), 100000);
    EXPECT_TRUE(music.audioSource()->isPlaying());
    music.ResumeLastQueue(0.0f, false);
    EXPECT_TRUE(log.Contains("Can't resume last stopped track, as a track is already playing."));
}

TEST_F(SoundTest, ATrackWithoutAClipIsRefused) {
    // AddTracks is not called here, so track 9 has no storage and no clip. The refusal must leave
    // no entry behind: the current track stays -1.
    EXPECT_FLOAT_EQ(TheMusic().Play(9, false, false, 1.0f), 0.0f);
    EXPECT_TRUE(log.Contains("Cannot play _Music - no AudioClip assigned to track 9!"));
    EXPECT_EQ(TheMusic().GetCurrentTrackID(), -1);
}

TEST_F(SoundTest, PlayingTheCurrentTrackAgainOnlyChangesItsLooping) {
    AddTracks();
    Kel::Music& music = TheMusic();
    music.Play(1, false, false, 0.0f);
    Step(2);
    music.audioSource()->SetTimeSamples(5000);
    // The track is already current, so neither the restart nor the fade takes place. The new
    // looping has to reach both the source and the queue entry, because the entry is what a save
    // writes.
    music.Play(1, true, false, 1.0f, true);
    EXPECT_TRUE(music.audioSource()->loop);
    EXPECT_TRUE(music.queuedSoundtrack.front().trackLoop);
    EXPECT_EQ(music.audioSource()->timeSamples(), 5000);
}

TEST(SoundtrackTexts, TheQueueTextReadsBackAsWritten) {
    const std::string text = "4:1:0:0:0|7:0:1.5:1:0";
    const std::vector<Kel::QueuedSoundtrack> queue = Kel::Soundtrack::QueueFromString(text);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].trackID, 4);
    EXPECT_TRUE(queue[0].trackLoop);
    EXPECT_FLOAT_EQ(queue[0].fadeTime, 0.0f);
    EXPECT_FALSE(queue[0].isCrossfade);
    EXPECT_EQ(queue[1].trackID, 7);
    EXPECT_FALSE(queue[1].trackLoop);
    EXPECT_FLOAT_EQ(queue[1].fadeTime, 1.5f);
    EXPECT_TRUE(queue[1].isCrossfade);
    EXPECT_FLOAT_EQ(queue[1].loopingOverlapTime, 0.0f);
    EXPECT_EQ(Kel::Soundtrack::QueueToString(queue), text);

    // Older texts have four fields without the overlap, which then reads as 0.
    const std::vector<Kel::QueuedSoundtrack> short4 = Kel::Soundtrack::QueueFromString("4:1:0:0");
    ASSERT_EQ(short4.size(), 1u);
    EXPECT_FLOAT_EQ(short4[0].loopingOverlapTime, 0.0f);
    // A part that is no number reads as 0 and the entry is kept. With its fade time at 0 the
    // crossfade flag is dropped as well, as there is no time to crossfade over.
    EXPECT_EQ(Kel::Soundtrack::QueueFromString("x:1:bad:1:0")[0].trackID, 0);
    EXPECT_FALSE(Kel::Soundtrack::QueueFromString("x:1:bad:1:0")[0].isCrossfade) << "no fade, no crossfade";
    EXPECT_TRUE(Kel::Soundtrack::QueueFromString("").empty());
    EXPECT_EQ(Kel::Soundtrack::SamplesToString(Kel::Soundtrack::SamplesFromString("1:44100|2:7")),
              "1:44100|2:7");
}

TEST_F(SoundTest, TheMainRecordCarriesTheQueueAndPositions) {
    AddTracks();
    Kel::Music& music = TheMusic();
    music.Play(1, true, false, 0.0f);
    // Queued behind track 1, so no crossfade begins yet. Its length and flag wait in the second
    // entry and appear in the saved text as "2:0:1.5:1:0".
    music.Crossfade(2, false, true, 1.5f);
    Step(2);
    music.audioSource()->SetTimeSamples(22050);
    music.SetSoundtrackSample(2, 9);
    Kel::MainData data;
    music.SaveMainData(data);
    EXPECT_EQ(data.musicQueueData, "1:1:0:0:0|2:0:1.5:1:0");
    EXPECT_EQ(data.musicTimeSamples, 22050);
    EXPECT_EQ(data.oldMusicTimeSamples, "2:9");

    // Clears the player so that what is checked below can only come from the record.
    music.ForceStopAll(0.0f, false);
    Kel::KickStarter::settingsManager()->restartMusicTrackWhenLoading = true;
    music.LoadMainData(data);
    EXPECT_EQ(music.GetCurrentTrackID(), 1);
    ASSERT_EQ(music.queuedSoundtrack.size(), 2u);
    // The setting affects the current track alone. Its saved position of 22050 is passed over,
    // while the remembered position of track 2 is still restored.
    EXPECT_EQ(music.audioSource()->timeSamples(), 0) << "restarted from its start";
    EXPECT_EQ(music.GetSoundtrackSample(2), 9);
}

TEST_F(SoundTest, ThroughTheirCommonBaseMusicAndAmbienceEachKeepOnlyTheirOwnFields) {
    static_assert(std::is_abstract_v<Kel::Soundtrack>, "only music and ambience say what they save");
    AddTracks();
    auto storage = std::make_shared<Kel::MusicStorage>();
    storage->ID = 5;
    storage->audioClip = Clip("Rain", 60.0f);
    Kel::KickStarter::settingsManager()->ambienceStorages.push_back(storage);
    // Both players are used through the base type, so each save and load must reach the right
    // override.
    Kel::Soundtrack& music = TheMusic();
    Kel::Soundtrack& ambience = *Kel::KickStarter::stateHandler()->GetAmbienceEngine();
    music.Play(2, true, false, 0.0f);
    ambience.Play(5, true, false, 0.0f);
    Step(2);

    Kel::MainData data;
    music.SaveMainData(data);
    EXPECT_EQ(data.musicQueueData, "2:1:0:0:0");
    // The ambience field is optional and may be unset after only the music has saved. Unset and
    // empty are both accepted.
    EXPECT_EQ(data.ambienceQueueData.value_or(""), "");
    ambience.SaveMainData(data);
    EXPECT_EQ(data.ambienceQueueData, "5:1:0:0:0");
    EXPECT_EQ(data.musicQueueData, "2:1:0:0:0");

    music.ForceStopAll(0.0f, false);
    ambience.ForceStopAll(0.0f, false);
    ambience.LoadMainData(data);
    EXPECT_EQ(ambience.GetCurrentTrackID(), 5);
    EXPECT_FALSE(music.IsPlaying()) << "the ambience's record leaves the music alone";
    music.LoadMainData(data);
    EXPECT_EQ(music.GetCurrentTrackID(), 2);
}

// Gaps are filled before the numbers go on: {1, 3} gives 0 and not 4. The first list is unsorted,
// as a lookup that relied on order would settle on an ID already in use.
TEST(MusicStorages, ANewTrackTakesTheFirstFreeIDWhateverTheOrder) {
    EXPECT_EQ(Kel::MusicStorage(std::vector<int>{2, 0, 1}).ID, 3);
    EXPECT_EQ(Kel::MusicStorage(std::vector<int>{1, 3}).ID, 0);
    EXPECT_EQ(Kel::MusicStorage(std::vector<int>{}).ID, 0);
    EXPECT_FLOAT_EQ(Kel::MusicStorage(std::vector<int>{0}).relativeVolume, 1.0f);
}

} // namespace
} // namespace KelTest
