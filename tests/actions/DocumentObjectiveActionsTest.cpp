/*
 * Checks the actions that collect and open documents and those that set and read the states of
 * objectives. The fixture fills the inventory manager first and starts the scene last, and the
 * tests then compare what the actions do with the runtime documents and objectives. Some actions
 * are run or skipped directly; where waiting or the choice of output matters, they are put in a
 * named list and the test asks whether that list went on. Objective tests also cover states kept
 * for a player other than the active one.
 */
#include "tests/actions/UIActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actions/ActionDocumentCheck.h"
#include "actions/ActionDocumentCollection.h"
#include "actions/ActionDocumentOpen.h"
#include "actions/ActionObjectiveCheck.h"
#include "actions/ActionObjectiveCheckType.h"
#include "actions/ActionObjectiveSet.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "gamedata/Document.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Objective.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeObjectives.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UIActionsTest {
namespace {

using Kel::ObjectiveStateType;

// Two documents, a letter (0) and a map (1), and an objective (0) with the states Active (0),
// Complete (1) and Fail (2), and a second objective (1) kept per player.
class DocumentObjectiveActions : public UIActionsTest {
protected:
    // The base fixture comes first because it provides the references used here. StartScene comes
    // last, so that the scene starts with all the documents and objectives in place.
    void SetUp() override {
        UIActionsTest::SetUp();
        for (const char* title : {"Letter", "Map"}) {
            // The ID is the number of documents already present, so with an empty inventory the
            // letter gets 0 and the map 1, the IDs used throughout the tests.
            auto document = std::make_shared<Kel::Document>(
                static_cast<int>(references->inventoryManager->documents.size()));
            document->title = title;
            document->pages = {Kel::JournalPage(-1, std::string(title) + " page")};
            references->inventoryManager->documents.push_back(document);
        }
        for (int id : {0, 1}) {
            auto objective = std::make_shared<Kel::Objective>(std::vector<int>{});
            objective->ID = id;
            objective->title = id == 0 ? "Find the culprit" : "Keep a diary";
            // Each state's ID equals its place in this vector. The tests for outputs rely on that
            // when they work out an output from a state ID.
            objective->states = {Kel::ObjectiveState(0, "Active", ObjectiveStateType::Active),
                                 Kel::ObjectiveState(1, "Complete", ObjectiveStateType::Complete),
                                 Kel::ObjectiveState(2, "Fail", ObjectiveStateType::Fail)};
            // Only objective 1 is kept per player; objective 0 has one state shared by everyone.
            objective->perPlayer = id == 1;
            references->inventoryManager->objectives.push_back(objective);
        }
        StartScene();
    }

