/*
 * Plays timelines that hold speech clips and checks what the dialog then says. The fixture builds
 * a scene with one speaker, a timeline whose speech track finds that speaker by a number, and a
 * director that waits for Play. The playing tests set up their clips and settings first, then
 * start the director, step frames and read either the recorded events or whether the speaker is
 * still talking.
 */
#include "tests/speech/SpeechFixture.h"

#include "characters/Char.h"
#include "characters/PlayerTemplate.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "platform/SceneObject.h"
#include "platform/Timeline.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"
#include "speech/SpeechTrack.h"

#include <algorithm>
#include <memory>
#include <string>

namespace KelTest {
namespace {

using Kel::SpeechTrackPlaybackMode;

class SpeechTrackTest : public SpeechTest {
protected:
    void SetUp() override {
        SpeechTest::SetUp();
        speechManager->languages = {"English", "French"};
        AddLine(20, "Hello there.", {"Bonjour."});
        speechManager->scrollSubtitles = false;
        StartScene();
        ada = &MakeSpeaker("Ada");
        // The track stores no pointer to the character, only this number, so it must equal the
        // track's speakerConstantID below.
        ada->sceneObject().AddComponent<Kel::ConstantID>()->constantID = 55;
        timeline = std::make_shared<Ostra::TimelineAsset>("Scene");
        track = &timeline->CreateTrack<Kel::SpeechTrack>("Ada speaks");
        track->speakerConstantID = 55;
        director = Ostra::SceneObject::Create("Director")->AddComponent<Ostra::PlayableDirector>();
        // Keeps the director from starting by itself, so that a test can add its clips before it
        // calls Play.
        director->playOnAwake = false;
        // Timelines play in cutscenes, where lines are foreground lines.
        SetCutscene(true);
        // Drops what was recorded during the set-up, so that Starts and the check for no events
        // see only what the test causes.
        events.clear();
    }

    // The local shared pointer ends with this call, so the returned reference relies on the track
    // holding the clip. The default line ID is the one registered in SetUp.
    Kel::SpeechPlayableClip& AddClip(const std::string& text, double start, double duration,
                                     int lineID = 20) {
        auto clip = std::make_shared<Kel::SpeechPlayableClip>("Line");
        clip->speechPlayableData.lineID = lineID;
        clip->speechPlayableData.messageText = text;
        track->CreateClip(clip, start, duration);
        return *clip;
    }

    // Counts exact matches only: a translated text or another speaker's name is not counted.
    int Starts() const {
        return static_cast<int>(std::count(events.begin(), events.end(), "Start Ada: Hello there."));
    }
    bool AdaSpeaks() const { return Kel::KickStarter::dialog()->CharacterIsSpeaking(ada); }

