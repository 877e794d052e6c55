/*
 * Plays dialogue actions in small cutscenes, or runs and skips them by hand, and checks which
 * lines appear, when they appear and how long the list waits. The speech manager is set up before
 * the scene starts. A listener on the start-of-speech event then records each text with its game
 * time, and tests compare those two records with the number of frames a list took. A second
 * fixture builds on the first and adds a conversation with three options, for tests that follow an
 * action's outputs.
 */
#include "tests/actions/SystemActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionComment.h"
#include "actions/ActionConversation.h"
#include "actions/ActionDialogOption.h"
#include "actions/ActionSpeech.h"
#include "actions/ActionSpeechWait.h"
#include "characters/NPC.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "gamedata/RuntimeVariables.h"
#include "persistence/Options.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"
#include "speech/SpeechLine.h"
#include "speech/SpeechManager.h"

#include <cmath>

namespace KelTest {
namespace {

using Ostra::LogType;
using Strings = std::vector<std::string>;

class DialogueActions : public SystemActionsTest {
protected:
    // With a screen time factor of 0, a line's time on screen comes down to the one-second minimum
    // display time. Together with the half-second pause, this gives the 1.5 s spacing and the
    // frame counts that the tests expect, so changing a value here shifts them all.
    void BeforeStart() override {
        speechManager->languages = {"English", "French"};
        speechManager->separateLines = true;
        speechManager->separateLinePause = 0.5f;
        speechManager->scrollSubtitles = false;
        speechManager->minimumDisplayTime = 1.0f;
        speechManager->screenTimeFactor = 0.0f;
        Kel::SpeechLine first(10, "One", Kel::Kel_TextType::Speech);
        // The translations leave out the first language, so entry 0 belongs to language 1, French.
        first.translationText = {"Un"};
        Kel::SpeechLine second(11, "Two", Kel::Kel_TextType::Speech);
        second.translationText = {"Deux"};
        speechManager->lines = {first, second};
    }
    void SetUp() override {
        SystemActionsTest::SetUp();
        // Text and time are pushed together, so the same index in both vectors describes the same
        // line.
        Kel::EventManager::OnStartSpeech.Add([this](Kel::Char*, const std::string& text, int) {
            shown.push_back(text);
            shownAt.push_back(Ostra::Time::time());
        });
    }
    // Frames of 0.1 s until the list has ended.
    int Play(std::vector<std::shared_ptr<Kel::Action>> actions) {
        // The bound of 200 frames at 0.1 s allows 20 s of game time, well above the longest line
        // played here.
        Kel::Cutscene* list = MakeList("Speech", std::move(actions));
        list->Interact();
        return RunUntilEnded(list, 200, 0.1f);
    }

