/*
 * Plays spoken lines for two characters and the narrator, and checks how long a line lives and how
 * voice, scroll sound and lip sync follow it. Lines start through Say or StartDialog, join the
 * runtime's speechList, and leave it when they are replaced, killed or ended. Whether a line is a
 * background line depends on the cutscene state when it starts, so that state has to be set before
 * speaking. The lip sync tests use the same fixture and mostly call the shape generator directly,
 * comparing each shape's frame and time.
 */
#include "tests/speech/SpeechFixture.h"

#include "characters/Char.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/RuntimeVariables.h"
#include "persistence/Options.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"
#include "speech/Sound.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

#include <string>
#include <utility>
#include <vector>

namespace KelTest {
namespace {

using Kel::LipSyncMode;
using Ostra::LogType;

// Fixture with two speakers in a running cutscene, so a line is a blocking one unless the test
// leaves the cutscene first.
class SpeechRuntime : public SpeechTest {
protected:
    void SetUp() override {
        SpeechTest::SetUp();
        AddLine(12, "Stored words");
        AddLine(13, "Just once");
        speechManager->lines.back().onlyPlaySpeechOnce = true;
        StartScene();
        sam = &MakeSpeaker("Sam");
        ada = &MakeSpeaker("Ada");
        SetCutscene(true);
        events.clear();
    }

    // Both speakers are set once SetUp is done. A null speaker in a call stands for the narrator.
    Kel::Char* sam = nullptr;
    Kel::Char* ada = nullptr;
};

// Each speaker has one running line, and the narrator counts as a speaker too. The replaced line
// leaves the list at once and its stop event comes before the new start, but lip sync stays on
// throughout.
TEST_F(SpeechRuntime, ANewLineOfTheSameSpeakerEndsTheOldOneWithoutStoppingTheSpeaker) {
    speechManager->scrollSubtitles = false;
    speechManager->lipSyncMode = LipSyncMode::FromSpeechText;
    const auto first = Say(sam, "One");
    EXPECT_TRUE(sam->isLipSyncing);
    const auto other = Say(ada, "Two");
    const auto second = Say(sam, "Three");
    EXPECT_FALSE(first->isAlive);
    EXPECT_TRUE(sam->isLipSyncing) << "the speaker carries on with the new line";
    EXPECT_EQ(sam->activeSpeech.lock(), second);
    EXPECT_EQ(Runtime().speechList, (std::vector<std::shared_ptr<Kel::Speech>>{other, second}));
    const auto narration = Say(nullptr, "Four");
    const auto moreNarration = Say(nullptr, "Five");
    EXPECT_FALSE(narration->isAlive);
    EXPECT_EQ(Runtime().speechList.back(), moreNarration);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Start Sam: One", "Start Ada: Two", "Stop Sam", "Start Sam: Three",
                                        "Start Narrator: Four", "Stop Narrator", "Start Narrator: Five"}));
    // Every line is in the speech log.
    EXPECT_EQ(Kel::KickStarter::runtimeVariables()->GetSpeechLog().size(), 5u);
}

// The second line replaces the first, as both are Sam's, so only a background line is left.
// Passing true leaves background lines out of the question, which is why the two calls differ.
TEST_F(SpeechRuntime, LinesOutsideACutsceneAreBackgroundLines) {
    EXPECT_FALSE(Say(sam, "In the cutscene")->isBackground);
    SetCutscene(false);
    EXPECT_TRUE(Say(sam, "In gameplay")->isBackground);
    EXPECT_FALSE(Runtime().IsAnySpeechPlaying(true));
    EXPECT_TRUE(Runtime().IsAnySpeechPlaying(false));
}

