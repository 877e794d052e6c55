/*
 * Drives a conversation frame by frame and checks what the player is offered, what a choice runs
 * and in which order the events come. The fixture builds one empty conversation; the tests give it
 * options whose action lists write into the same record as the conversation's own start, click and
 * end events, so one vector shows the whole order. A choice only makes the conversation pending
 * and its list runs some frames later, so a test must step before it looks at the outcome. The
 * frame counts rest on 64 frames to a second.
 */
#include "tests/speech/SpeechFixture.h"

#include "actionlists/ActionList.h"
#include "actions/ActionConversation.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"
#include "persistence/Options.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"
#include "speech/Dialog.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::ButtonDialog;
using Kel::Conversation;
using Kel::ConversationAction;
using Kel::GameState;
using Ostra::LogType;

// Writes its text into the test's record when it runs.
class Note : public Kel::Action {
public:
    // The record is borrowed, so the vector must outlive each list that holds the note.
    Note(std::vector<std::string>* record, std::string text) : events(record), label(std::move(text)) {}
    // The copy shares the record pointer, so a cloned list still writes into the test's own
    // vector.
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<Note>(*this); }
    float Run() override {
        events->push_back(label);
        return 0.0f;
    }

    std::vector<std::string>* events;
    std::string label;
};

// Opens a conversation and, when it drives it, reports the option chosen on its return.
class Ask : public Kel::ActionConversation {
public:
    // The pointers are borrowed. The owner must be the list that holds this action, because Run
    // hands it to the conversation as the list to come back to.
    Ask(std::vector<std::string>* record, Kel::ActionList* owner, Conversation* asked)
        : events(record), list(owner), conversation(asked) {}
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<Ask>(*this); }
    // Runs twice when the action overrides the options: the first run finds lastOption below 0 and
    // opens the conversation, the second finds the index of the choice and records it, for example
    // as "answered 1".
    float Run() override {
        if (conversation->lastOption >= 0) {
            events->push_back("answered " + std::to_string(conversation->lastOption));
            // Back to the unset value, or the next run would report the old choice instead of
            // opening the conversation.
            conversation->lastOption = -1;
            return 0.0f;
        }
        conversation->Interact(list, this);
        // A list that the conversation takes over ends here; the choice runs it again.
        if (overrideOptions) list->Kill();
        // Tells GetNextOutputIndex that this run opened the conversation and did not report an
        // answer.
        opened = true;
        return 0.0f;
    }
    // A list that hands over to the conversation stops here.
    int GetNextOutputIndex() override {
        // The flag is read and cleared together, so it counts for one call: -1 ends the list after
        // an opening, and a call without an opening follows the action's usual output.
        const bool handedOver = opened;
        opened = false;
        return handedOver ? -1 : Kel::ActionConversation::GetNextOutputIndex();
    }

    std::vector<std::string>* events;
    Kel::ActionList* list;
    Conversation* conversation;
    bool opened = false;
};

// Fixture with a started scene, an inventory item of ID 3 for linked options, and a conversation
// on an object named Talk, the name that the expected events carry.
class Conversations : public SpeechTest {
protected:
    void SetUp() override {
        SpeechTest::SetUp();
        inventoryManager = Kel::KickStarter::inventoryManager();
        auto key = std::make_shared<Kel::InvItem>(3);
        key->label = "Key";
        inventoryManager->items.push_back(key);
        StartScene();
        Step(20);
        talk = Ostra::SceneObject::Create("Talk")->AddComponent<Conversation>();
        // Drops whatever the start of the scene recorded, so the expected lists begin with the
        // test's own first event.
        events.clear();
    }

    // An option whose list notes its label.
    std::shared_ptr<ButtonDialog>
    AddOption(int id, const std::string& label,
              ConversationAction after = ConversationAction::ReturnToConversation) {
        auto* list =
            Ostra::SceneObject::Create("Option" + std::to_string(id))->AddComponent<Kel::DialogueOption>();
        // Assigning replaces the whole list, which leaves the note as its single action.
        list->actions = {std::make_shared<Note>(&events, label + " ran")};
        auto option = std::make_shared<ButtonDialog>(id, label, true, list, false);
        option->conversationAction = after;
        // The slot follows the order of adding, not the ID. The returned pointer is shared with
        // the conversation, so a change made through it later takes effect there.
        talk->options.push_back(option);
        return option;
    }

