/*
 * Checks how a spoken line runs from start to end: what its tokens do to the text, how the text is
 * revealed, when the line pauses, ends or gives way to a skip, which menus may show it and how its
 * speaker is named. The tests work in a running scene with one character, in cutscene mode unless
 * they change it. They adjust the settings, start a line, step frames of a known length and
 * compare the shown text, the line's state or the recorded events.
 */
#include "tests/speech/SpeechFixture.h"

#include "characters/Char.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "interaction/Hotspot.h"
#include "menus/Menu.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

#include <functional>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::Speech;
using Ostra::LogType;

class SpeechLines : public SpeechTest {
protected:
    // The scene start has already copied the languages and lines when a test body begins, so a
    // test that changes those must work on the runtime copy or load them again. Clearing the
    // events comes last, so that expected lists begin with the test's own lines.
    void SetUp() override {
        SpeechTest::SetUp();
        StartScene();
        // Past the click block of the scene start.
        Step(20);
        sam = &MakeSpeaker("Sam");
        SetCutscene(true);
        events.clear();
    }

    // The distinct texts the line shows, in order, until it ends.
    std::vector<std::string> ShownTexts(const std::shared_ptr<Speech>& line, int limit = 2000) {
        std::vector<std::string> shown;
        // The text is read after each step, so what the line shows before its first frame is not
        // listed, while the frame that ends it still counts. Only neighbouring texts are compared:
        // a pause adds nothing, but a text that came back later would be listed again.
        for (int i = 0; i < limit && line->isAlive; ++i) {
            Step();
            if (shown.empty() || shown.back() != line->displayText) shown.push_back(line->displayText);
        }
        return shown;
    }

    Kel::Char* sam = nullptr;
};

TEST_F(SpeechLines, ANonScrollingLineHoldsAtATimedWaitThenShowsTheRest) {
    speechManager->scrollSubtitles = false;
    const auto line = Say(sam, "Look[wait:2] here");
    ASSERT_NE(line, nullptr);
    // Nine characters less the two seconds of waiting, at a tenth of a second each.
    EXPECT_FLOAT_EQ(line->endTime, 0.7f);
    EXPECT_FLOAT_EQ(line->minDisplayTime, 1.0f);
    EXPECT_EQ(line->FullText(), "Look here");
    Step();
    EXPECT_EQ(line->displayText, "Look");
    EXPECT_TRUE(line->IsPaused());
    const int paused = FramesUntil([&] { return !line->IsPaused(); });
    EXPECT_NEAR(paused, 2 * 64, 1);
    EXPECT_EQ(line->displayText, "Look here");
    // The first frame counted a frame of the display time before the pause began.
    const int shown = FramesUntil([&] { return !line->isAlive; });
    // 0.7 s is 44.8 frames, and less the one already counted 43.8, so 43 or 44 frames pass.
    EXPECT_NEAR(shown, 0.7f * 64 - 1, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Start Sam: Look here", "Stop Sam"}));
}

TEST_F(SpeechLines, AScrollingLineRevealsAtTheSpeedThenEndsAfterItsEndDelay) {
    const std::string text = "The key fits the old lock";
    ASSERT_EQ(text.size(), 25u);
    const auto line = Say(sam, text);
    // Until its first frame a scrolling line shows a single space rather than an empty text.
    EXPECT_EQ(line->displayText, " ");
    int completed = -1;
    // This handler joins the fixture's recorder, though both have the same owner: the list
    // expected below still holds the CompleteScroll record.
    Kel::EventManager::OnCompleteSpeechScroll.Add(
        [&](Kel::Char*, const std::string&, int) { completed = Ostra::Time::frameCount(); }, this);
    const int start = Ostra::Time::frameCount();
    Step(32);
    // Half a second at 25 characters a second gives 12.5, of which the 12 whole characters are
    // shown.
    EXPECT_EQ(line->displayText, "The key fits");
    // The count starts at 0 here, so the 32 frames already run are added to compare with the start
    // of the line.
    const int ended = FramesUntil([&] { return !line->isAlive; }) + 32;
    EXPECT_EQ(completed - start, 64) << "25 characters at speed 50 take 1 s";
    EXPECT_EQ(ended, 64 + 32) << "then the line stays half a second";
    EXPECT_EQ(events, (std::vector<std::string>{"Start Sam: " + text, "StartScroll Sam", "EndScroll Sam",
                                                "CompleteScroll Sam", "Stop Sam"}));
    EXPECT_TRUE(Runtime().speechList.empty());
}

// Tags take no scroll time and are never shown in part; a tag still open at the end of the shown
// text is closed there. With nothing revealed yet the text is empty, even when the line begins
// with a tag. In the nested case the inner tag closes before the outer one.
TEST_F(SpeechLines, RichTextScrollsAsWholeTags) {
    struct Case {
        std::string text;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"<b>ab</b>cd", {"", "<b>a</b>", "<b>ab</b>", "<b>ab</b>c", "<b>ab</b>cd"}},
        // A tag that opens where the shown part ends is shown opened and closed.
        {"x<color=red>yz</color>",
         {"", "x<color=red></color>", "x<color=red>y</color>", "x<color=red>yz</color>"}},
        {"<b><i>ab</i></b>", {"", "<b><i>a</i></b>", "<b><i>ab</i></b>"}},
        {"<b>a</b><i>b</i>", {"", "<b>a</b><i></i>", "<b>a</b><i>b</i>"}},
    };
    // Slow enough that every character shows for a frame.
    speechManager->textScrollSpeed = 5.0f;
    // At a tenth of the speed used above, a character takes about 26 frames. Each line is run to
    // its end, so the next case starts with none left over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto line = Say(sam, c.text);
        EXPECT_TRUE(line->usingRichText);
        EXPECT_EQ(line->log.textWithRichTextTags, c.text);
        std::vector<std::string> shown = ShownTexts(line);
        EXPECT_EQ(shown, c.shown);
    }
}

