/*
 * Checks where each type of menu label takes its text from and when it keeps an older text
 * instead. A started game supplies the sources: one document, one objective, one carriable item
 * and global variable 7. Tests set a source, call PreDisplay through Shown and compare newLabel,
 * which also holds the text that survives when a source runs empty. Labels mostly stand alone, but
 * two tests copy a whole menu, because there the result depends on the menu's hotspot or its size.
 */
#include "tests/menus/MenusFixture.h"

#include "characters/NPC.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/Document.h"
#include "gamedata/GVar.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Objective.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeObjectives.h"
#include "gamedata/RuntimeVariables.h"
#include "interaction/Hotspot.h"
#include "menus/Menu.h"
#include "menus/MenuLabel.h"
#include "menus/PlayerMenus.h"
#include "platform/SceneObject.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::Kel_LabelType;
using Kel::MenuLabel;

// The title matters beyond the looks, as warnings name the label by it. Fields particular to one
// label type are left for the caller.
std::shared_ptr<MenuLabel> MakeLabel(Kel_LabelType type) {
    auto label = std::make_shared<MenuLabel>();
    label->Declare();
    label->title = "Caption";
    label->labelType = type;
    return label;
}

// The inventory manager is filled before Start, while the variable goes straight into the runtime
// list afterwards.
class MenuLabelTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        auto references = RegisterManagers();
        auto letter = std::make_shared<Kel::Document>(0);
        letter->title = "A letter from the bank";
        references->inventoryManager->documents = {letter};
        auto objective = std::make_shared<Kel::Objective>(std::vector<int>{});
        objective->title = "Find the key";
        references->inventoryManager->objectives = {objective};
        auto key = std::make_shared<Kel::InvItem>(0);
        key->label = "Match";
        // Without carrying several, the counts of 3 and 5 used below could not stand in one stack.
        key->canCarryMultiple = true;
        key->maxCount = 10;
        references->inventoryManager->items = {key};
        Start({});
        Kel::GVar coins(7, Kel::VariableType::Integer);
        coins.val = 12;
        Kel::KickStarter::runtimeVariables()->globalVars.push_back(coins);
    }

    // Returns newLabel as PreDisplay leaves it, which may be the earlier text if the label decided
    // to keep that.
    std::string Shown(MenuLabel& label) {
        label.PreDisplay(0, 0, false);
        return label.newLabel;
    }
};

TEST_F(MenuLabelTest, EachLabelTypeTakesItsTextFromItsSource) {
    struct Case {
        const char* name;
        Kel_LabelType type;
        std::function<void(MenuLabel&)> prepare;
        std::string expected;
    };
    // The cases share one started game and run in this order, so a stack selected or an objective
    // set in one is still there in the next. Each therefore sets the source it reads itself.
    const std::vector<Case> cases = {
        {"a fixed caption, its tokens replaced", Kel_LabelType::Normal,
         [](MenuLabel& label) { label.label = "Coins: [var:7]"; }, "Coins: 12"},
        {"the hotspot label", Kel_LabelType::Hotspot,
         [](MenuLabel&) { Kel::KickStarter::playerMenus()->hotspotLabelOverride = "Use the drawer"; },
         "Use the drawer"},
        {"a global variable", Kel_LabelType::GlobalVariable, [](MenuLabel& label) { label.variableID = 7; },
         "12"},
        {"the count of the selected stack", Kel_LabelType::InventoryProperty,
         [](MenuLabel& label) {
             // With -1 as the property the label shows the stack's count: three are added and that
             // stack is selected, so it reads "3".
             label.itemPropertyID = -1;
             Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory();
             inventory->Add(0, 3);
             inventory->SelectItem(inventory->GetInstance(0));
         },
         "3"},
        {"the count of a stack given by a script", Kel_LabelType::InventoryProperty,
         [](MenuLabel& label) {
             label.itemPropertyID = -1;
             label.inventoryPropertyType = Kel::InventoryPropertyType::CustomScript;
             // The stack is handed to the label and never added to the inventory, so "5" can only
             // come from it and not from the selected stack of three.
             label.SetOverrideInventoryInstance(std::make_shared<Kel::InvInstance>(0, 5));
         },
         "5"},
        {"nothing for a stack that is not valid", Kel_LabelType::InventoryProperty,
         [](MenuLabel& label) {
             label.itemPropertyID = -1;
             // The pointer is over no item, so there is no valid stack to count, even though one
             // is still selected.
             label.inventoryPropertyType = Kel::InventoryPropertyType::MouseOverItem;
         },
         ""},
        {"the open document's title", Kel_LabelType::DocumentTitle,
         [](MenuLabel&) { Kel::KickStarter::runtimeDocuments()->OpenDocument(0); }, "A letter from the bank"},
        {"the selected objective's title", Kel_LabelType::SelectedObjective,
         [](MenuLabel&) { Kel::KickStarter::runtimeObjectives()->SetObjectiveState(0, 0, true); },
         "Find the key"},
        {"the selected objective's state type", Kel_LabelType::SelectedObjective,
         [](MenuLabel& label) {
             // State 1 is shown as its type, "Complete", in place of the objective's title.
             label.selectedObjectiveLabelType = Kel::SelectedObjectiveLabelType::StateType;
             Kel::KickStarter::runtimeObjectives()->SetObjectiveState(0, 1, true);
         },
         "Complete"},
        {"no objective selected", Kel_LabelType::SelectedObjective,
         [](MenuLabel&) { Kel::KickStarter::runtimeObjectives()->DeselectObjective(); }, ""},
    };
    for (const Case& c : cases) {
        auto label = MakeLabel(c.type);
        // A leftover text shows that the cases expecting an empty result really clear the label.
        label->newLabel = "old";
        c.prepare(*label);
        EXPECT_EQ(Shown(*label), c.expected) << c.name;
    }
}