    GameState State() { return Kel::KickStarter::stateHandler()->gameState(); }
    Kel::PlayerInput& Input() { return *Kel::KickStarter::playerInput(); }
    // Past the delay before a chosen option runs, and the end of its list.
    void Settle() { Step(24); }

    std::shared_ptr<Kel::InventoryManager> inventoryManager;
    Conversation* talk = nullptr;
};

// Follows a choice through its phases. RunOption clears the active conversation and makes it the
// pending one while the game state stays DialogOptions; after the delay the list runs, and the
// option's conversationAction decides whether the conversation opens again or ends.
TEST_F(Conversations, AChosenOptionRunsAfterTheDelayAndReturnsToTheConversation) {
    AddOption(1, "Hello");
    AddOption(2, "Bye", ConversationAction::Stop);
    talk->Interact();
    Step();
    EXPECT_EQ(State(), GameState::DialogOptions);
    EXPECT_TRUE(talk->IsActive(false));
    talk->RunOption(0);
    EXPECT_EQ(Input().activeConversation.Get(), nullptr);
    EXPECT_EQ(Input().pendingOptionConversation.Get(), talk);
    // The delay is longer than these 18 frames, yet the delay and the option's list together fit
    // into the 24 of Settle, as the second choice shows.
    Step(18);
    EXPECT_EQ(State(), GameState::DialogOptions) << "still pending";
    Settle();
    EXPECT_EQ(Input().activeConversation.Get(), talk) << "the option returns to the conversation";
    EXPECT_TRUE(talk->OptionWithIDHasBeenChosen(1));
    talk->RunOptionWithID(2);
    Settle();
    EXPECT_EQ(State(), GameState::Normal);
    // The note stands before the click, and the click carries the option's ID and not its slot:
    // slot 0 is reported as 1. The second start is the return after Hello.
    EXPECT_EQ(events, (std::vector<std::string>{"StartConversation Talk", "Hello ran", "Click Talk 1",
                                                "StartConversation Talk", "Bye ran", "Click Talk 2",
                                                "EndConversation Talk"}));
}

// The time remaining is a share of the timer, not seconds: after 64 frames one of the two seconds
// has gone, which leaves 0.5. After 126 frames the conversation is still open; after 130 it is
// past the timer's 128 and the default option has been chosen.
TEST_F(Conversations, ATimedConversationRunsItsDefaultOptionWhenTheTimeIsUp) {
    AddOption(1, "Wait");
    AddOption(2, "Flee", ConversationAction::Stop);
    talk->isTimed = true;
    talk->timer = 2.0f;
    // An index into the options, not an ID: 1 is Flee, whose ID is 2.
    talk->defaultOption = 1;
    talk->Interact();
    Step(64);
    EXPECT_NEAR(talk->GetTimeRemaining(), 0.5f, 0.02f);
    Step(62);
    EXPECT_TRUE(talk->IsActive(false));
    Step(4);
    EXPECT_FALSE(Input().activeConversation);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"StartConversation Talk", "Flee ran", "Click Talk 2",
                                                "EndConversation Talk"}));
    EXPECT_EQ(State(), GameState::Normal);

    // With a timer of zero there is no share to work out, and the answer has to be a plain 0.
    talk->timer = 0.0f;
    EXPECT_EQ(talk->GetTimeRemaining(), 0.0f);
}

// Index 5 lies past the single option, so when the timer ends at frame 64 there is nothing to run.
// The conversation closes with neither a note nor a click, and the game does not stay stuck in
// DialogOptions.
TEST_F(Conversations, ATimedConversationWithoutItsDefaultOptionClosesAtTheTimersEnd) {
    AddOption(1, "Wait");
    talk->isTimed = true;
    talk->timer = 1.0f;
    talk->defaultOption = 5;
    talk->Interact();
    Step(66);
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_EQ(events, (std::vector<std::string>{"StartConversation Talk", "EndConversation Talk"}));
}

