/*
 * Exercises the runtime handling of documents and objectives through two fixtures, both built on a
 * started framework. Each SetUp fills the inventory manager with definitions and hooks event
 * handlers that append strings to a list, so a test can compare the raised events and their order.
 * Tests change state through the runtime objects, then read it back through queries, the log, or
 * the text stored in player and main data records.
 */
#include "tests/gamedata/GameDataFixture.h"

#include "characters/PlayerTemplate.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Document.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Objective.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeObjectives.h"
#include "persistence/MainData.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"

namespace KelTest {
namespace {

using Kel::EventManager;

class Documents : public GameDataTest {
protected:
    // The base SetUp has to run first because it assigns inventoryManager. Documents 0 and 4 go
    // into bin 1 and document 7 into bin 2, so a bin filter gives a different result from an
    // unfiltered query.
    void SetUp() override {
        GameDataTest::SetUp();
        for (int id : {0, 4, 7}) {
            auto document = std::make_shared<Kel::Document>(id);
            document->binID = id == 7 ? 2 : 1;
            document->pages = {Kel::JournalPage(-1, "one"), Kel::JournalPage(-1, "two")};
            inventoryManager->documents.push_back(document);
        }
        EventManager::OnOpenDocument.Add(
            [this](Kel::Document* d) { documentEvents.push_back("open " + std::to_string(d->ID)); });
        EventManager::OnCloseDocument.Add(
            [this](Kel::Document* d) { documentEvents.push_back("close " + std::to_string(d->ID)); });
    }
    Kel::RuntimeDocuments& Runtime() { return *Kel::KickStarter::runtimeDocuments(); }
    Kel::Document& Get(int id) { return *inventoryManager->GetDocument(id); }