// The right-to-left flag is set on the runtime languages because the scene is already running.
// Characters appear from the last one backwards, and the first frame already shows one, so unlike
// the rich text cases the list has no empty text. The wait token leaves the text, and a pause
// would not show in the list, which drops repeats.
TEST_F(SpeechLines, RightToLeftTextRevealsFromItsEnd) {
    Languages().languageIsRightToLeft = {true};
    speechManager->textScrollSpeed = 5.0f;
    const auto line = Say(sam, "abc[wait:1]de");
    EXPECT_TRUE(line->isRTL);
    EXPECT_EQ(ShownTexts(line), (std::vector<std::string>{"e", "de", "cde", "bcde", "abcde"}));
}

// Follows tokens of several kinds through one line. The speaker token turns into plain text and
// leaves no gap, while the expression, the wait and both event tokens each leave one.
TEST_F(SpeechLines, TokensBecomeGapsAtTheirPoints) {
    speechManager->scrollSubtitles = false;
    Kel::Expression happy;
    happy.ID = 4;
    happy.label = "Happy";
    sam->expressions = {happy};
    Runtime().SetSpeechEventTokenKeys({"", "sfx"});
    Kel::EventManager::OnRequestSpeechTokenReplacement.Add(
        [](Speech*, const std::string& key, const std::string& value) {
            return key == "sfx" ? "*" + value + "*" : "";
        },
        this);
    const auto line = Say(sam, "[speaker] [expression:Happy]grins[wait]: [sfx:bell]done[sfx:]");
    ASSERT_EQ(line->speechGaps.size(), 4u);
    EXPECT_EQ(line->FullText(), "Sam grins: *bell*done**");
    // Gap positions count characters of the final text, after earlier tokens were replaced: "Sam "
    // gives 4, "Sam grins" gives 9 and "Sam grins: " gives 11. An event gap lies before its
    // replacement text, so the inserted "*bell*" does not move it.
    EXPECT_EQ(line->speechGaps[0].characterIndex, 4);
    EXPECT_EQ(line->speechGaps[0].expressionID, 4);
    EXPECT_EQ(line->speechGaps[1].characterIndex, 9);
    EXPECT_TRUE(line->speechGaps[1].pauseIsIndefinite);
    EXPECT_EQ(line->speechGaps[2].characterIndex, 11);
    EXPECT_EQ(line->speechGaps[2].tokenValue, "bell");
    EXPECT_EQ(line->speechGaps[3].tokenValue, "");

    // The first frame stops at the expression gap and applies it; the second goes on to the wait
    // and holds there. The event token behind the wait is reached only after the click.
    Step();
    EXPECT_EQ(sam->GetExpressionID(), 4);
    Step();
    EXPECT_EQ(line->displayText, "Sam grins");
    EXPECT_TRUE(line->pauseIsIndefinite);
    Click();
    Step(3);
    // The event of a token with no value is not raised.
    EXPECT_EQ(events, (std::vector<std::string>{"Start Sam: Sam grins: *bell*done**", "Token sfx=bell"}));

    // Narration takes no expression token: it stays in the text.
    const auto narration = Say(nullptr, "[expression:Happy]Hello");
    EXPECT_EQ(narration->FullText(), "[expression:Happy]Hello");
    EXPECT_TRUE(narration->speechGaps.empty());
}