// Talk closes after 10 of its 64 frames and another conversation opens. The 80 frames that follow
// go past the moment when the old timer would have run out, and by then the other conversation
// must still be open and Wait not chosen.
TEST_F(Conversations, AClosedTimedConversationRunsNoDefaultLater) {
    AddOption(1, "Wait");
    talk->isTimed = true;
    talk->timer = 1.0f;
    talk->Interact();
    Step(10);
    talk->TurnOff();
    auto* other = Ostra::SceneObject::Create("Other")->AddComponent<Conversation>();
    other->options.push_back(std::make_shared<ButtonDialog>(1, "Yes", true));
    other->Interact();
    Step(80);
    EXPECT_EQ(Input().activeConversation.Get(), other);
    EXPECT_FALSE(talk->OptionWithIDHasBeenChosen(1));
}

// An option linked to an item that is not carried takes no slot, so the later ones move up:
// without the key slot 1 is "Once", with it slot 1 is "Show the key". GetCount leaves the hidden
// option out, while GetNumEnabledOptions still counts it and gives 3.
TEST_F(Conversations, OptionsShowByTheirInventoryLinksAndChosenFlags) {
    AddOption(1, "Ask");
    const auto key = AddOption(2, "Show the key");
    key->linkToInventory = true;
    key->linkedInventoryID = 3;
    const auto once = AddOption(3, "Once");
    once->autoTurnOff = true;
    EXPECT_EQ(talk->GetCount(), 2);
    EXPECT_EQ(talk->GetNumEnabledOptions(), 3);
    EXPECT_EQ(talk->GetOptionName(1), "Once");
    EXPECT_FALSE(talk->OptionWithIDIsActive(2));
    Kel::KickStarter::runtimeInventory()->Add(3);
    EXPECT_EQ(talk->GetCount(), 3);
    EXPECT_EQ(talk->GetOptionName(1), "Show the key");
    EXPECT_EQ(talk->ConvertSlotToOption(2), 2);

    talk->Interact();
    talk->RunOption(2);
    Settle();
    EXPECT_FALSE(talk->OptionHasBeenChosen(0));
    EXPECT_TRUE(talk->OptionWithIDHasBeenChosen(3));
    // Being chosen has turned the option off, so the count falls from 3 to 2 although the key is
    // still carried.
    EXPECT_FALSE(once->isOn);
    EXPECT_EQ(talk->GetCount(), 2);
    // Past the showable options a slot gives the first option.
    EXPECT_EQ(talk->GetOptionName(7), "Ask");
    EXPECT_EQ(talk->GetOption(7), talk->options[0].get());
}

// With no first option to fall back on, a lookup gives null, empty text, false or -1, by slot as
// well as by ID.
TEST_F(Conversations, SlotsOfAConversationWithoutOptionsAreEmpty) {
    EXPECT_EQ(talk->GetOption(0), nullptr);
    EXPECT_EQ(talk->GetOptionName(0), "");
    EXPECT_EQ(talk->GetOptionIcon(0), nullptr);
    EXPECT_FALSE(talk->OptionHasBeenChosen(0));
    EXPECT_EQ(talk->GetOptionWithID(1), nullptr);
    EXPECT_EQ(talk->GetOptionIconWithID(1), nullptr);
    EXPECT_EQ(talk->GetTranslatableString(0), "");
    EXPECT_EQ(talk->GetTranslationID(0), -1);
    // With nothing to offer, it never opens.
    talk->Interact();
    Step();
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_FALSE(talk->IsActive(true));
}

// The option is already off when its list hands back, so the return finds nothing to offer. The
// conversation starts and ends again at once, which is the second start and the end in the record.
TEST_F(Conversations, TheOnlyEnabledOptionThatTurnsItselfOffEndsTheConversation) {
    const auto only = AddOption(1, "Leave");
    only->autoTurnOff = true;
    talk->Interact();
    talk->RunOption(0);
    Settle();
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_EQ(events, (std::vector<std::string>{"StartConversation Talk", "Leave ran", "Click Talk 1",
                                                "StartConversation Talk", "EndConversation Talk"}));
}

