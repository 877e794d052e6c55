/*
 * Checks the audio actions in two ways: through a background list stepped frame by frame where the
 * length of a wait matters, or by calling AssignValues and then Run or Skip directly where only
 * the immediate effect does. Clips are made with a chosen length, so the expected frame counts
 * follow from that length and a step of 0.1 s. Two music tracks are added to the settings before
 * the scene starts, and the tests refer to them by ID. The last test sends actions through a JSON
 * copy and compares their settings.
 */
#include "tests/actions/SystemActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionFootstepSounds.h"
#include "actions/ActionMixerSnapshot.h"
#include "actions/ActionMusic.h"
#include "actions/ActionSound.h"
#include "actions/ActionSoundShot.h"
#include "actions/ActionVolume.h"
#include "core/KickStarter.h"
#include "core/MusicStorage.h"
#include "core/SettingsManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"
#include "speech/Sound.h"
#include "speech/Soundtrack.h"

#include <limits>

namespace KelTest {
namespace {

// Samples per second of the clips made here, so a clip's sample count is its length in
// milliseconds: 2 s gives 2000 samples.
constexpr int frequency = 1000;

std::shared_ptr<Ostra::AudioClip> Clip(const std::string& name, float seconds) {
    return Ostra::AudioClip::Create(name, static_cast<int>(seconds * frequency), 1, frequency, false);
}

class SoundActions : public SystemActionsTest {
protected:
    // Called by the base SetUp just before the room is loaded, so both tracks are already in the
    // settings when the scene starts.
    void BeforeStart() override {
        for (int id : {1, 2}) {
            auto track = std::make_shared<Kel::MusicStorage>();
            track->ID = id;
            track->audioClip = Clip("Track " + std::to_string(id), 1.0f);
            settings->musicStorages.push_back(track);
        }
    }
    // The source is added before the Sound on the same object, so it is already there when the
    // Sound is created.
    Kel::Sound* MakeSound(const std::string& name) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->AddComponent<Ostra::AudioSource>();
        return object->AddComponent<Kel::Sound>();
    }
    // Frames of 0.1 s that the action's list lasts.
    int FramesRun(std::shared_ptr<Kel::Action> action) {
        Kel::Cutscene* list = MakeList("Sound", {std::move(action)});
        list->actionListType = Kel::ActionListType::RunInBackground;
        list->Interact();
        return RunUntilEnded(list, 200, 0.1f);
    }
    Kel::Music& Music() { return *Kel::KickStarter::music(); }
};

TEST_F(SoundActions, AWaitedTrackEndsTheWaitWhenItStopsOrIsReplaced) {
    auto play = Kel::ActionMusic::CreateNew_Play(1, false, false, 0.0f, false, false);
    play->willWaitComplete = true;
    const int frames = FramesRun(play);
    // One second at 0.1 s a frame is 10 frames. Up to three more are allowed for starting the list
    // and noticing that the track has ended.
    EXPECT_GE(frames, 10) << "the track lasts a second";
    EXPECT_LE(frames, 13);

    auto waited = Kel::ActionMusic::CreateNew_Play(1, false, false, 0.0f, false, false);
    waited->willWaitComplete = true;
    Kel::Cutscene* list = MakeList("Waited", {waited});
    list->actionListType = Kel::ActionListType::RunInBackground;
    list->Interact();
    // Two frames use about 0.2 s of the one-second track. Some 0.8 s is left, so a wait that ends
    // within two more frames must have been ended by the change of track.
    RunFrames(2, 0.1f);
    Music().Play(2, false, false, 0.0f);
    EXPECT_LE(RunUntilEnded(list, 200, 0.1f), 2);
}

TEST_F(SoundActions, AQueuedTrackIsNotWaitedFor) {
    // Track 1 is already playing, so track 2 has to queue behind it. The list may last one frame
    // at most, although the action carries a fade time of 1 s.
    Music().Play(1, true, false, 0.0f);
    auto queued = Kel::ActionMusic::CreateNew_Play(2, false, true, 1.0f, false, true);
    EXPECT_LE(FramesRun(queued), 1);
}

TEST_F(SoundActions, ASkippedTrackStartsWithNoFade) {
    auto play = Kel::ActionMusic::CreateNew_Play(2, true, false, 2.0f, false, true);
    // Values are assigned before each direct Run or Skip, since those work on what AssignValues
    // has prepared. Null means that there are no parameters to read from.
    play->AssignValues(nullptr);
    play->Skip();
    RunFrames(1);
    EXPECT_EQ(Music().GetCurrentTrackID(), 2);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_GT(Music().audioSource()->volume(), 0.0f) << "at full volume at once";
}

TEST_F(SoundActions, SoundObjectsPlayFadeAndWaitAsAsked) {
    struct Case {
        const char* name;
        Kel::SoundAction soundAction;
        float fadeTime;
        bool willWait;
        bool playing; // after the first call
        bool waits;   // the first call asks for more
    };
    // Not a number makes every ordered comparison false, so a test such as `fadeTime <= 0` would
    // not catch it. The case using it requires the same result as a zero time: the sound plays and
    // there is no wait.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"play", Kel::SoundAction::Play, 0.0f, false, true, false},
        {"play waited", Kel::SoundAction::Play, 0.0f, true, true, true},
        {"fade in of no time", Kel::SoundAction::FadeIn, 0.0f, true, true, false},
        {"fade in of a negative time", Kel::SoundAction::FadeIn, -1.0f, true, true, false},
        {"fade in of not a number", Kel::SoundAction::FadeIn, nan, true, true, false},
        {"fade in waited", Kel::SoundAction::FadeIn, 0.5f, true, true, true},
        {"fade out of no time", Kel::SoundAction::FadeOut, 0.0f, true, false, false},
        {"stop", Kel::SoundAction::Stop, 0.0f, true, false, false},
    };
    for (const Case& c : cases) {
        Kel::Sound* sound = MakeSound(c.name);
        // A sound that is to be faded out or stopped must be playing first; otherwise the expected
        // silence would hold even if the action did nothing.
        if (c.soundAction == Kel::SoundAction::FadeOut || c.soundAction == Kel::SoundAction::Stop) {
            sound->audioSource()->SetClip(Clip("Hum", 2.0f));
            sound->Play(true);
        }
        auto action = Kel::ActionSound::CreateNew_Play(sound, Clip("Bell", 2.0f));
        action->soundAction = c.soundAction;
        action->fadeTime = c.fadeTime;
        action->willWait = c.willWait;
        action->AssignValues(nullptr);
        // A non-zero result asks to be called again, so the check is only for zero or not,
        // whatever the length. A fade in over 0 s returns 0 although willWait is set, while one
        // over 0.5 s does not.
        const float wait = action->Run();
        EXPECT_EQ(wait != 0.0f, c.waits) << c.name;
        EXPECT_EQ(sound->IsPlaying(), c.playing) << c.name;
    }
}