// Both indexes refer to the text without its tokens: two characters precede the continue point and
// four precede the timed wait. The text after the hold is still part of the full text.
TEST_F(SpeechLines, TimedWaitsAndContinuePointsAroundAHold) {
    speechManager->scrollSubtitles = false;
    const auto line = Say(sam, "ab[continue]cd[wait:1]ef[hold]gh");
    EXPECT_EQ(line->FullText(), "abcdefgh");
    EXPECT_EQ(line->continueIndex, 2);
    EXPECT_TRUE(line->holdForever);
    ASSERT_EQ(line->speechGaps.size(), 1u);
    // The gap lies before the hold, so the hold does not move it.
    EXPECT_EQ(line->speechGaps[0].characterIndex, 4);
    Step();
    EXPECT_EQ(line->displayText, "abcd");
}

// Taking out the wait leaves "[continue]ab" with the pause four characters in, which is inside the
// second token. When that token goes too, only two characters remain, so the pause has to move
// back to 0, where the token began. Otherwise it would point past the end of the text.
TEST_F(SpeechLines, AGapInsideATokenStaysWithinTheText) {
    speechManager->scrollSubtitles = false;
    const auto line = Say(sam, "[con[wait]tinue]ab");
    EXPECT_EQ(line->FullText(), "ab");
    EXPECT_EQ(line->continueIndex, 0);
    ASSERT_EQ(line->speechGaps.size(), 1u);
    EXPECT_EQ(line->speechGaps[0].characterIndex, 0);
    Step();
    EXPECT_EQ(line->displayText, "");
    EXPECT_TRUE(line->pauseIsIndefinite);
}

// Each replacement gives back a token with the same key, so replacing until none is left would
// never finish. The pass limit ends it: every pass leaves one gap, and the last replacement stays
// in the text as it is.
TEST_F(SpeechLines, AReplacementThatHoldsItsOwnTokenStops) {
    Runtime().SetSpeechEventTokenKeys({"loop"});
    Kel::EventManager::OnRequestSpeechTokenReplacement.Add(
        [](Speech*, const std::string&, const std::string&) { return std::string("[loop:again]"); }, this);
    const auto line = Say(sam, "a[loop:go]b");
    EXPECT_EQ(line->FullText(), "a[loop:again]b");
    EXPECT_EQ(line->speechGaps.size(), static_cast<std::size_t>(Kel::KelGame::maxTokenPasses));
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "The speech token [loop:again] still gives tokens after 32 replacements"))
        << log.Dump();
}

// An indefinite pause must outlast the display time. Here that time is gone before the pause is
// reached, so a line ended by its timer alone would vanish with "cd" unseen.
TEST_F(SpeechLines, AnIndefinitePauseThatStartsAsTheTimeRunsOutWaitsForTheClick) {
    speechManager->scrollSubtitles = false;
    const auto line = Say(sam, "[wait:5]ab[wait]cd");
    // Frames of a tenth of a second use up the line's display time in its first frame.
    RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(line->endTime, 0.0f);
    // Sixty frames are 6 s, enough to pass the 5 s wait and reach the indefinite one. The hundred
    // frames further down add 10 s in which nothing but the pause keeps the line alive.
    RunFrames(60, 0.1f);
    EXPECT_EQ(line->displayText, "ab");
    EXPECT_TRUE(line->pauseIsIndefinite);
    EXPECT_TRUE(line->isAlive);
    EXPECT_TRUE(line->isSkippable);
    RunFrames(100, 0.1f);
    EXPECT_TRUE(line->isAlive);
    // The click runs its own frame of 1/64 s, whatever frame length the test uses around it.
    Click();
    RunFrames(3, 0.1f);
    EXPECT_FALSE(line->isAlive);
    EXPECT_EQ(events.back(), "Stop Sam");
}

// Ending an indefinite pause is not a skip, so the flag against skipping, the last argument here,
// does not block it. Without that the line could never go on.
TEST_F(SpeechLines, AnIndefinitePauseGivesWayEvenOnAnUnskippableLine) {
    speechManager->scrollSubtitles = false;
    const auto line = Runtime().StartDialog(sam, "ab[wait]cd", false, -1, false, true);
    Step(2);
    EXPECT_TRUE(line->IsPaused());
    Click();
    Step();
    EXPECT_FALSE(line->IsPaused());
    EXPECT_EQ(line->displayText, "abcd");
    // The rest of the line cannot be skipped.
    Step(20);
    // The frames before this click come to less than a third of a second. Waiting much longer
    // would let the display time run out and end the line without any skip.
    Click();
    Step();
    EXPECT_TRUE(line->isAlive);
}