    Strings shown;
    std::vector<float> shownAt;
};

TEST_F(DialogueActions, ASplitMessagePlaysItsPartsWithAPauseBetween) {
    Kel::Options::SetLanguage(1);
    // The separator is a backslash followed by the letter n, two characters, and not a line break.
    // There are three parts but only two line IDs, so the third part has no translation to look up
    // and is shown as written.
    auto speech = Kel::ActionSpeech::CreateNew(nullptr, "One\\nTwo\\nThree", std::vector<int>{10, 11});
    Play({speech});
    EXPECT_EQ(shown, (Strings{"Un", "Deux", "Three"}));
    // Stops the test here if a part is missing, since the checks below read up to index 2.
    ASSERT_EQ(shownAt.size(), 3u);
    // Each part shows for a second, then the pause.
    EXPECT_NEAR(shownAt[1] - shownAt[0], 1.5f, 0.25f);
    // The margin of 0.25 s allows for two frames of rounding, as lines can only start on a frame.
    EXPECT_NEAR(shownAt[2] - shownAt[1], 1.5f, 0.25f);
    // The translatable string is the source text: part 1 gives "Two" although the player was shown
    // "Deux".
    EXPECT_EQ(speech->GetTranslatableString(1), "Two");
    EXPECT_EQ(speech->GetTranslationID(1), 11);
    EXPECT_EQ(speech->GetTranslatableString(3), "") << "past the parts";
    EXPECT_EQ(speech->GetTranslationID(2), -1) << "past the line IDs";
}

TEST_F(DialogueActions, ABackgroundSplitMessageWarnsOnceAndPlaysItsFirstPart) {
    // The last argument makes the action not wait for its speech. The list therefore ends after
    // one frame, while the line itself is still on screen.
    auto speech = Kel::ActionSpeech::CreateNew(nullptr, "One\\nTwo", -1, false);
    EXPECT_EQ(Play({speech}), 1);
    EXPECT_EQ(
        log.Count(
            LogType::Warning,
            "Cannot separate multiple speech lines when 'Is Background?' is checked - will only play 'One'"),
        1);
    // Three more seconds pass, twice the 1.5 s after which a second part would have been due.
    RunFrames(30, 0.1f);
    EXPECT_EQ(shown, (Strings{"One"}));
}

TEST_F(DialogueActions, TheExtraWaitFollowsTheLineUnlessTheLineIsContinued) {
    speechManager->separateLines = false;
    auto speech = Kel::ActionSpeech::CreateNew(nullptr, "Hello");
    speech->waitTimeOffset = 1.0f;
    const int waited = Play({speech});
    // The minimum display time of 1 s and the offset of 1 s make 2 s, or 20 frames of 0.1 s. Up to
    // three further frames are allowed for starting and ending.
    EXPECT_GE(waited, 20) << "one second on screen and one more";
    EXPECT_LE(waited, 23);

    auto continued = Kel::ActionSpeech::CreateNew(nullptr, "Hello");
    continued->waitTimeOffset = 1.0f;
    Kel::Cutscene* list = MakeList("Continued", {continued});
    list->Interact();
    // The action holds its speech only once the list has run it, so a few frames must pass before
    // the state can be changed.
    RunFrames(2, 0.1f);
    ASSERT_TRUE(continued->speech);
    // Marking the line as pending continuation in mid-display ends the wait. The list finishes
    // within two frames, without the rest of the line's second and without the extra second.
    continued->speech->continueState = Kel::Speech::ContinueState::Pending;
    EXPECT_LE(RunUntilEnded(list, 200, 0.1f), 2);
}

TEST_F(DialogueActions, SkippingStopsAllSpeechAndStillLogsTheLine) {
    Kel::Dialog* dialog = Kel::KickStarter::dialog();
    // Another line is already playing, so that the skip has something of someone else's to stop as
    // well.
    dialog->StartDialog(nullptr, "Someone else", true, -1, false);
    auto speech = Kel::ActionSpeech::CreateNew(nullptr, "Mine", 7);
    // No list runs this action, so its values have to be assigned by hand before it is skipped.
    speech->AssignValues(nullptr);
    speech->Skip();
    RunFrames(1);
    EXPECT_TRUE(dialog->speechList.empty());
    const auto lines = Kel::KickStarter::runtimeVariables()->GetSpeechLog();
    // Calling back() on an empty log would be undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().fullText, "Mine");
    EXPECT_EQ(lines.back().lineID, 7);
}

TEST_F(DialogueActions, WaitingForSpeechLastsAsLongAsTheSpeakersLine) {
    auto* speaker = Ostra::SceneObject::Create("Butler")->AddComponent<Kel::NPC>();
    Kel::Dialog* dialog = Kel::KickStarter::dialog();
    dialog->StartDialog(speaker, "Dinner is served.", true, -1, false);
    auto wait = Kel::ActionSpeechWait::CreateNew(speaker);
    const int frames = Play({wait});
    // The line lasts 1 s, about 10 frames; one fewer is accepted for rounding. The speaker must
    // have finished by the time the list ends.
    EXPECT_GE(frames, 9);
    EXPECT_FALSE(dialog->CharacterIsSpeaking(speaker));

    // Without a speaker the action looks for narration instead. None is playing, so it lets the
    // list end in a single frame.
    auto narration = std::make_shared<Kel::ActionSpeechWait>();
    EXPECT_EQ(Play({narration}), 1) << "nothing is playing";
    EXPECT_TRUE(log.Contains(LogType::Log, "No speaker set - checking for narration"));
}

TEST_F(DialogueActions, ALockedOptionKeepsItsState) {
    auto* conversation = Ostra::SceneObject::Create("Talk")->AddComponent<Kel::Conversation>();
    conversation->options.push_back(std::make_shared<Kel::ButtonDialog>(1, "Hello", true));
    // The first action finds the option by its ID, 1, and turns it on for good. The later Off must
    // then change neither the state nor the lock.
    auto lock = Kel::ActionDialogOption::CreateNew(conversation, 1, Kel::SwitchType::OnForever);
    lock->AssignValues();
    lock->Run();
    auto off = Kel::ActionDialogOption::CreateNew(conversation, 1, Kel::SwitchType::Off);
    off->AssignValues();
    off->Run();
    EXPECT_TRUE(conversation->options[0]->isOn);
    EXPECT_TRUE(conversation->options[0]->isLocked);
}

// Adds a conversation whose options have the IDs 1, 2 and 3 at the indices 0, 1 and 2, all of them
// on from the start.
class ConversationActions : public DialogueActions {
protected:
    void SetUp() override {
        DialogueActions::SetUp();
        conversation = Ostra::SceneObject::Create("Talk")->AddComponent<Kel::Conversation>();
        for (int id : {1, 2, 3})
            conversation->options.push_back(
                std::make_shared<Kel::ButtonDialog>(id, "Option " + std::to_string(id), true));
    }
    // Keeps the number of outputs in step with the mode: one for each of the three options when
    // they are overridden, otherwise a single one.
    std::shared_ptr<Kel::ActionConversation> Ask(bool overrideOptions) {
        auto ask = Kel::ActionConversation::CreateNew(conversation);
        ask->overrideOptions = overrideOptions;
        ask->numSockets = overrideOptions ? 3 : 1;
        return ask;
    }
    Kel::Conversation* conversation = nullptr;
};

TEST_F(ConversationActions, OverriddenOptionsAreTheActionsOutputs) {
    auto ask = Ask(true);
    auto one = Kel::ActionComment::CreateNew("chose one");
    auto two = Kel::ActionComment::CreateNew("chose two");
    auto three = Kel::ActionComment::CreateNew("chose three");
    Kel::Cutscene* list = MakeList("Ask", {ask, one, two, three});
    // Makes an ending that jumps to an action by its place in the list. The question is action 0,
    // so the three comments are 1, 2 and 3.
    const auto to = [](int index) {
        Kel::ActionEnd end;
        end.resultAction = Kel::ResultAction::Skip;
        end.skipAction = index;
        return end;
    };
    ask->endings = {to(1), to(2), to(3)};
    one->endings = two->endings = three->endings = {Kel::ActionEnd(true)};
    list->Interact();
    // The conversation has to be open, with the game in its dialogue options state, before an
    // option can be chosen.
    RunFrames(2);
    EXPECT_EQ(Kel::KickStarter::stateHandler()->gameState(), Kel::GameState::DialogOptions);
    // ID 3 is the option at index 2, so the third ending is followed. It jumps to action 3, which
    // logs "chose three".
    conversation->RunOptionWithID(3);
    RunFrames(50);
    EXPECT_TRUE(log.Contains("chose three"));
    EXPECT_FALSE(log.Contains("chose one"));
    EXPECT_FALSE(log.Contains("chose two"));
}

TEST_F(ConversationActions, WithoutOverridingTheListTakesNoOutput) {
    auto ask = Ask(false);
    auto after = Kel::ActionComment::CreateNew("went on");
    Kel::Cutscene* list = MakeList("Ask", {ask, after});
    list->Interact();
    RunFrames(2);
    EXPECT_FALSE(log.Contains("went on"));
    // An output of -1 means that no ending is followed, so the comment next in the list is not
    // reached.
    EXPECT_EQ(ask->GetNextOutputIndex(), -1);
}

TEST_F(DialogueActions, ACopyKeepsTheSettings) {
    // The list of IDs is divided: the first, 4, becomes the line ID and the rest, 5 and 6, the IDs
    // of the further parts. The copy must keep that division and the two-character separator in
    // the text.
    auto speech = Kel::ActionSpeech::CreateNew(nullptr, "One\\nTwo", std::vector<int>{4, 5, 6});
    speech->waitTimeOffset = 0.5f;
    const auto copy = std::dynamic_pointer_cast<Kel::ActionSpeech>(Kel::JsonAction::CreateCopy(speech.get()));
    // The cast gives null if the copy is of another action type, so this checks the type as well.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->messageText, "One\\nTwo");
    EXPECT_EQ(copy->lineID, 4);
    EXPECT_EQ(copy->multiLineIDs, (std::vector<int>{5, 6}));
    EXPECT_FLOAT_EQ(copy->waitTimeOffset, 0.5f);
}

} // namespace
} // namespace KelTest