    std::vector<std::string> documentEvents;
};

// Adding 4 a second time neither repeats it nor moves it behind 0. For the filter, nullopt means
// every bin, {2} leaves document 7, and an empty list matches nothing instead of switching the
// filter off.
TEST_F(Documents, CollectingKeepsOneIDAndTheOrder) {
    Runtime().AddToCollection(Get(4));
    Runtime().AddToCollection(Get(0));
    Runtime().AddToCollection(Get(4));
    Runtime().AddToCollection(Get(7));
    EXPECT_EQ(Runtime().GetCollectedDocumentIDs(std::nullopt), (std::vector<int>{4, 0, 7}));
    EXPECT_EQ(Runtime().GetCollectedDocumentIDs(std::vector<int>{2}), std::vector<int>{7});
    EXPECT_TRUE(Runtime().GetCollectedDocumentIDs(std::vector<int>{}).empty());

    Kel::PlayerData record;
    Runtime().SavePlayerDocuments(record);
    EXPECT_EQ(record.collectedDocumentData, "4|0|7");
    Runtime().ClearCollection();
    Runtime().SavePlayerDocuments(record);
    EXPECT_EQ(record.collectedDocumentData, "");
    // Entries that yield no document are skipped while the rest still load: x is not a number and
    // -1 matches no document.
    record.collectedDocumentData = "4|x|-1|7";
    Runtime().AssignPlayerDocuments(record);
    EXPECT_EQ(Runtime().GetCollectedDocumentIDs(std::nullopt), (std::vector<int>{4, 7}));
}

// Reopening the active document 4 raises nothing, while opening 7 first closes 4. The unknown 99
// adds no open event, and closing with nothing active is silent. Opening a document does not
// collect it.
TEST_F(Documents, OpeningAndClosingRaiseTheirEvents) {
    Runtime().OpenDocument(4);
    Runtime().OpenDocument(4);
    Runtime().OpenDocument(7);
    Runtime().OpenDocument(99);
    Runtime().CloseDocument();
    Runtime().CloseDocument();
    EXPECT_EQ(documentEvents, (std::vector<std::string>{"open 4", "close 4", "open 7", "close 7"}));
    EXPECT_EQ(Runtime().ActiveDocument(), nullptr);
    EXPECT_FALSE(Runtime().DocumentIsInCollection(4));
}

TEST_F(Documents, LastOpenPagesAreRememberedWhenAsked) {
    Get(4).rememberLastOpenPage = true;
    Runtime().SetLastOpenPage(Get(0), 2);
    Runtime().SetLastOpenPage(Get(4), 3);
    EXPECT_EQ(Runtime().GetLastOpenPage(Get(0)), 1);
    EXPECT_EQ(Runtime().GetLastOpenPage(Get(4)), 3);

    Get(7).rememberLastOpenPage = true;
    Runtime().SetLastOpenPage(Get(7), 1);
    Runtime().OpenDocument(7);
    Kel::PlayerData record;
    Runtime().SavePlayerDocuments(record);
    EXPECT_EQ(record.lastOpenDocumentPagesData, "4:3|7:1");
    EXPECT_EQ(record.activeDocumentID, 7);

    // Malformed entries are dropped: 9 has no page and x is not an ID. Page 5 is set beforehand so
    // that reading 1 proves the record was applied. An activeDocumentID of -1 leaves the already
    // open document 7 active.
    record.lastOpenDocumentPagesData = "4:3|7:1|9|x:4";
    record.activeDocumentID = -1;
    Runtime().SetLastOpenPage(Get(7), 5);
    Runtime().AssignPlayerDocuments(record);
    EXPECT_EQ(Runtime().GetLastOpenPage(Get(4)), 3);
    EXPECT_EQ(Runtime().GetLastOpenPage(Get(7)), 1);
    ASSERT_NE(Runtime().ActiveDocument(), nullptr);
    EXPECT_EQ(Runtime().ActiveDocument()->ID, 7);
}

TEST_F(Documents, TextsAndTitles) {
    Kel::Document& document = Get(0);
    EXPECT_EQ(document.GetPageText(-1, 0), "");
    EXPECT_EQ(document.GetPageText(2, 0), "");
    EXPECT_EQ(document.GetPageText(1, 0), "two");
    EXPECT_EQ(document.GetTitleText(0), "");
    // The missing title becomes a placeholder here, whereas GetTitleText returns it empty. Index 0
    // is the title and the pages follow, so index 2 is the text that GetPageText finds at 1.
    EXPECT_EQ(document.GetTranslatableString(0), "(Untitled)");
    EXPECT_EQ(document.GetTranslatableString(2), "two");
    EXPECT_EQ(document.Title(), "(Untitled)");
}

class Objectives : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        for (int id : {3, 5}) {
            // An objective built from an empty ID list already brings states 0 and 1, so the added
            // ones start at 2. State 1 completes an objective too, which gives the tests two
            // Complete states to choose between.
            auto objective = std::make_shared<Kel::Objective>(std::vector<int>{});
            objective->ID = id;
            objective->title = id == 3 ? "Find the key" : "Open the door";
            objective->states.emplace_back(2, "Failed", Kel::ObjectiveStateType::Fail);
            objective->states.emplace_back(3, "Done well", Kel::ObjectiveStateType::Complete);
            inventoryManager->objectives.push_back(objective);
        }
        EventManager::OnObjectiveUpdate.Add([this](Kel::Objective* o, Kel::ObjectiveState* s) {
            updates.push_back(std::to_string(o->ID) + ":" + std::to_string(s != nullptr ? s->ID : -1));
        });
    }
    Kel::RuntimeObjectives& Runtime() { return *Kel::KickStarter::runtimeObjectives(); }
    int StateOf(int objectiveID) {
        const Kel::ObjectiveState* state = Runtime().GetObjectiveState(objectiveID);
        return state != nullptr ? state->ID : -1;
    }

    std::vector<std::string> updates;
};

// Setting the current state again is silent, so the two calls with 0 give one update. Once state 1
// completes the objective, going back to 0 is refused and logged, but repeating 1 logs nothing.
TEST_F(Objectives, CompletedObjectivesLock) {
    Runtime().SetObjectiveState(3, 0);
    Runtime().SetObjectiveState(3, 0);
    Runtime().SetObjectiveState(3, 1);
    Runtime().SetObjectiveState(3, 0);
    Runtime().SetObjectiveState(3, 1);
    EXPECT_EQ(StateOf(3), 1);
    EXPECT_EQ(updates, (std::vector<std::string>{"3:0", "3:1"}));
    // Besides the options' defaults stored at the first start, only the refusal is logged.
    EXPECT_EQ(log.Count(Ostra::LogType::Log) - log.Count(Ostra::LogType::Log, "Ferrow Key '"), 1)
        << log.Dump();
    EXPECT_TRUE(log.Contains("Cannot update the state of completed Objective Find the key as it is locked."));

    // With this flag off, a completed objective may return to state 0. Failure has a lock of its
    // own, still on here, so state 2 cannot be left.
    inventoryManager->GetObjective(5)->lockStateWhenComplete = false;
    Runtime().SetObjectiveState(5, 1);
    Runtime().SetObjectiveState(5, 0);
    EXPECT_EQ(StateOf(5), 0);
    Runtime().SetObjectiveState(5, 2);
    Runtime().SetObjectiveState(5, 0);
    EXPECT_TRUE(log.Contains("Cannot update the state of failed Objective Open the door as it is locked."));
}