// Three lines run at first: Sam's is blocking, Ada's and the narration are background lines. The
// two filters work together, so only Ada's ends: Sam's fails the first filter and the narration,
// which has no character, fails the second.
TEST_F(SpeechRuntime, KillingEndsEveryLineThatTheFiltersPass) {
    const auto blocking = Say(sam, "One");
    SetCutscene(false);
    const auto background = Say(ada, "Two");
    const auto narration = Say(nullptr, "Three");
    Runtime().KillDialog(true, true, Kel::SpeechMenuLimit::BackgroundOnly,
                         Kel::SpeechMenuType::CharactersOnly);
    EXPECT_FALSE(background->isAlive);
    EXPECT_EQ(Runtime().speechList.size(), 2u);
    Runtime().KillDialog(true, true);
    EXPECT_TRUE(Runtime().speechList.empty());
    EXPECT_FALSE(blocking->isAlive);
    EXPECT_FALSE(narration->isAlive);
    // The test still holds Sam's line through a shared pointer, so an expired pointer here means
    // that it was cleared, not that the line was destroyed.
    EXPECT_TRUE(sam->activeSpeech.expired());

    // Killing a line that has already left the list logs a message with the line's text and
    // changes nothing else.
    Runtime().KillDialog(blocking.get());
    EXPECT_TRUE(log.Contains(LogType::Log, "Cannot kill dialog 'One' because it is not in the speech list."));
    const auto again = Say(sam, "Again");
    Runtime().EndSpeechByCharacter(sam);
    EXPECT_FALSE(again->isAlive);
}

// Both lines have ended before the first frame, yet each frame takes out just one, in the order of
// the list. Code that waits for an empty list has to allow a frame for each ended line.
TEST_F(SpeechRuntime, OneLineLeavesTheListPerFrame) {
    const auto first = Say(sam, "One");
    const auto second = Say(ada, "Two");
    first->EndMessage(true);
    second->EndMessage(true);
    Step();
    EXPECT_EQ(Runtime().speechList, std::vector<std::shared_ptr<Kel::Speech>>{second});
    Step();
    EXPECT_TRUE(Runtime().speechList.empty());
    EXPECT_EQ(events.back(), "Stop Ada");
}

// A line started by ID takes its text from the speech manager, and an unknown ID gives null and a
// warning. A speak-once line starts the first time and gives null from then on, whether it is
// asked for with its text or by ID alone.
TEST_F(SpeechRuntime, LinesByIDAndSpeakOnceLines) {
    const auto stored = Runtime().StartDialog(sam, 12, false, false);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->FullText(), "Stored words");
    EXPECT_EQ(stored->LineID(), 12);
    EXPECT_TRUE(Runtime().LineIsPlaying(12));
    EXPECT_EQ(Runtime().GetLiveSpeechWithID(12), stored.get());
    EXPECT_EQ(Runtime().StartDialog(sam, 99, false, false), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Cannot start dialog because the line ID 99 was not found in the Speech "
                             "Manager."));
    EXPECT_NE(Say(ada, "Just once", 13), nullptr);
    EXPECT_EQ(Say(ada, "Just once", 13), nullptr);
    EXPECT_EQ(Runtime().StartDialog(ada, 13, false, false), nullptr);
    EXPECT_TRUE(Runtime().CharacterIsSpeaking(sam));
    EXPECT_FALSE(Runtime().NarrationIsPlaying());
    // Sam and Ada are both speaking; the answer is the one who started later.
    EXPECT_EQ(Runtime().GetSpeakingCharacter(), ada);
}