TEST_F(SoundActions, ASoundAlreadyPlayingTheClipIsNotRestarted) {
    Kel::Sound* sound = MakeSound("Clock");
    const auto tick = Clip("Tick", 2.0f);
    sound->audioSource()->SetClip(tick);
    sound->Play(false);
    // Five frames bring the clip to about 0.5 s. No frame runs between reading `before` and the
    // final check, so the time must be unchanged, while a restart would have put it back to the
    // beginning.
    RunFrames(5, 0.1f);
    const float before = sound->audioSource()->time();
    ASSERT_GT(before, 0.0f);
    auto again = Kel::ActionSound::CreateNew_Play(sound, tick, 0.0f, false, true);
    again->AssignValues(nullptr);
    again->Run();
    EXPECT_FLOAT_EQ(sound->audioSource()->time(), before);
}

TEST_F(SoundActions, SkippingEndsAFadeOutAtOnceAndStartsNoWaitedSound) {
    Kel::Sound* sound = MakeSound("Hum");
    // The clip lasts 5 s and the fade 2 s, and no frame runs after Skip, so the silence can come
    // from neither the clip nor the fade running out.
    sound->audioSource()->SetClip(Clip("Hum", 5.0f));
    sound->Play(true);
    auto fadeOut = Kel::ActionSound::CreateNew_Stop(sound, 2.0f, true);
    fadeOut->AssignValues(nullptr);
    fadeOut->Skip();
    EXPECT_FALSE(sound->IsPlaying());

    // Nothing has been played on this second object, so silence at the end means that Skip did not
    // start the clip.
    Kel::Sound* bell = MakeSound("Bell");
    auto ring = Kel::ActionSound::CreateNew_Play(bell, Clip("Ring", 1.0f), 0.0f, false, false, true);
    ring->AssignValues(nullptr);
    ring->Skip();
    EXPECT_FALSE(bell->IsPlaying());
}