TEST_F(MenuLabelTest, AMissingVariableWarnsAndKeepsTheText) {
    auto label = MakeLabel(Kel_LabelType::GlobalVariable);
    // Only variable 7 exists, so the lookup fails. The label then leaves newLabel alone.
    label->variableID = 9;
    label->newLabel = "before";
    EXPECT_EQ(Shown(*label), "before");
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "Label element 'Caption' cannot display Global Variable 9 as it does not exist!"));
}

// By default an empty hotspot label does not replace the text shown; updateIfEmpty turns that off,
// and the same empty source then clears it.
TEST_F(MenuLabelTest, AHotspotLabelKeepsItsTextWhenTheLabelGoesEmptyUnlessAskedNotTo) {
    auto label = MakeLabel(Kel_LabelType::Hotspot);
    Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
    menus->hotspotLabelOverride = "Open the door";
    EXPECT_EQ(Shown(*label), "Open the door");
    menus->hotspotLabelOverride.clear();
    EXPECT_EQ(Shown(*label), "Open the door");
    label->updateIfEmpty = true;
    EXPECT_EQ(Shown(*label), "");
}

// A label in a menu opened for a hotspot does not follow the label of whatever the pointer is on.
// The menu is copied and turned on by hand, so its hotspot can be changed between two readings.
TEST_F(MenuLabelTest, AHotspotLabelInAnInteractionMenuKeepsTheLabelOfItsOwnHotspot) {
    auto label = MakeLabel(Kel_LabelType::Hotspot);
    auto menu = MakeMenu(0, "Interaction", Kel::AppearType::OnInteraction);
    menu->elements = {label};
    auto runtime = std::make_shared<Kel::Menu>();
    runtime->Copy(*menu, false, false);
    auto* bookcase = Ostra::SceneObject::Create("Bookcase")->AddComponent<Kel::Hotspot>();
    // The hotspot is set before TurnOn, so the label is already bound to it when the menu opens.
    runtime->SetHotspot(bookcase, nullptr);
    Kel::KickStarter::playerMenus()->hotspotLabelOverride = "Bookcase";
    runtime->TurnOn(false);
    auto& shown = static_cast<MenuLabel&>(*runtime->elements[0]);
    EXPECT_EQ(shown.newLabel, "") << "opened for the bookcase while the pointer is on no hotspot";
    // Without a hotspot the label takes "Bookcase" from the override. That text then stays when
    // the hotspot is set again and the override moves on to "Desk".
    runtime->SetHotspot(nullptr, nullptr);
    EXPECT_EQ(Shown(shown), "Bookcase") << "a menu opened for no hotspot follows the label";
    runtime->SetHotspot(bookcase, nullptr);
    Kel::KickStarter::playerMenus()->hotspotLabelOverride = "Desk";
    EXPECT_EQ(Shown(shown), "Bookcase");
}