// Each case clicks once at a chosen frame and checks whether that click ended the line. Cases
// differ in the settings, in cutscene mode and in the line's own flag against skipping.
TEST_F(SpeechLines, TheSkipRules) {
    struct Case {
        std::string name;
        std::function<void(Kel::SpeechManager&)> configure;
        bool cutscene;
        bool preventSkipping;
        int clickFrame;
        bool endsAtClick;
    };
    const auto skipping = [](Kel::SpeechManager& s) { s.allowSpeechSkipping = true; };
    const auto gameplaySkipping = [](Kel::SpeechManager& s) {
        s.allowSpeechSkipping = true;
        s.allowGameplaySpeechSkipping = true;
    };
    // A click runs one more frame, so clicks at 20 and 40 land after 21 and 41 frames, about 0.33
    // s and 0.64 s, on either side of the 0.5 s threshold. The last case ends although both skip
    // settings are off: a line that waits for the player has to accept a click.
    const std::vector<Case> cases = {
        {"blocking line, skipping off", [](Kel::SpeechManager&) {}, true, false, 20, false},
        {"blocking line, skipping on", skipping, true, false, 20, true},
        {"blocking line that cannot be skipped", skipping, true, true, 20, false},
        {"before the skip threshold",
         [](Kel::SpeechManager& s) {
             s.allowSpeechSkipping = true;
             s.skipThresholdTime = 0.5f;
         },
         true, false, 20, false},
        {"after the skip threshold",
         [](Kel::SpeechManager& s) {
             s.allowSpeechSkipping = true;
             s.skipThresholdTime = 0.5f;
         },
         true, false, 40, true},
        {"clicks do not skip",
         [](Kel::SpeechManager& s) {
             s.allowSpeechSkipping = true;
             s.canSkipWithMouseClicks = false;
         },
         true, false, 2, false},
        {"background line, gameplay skipping off", skipping, false, false, 20, false},
        {"background line, gameplay skipping on", gameplaySkipping, false, false, 20, true},
        // Outside a cutscene the line starts as a background line, which gameplay skipping governs.
        {"waiting line outside a cutscene", [](Kel::SpeechManager& s) { s.displayForever = true; }, false,
         false, 20, false},
        {"waiting line in a cutscene", [](Kel::SpeechManager& s) { s.displayForever = true; }, true, false,
         20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings object is shared by all cases, so what an earlier case switched on is put
        // back before the next one is configured.
        speechManager->allowSpeechSkipping = speechManager->allowGameplaySpeechSkipping = false;
        speechManager->displayForever = false;
        speechManager->canSkipWithMouseClicks = true;
        speechManager->skipThresholdTime = 0.0f;
        speechManager->scrollSubtitles = false;
        c.configure(*speechManager);
        SetCutscene(c.cutscene);
        // The text has 35 characters, about 3.5 s at a tenth of a second each, and the latest
        // check comes after 42 frames, or 0.66 s. A line found ended was therefore ended by the
        // click and not by its time.
        const auto line = Runtime().StartDialog(sam, "A line long enough to stay a while.", false, -1, false,
                                                c.preventSkipping);
        Step(c.clickFrame);
        Click();
        Step();
        EXPECT_EQ(!line->isAlive, c.endsAtClick);
        Runtime().KillDialog(true, true);
    }
}

// The first line starts in a cutscene and so blocks, but the cutscene is over when the click
// comes. That mismatch gives the warning and leaves the line up.
TEST_F(SpeechLines, AWaitingLineOutsideACutsceneWarnsAndAnySkipButtonSkips) {
    speechManager->displayForever = true;
    speechManager->scrollSubtitles = false;
    const auto line = Say(sam, "Well?");
    SetCutscene(false);
    Step();
    Click();
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Cannot skip the line Well? because it is not background speech but the "
                             "gameState is not a Cutscene!"));
    EXPECT_TRUE(line->isAlive);
    // A line that waits for the player would not end by itself, so it is removed before the second
    // half.
    Runtime().KillDialog(true, true);

    SetCutscene(true);
    speechManager->canSkipWithMouseClicks = false;
    // With mouse clicks ruled out, the named button is the way left to skip. Space is held for
    // exactly one frame, as in a click.
    Ostra::Input::DefineButton("SkipSpeech", {Ostra::KeyCode::Space});
    const auto next = Say(sam, "Well?");
    Step();
    Ostra::InputDriver::PressKey(Ostra::KeyCode::Space);
    Step();
    Ostra::InputDriver::ReleaseKey(Ostra::KeyCode::Space);
    EXPECT_FALSE(next->isAlive);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "Skip");
    EXPECT_EQ(events.back(), "Stop Sam");
}