TEST_F(SpeechRuntime, NarrationWithAVoiceGetsTheNarratorsSource) {
    // The runtime creates the narrator's source itself and puts it under this object, so the
    // object has to exist before the line starts.
    Ostra::SceneObject::Create("_Sounds");
    // 44100 samples at 44100 a second make a clip of one second, or 64 frames.
    const auto clip = Ostra::AudioClip::Create("voice", 44100, 1, 44100, false);
    const auto line = Runtime().StartDialog(nullptr, "Once upon a time.", false, -1, false, false, clip);
    EXPECT_TRUE(line->hasAudio);
    ASSERT_NE(Runtime().narratorAudioSource.Get(), nullptr);
    Ostra::SceneObject& narrator = Runtime().narratorAudioSource.Get()->sceneObject();
    EXPECT_EQ(narrator.name(), "Narrator");
    ASSERT_NE(narrator.transform().parent(), nullptr);
    EXPECT_EQ(narrator.transform().parent()->sceneObject().name(), "_Sounds");
    EXPECT_TRUE(line->IsPlayingAudio());
    EXPECT_TRUE(Runtime().AudioIsPlaying());
    EXPECT_TRUE(Runtime().FoundAudio());
    // A voiced line is held half a second after its clip.
    const int frames = FramesUntil([&] { return !line->isAlive; });
    // 64 frames of clip and 32 of holding make 96; two frames either way are allowed.
    EXPECT_NEAR(frames, 64 + 32, 2);
}

// A missing source costs the line its voice, not its life: it still starts, with hasAudio false.
// Once Sam has a source the same call plays the clip, and killing the line also stops the source.
TEST_F(SpeechRuntime, AVoicedLineWithoutASourceWarns) {
    const auto clip = Ostra::AudioClip::Create("voice", 4410, 1, 44100, false);
    const auto line = Runtime().StartDialog(sam, "Hm.", false, -1, false, false, clip);
    EXPECT_FALSE(line->hasAudio);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Sam has no audio source component!"));
    sam->speechAudioSource = sam->sceneObject().AddComponent<Ostra::AudioSource>();
    const auto voiced = Runtime().StartDialog(sam, "Hm.", false, -1, false, false, clip);
    EXPECT_TRUE(voiced->hasAudio);
    EXPECT_TRUE(sam->speechAudioSource.Get()->isPlaying());
    // The clip lasts a tenth of a second and no frame has passed, so the source stops because of
    // the kill and not because the clip ran out.
    Runtime().KillDialog(voiced.get());
    EXPECT_FALSE(sam->speechAudioSource.Get()->isPlaying());
}

TEST_F(SpeechRuntime, TheScrollSoundPlaysOnTheSpeakersSource) {
    speechManager->textScrollCLip = Ostra::AudioClip::Create("tick", 44100, 1, 44100, false);
    speechManager->speechScrollAudioSource = Kel::SpeechScrollAudioSource::Speech;
    Say(sam, "Tick tock");
    Step(8);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Cannot play text scroll audio clip as the speaking character, Sam has "
                             "no Speech AudioSource defined"));
    // The source arrives while the line is already scrolling and is used for the characters still
    // to come, so it is looked up during the scroll and not just at the start.
    Ostra::AudioSource* source = sam->sceneObject().AddComponent<Ostra::AudioSource>();
    sam->speechAudioSource = source;
    Step(8);
    EXPECT_GT(source->oneShotCount(), 0);
}

// The voice's volume goes through the sound on the speech source, which the speech option and
// ducking also drive; through mixer groups the sound's own share stays whole.
TEST_F(SpeechRuntime, TheSpeechVolumeReachesTheVoiceThroughItsSound) {
    Ostra::SceneObject* voice = Ostra::SceneObject::Create("Voice");
    Ostra::AudioSource* source = voice->AddComponent<Ostra::AudioSource>();
    Kel::Sound* sound = voice->AddComponent<Kel::Sound>();
    sound->relativeVolume = 0.5f;
    sam->speechAudioSource = source;
    sam->speechSound = sound;
    sam->SetSpeechVolume(0.8f);
    EXPECT_FLOAT_EQ(sound->otherVolume, 0.8f);
    // The sound's own share times the speech volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(sound->maxVolume, 0.4f);
    settings->volumeControl = Kel::VolumeControl::AudioMixerGroups;
    sam->SetSpeechVolume(0.3f);
    EXPECT_FLOAT_EQ(sound->otherVolume, 1.0f);
    // Without a sound nothing is set on the source behind its back.
    sam->speechSound = nullptr;
    source->SetVolume(0.9f);
    sam->SetSpeechVolume(0.1f);
    EXPECT_FLOAT_EQ(source->volume(), 0.9f);
}