// With one option to show, Interact makes the choice itself, so the conversation is not active
// even right after the call. The timer is on as well, and the 400 frames, over six seconds, would
// bring out a second run: the note must stand in the record once.
TEST_F(Conversations, ASingleShowableOptionWithAutoPlayRunsAtOnce) {
    AddOption(1, "Only", ConversationAction::Stop);
    talk->autoPlay = true;
    talk->isTimed = true;
    talk->Interact();
    EXPECT_FALSE(talk->IsActive(false));
    Step(400);
    EXPECT_EQ(events, (std::vector<std::string>{"StartConversation Talk", "Only ran", "Click Talk 1",
                                                "EndConversation Talk"}));
}

// Without a list there is only a logged message, yet the option's follow-up still takes place. The
// click comes last here, after Talk has ended and Next has opened, whereas an option with a list
// reports its click before the conversation ends or returns.
TEST_F(Conversations, AnOptionWithoutAListEndsAndOpensItsNextConversation) {
    auto* next = Ostra::SceneObject::Create("Next")->AddComponent<Conversation>();
    next->options.push_back(std::make_shared<ButtonDialog>(1, "Yes", true));
    auto empty = std::make_shared<ButtonDialog>(4, "Nothing", true);
    empty->conversationAction = ConversationAction::RunOtherConversation;
    empty->newConversation = next;
    talk->options.push_back(empty);
    talk->Interact();
    talk->RunOption(0);
    Settle();
    EXPECT_TRUE(log.Contains(LogType::Log, "No DialogueOption object found on Conversation 'Talk'"));
    EXPECT_EQ(Input().activeConversation.Get(), next);
    EXPECT_EQ(events, (std::vector<std::string>{"StartConversation Talk", "EndConversation Talk",
                                                "StartConversation Next", "Click Talk 4"}));
}

// The options go in as IDs 2, 1 and 5, so slot 0 holds ID 2 and slot 1 holds ID 1. The calls that
// change an option take the ID, while the options vector and the text getters go by slot.
TEST_F(Conversations, LockedOptionsRefuseChangesAndIDsAreUnique) {
    AddOption(2, "Two");
    AddOption(1, "One");
    const auto locked = AddOption(5, "Five");
    locked->isLocked = true;
    locked->isOn = false;
    talk->TurnOptionOn(5);
    EXPECT_TRUE(log.Contains(LogType::Log, "Talk's option 'Five' cannot be turned on as it is locked."));
    talk->TurnOptionOff(5);
    EXPECT_TRUE(log.Contains(LogType::Log, "Talk's option 'Five' cannot be turned off as it is locked."));
    // The last argument is the new lock state. A locked option refuses the change as a whole, so
    // it cannot be turned on and unlocked in one call.
    talk->SetOptionState(5, true, false);
    EXPECT_FALSE(locked->isOn);
    talk->SetOptionState(2, false, true);
    EXPECT_FALSE(talk->options[0]->isOn);
    EXPECT_TRUE(talk->options[0]->isLocked);
    // False passes over locked options; true turns them on too and lifts their lock.
    talk->TurnAllOptionsOn(false);
    EXPECT_FALSE(locked->isOn);
    talk->TurnAllOptionsOn(true);
    EXPECT_TRUE(locked->isOn);
    EXPECT_FALSE(locked->isLocked);
    talk->TurnOptionOn(99);
    talk->RenameOption(1, "Uno", 40);
    // The rename went by ID and these getters go by slot. Both are 1 only because ID 1 was added
    // second.
    EXPECT_EQ(talk->GetTranslatableString(1), "Uno");
    EXPECT_EQ(talk->GetTranslationID(1), 40);

    // Sorted by ID, not in the order of adding.
    EXPECT_EQ(talk->GetIDArray(), (std::vector<int>{1, 2, 5}));
    // A new option takes the lowest ID from 1 up that the given list does not hold, whatever the
    // order of the list: 2, 1, 3 gives 4, a lone 2 gives 1, and 1, 2, 5 gives 3.
    EXPECT_EQ(ButtonDialog(std::vector<int>{2, 1, 3}).ID, 4);
    EXPECT_EQ(ButtonDialog(std::vector<int>{2}).ID, 1);
    EXPECT_EQ(ButtonDialog(talk->GetIDArray()).ID, 3);
}

