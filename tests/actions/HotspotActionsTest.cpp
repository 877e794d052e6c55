/*
 * Checks the actions that switch hotspots and their interaction buttons on and off, read a
 * button's state and rename a hotspot. SetUp builds a fresh drawer and cabinet for each test, and
 * RunAction applies an action at once, so the results are read from the hotspots on the next line.
 * Turn-off events are gathered by name in turnedOff, which shows both which hotspots were reached
 * and in what order. The log tells a refused change from one that was silently passed over.
 */
#include "tests/actions/UIActionsFixture.h"

#include "actions/ActionHotspotEnable.h"
#include "actions/ActionInteraction.h"
#include "actions/ActionInteractionCheck.h"
#include "actions/ActionRename.h"
#include "core/EventManager.h"
#include "core/References.h"
#include "gamedata/CursorIcon.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UIActionsTest {
namespace {

using Kel::ChangeType;
using Kel::Hotspot;
using Kel::InteractionType;

// The object is placed under its parent and given its collider before the Hotspot is added, so
// both are in place when the Hotspot arrives.
Hotspot* MakeHotspot(const std::string& name, Ostra::SceneObject* parent = nullptr) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    if (parent != nullptr) object->transform().SetParent(&parent->transform(), false);
    object->AddComponent<Ostra::BoxCollider2D>();
    return object->AddComponent<Hotspot>();
}

// The use buttons get the icon IDs registered in SetUp, while the look and inventory buttons are
// given -1.
std::shared_ptr<Kel::Button> MakeButton(int iconID) {
    auto button = std::make_shared<Kel::Button>();
    button->iconID = iconID;
    return button;
}

// A drawer with two use interactions (icons 0 and 1), a look and an inventory interaction, and a
// cabinet with a door and a hidden panel below it, the door with a knob of its own.
class HotspotActions : public UIActionsTest {
protected:
    void SetUp() override {
        UIActionsTest::SetUp();
        // These IDs have to match the ones handed to MakeButton for the use buttons, or the main
        // icon could not be found by ID.
        for (int id : {0, 1}) {
            Kel::CursorIcon icon;
            icon.id = id;
            icon.label = id == 0 ? "Use" : "Read";
            references->cursorManager->cursorIcons.push_back(icon);
        }
        StartScene();
        drawer = MakeHotspot("Drawer");
        drawer->provideUseInteraction = true;
        drawer->useButtons = {MakeButton(0), MakeButton(1)};
        drawer->provideLookInteraction = true;
        drawer->lookButton = MakeButton(-1);
        drawer->provideInvInteraction = true;
        drawer->invButtons = {MakeButton(-1)};
        cabinet = MakeHotspot("Cabinet");
        door = MakeHotspot("Door", &cabinet->sceneObject());
        knob = MakeHotspot("Knob", &door->sceneObject());
        panel = MakeHotspot("Panel", &cabinet->sceneObject());
        // Hidden before the first frame, so the panel's object is inactive when a test searches
        // below the cabinet.
        panel->sceneObject().SetActive(false);
        RunFrames(1);
        // Registered last, so nothing raised while the scene is built ends up in turnedOff. The
        // fixture is passed as owner so that TearDown can find the handler again.
        Kel::EventManager::OnHotspotTurnOff.Add(
            [this](Hotspot* hotspot) { turnedOff.push_back(hotspot->name()); }, this);
    }
    void TearDown() override {
        // The event is static and outlives the fixture, while the handler holds a pointer to the
        // fixture. Left registered, it would write to a destroyed object in a later test.
        Kel::EventManager::OnHotspotTurnOff.RemoveOwner(this);
        UIActionsTest::TearDown();
    }

    Hotspot* drawer = nullptr;
    Hotspot *cabinet = nullptr, *door = nullptr, *knob = nullptr, *panel = nullptr;
    // Names in the order the events came. A test clears it before a step whose events it wants to
    // see alone.
    std::vector<std::string> turnedOff;
};

TEST_F(HotspotActions, EnableOrDisableChangesTheHotspotAndWhenAskedTheActiveOnesBelowIt) {
    // Without affectChildren the change stops at the cabinet, and the door below it stays on.
    RunAction(*Kel::ActionHotspotEnable::CreateNew(cabinet, ChangeType::Disable));
    EXPECT_EQ(turnedOff, (std::vector<std::string>{"Cabinet"}));
    EXPECT_FALSE(cabinet->IsOn());
    EXPECT_TRUE(door->IsOn());

    // Turned on again so that the next disable starts from an enabled cabinet and raises its event
    // anew.
    RunAction(*Kel::ActionHotspotEnable::CreateNew(cabinet, ChangeType::Enable));
    EXPECT_TRUE(cabinet->IsOn());
    turnedOff.clear();
    auto all = Kel::ActionHotspotEnable::CreateNew(cabinet, ChangeType::Disable);
    all->affectChildren = true;
    RunAction(*all);
    // The parent comes first, then its descendants going down. The knob sits two levels below the
    // cabinet, so the search goes deeper than direct children.
    EXPECT_EQ(turnedOff, (std::vector<std::string>{"Cabinet", "Door", "Knob"}));
    EXPECT_FALSE(knob->IsOn());
    // The panel has to be made active before IsOn can tell whether the action had switched it off.
    panel->sceneObject().SetActive(true);
    EXPECT_TRUE(panel->IsOn()) << "the hidden panel was not searched";

    // No hotspot: nothing happens.
    turnedOff.clear();
    RunAction(*Kel::ActionHotspotEnable::CreateNew(nullptr, ChangeType::Disable));
    EXPECT_TRUE(turnedOff.empty());
}