    // Both helpers dereference the component they look up, so they can only be used once SetUp has
    // started the scene.
    static Kel::RuntimeDocuments& Documents() { return *Kel::KickStarter::runtimeDocuments(); }
    static Kel::RuntimeObjectives& Objectives() { return *Kel::KickStarter::runtimeObjectives(); }
};

TEST_F(DocumentObjectiveActions, DocumentsAreAddedRemovedAndCleared) {
    auto check = Kel::ActionDocumentCheck::CreateNew(0);
    // The check is assigned once and then asked again after each change. Its answers, false, true
    // and false, follow the collection as it stands at that moment.
    Assign(*check);
    EXPECT_FALSE(check->CheckCondition());
    RunAction(*Kel::ActionDocumentCollection::CreateNew(0, Kel::DocumentCollectionMethod::Add));
    RunAction(*Kel::ActionDocumentCollection::CreateNew(1, Kel::DocumentCollectionMethod::Add));
    EXPECT_TRUE(check->CheckCondition());
    RunAction(*Kel::ActionDocumentCollection::CreateNew(0, Kel::DocumentCollectionMethod::Remove));
    EXPECT_FALSE(check->CheckCondition());
    // Removing the letter must leave the map, which is also what gives the clearing below
    // something to remove.
    EXPECT_TRUE(Documents().DocumentIsInCollection(1));
    // An unknown document is not added.
    RunAction(*Kel::ActionDocumentCollection::CreateNew(7, Kel::DocumentCollectionMethod::Add));
    EXPECT_FALSE(Documents().DocumentIsInCollection(7));
    // Clearing needs no document.
    RunAction(*Kel::ActionDocumentCollection::CreateNew(7, Kel::DocumentCollectionMethod::Clear));
    EXPECT_FALSE(Documents().DocumentIsInCollection(1));
}

TEST_F(DocumentObjectiveActions, ADocumentParameterReplacesTheSettingForGood) {
    // With no method given, the action adds the document.
    auto add = Kel::ActionDocumentCollection::CreateNew(0);
    add->parameterID = 2;
    // The parameter has ID 2 but sits at index 0, so it has to be found by its ID and not by its
    // place.
    std::vector<Kel::ActionParameter> parameters = {Parameter(2, Kel::ParameterType::Document)};
    parameters[0].SetValue(1);
    RunAction(*add, &parameters);
    EXPECT_TRUE(Documents().DocumentIsInCollection(1));
    EXPECT_FALSE(Documents().DocumentIsInCollection(0));
    // The parameter's value is written over the action's own setting: document 0 has become 1 and
    // stays so after the run.
    EXPECT_EQ(add->documentID, 1);
    // A parameter of another type leaves the setting.
    parameters[0] = Parameter(2, Kel::ParameterType::Integer);
    // 0 is the ID of a real document, so if the type were ignored the setting would change from 1
    // to 0.
    parameters[0].SetValue(0);
    RunAction(*add, &parameters);
    EXPECT_EQ(add->documentID, 1);
}

TEST_F(DocumentObjectiveActions, OpenWithWaitingMovesOnTheFrameAfterTheDocumentCloses) {
    // The second argument adds the document to the collection when it is opened. Waiting is a
    // separate setting, made on the next line.
    auto open = Kel::ActionDocumentOpen::CreateNew(0, true);
    open->willWait = true;
    Kel::Cutscene* list = MakeList("Read", {open});
    list->Interact();
    RunFrames(5);
    ASSERT_NE(Documents().ActiveDocument(), nullptr);
    EXPECT_EQ(Documents().ActiveDocument()->ID, 0);
    EXPECT_TRUE(Documents().DocumentIsInCollection(0));
    EXPECT_FALSE(ListWentOn("Read"));
    // Closing the document does not move the list by itself. The waiting action notices it when it
    // next runs, so the list is still held here and goes on one frame later.
    Documents().CloseDocument();
    EXPECT_FALSE(ListWentOn("Read"));
    RunFrames(1);
    EXPECT_TRUE(ListWentOn("Read"));

    // Without waiting it opens the document and goes on.
    auto glance = Kel::ActionDocumentOpen::CreateNew(1);
    // A result of 0 means no wait. This action was made without the second argument, so document 1
    // opens but does not enter the collection.
    EXPECT_EQ(RunAction(*glance), 0);
    EXPECT_EQ(Documents().ActiveDocument()->ID, 1);
    EXPECT_FALSE(Documents().DocumentIsInCollection(1));
}

TEST_F(DocumentObjectiveActions, SkippingAWaitedForOpenLeavesTheDocumentClosed) {
    auto open = Kel::ActionDocumentOpen::CreateNew(0, true);
    open->willWait = true;
    Assign(*open);
    // Skipping stands for the whole wait, opening and closing included: the letter is collected
    // but not left open.
    open->Skip();
    EXPECT_EQ(Documents().ActiveDocument(), nullptr);
    EXPECT_TRUE(Documents().DocumentIsInCollection(0));
    // The same must hold if the document is already open when the skip comes: the skip closes it.
    Documents().OpenDocument(0);
    open->Skip();
    EXPECT_EQ(Documents().ActiveDocument(), nullptr);

    auto glance = Kel::ActionDocumentOpen::CreateNew(1);
    Assign(*glance);
    // An open without waiting would leave the document on screen, so skipping it opens the
    // document too.
    glance->Skip();
    ASSERT_NE(Documents().ActiveDocument(), nullptr);
    EXPECT_EQ(Documents().ActiveDocument()->ID, 1);

    // No such document: nothing, whether run or skipped.
    Documents().CloseDocument();
    auto none = Kel::ActionDocumentOpen::CreateNew(9, true);
    EXPECT_EQ(RunAction(*none), 0);
    none->Skip();
    EXPECT_EQ(Documents().ActiveDocument(), nullptr);
}

// The output is the state's place plus one, and 0 stands for an objective with no state yet. State
// 2 therefore gives output 3. An unknown objective or an action without outputs gives -1.
TEST_F(DocumentObjectiveActions, CheckStateTakesTheOutputOfTheStatesPlace) {
    struct Case {
        const char* name;
        int objectiveID;
        int stateID; // -1: none set
        int sockets;
        int output;
        bool goesOn;
    };
    const std::vector<Case> cases = {
        {"no state yet", 0, -1, 4, 0, true},
        {"the third state of four outputs", 0, 2, 4, 3, true},
        {"the third state of two outputs ends the path", 0, 2, 2, 3, false},
        {"the first state", 0, 0, 2, 1, true},
        {"no such objective", 5, -1, 4, -1, false},
        {"no outputs", 0, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        // Runtime states outlast a single case, so they are cleared or the "no state yet" case
        // would depend on the order of the table.
        Objectives().ClearAll();
        if (c.stateID >= 0) Objectives().SetObjectiveState(c.objectiveID, c.stateID);
        auto check = std::make_shared<Kel::ActionObjectiveCheck>();
        check->objectiveID = c.objectiveID;
        check->numSockets = c.sockets;
        // One ending for each socket. With two sockets, output 3 has no ending to follow and the
        // list stops there.
        check->endings.resize(static_cast<std::size_t>(c.sockets));
        EXPECT_EQ(check->GetNextOutputIndex(), c.output) << c.name;
        // c refers to the element inside the vector, so the subtraction gives its index. The names
        // run from "Check 0" to "Check 5", and since lists are asked about by name, each case
        // needs its own.
        const std::string name = std::string("Check ") + std::to_string(&c - cases.data());
        MakeList(name, {check})->Interact();
        RunFrames(1);
        EXPECT_EQ(ListWentOn(name), c.goesOn) << c.name;
    }
}

TEST_F(DocumentObjectiveActions, CheckStateTypeTakesTheTypesOutput) {
    struct Case {
        int objectiveID;
        int stateID;
        int output;
    };
    // Output 0 is for no state, and 1, 2 and 3 are for Active, Complete and Fail. An unknown
    // objective, 6, also gives 0 here, where the check by state gives -1.
    for (const Case& c : std::vector<Case>{{0, -1, 0}, {0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {6, -1, 0}}) {
        Objectives().ClearAll();
        if (c.stateID >= 0) Objectives().SetObjectiveState(c.objectiveID, c.stateID);
        Kel::ActionObjectiveCheckType check;
        check.objectiveID = c.objectiveID;
        // The number of outputs is fixed by the kinds of state, so it is four without anything
        // being set.
        EXPECT_EQ(check.NumSockets(), 4);
        EXPECT_EQ(check.GetNextOutputIndex(), c.output) << c.objectiveID << " " << c.stateID;
    }
}

TEST_F(DocumentObjectiveActions, SetStateSelectsWhenAskedButNeverForAGivenPlayer) {
    Kel::ActionObjectiveSet set;
    set.objectiveID = 0;
    set.newStateID = 0;
    // For the active player the new state is stored and the objective also becomes the selected
    // one.
    set.selectAfter = true;
    RunAction(set);
    ASSERT_NE(Objectives().GetObjectiveState(0), nullptr);
    EXPECT_EQ(Objectives().GetObjectiveState(0)->ID, 0);
    ASSERT_NE(Objectives().SelectedObjective(), nullptr);

    // Players of their own: the diary is kept per player.
    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    // Both players are built from the same template, and their IDs, 0 and 1, are what tells them
    // apart.
    const auto body = Ostra::Resources::AddTemplate(
        "Body", [](Ostra::SceneObject& root) { root.AddComponent<Kel::Player>(); });
    settings->players = {Kel::PlayerTemplate(body, 0, true), Kel::PlayerTemplate(body, 1, false)};
    // Objective 0 is still selected from the first part. Without this the later check for no
    // selection would fail whatever the second action did.
    Objectives().DeselectObjective();
    Kel::ActionObjectiveSet other;
    other.objectiveID = 1;
    other.newStateID = 1;
    other.selectAfter = true;
    other.setPlayer = true;
    // Player 1 is not the active one, so the state goes into that player's own record and the
    // request to select is passed over.
    other.playerID = 1;
    RunAction(other);
    EXPECT_EQ(Objectives().SelectedObjective(), nullptr);
    EXPECT_EQ(Objectives().GetObjectiveState(1), nullptr) << "the active player's diary is untouched";
    // The second argument names the player. Without it, as on the line before, the active player's
    // record is read.
    const Kel::ObjectiveState* theirs = Objectives().GetObjectiveState(1, 1);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->ID, 1);

    // Read back for that player by "Check state".
    Kel::ActionObjectiveCheck check;
    check.objectiveID = 1;
    check.numSockets = 4;
    check.setPlayer = true;
    check.playerID = 1;
    // State 1 is at place 1, so player 1 gets output 2. With setPlayer off, the active player is
    // read, who has no state, and the output is 0.
    EXPECT_EQ(check.GetNextOutputIndex(), 2);
    check.setPlayer = false;
    EXPECT_EQ(check.GetNextOutputIndex(), 0);
}

} // namespace
} // namespace UIActionsTest