// Phonemes of the tests: each entry lists its spellings; its index is the frame.
const std::vector<std::string> phonemes = {"rest", "A/aa", "E/eh", "M/ma"};

// Adds a helper that turns generated shapes into pairs of frame and time, so that expected results
// can be written as plain lists.
class LipSync : public SpeechRuntime {
protected:
    // (frame, time after now) of each shape.
    std::vector<std::pair<int, float>> Shapes(LipSyncMode mode, const std::string& file,
                                              const std::string& text = "") {
        speechManager->phonemes = phonemes;
        // The asset's name is the one that the warnings about a bad file quote.
        const Ostra::TextAsset asset("lipsync", file);
        // Shapes carry absolute game time. Taking off the current time makes them start at 0,
        // whenever the test runs.
        const float now = Ostra::Time::time();
        std::vector<std::pair<int, float>> result;
        // The line ID 5 and the speaker matter: with an ID of -1 or a null speaker no file would
        // be read.
        for (const Kel::LipSyncShape& shape : Runtime().GenerateLipSyncShapes(mode, 5, sam, "", text, &asset))
            result.emplace_back(shape.frame, shape.timeIndex - now);
        return result;
    }
};

// Each result opens with a rest at time 0, and the shapes come out in order of time even where the
// file's lines are not. Times are compared with a small tolerance, because taking the game time
// off again costs some precision.
TEST_F(LipSync, PhonemeFilesAndTextGiveTimedShapes) {
    struct Case {
        std::string name;
        LipSyncMode mode;
        std::string file;
        std::string text;
        std::vector<std::pair<int, float>> shapes;
    };
    // In "Mama e" a character lasts 1/15 s. "Ma" matches the spelling "ma" whatever its case and
    // takes two characters, so the second "ma" starts at 2/15, the space rests at 4/15 and "e"
    // follows at 5/15. In the Pamela file frame 6 at 12 a second gives 0.5 s; the last line stands
    // after [Speech], so it leaves the rate alone and counts as an unknown phoneme at time 0. In
    // the Moho file the unknown "zz" gives a rest, while "rest" and "etc" give no shape at all.
    const std::vector<Case> cases = {
        {"from the text: longest spelling first, a rest for each unmatched character and at the end",
         LipSyncMode::FromSpeechText,
         "",
         "Mama e",
         {{0, 0.0f}, {3, 0.0f}, {3, 2.0f / 15}, {0, 4.0f / 15}, {2, 5.0f / 15}, {0, 6.0f / 15}}},
        {"Pamela: its own frame rate, a rest for an unknown phoneme, lines without ':' skipped",
         LipSyncMode::ReadPamelaFile,
         "framespersecond:12\r\n[Speech]\r\n6:EH,\r\n0:AA,\r\nno colon\r\n9:XX,\r\nframespersecond:30",
         "",
         {{0, 0.0f}, {1, 0.0f}, {0, 0.0f}, {2, 0.5f}, {0, 0.75f}}},
        {"SAPI at 60 a second",
         LipSyncMode::ReadSapiFile,
         "header\nphn 30 x x aa\nphn 120 x x zz\nphn 60 x x EH",
         "",
         {{0, 0.0f}, {1, 0.5f}, {2, 1.0f}, {0, 2.0f}}},
        {"Moho switch at 24 a second: rests and unknown 'etc' add nothing",
         LipSyncMode::ReadPapagayoFile,
         "MohoSwitch1\n\n12 M\n5 rest\n8 etc\n6 zz\n1 AA\nthree fields here\nx AA",
         "",
         {{0, 0.0f}, {1, 1.0f / 24}, {0, 6.0f / 24}, {3, 0.5f}}},
        {"the rest shape only for Vesko2D", LipSyncMode::Vesko2D, "", "Mama", {{0, 0.0f}}},
        {"nothing more without lip sync", LipSyncMode::Off, "", "Mama", {{0, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shapes = Shapes(c.mode, c.file, c.text);
        ASSERT_EQ(shapes.size(), c.shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            EXPECT_EQ(shapes[i].first, c.shapes[i].first) << "shape " << i;
            EXPECT_NEAR(shapes[i].second, c.shapes[i].second, 1e-5) << "shape " << i;
        }
    }
}

// The second line has too few fields. The whole file is then given up, including the good first
// line, so only the opening rest is left. The warning counts lines from 1.
TEST_F(LipSync, AMalformedFileGivesAnErrorAndNoShapes) {
    EXPECT_EQ(Shapes(LipSyncMode::ReadSapiFile, "phn 0 x x aa\nphn 10 aa\nphn 20 x x eh"),
              (std::vector<std::pair<int, float>>{{0, 0.0f}}));
    EXPECT_TRUE(
        log.Contains(LogType::Warning, "Cannot read the lipsync file 'lipsync': its line 2 has no phoneme."));
}

// A rate that is no number, zero or negative is refused with a warning, and the usual 24 a second
// stays: frame 12 then falls at 12 / 24 = 0.5 s.
TEST_F(LipSync, AFrameRateThatCannotBeReadKeepsTheRate) {
    for (const std::string rate : {"fast", "0", "-5"}) {
        SCOPED_TRACE(rate);
        // Each rate has to bring its own warning, so those of the round before are dropped.
        log.Clear();
        const auto shapes =
            Shapes(LipSyncMode::ReadPamelaFile, "framespersecond:" + rate + "\n[Speech]\n12:AA,");
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_NEAR(shapes[1].second, 0.5f, 1e-5);
        EXPECT_TRUE(
            log.Contains(LogType::Warning, "gives the frame rate '" + rate + "', which is not above 0"));
    }
}

// Reading the file would give two shapes, so a count of 1 means that only the opening rest was
// made. Each call takes away one condition: a line ID, a speaker, and the setting that looks for
// files.
TEST_F(LipSync, FilesAreReadOnlyForASpokenLineThatLooksForThem) {
    speechManager->phonemes = phonemes;
    const Ostra::TextAsset asset("lipsync", "phn 30 x x aa");
    EXPECT_EQ(Runtime().GenerateLipSyncShapes(LipSyncMode::ReadSapiFile, -1, sam, "", "", &asset).size(), 1u);
    EXPECT_EQ(Runtime().GenerateLipSyncShapes(LipSyncMode::ReadSapiFile, 5, nullptr, "", "", &asset).size(),
              1u);
    speechManager->searchAudioFiles = false;
    EXPECT_EQ(Runtime().GenerateLipSyncShapes(LipSyncMode::ReadSapiFile, 5, sam, "", "", &asset).size(), 1u);
}

TEST_F(LipSync, ASpokenLineStartsItsSpeakersLipSync) {
    speechManager->lipSyncMode = LipSyncMode::FromSpeechText;
    speechManager->phonemes = phonemes;
    const auto line = Say(sam, "ma");
    EXPECT_TRUE(sam->isLipSyncing);
    // Three shapes for "ma": the opening rest, frame 3 for the phoneme, and the closing rest.
    ASSERT_EQ(sam->lipSyncShapes.size(), 3u);
    EXPECT_EQ(sam->lipSyncShapes[1].frame, 3);
    Runtime().KillDialog(line.get());
    EXPECT_FALSE(sam->isLipSyncing);
    EXPECT_TRUE(sam->lipSyncShapes.empty());
    // The mode is read when a line starts, so the change shows with the next line.
    speechManager->lipSyncMode = LipSyncMode::Off;
    Say(sam, "ma");
    EXPECT_FALSE(sam->isLipSyncing);
}

} // namespace
} // namespace KelTest
