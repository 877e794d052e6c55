/*
 * Checks the menu, hotspot, moveable, document and objective actions as data: how they are listed,
 * made by name, offered for translation and copied through JSON. No action is run here; the tests
 * read only descriptions and fields. The first test holds one table against three sources, namely
 * the catalogue, an instance made by name and the library's list of class names. The other two
 * build actions with telling values and read those values back, from the action itself or from its
 * copy.
 */
#include "tests/actions/UIActionsFixture.h"

#include "actionlists/ActionsManager.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionDocumentCollection.h"
#include "actions/ActionInteraction.h"
#include "actions/ActionMenuState.h"
#include "actions/ActionObjectiveCheckType.h"
#include "actions/ActionRename.h"
#include "actions/ActionTrackSet.h"
#include "cameras/Moveable_Drag.h"
#include "interaction/Hotspot.h"
#include "platform/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace UIActionsTest {
namespace {

using Kel::ActionCategory;

class UIActionsCatalogue : public UIActionsTest {};

TEST_F(UIActionsCatalogue, EveryTypeIsMadeByItsClassNameWithItsTitleCategoryAndOutputs) {
    // A row states all that is expected of one class. The sockets are its outputs: 1 for an action
    // that changes something, 2 for a check with two outcomes and 4 for the check of an
    // objective's state type.
    struct Case {
        const char* className;
        const char* title;
        ActionCategory category;
        int sockets;
        // Compared to the letter, punctuation included, so a change to an action's text has to be
        // made in the table as well.
        const char* description;
    };
    // Titles are unique only together with their category: "Check state" belongs to both
    // ActionMenuCheck and ActionObjectiveCheck. Rows are therefore matched by class name.
    const std::vector<Case> cases = {
        {"ActionMenuState", "Change state", ActionCategory::Menu, 1,
         "Provides various options to show and hide both menus and menu elements."},
        {"ActionMenuCheck", "Check state", ActionCategory::Menu, 2,
         "Queries the visibility of menu elements, and the enabled or locked state of menus."},
        {"ActionMenuJournal", "Set Journal page", ActionCategory::Menu, 1,
         "Set which page of a Journal is currently open."},
        {"ActionMenuSelect", "Select element", ActionCategory::Menu, 1,
         "Selects an element within an enabled menu."},
        {"ActionMenuSetInputBox", "Set Input box text", ActionCategory::Menu, 1,
         "Replaces the text within an Input box element."},
        {"ActionMenuSlotCheck", "Check num slots", ActionCategory::Menu, 2,
         "Queries the number of slots on a given menu element."},
        {"ActionHotspotEnable", "Enable or disable", ActionCategory::Hotspot, 1,
         "Turns a Hotspot on or off. To record the state of a Hotspot in save games, be sure to add the "
         "RememberHotspot script to the Hotspot in question."},
        {"ActionInteraction", "Change interaction", ActionCategory::Hotspot, 1,
         "Enables and disables individual Interactions on a Hotspot."},
        {"ActionInteractionCheck", "Check interaction enabled", ActionCategory::Hotspot, 2,
         "Checks the enabled state of individual Interactions on a Hotspot."},
        {"ActionRename", "Rename", ActionCategory::Hotspot, 1,
         "Renames a Hotspot, or an NPC with a Hotspot component."},
        {"ActionMoveableCheck", "Check held by player", ActionCategory::Moveable, 2,
         "Queries whether or not a Draggable of PickUp object is currently being manipulated."},
        {"ActionTrackCheck", "Check track position", ActionCategory::Moveable, 2,
         "Queries how far a Draggable object is along its track."},
        {"ActionTrackRegion", "Toggle track region", ActionCategory::Moveable, 1,
         "Enables or disables a Track region"},
        {"ActionTrackSet", "Set track position", ActionCategory::Moveable, 1,
         "Moves a Draggable object along its track automatically to a specific point. The effect will be "
         "disabled once the object reaches the intended point, or the Action is run again with the speed "
         "value set as a negative number."},
        {"ActionDocumentCheck", "Check", ActionCategory::Document, 2,
         "Checks to see if a particular Document is in the Player's possession."},
        {"ActionDocumentCollection", "Add or remove", ActionCategory::Document, 1,
         "Adds or removes a document from the player's collection, or removes all of them."},
        {"ActionDocumentOpen", "Open", ActionCategory::Document, 1,
         "Opens a document, causing any Menu of 'Appear type: On View Document' to open."},
        {"ActionObjectiveCheck", "Check state", ActionCategory::Objective, 2,
         "Queries the current state of an objective."},
        {"ActionObjectiveCheckType", "Check state type", ActionCategory::Objective, 4,
         "Queries the current state type of an objective."},
        {"ActionObjectiveSet", "Set state", ActionCategory::Objective, 1,
         "Updates an objective's current state."},
    };
    Kel::ActionsManager catalogue;
    // Fills the local catalogue, which the loop then searches for every row.
    catalogue.AddLibraryActions();
    for (const Case& c : cases) {
        // Points into AllActions, which must not change while the pointer is in use. The search
        // does not stop at a match, so the last entry of that name would be taken.
        const Kel::ActionType* listed = nullptr;
        for (const Kel::ActionType& type : catalogue.AllActions)
            if (type.fileName == c.className) listed = &type;
        // An assert and not an expectation, because `listed` is read on the next line. It ends the
        // whole test, so the rows after a missing class are not checked.
        ASSERT_NE(listed, nullptr) << c.className << " is in the catalogue";
        EXPECT_EQ(listed->title, c.title);
        EXPECT_EQ(listed->category, c.category);
        // Both spellings have to work and lead to the same class: "ActionRename" and
        // "Kel.ActionRename" each give an action whose TypeName is "Kel.ActionRename".
        for (const std::string& name : {std::string(c.className), "Kel." + std::string(c.className)}) {
            const std::shared_ptr<Kel::Action> action = Kel::Action::CreateNew(name);
            ASSERT_TRUE(action) << name;
            EXPECT_EQ(action->TypeName(), "Kel." + std::string(c.className));
            EXPECT_EQ(action->Title(), c.title) << name;
            EXPECT_EQ(action->Category(), c.category) << name;
            EXPECT_EQ(action->NumSockets(), c.sockets) << name;
            EXPECT_EQ(action->Description(), c.description) << name;
        }
        // The library lists its classes by the bare name, without the "Kel." in front.
        const auto& names = Kel::ActionLibrary::ClassNames();
        EXPECT_NE(std::find(names.begin(), names.end(), c.className), names.end()) << c.className;
    }
}

TEST_F(UIActionsCatalogue, JournalTextsAndNewNamesAreOfferedForTranslation) {
    // The line IDs 12 and 7 differ, as do the texts and text types, so values mixed up between the
    // two actions would show.
    const auto page = Kel::ActionMenuState::CreateNew_AddJournalPage("Notebook", "Pages", "A clue.", 12);
    // No hotspot is needed, since the text offered for translation is the new name and not
    // anything read from the scene.
    const auto rename = Kel::ActionRename::CreateNew(nullptr, "Locked drawer", 7);
    struct Case {
        // Held through the shared interface, so one loop serves both classes. The pointer does not
        // own the action; `page` and `rename` keep theirs alive until the test ends.
        const Kel::ITranslatable* action;
        std::string text;
        int lineID;
        Kel::Kel_TextType type;
    };
    const std::vector<Case> cases = {{page.get(), "A clue.", 12, Kel::Kel_TextType::JournalEntry},
                                     {rename.get(), "Locked drawer", 7, Kel::Kel_TextType::Hotspot}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->GetTranslatableString(0), c.text);
        EXPECT_EQ(c.action->GetTranslationID(0), c.lineID);
        EXPECT_EQ(c.action->GetTranslationType(0), c.type);
    }
}