// One click while the text is still scrolling either completes the text, jumps to the next wait,
// ends the line or does nothing, depending on the mode.
TEST_F(SpeechLines, SkippingWhileScrolling) {
    struct Case {
        Kel::IfSkipWhileScrolling mode;
        std::string shownAfterClick;
        bool paused;
        bool alive;
    };
    const std::vector<Case> cases = {
        // Timed waits are passed on the way to the end.
        {Kel::IfSkipWhileScrolling::DisplayFullText, "Hello there, how are you?", false, true},
        {Kel::IfSkipWhileScrolling::SkipToNextWaitToken, "Hello", true, true},
        {Kel::IfSkipWhileScrolling::EndLine, "", false, false},
        {Kel::IfSkipWhileScrolling::DoNothing, "H", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        speechManager->allowSpeechSkipping = true;
        speechManager->textScrollSpeed = 10.0f;
        speechManager->ifSkipWhileScrolling = c.mode;
        Step(20);
        const auto line = Say(sam, "Hello[wait:1] there, how are you?");
        // Speed 10 reveals five characters a second, so 16 frames, or 0.25 s, give one whole
        // character. The second is due after 0.4 s, about 26 frames, so an ignored click still
        // finds "H" in the frame it runs.
        Step(16);
        ASSERT_EQ(line->displayText, "H");
        Click();
        // The text of a line that has ended is not compared; the empty text in that case only
        // fills the field.
        if (c.alive) {
            EXPECT_EQ(line->displayText, c.shownAfterClick);
        }
        EXPECT_EQ(line->IsPaused(), c.paused);
        EXPECT_EQ(line->isAlive, c.alive);
        Runtime().KillDialog(true, true);
    }
}

// Runs one blocking line and two background lines through the filters a subtitle menu can set. The
// first line is started in cutscene mode and the others after it is switched off, which makes the
// difference.
TEST_F(SpeechLines, WhichSubtitleMenusMayShowALine) {
    Kel::Char& ada = MakeSpeaker("Ada");
    ada.speechLabel = "Lady Ada";
    ada.transform().SetPosition({30.0f, 0.0f, 0.0f});
    Ostra::SceneObject* playerObject = Ostra::SceneObject::Create("Hero");
    auto* hero = playerObject->AddComponent<Kel::Player>();
    Kel::KickStarter::SetPlayer(hero);

    const auto line = Say(&ada, "Good evening.");
    SetCutscene(false);
    const auto background = Say(nullptr, "Rain.");
    const auto heroLine = Say(hero, "Hm.");
    struct Case {
        std::string name;
        const Speech* speech;
        Kel::SpeechMenuLimit limit;
        Kel::SpeechMenuType type;
        std::string characters;
        Kel::SpeechProximityLimit proximity;
        float distance;
        bool shows;
    };
    using Limit = Kel::SpeechMenuLimit;
    using Type = Kel::SpeechMenuType;
    using Near = Kel::SpeechProximityLimit;
    // Names in the list are separated by semicolons, and extra ones at either end do no harm. A
    // character with a speech label is matched by the label and not by the object name, and the
    // player by the word Player. Narration has no name to match and fails both kinds of list, even
    // an empty one. Ada stands at x = 30, so a distance of 10 keeps her line out and 40 lets it
    // in.
    const std::vector<Case> cases = {
        {"all", line.get(), Limit::All, Type::All, "", Near::NoLimit, 0, true},
        {"blocking only", line.get(), Limit::BlockingOnly, Type::All, "", Near::NoLimit, 0, true},
        {"blocking only, background", background.get(), Limit::BlockingOnly, Type::All, "", Near::NoLimit, 0,
         false},
        {"background only", background.get(), Limit::BackgroundOnly, Type::All, "", Near::NoLimit, 0, true},
        {"characters only, narration", background.get(), Limit::All, Type::CharactersOnly, "", Near::NoLimit,
         0, false},
        {"narration only", background.get(), Limit::All, Type::NarrationOnly, "", Near::NoLimit, 0, true},
        {"specific, by label", line.get(), Limit::All, Type::SpecificCharactersOnly, "Lady Ada",
         Near::NoLimit, 0, true},
        {"specific, by object name", line.get(), Limit::All, Type::SpecificCharactersOnly, "Ada;",
         Near::NoLimit, 0, false},
        {"specific, the player", heroLine.get(), Limit::All, Type::SpecificCharactersOnly, ";Player;",
         Near::NoLimit, 0, true},
        {"specific, narration", background.get(), Limit::All, Type::SpecificCharactersOnly, "", Near::NoLimit,
         0, false},
        {"all except", line.get(), Limit::All, Type::AllExceptSpecificCharacters, ";Lady Ada;", Near::NoLimit,
         0, false},
        {"all except the player", heroLine.get(), Limit::All, Type::AllExceptSpecificCharacters, "Player",
         Near::NoLimit, 0, false},
        {"all except, narration", background.get(), Limit::All, Type::AllExceptSpecificCharacters, "",
         Near::NoLimit, 0, false},
        {"too far from the player", line.get(), Limit::All, Type::All, "", Near::LimitByDistanceToPlayer, 10,
         false},
        {"near enough to the player", line.get(), Limit::All, Type::All, "", Near::LimitByDistanceToPlayer,
         40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.speech->HasConditions(c.limit, c.type, c.characters, c.proximity, c.distance), c.shows);
    }

    Kel::Menu menu;
    menu.appearType = Kel::AppearType::WhenSpeechPlays;
    EXPECT_TRUE(line->MenuCanShow(&menu));
    EXPECT_FALSE(line->MenuCanShow(nullptr));
    // Once a line has been continued, a menu may show it only if it is set to one menu per speech.
    line->continueState = Speech::ContinueState::Continued;
    EXPECT_FALSE(line->MenuCanShow(&menu));
    menu.oneMenuPerSpeech = true;
    EXPECT_TRUE(line->MenuCanShow(&menu));
}

// The name in the log and the name for display are found by different rules, so each speaker is
// checked for one or both.
TEST_F(SpeechLines, SpeakerNamesForTheLogAndForDisplay) {
    speechManager->languages = {"English", "French"};
    Ostra::SceneObject* playerObject = Ostra::SceneObject::Create("Hero");
    auto* hero = playerObject->AddComponent<Kel::Player>();
    Kel::KickStarter::SetPlayer(hero);
    Kel::Char& guard = MakeSpeaker("Guard");
    guard.sceneObject().AddComponent<Kel::Hotspot>()->hotspotName = "Night guard";
    Kel::Char& ada = MakeSpeaker("Ada");
    ada.speechLabel = "Lady Ada";
    ada.displayLineID = 30;
    Kel::SpeechLine label(30, "Lady Ada", Kel::Kel_TextType::Character);
    label.translationText = {"Dame Ada"};
    speechManager->lines.push_back(label);
    // The languages and the label line were added after the scene start had made its copy, so they
    // are loaded again before a name can be translated.
    Languages().LoadAssetBundle(0);

    // By default the log has the fixed word Player, while the speaker token already gives the
    // object's name. The setting changed below brings the real name into the log as well.
    EXPECT_EQ(Say(hero, "[speaker] here.")->log.speakerName, "Player");
    EXPECT_EQ(Say(hero, "[speaker] here.")->FullText(), "Hero here.");
    speechManager->usePlayerRealName = true;
    EXPECT_EQ(Say(hero, "Me.")->log.speakerName, "Hero");
    const auto guardLine = Say(&guard, "Halt.");
    // The log takes the hotspot's name where the character has one; the display name stays that of
    // the object.
    EXPECT_EQ(guardLine->log.speakerName, "Night guard");
    EXPECT_EQ(guardLine->GetSpeaker(0), "Guard");
    const auto adaLine = Say(&ada, "Hello.");
    EXPECT_EQ(adaLine->GetSpeaker(0), "Lady Ada");
    // Language 0 is the original text, so language 1 reads the first entry of the translations.
    EXPECT_EQ(adaLine->GetSpeaker(1), "Dame Ada");
    EXPECT_EQ(Say(nullptr, "Rain.")->log.speakerName, "Narrator");
    // The latest line is narration, which the log calls Narrator but which has an empty name for
    // display.
    EXPECT_EQ(Runtime().GetSpeaker(0), "");
}

} // namespace
} // namespace KelTest