TEST_F(Conversations, OptionLabelsAreTranslatedWithTheirTokensAndBreaks) {
    speechManager->languages = {"English", "French"};
    Kel::SpeechLine line(8, "Yes\\nplease", Kel::Kel_TextType::DialogueOption);
    // The original language has no entry here, so entry 0 belongs to language 1, French.
    line.translationText = {"Oui\\ns'il vous plaît"};
    speechManager->lines.push_back(line);
    Languages().TransferFromManager();
    Kel::Options::SetLanguage(1);
    const auto option = AddOption(1, "Yes\\nplease");
    option->lineID = 8;
    // The option name has the written backslash and n turned into a real line break, while the
    // translatable text below keeps the two characters as they are stored.
    EXPECT_EQ(talk->GetOptionName(0), "Oui\ns'il vous plaît");
    EXPECT_EQ(Languages().GetTranslatableText(*talk, 0), "Oui\\ns'il vous plaît");
}

TEST_F(Conversations, KeysChooseAndEndConversations) {
    settings->runConversationsWithKeys = true;
    // The button names count the options from 1, so this key picks the second option, in slot 1.
    Ostra::Input::DefineButton("DialogueOption2", {Ostra::KeyCode::Alpha2});
    Ostra::Input::DefineButton("EndConversation", {Ostra::KeyCode::Escape});
    AddOption(1, "One");
    AddOption(2, "Two");
    talk->Interact();
    Step();
    Ostra::InputDriver::PressKey(Ostra::KeyCode::Alpha2);
    Step();
    Ostra::InputDriver::ReleaseKey(Ostra::KeyCode::Alpha2);
    Settle();
    EXPECT_TRUE(talk->OptionWithIDHasBeenChosen(2));
    EXPECT_EQ(Input().activeConversation.Get(), talk);
    Ostra::InputDriver::PressKey(Ostra::KeyCode::Escape);
    // One frame is enough: ending by key has none of the delay of a chosen option.
    Step();
    Ostra::InputDriver::ReleaseKey(Ostra::KeyCode::Escape);
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_EQ(events.back(), "EndConversation Talk");
}

// The option's own list runs first, then the conversation ends, and only then does the opening
// list go on to "after". No "answered" entry appears, because without overrideOptions the list
// continues past the asking action and does not run it again.
TEST_F(Conversations, TheOpeningListGoesOnWhenTheConversationEnds) {
    AddOption(1, "Bye", ConversationAction::Stop);
    auto* scene = Ostra::SceneObject::Create("Scene")->AddComponent<Kel::Cutscene>();
    auto ask = std::make_shared<Ask>(&events, scene, talk);
    ask->willWait = true;
    ask->endings = {Kel::ActionEnd()};
    scene->actions = {std::make_shared<Note>(&events, "before"), ask,
                      std::make_shared<Note>(&events, "after")};
    scene->Interact();
    Step();
    EXPECT_EQ(State(), GameState::DialogOptions);
    talk->RunOption(0);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"before", "StartConversation Talk", "Bye ran", "Click Talk 1",
                                                "EndConversation Talk", "after"}));
}

// The option's own list is left out, so "Second ran" is missing from the record. The scene's list
// runs again instead, and its action finds the choice in lastOption. The answer is the index 1,
// while the click reports ID 2 for the same option.
TEST_F(Conversations, AnOpeningActionThatOverridesTheOptionsTakesTheChoice) {
    AddOption(1, "First");
    AddOption(2, "Second");
    auto* scene = Ostra::SceneObject::Create("Scene")->AddComponent<Kel::Cutscene>();
    auto ask = std::make_shared<Ask>(&events, scene, talk);
    ask->overrideOptions = true;
    scene->actions = {ask};
    scene->Interact();
    Step();
    EXPECT_TRUE(talk->HasActionListOverride());
    EXPECT_EQ(State(), GameState::DialogOptions);
    talk->RunOption(1);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"StartConversation Talk", "answered 1", "Click Talk 2"}));
    EXPECT_EQ(State(), GameState::Normal);
}

} // namespace
} // namespace KelTest