TEST_F(Objectives, StatesThatDoNotExistAreRefused) {
    Runtime().SetObjectiveState(3, 9);
    EXPECT_EQ(Runtime().GetObjective(3), nullptr);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(log.Contains("Cannot set the state of objective 3 to 9 because it does not exist!"));
    Runtime().SetObjectiveState(3, 0);
    Runtime().SetObjectiveState(3, 9);
    EXPECT_EQ(StateOf(3), 0);
    Runtime().SetObjectiveState(8, 0);
    EXPECT_TRUE(log.Contains("Cannot set the state of objective 8 because that ID does not exist!"));
}

TEST_F(Objectives, SettingByTypeTakesTheLastStateOfThatType) {
    Runtime().SetObjectiveState(3, Kel::ObjectiveStateType::Complete);
    EXPECT_EQ(StateOf(3), 3);
    EXPECT_EQ(Runtime().GetObjectives(Kel::ObjectiveStateType::Complete).size(), 1u);
    EXPECT_TRUE(Runtime().GetObjectives(Kel::ObjectiveDisplayType::ActiveOnly).empty());
}

// Cancelling removes the objective from the runtime list without clearing the selection, so
// SelectedObjective can return an objective that GetObjective no longer finds.
TEST_F(Objectives, SelectionSurvivesCancelling) {
    Runtime().SetObjectiveState(3, 0, true);
    ASSERT_NE(Runtime().SelectedObjective(), nullptr);
    Runtime().CancelObjective(3);
    EXPECT_EQ(Runtime().GetObjective(3), nullptr);
    EXPECT_NE(Runtime().SelectedObjective(), nullptr);
}

TEST_F(Objectives, PerPlayerObjectivesNeedPlayerSwitching) {
    inventoryManager->GetObjective(5)->perPlayer = true;
    EXPECT_FALSE(inventoryManager->ObjectiveIsPerPlayer(5));
    // While player switching is off, the perPlayer flag has no effect and the state does not reach
    // the player record.
    Runtime().SetObjectiveState(5, 0);
    Kel::PlayerData record;
    Runtime().SavePlayerObjectives(record);
    EXPECT_EQ(record.playerObjectivesData, "");

    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    settings->players = {Kel::PlayerTemplate{nullptr, 0, true}, Kel::PlayerTemplate{nullptr, 1, false}};
    EXPECT_TRUE(inventoryManager->ObjectiveIsPerPlayer(5));
    inventoryManager->ObjectiveIsPerPlayer(42);
    EXPECT_TRUE(log.Contains("An Objective with ID=42 could not be found."));

    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    // The other player's states live as text in that player's save record. Writing 5:1 must keep
    // the existing 3:1 entry and leave the current player's state at 0.
    saves->GetPlayerData(1)->playerObjectivesData = "3:1";
    Runtime().SetObjectiveStateOfPlayer(5, 1, 1);
    EXPECT_EQ(saves->GetPlayerData(1)->playerObjectivesData, "3:1|5:1");
    EXPECT_EQ(Runtime().GetObjectiveState(5, 1)->ID, 1);
    EXPECT_EQ(StateOf(5), 0);
}

TEST_F(Objectives, ObjectivesTexts) {
    struct Case {
        std::string text;
        std::string readBack;
    };
    // An entry needs exactly an ID and a state, so 3:1:2 and 3 are dropped. An unreadable state
    // counts as 0, and objective 9 has no definition. The cases share one runtime object, so each
    // load must also replace the previous result: the empty text clears 5:2.
    const std::vector<Case> cases = {
        {"3:1|5:0", "3:1|5:0"}, {"3:1:2|3|5:0", "5:0"}, {"3:x", "3:0"}, {"9:1|5:2", "5:2"}, {"", ""},
    };
    for (const Case& c : cases) {
        Kel::MainData mainData;
        mainData.globalObjectivesData = c.text;
        Runtime().AssignGlobalObjectives(mainData);
        Kel::MainData saved;
        Runtime().SaveGlobalObjectives(saved);
        EXPECT_EQ(saved.globalObjectivesData, c.readBack) << c.text;
    }
}

} // namespace
} // namespace KelTest