    Kel::Char* ada = nullptr;
    std::shared_ptr<Ostra::TimelineAsset> timeline;
    Kel::SpeechTrack* track = nullptr;
    Ostra::PlayableDirector* director = nullptr;
};

// The clip stays active over many frames, yet the line may start only once; a start on each frame
// would give a count near 30.
TEST_F(SpeechTrackTest, AClipSpeaksItsLineOnceAsAForegroundLineThatCannotBeSkipped) {
    Kel::SpeechPlayableClip& clip = AddClip("Hello there.", 0.0, 1.0);
    director->Play(timeline);
    Step(30);
    EXPECT_EQ(Starts(), 1);
    ASSERT_NE(clip.LastSetBehaviour(), nullptr);
    const std::shared_ptr<Kel::Speech> line = clip.LastSetBehaviour()->GetSpeech();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isBackground);
    EXPECT_TRUE(line->preventSkipping);
    EXPECT_EQ(clip.speaker, ada);
}

TEST_F(SpeechTrackTest, ANaturalLineOutlivesItsClip) {
    // With no time limit on the line, the end of the clip is the only thing that could end it
    // here.
    speechManager->displayForever = true;
    AddClip("Hello there.", 0.0, 0.25);
    director->Play(timeline);
    Step(40);
    EXPECT_TRUE(AdaSpeaks());
}

TEST_F(SpeechTrackTest, AClipDurationLineEndsWhenNoClipIsActive) {
    speechManager->displayForever = true;
    track->playbackMode = SpeechTrackPlaybackMode::ClipDuration;
    AddClip("Hello there.", 0.0, 0.25);
    // The later clip keeps the timeline running through the gap, so the line ends because no clip
    // is active and not because the timeline is over.
    AddClip("Hello there.", 2.0, 0.25);
    director->Play(timeline);
    Step(8);
    EXPECT_TRUE(AdaSpeaks());
    Step(16);
    EXPECT_FALSE(AdaSpeaks());
}

TEST_F(SpeechTrackTest, AClipWithoutTextSpeaksNothing) {
    AddClip("", 0.0, 1.0);
    director->Play(timeline);
    Step(10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(track->GetClip(0)->GetDisplayName(), "Speech text");
}

TEST_F(SpeechTrackTest, TheLineIsSpokenInTheChosenLanguage) {
    Kel::Options::optionsData->language = 1;
    AddClip("Hello there.", 0.0, 1.0);
    director->Play(timeline);
    Step(2);
    EXPECT_NE(std::find(events.begin(), events.end(), "Start Ada: Bonjour."), events.end());
}

TEST_F(SpeechTrackTest, StoppingTheTimelineEndsTheSpeakersLine) {
    speechManager->displayForever = true;
    AddClip("Hello there.", 0.0, 5.0);
    director->Play(timeline);
    Step(4);
    ASSERT_TRUE(AdaSpeaks());
    director->Stop();
    // No frame runs after Stop, so the line has to end within that call.
    EXPECT_FALSE(AdaSpeaks());
}

TEST_F(SpeechTrackTest, APlayerLineOfAnAbsentPlayerIsNarrated) {
    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    Kel::PlayerTemplate entry;
    entry.ID = 3;
    // Player 3 is known to the settings but has no character in the scene. The track still holds
    // Ada's number, yet a player line does not fall back on her.
    settings->players.push_back(entry);
    track->isPlayerLine = true;
    track->playerID = 3;
    AddClip("Hello there.", 0.0, 1.0);
    director->Play(timeline);
    Step(2);
    EXPECT_TRUE(
        log.Contains("Cannot assign Player with ID = 3 because they are not currently in the scene."));
    EXPECT_NE(std::find(events.begin(), events.end(), "Start Narrator: Hello there."), events.end());
}

// The speaker is destroyed between the building of the timeline and its line: nothing is said,
// and stopping the timeline ends nobody else's line.
TEST_F(SpeechTrackTest, ASpeakerDestroyedBeforeItsLineSaysNothing) {
    speechManager->displayForever = true;
    // The late start leaves time to destroy the speaker after playback has begun but before the
    // clip is reached.
    AddClip("Hello there.", 0.5, 1.0);
    director->Play(timeline);
    Step(2);
    Ostra::Destroy(&ada->sceneObject());
    ada = nullptr;
    Step(2);
    // An unrelated narration that lasts forever, there to show whether Stop ends a line that the
    // track did not start.
    Kel::KickStarter::dialog()->StartDialog(nullptr, "Meanwhile.", false, -1, false, false);
    Step(40);
    // Searches for the words alone, so the line is also caught if another speaker or the narrator
    // says it.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.find("Hello there.") != std::string::npos; }),
              0);
    director->Stop();
    EXPECT_TRUE(Kel::KickStarter::dialog()->NarrationIsPlaying());
}

TEST_F(SpeechTrackTest, TheTrackOffersItsLinesForTranslation) {
    AddClip("Hello there.", 0.0, 1.0);
    AddClip("Goodbye.", 2.0, 1.0, 21);
    EXPECT_EQ(track->GetTranslatableString(1), "Goodbye.");
    EXPECT_EQ(track->GetTranslationID(1), 21);
    EXPECT_EQ(track->GetTranslationType(0), Kel::Kel_TextType::Speech);
    // Two clips give the indices 0 and 1; an index past the end yields an empty string.
    EXPECT_EQ(track->GetTranslatableString(2), "");
}

} // namespace
} // namespace KelTest