TEST_F(UIActionsCatalogue, AJsonCopyOfEachCategoryKeepsItsSettings) {
    Ostra::SceneObject* drawer = Ostra::SceneObject::Create("Drawer");
    // Both components sit on one object, so a copied reference has to lead back to the right
    // component and not merely to the right object.
    auto* hotspot = drawer->AddComponent<Kel::Hotspot>();
    auto* drag = drawer->AddComponent<Kel::Moveable_Drag>();

    auto menu = Kel::ActionMenuState::CreateNew_AddJournalPage("Notebook", "Pages", "A clue.", 12, 2, true);
    // Set directly, as the factory call does not pass it. The value 3 differs from the line ID 12
    // and the page index 2, so swapped fields would be noticed.
    menu->menuToChangeParameterID = 3;
    const auto menuCopy =
        std::dynamic_pointer_cast<Kel::ActionMenuState>(Kel::JsonAction::CreateCopy(menu.get()));
    ASSERT_TRUE(menuCopy);
    EXPECT_EQ(menuCopy->changeType, Kel::MenuChangeType::AddJournalPage);
    EXPECT_EQ(menuCopy->menuToChange, "Notebook");
    EXPECT_EQ(menuCopy->menuToChangeParameterID, 3);
    EXPECT_EQ(menuCopy->elementToChange, "Pages");
    EXPECT_EQ(menuCopy->journalText, "A clue.");
    EXPECT_EQ(menuCopy->lineID, 12);
    EXPECT_EQ(menuCopy->journalPageIndex, 2);
    EXPECT_TRUE(menuCopy->onlyAddNewJournal);

    auto interaction = Kel::ActionInteraction::CreateNew(hotspot, Kel::ChangeType::Disable,
                                                         Kel::InteractionType::Inventory, 2);
    const auto interactionCopy =
        std::dynamic_pointer_cast<Kel::ActionInteraction>(Kel::JsonAction::CreateCopy(interaction.get()));
    ASSERT_TRUE(interactionCopy);
    // Compared by address: the copy must refer to the hotspot in the scene and not to a duplicate
    // of it.
    EXPECT_EQ(interactionCopy->hotspot.Get(), hotspot);
    EXPECT_EQ(interactionCopy->changeType, Kel::ChangeType::Disable);
    EXPECT_EQ(interactionCopy->interactionType, Kel::InteractionType::Inventory);
    EXPECT_EQ(interactionCopy->number, 2);

    // The mask 1 << 4 has only bit 4 set, which is the value 16, so a copy that kept the layer
    // number 4 in its place would fail.
    auto track = Kel::ActionTrackSet::CreateNew(drag, 0.75f, 3.5f, true, true, 1 << 4, true);
    const auto trackCopy =
        std::dynamic_pointer_cast<Kel::ActionTrackSet>(Kel::JsonAction::CreateCopy(track.get()));
    ASSERT_TRUE(trackCopy);
    EXPECT_EQ(trackCopy->dragObject.Get(), drag);
    EXPECT_FLOAT_EQ(trackCopy->positionAlong, 0.75f);
    EXPECT_FLOAT_EQ(trackCopy->speed, 3.5f);
    EXPECT_TRUE(trackCopy->removePlayerControl);
    EXPECT_TRUE(trackCopy->stopOnCollide);
    EXPECT_EQ(trackCopy->layerMask, 1 << 4);
    EXPECT_TRUE(trackCopy->willWait);
    // Nothing above asks for an instant move, so the copy must not come back with one.
    EXPECT_FALSE(trackCopy->isInstant);

    auto document = Kel::ActionDocumentCollection::CreateNew(4, Kel::DocumentCollectionMethod::Remove);
    const auto documentCopy =
        std::dynamic_pointer_cast<Kel::ActionDocumentCollection>(Kel::JsonAction::CreateCopy(document.get()));
    ASSERT_TRUE(documentCopy);
    EXPECT_EQ(documentCopy->documentID, 4);
    EXPECT_EQ(documentCopy->documentCollectionMethod, Kel::DocumentCollectionMethod::Remove);

    // Built as a local object with its fields set by hand. CreateCopy takes a plain pointer, so
    // the action does not have to be held by a shared pointer to be copied.
    Kel::ActionObjectiveCheckType objective;
    objective.objectiveID = 5;
    objective.playerID = 1;
    objective.setPlayer = true;
    // A new action of this class reports 4 outputs in the table of the first test. With 3 here, a
    // copy that fell back on that number would be noticed.
    objective.numSockets = 3;
    const auto objectiveCopy =
        std::dynamic_pointer_cast<Kel::ActionObjectiveCheckType>(Kel::JsonAction::CreateCopy(&objective));
    ASSERT_TRUE(objectiveCopy);
    EXPECT_EQ(objectiveCopy->objectiveID, 5);
    EXPECT_EQ(objectiveCopy->playerID, 1);
    EXPECT_TRUE(objectiveCopy->setPlayer);
    EXPECT_EQ(objectiveCopy->numSockets, 3);
}

} // namespace
} // namespace UIActionsTest