TEST_F(HotspotActions, ChangeInteractionSetsTheButtonAndAlwaysResetsTheMainIcon) {
    ASSERT_NE(drawer->GetMainIcon(), nullptr);
    EXPECT_EQ(drawer->GetMainIcon()->id, 0);
    struct Case {
        const char* name;
        InteractionType type;
        int number;
        // Points into a button owned by the drawer, so it is valid as long as the drawer keeps
        // that button.
        Kel::Button* changed;
    };
    // A hotspot has one look button, so the number 5 in that case has no effect. For use and
    // inventory the number is a zero-based index.
    const std::vector<Case> cases = {
        {"second use", InteractionType::Use, 1, drawer->useButtons[1].get()},
        {"look", InteractionType::Examine, 5, drawer->lookButton.get()},
        {"inventory", InteractionType::Inventory, 0, drawer->invButtons[0].get()},
    };
    // Disabling and then enabling leaves the button as it was found, so the cases don't influence
    // one another.
    for (const Case& c : cases) {
        RunAction(*Kel::ActionInteraction::CreateNew(drawer, ChangeType::Disable, c.type, c.number));
        EXPECT_TRUE(c.changed->isDisabled) << c.name;
        RunAction(*Kel::ActionInteraction::CreateNew(drawer, ChangeType::Enable, c.type, c.number));
        EXPECT_FALSE(c.changed->isDisabled) << c.name;
    }

    // One past the buttons: a warning, nothing changed, and still a fresh main icon.
    drawer->useButtons[0]->iconID = 1;
    log.Clear();
    RunAction(*Kel::ActionInteraction::CreateNew(drawer, ChangeType::Disable, InteractionType::Use, 2));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot change Hotspot Drawer's Use button 2 because it doesn't exist!"));
    EXPECT_FALSE(drawer->useButtons[0]->isDisabled);
    EXPECT_FALSE(drawer->useButtons[1]->isDisabled);
    EXPECT_EQ(drawer->GetMainIcon()->id, 1);
    // A negative index gets the same warning as one past the end, instead of reaching into the
    // list.
    RunAction(
        *Kel::ActionInteraction::CreateNew(drawer, ChangeType::Disable, InteractionType::Inventory, -1));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot change Hotspot Drawer's Inventory button -1 because it doesn't exist!"));
}

TEST_F(HotspotActions, CheckInteractionEnabledReadsTheButton) {
    drawer->useButtons[1]->isDisabled = true;
    // The door loses its look button altogether, which is a different case from having one that is
    // disabled.
    door->lookButton.reset();
    log.Clear();
    struct Case {
        const char* name;
        Hotspot* hotspot;
        InteractionType type;
        int number;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"enabled use", drawer, InteractionType::Use, 0, true},
        {"disabled use", drawer, InteractionType::Use, 1, false},
        {"use past the end", drawer, InteractionType::Use, 2, false},
        {"look", drawer, InteractionType::Examine, 0, true},
        {"no look interaction", door, InteractionType::Examine, 0, false},
        {"inventory", drawer, InteractionType::Inventory, 0, true},
        {"no hotspot", nullptr, InteractionType::Use, 0, false},
    };
    for (const Case& c : cases) {
        auto check = Kel::ActionInteractionCheck::CreateNew(c.hotspot, c.type, c.number);
        // The check reads values that are assigned to it first, so this has to come before
        // CheckCondition.
        Assign(*check);
        EXPECT_EQ(check->CheckCondition(), c.expected) << c.name;
    }
    // Of the false answers, just the index past the end is reported. A disabled button, a missing
    // look button and a missing hotspot give false without a warning.
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot check Hotspot Drawer's Use button 2 because it doesn't exist!"));
}

TEST_F(HotspotActions, RenameSetsTheLabelAndKeepsAParametersName) {
    RunAction(*Kel::ActionRename::CreateNew(drawer, "Locked drawer"));
    EXPECT_EQ(drawer->GetName(0), "Locked drawer");
    RunAction(*Kel::ActionRename::CreateNew(drawer, ""));
    EXPECT_EQ(drawer->GetName(0), "Locked drawer") << "an empty name changes nothing";

    // Starts with no hotspot and a placeholder name, so a correct result can come from nowhere but
    // the two parameters.
    auto byParameter = Kel::ActionRename::CreateNew(nullptr, "Unused");
    byParameter->parameterID = 0;
    byParameter->newNameParameterID = 1;
    std::vector<Kel::ActionParameter> parameters = {Parameter(0, Kel::ParameterType::SceneObject),
                                                    Parameter(1, Kel::ParameterType::String)};
    // The parameter holds the scene object, and the action has to find the Hotspot on it.
    parameters[0].SetValue(&door->sceneObject());
    parameters[1].SetValue(std::string("Oak door"));
    RunAction(*byParameter, &parameters);
    EXPECT_EQ(door->GetName(0), "Oak door");
    // The text taken from the parameter also replaces the action's own newName, so "Unused" is
    // gone after the run.
    EXPECT_EQ(byParameter->newName, "Oak door");
}

} // namespace
} // namespace UIActionsTest