// The label points at the line without owning it, so the text has to be kept in newLabel for the
// time after the line.
TEST_F(MenuLabelTest, ADialogueLineKeepsTheLastLineAfterItEnds) {
    auto line = MakeLabel(Kel_LabelType::DialogueLine);
    EXPECT_EQ(Shown(*line), "") << "no line has ever been linked";

    Kel::Speech speech(nullptr, "It was raining in the city.");
    // The display text is set by hand, as nothing advances this line the way a playing one would
    // be.
    speech.displayText = "It was raining in the city.";
    line->SetSpeech(&speech);
    EXPECT_EQ(Shown(*line), "It was raining in the city.");
    speech.displayText.clear();
    EXPECT_EQ(Shown(*line), "It was raining in the city.") << "an empty text does not replace it";

    // The line ends and goes: the label keeps its text without holding on to the line.
    Kel::KickStarter::playerMenus()->RemoveSpeechFromMenu(&speech);
    // This label is in no menu, so the test releases the line on it directly. ReleaseSpeech drops
    // the pointer but not the text, which takes ClearSpeech.
    line->ReleaseSpeech(&speech);
    EXPECT_EQ(line->speech, nullptr);
    EXPECT_EQ(Shown(*line), "It was raining in the city.");
    line->ClearSpeech();
    EXPECT_EQ(line->newLabel, "");

    auto buffered = MakeLabel(Kel_LabelType::DialogueLine);
    buffered->newLabel = "kept";
    Kel::KickStarter::speechManager()->keepTextInBuffer = true;
    EXPECT_EQ(Shown(*buffered), "kept") << "the buffer keeps the text while no line has been spoken";
}

// No speaker at all and a speaker without a name are different cases: the first empties the label,
// the second leaves it.
TEST_F(MenuLabelTest, ASpeakerLabelKeepsANameForAnUnnamedCharacterButClearsForTheNarrator) {
    Ostra::SceneObject* detective = Ostra::SceneObject::Create("Detective");
    auto* character = detective->AddComponent<Kel::NPC>();
    character->speechLabel = "Sam";
    // With an empty object name and no speech label there is nothing left to name this character
    // by.
    Ostra::SceneObject* stranger = Ostra::SceneObject::Create("");
    auto* unnamed = stranger->AddComponent<Kel::NPC>();

    auto speaker = MakeLabel(Kel_LabelType::DialogueSpeaker);
    Kel::Speech first(character, "Evening.");
    speaker->SetSpeech(&first);
    EXPECT_EQ(Shown(*speaker), "Sam");
    Kel::Speech second(unnamed, "Got a light?");
    speaker->SetSpeech(&second);
    EXPECT_EQ(Shown(*speaker), "Sam") << "an empty name keeps the last speaker's";
    Kel::Speech narration(nullptr, "Nobody answered.");
    speaker->SetSpeech(&narration);
    EXPECT_EQ(Shown(*speaker), "") << "a narrator clears it";
    // The same line now gives another name, so the name is read from the character when needed and
    // not fixed when the line is made.
    character->speechLabel.clear();
    speaker->SetSpeech(&first);
    EXPECT_EQ(Shown(*speaker), "Detective") << "without a speech label the object's name";
}

// The menu's width follows its label, so laying it out is tied to a change of text. The label is
// reached through the copied menu, as that is the menu whose rectangle is measured.
TEST_F(MenuLabelTest, AnAutoSizedLabelLaysItsMenuOutAgainOnlyWhenItsTextChanges) {
    auto label = MakeLabel(Kel_LabelType::Hotspot);
    auto menu = MakeMenu(0, "Labels", Kel::AppearType::Manual);
    menu->sizeType = Kel::Kel_SizeType::Automatic;
    menu->elements = {label};
    auto runtime = std::make_shared<Kel::Menu>();
    runtime->Copy(*menu, false, false);
    runtime->TurnOn(false);
    auto& shown = static_cast<MenuLabel&>(*runtime->elements[0]);
    Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();

    menus->hotspotLabelOverride = "Bookcase";
    shown.PreDisplay(0, 0, false);
    const float narrow = runtime->GetRect().width;
    menus->hotspotLabelOverride = "A very tall bookcase full of dusty books";
    shown.PreDisplay(0, 0, false);
    const float wide = runtime->GetRect().width;
    EXPECT_GT(wide, narrow);
    // Forcing a width shows that an unchanged text does not lay the menu out again.
    runtime->rect.width = 1.0f;
    shown.PreDisplay(0, 0, false);
    EXPECT_FLOAT_EQ(runtime->GetRect().width, 1.0f);
}

} // namespace
} // namespace MenusTest