TEST_F(SoundActions, AOneShotIsWaitedForItsLengthAndStoppedWhenSkipped) {
    const auto chime = Clip("Chime", 0.7f);
    auto shot = Kel::ActionSoundShot::CreateNew(chime, nullptr, true);
    shot->AssignValues(nullptr);
    EXPECT_FLOAT_EQ(shot->Run(), 0.7f);
    // The test is not given the source that the action plays through, so it is searched for by
    // clip. The chime is used nowhere else, so a match has to be the one-shot.
    Ostra::AudioSource* sounding = nullptr;
    for (Ostra::AudioSource* source : Ostra::FindObjectsOfType<Ostra::AudioSource>())
        if (source->clip() == chime && source->isPlaying()) sounding = source;
    ASSERT_NE(sounding, nullptr);
    shot->Skip();
    EXPECT_FALSE(sounding->isPlaying());
}

TEST_F(SoundActions, VolumeChangesOfNoTimeAndSkippedOnesApplyAtOnce) {
    Kel::Sound* sound = MakeSound("Radio");
    auto now = Kel::ActionVolume::CreateNew(sound, 0.4f, 0.0f, true);
    now->AssignValues(nullptr);
    // A change over no time has nothing to wait for, so the result is 0 even though waiting was
    // asked for.
    EXPECT_EQ(now->Run(), 0.0f);
    EXPECT_FLOAT_EQ(sound->relativeVolume, 0.4f);

    auto slow = Kel::ActionVolume::CreateNew(sound, 0.8f, 3.0f, true);
    slow->AssignValues(nullptr);
    // The action has never been run, so Skip alone has to take the volume from 0.4 to the target
    // of 0.8, without the 3 s.
    slow->Skip();
    EXPECT_FLOAT_EQ(sound->relativeVolume, 0.8f);

    auto waited = Kel::ActionVolume::CreateNew(sound, 0.2f, 0.5f, true);
    // A change over 0.5 s needs at least 5 frames of 0.1 s. A list that never ended would give -1
    // and fail here too.
    EXPECT_GE(FramesRun(waited), 5);
}

TEST_F(SoundActions, ACopyKeepsTheSettings) {
    auto play = Kel::ActionMusic::CreateNew_Play(2, true, true, 1.5f, true, false);
    // The copy comes back as a general action, so it is cast to its own class. A copy of the wrong
    // class gives null, and the assert stops the test before any field is read.
    const auto copy = std::dynamic_pointer_cast<Kel::ActionMusic>(Kel::JsonAction::CreateCopy(play.get()));
    ASSERT_NE(copy, nullptr);
    // The fifth argument of the factory turns the play into a crossfade, so the copy has to keep
    // the resulting kind of action as well as the plain values.
    EXPECT_EQ(copy->musicAction, Kel::MusicAction::Crossfade);
    EXPECT_EQ(copy->trackID, 2);
    EXPECT_TRUE(copy->isQueued);
    EXPECT_FLOAT_EQ(copy->fadeTime, 1.5f);

    auto steps = Kel::ActionFootstepSounds::CreateNew(nullptr, Kel::FootstepSoundType::Run,
                                                      {Clip("Step 1", 0.2f), Clip("Step 2", 0.2f)});
    const auto stepsCopy =
        std::dynamic_pointer_cast<Kel::ActionFootstepSounds>(Kel::JsonAction::CreateCopy(steps.get()));
    ASSERT_NE(stepsCopy, nullptr);
    // Assets are shared and not duplicated: the copy must hold the very same clips, just as the
    // mixer copy below must hold the same snapshots and mixer.
    EXPECT_EQ(stepsCopy->newSounds, steps->newSounds);
    EXPECT_EQ(stepsCopy->footstepSoundType, Kel::FootstepSoundType::Run);

    auto mixer = std::make_shared<Ostra::AudioMixer>("Mixer");
    Kel::ActionMixerSnapshot::SnapshotMix quiet, loud;
    quiet.snapshot = mixer->AddSnapshot("Quiet");
    quiet.weight = 0.25f;
    loud.snapshot = mixer->AddSnapshot("Loud");
    auto mix = Kel::ActionMixerSnapshot::CreateNew_Mix({quiet, loud}, mixer, 0.5f);
    const auto mixCopy =
        std::dynamic_pointer_cast<Kel::ActionMixerSnapshot>(Kel::JsonAction::CreateCopy(mix.get()));
    ASSERT_NE(mixCopy, nullptr);
    ASSERT_EQ(mixCopy->snapshotMixes.size(), 2u);
    // The quiet snapshot was passed first, so finding it at index 0 also shows that the order of
    // the mix is kept.
    EXPECT_EQ(mixCopy->snapshotMixes[0].snapshot.Get(), quiet.snapshot.Get());
    EXPECT_FLOAT_EQ(mixCopy->snapshotMixes[0].weight, 0.25f);
    EXPECT_EQ(mixCopy->audioMixer, mixer);
}

} // namespace
} // namespace KelTest
