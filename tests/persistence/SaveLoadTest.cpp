/*
 * Tests the round trip of a save through a real slot file: state is set, saved, changed and loaded
 * back, and the recorded events show the order of the steps. A load in the open scene finishes
 * inside LoadGame, while a load into another scene needs frames to finish. The refusal tests
 * change the state after saving, so that even a partly applied load would show. Threaded saves are
 * watched from the main thread, and the last test kills a writer in a child process. Many tests
 * clear the event list before the step they check, since it also holds the events of the save that
 * made the slot.
 */
#include "tests/persistence/SaveFixture.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/RuntimeInventory.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/LevelStorage.h"
#include "persistence/LoadTransaction.h"
#include "persistence/OptionsData.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveOperation.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "persistence/Serializer.h"
#include "platform/Base64.h"
#include "platform/Nrbf.h"
#include "platform/SceneManager.h"
#include "speech/RuntimeLanguages.h"

#include <chrono>
#include <functional>
#include <thread>
#include <variant>

namespace KelTest {
namespace {

using Kel::KickStarter;
using Kel::LoadingGame;
using Kel::SaveSystem;

class SaveLoad : public SaveTest {
protected:
    Kel::RuntimeInventory& Inventory() { return *KickStarter::runtimeInventory(); }
    int Keys() { return Inventory().GetCount(1); }
    int Coins() { return Inventory().GetCount(2); }
};

// Between save and load the keys go from 1 to 0, the coins from 5 to 2 and the score from 7 to 99,
// so each restored value must come from the slot. The string holds a "|", the character that also
// makes up the "||" divider of the save text.
TEST_F(SaveLoad, ALoadInTheSameSceneRestoresItemsAndVariables) {
    Inventory().Add(1, 1);
    Inventory().Add(2, 5);
    SetScore(7);
    Kel::GlobalVariables::SetStringValue(2, "Ada: the | detective");
    ASSERT_TRUE(SaveAndWait(1));

    Inventory().Remove(1);
    Inventory().Remove(2, 3);
    SetScore(99);
    Kel::GlobalVariables::SetStringValue(2, "someone else");
    events.clear();
    ASSERT_TRUE(SaveSystem::LoadGame(1));
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Score(), 7);
    EXPECT_EQ(Kel::GlobalVariables::GetStringValue(2), "Ada: the | detective");
    EXPECT_EQ(Saves().loadingGame(), LoadingGame::No);
    EXPECT_EQ(events, (std::vector<std::string>{"LoadBefore 1", "LoadAfter"}));
    EXPECT_TRUE(log.Contains("File read: " + SlotPath(1)));
}

TEST_F(SaveLoad, ALoadOpensTheSavedSceneAndRestoresThere) {
    Inventory().Add(2, 4);
    ASSERT_TRUE(SaveAndWait(1));
    Ostra::SceneManager::LoadScene("Hall");
    RunFrames(2);
    ASSERT_EQ(Kel::SceneChanger::CurrentScene().name(), "Hall");
    // Emptied here so that the 4 coins can only come from the slot.
    Inventory().RemoveAll();
    events.clear();

    ASSERT_TRUE(SaveSystem::LoadGame(1));
    // LoadGame answers true once the load is accepted; the mode stays InNewScene until the frames
    // below have opened "Room" and the data is restored.
    EXPECT_EQ(Saves().loadingGame(), LoadingGame::InNewScene);
    RunFrames(3);
    EXPECT_EQ(Kel::SceneChanger::CurrentScene().name(), "Room");
    EXPECT_EQ(Saves().loadingGame(), LoadingGame::No);
    EXPECT_EQ(Coins(), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"LoadBefore 1", "LoadAfter"}));
}

TEST_F(SaveLoad, ASaveRequestedDuringALoadWaitsForTheNewScene) {
    ASSERT_TRUE(SaveAndWait(1));
    Ostra::SceneManager::LoadScene("Hall");
    RunFrames(2);
    ASSERT_TRUE(SaveSystem::LoadGame(1));
    // Cleared after the load has started, which is why "LoadBefore 1" is missing from the expected
    // list.
    events.clear();
    Saves().SaveSaveGame(2);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Delaying request to save due to the game currently loading."));
    RunFrames(4);
    // "Before 2" precedes "LoadAfter" and "After 2" follows it: the save is announced while the
    // load is still going and ends only after it.
    EXPECT_EQ(events, (std::vector<std::string>{"Before 2", "LoadAfter", "After 2"}));
}

// A save names a scene that the build no longer has: the load fails without touching the game.
TEST_F(SaveLoad, ASceneThatCannotBeOpenedFailsTheLoad) {
    Inventory().Add(2, 2);
    ASSERT_TRUE(SaveAndWait(1));
    auto saveData = SaveSystem::ExtractMainData(ReadSlot(1));
    ASSERT_NE(saveData, nullptr);
    // The fixture adds only two scenes, so build index 17 has nothing behind it. The rest of the
    // main data stays as saved, which leaves the scene as the reason for the refusal.
    for (auto& record : *saveData->playerData)
        record->currentScene = 17;
    const std::string mainHalf = Kel::Serializer::SerializeObject(*saveData);
    // An empty room list gives the text a well-formed second half.
    WriteSlot(
        1, Kel::SaveOperation::MergeData(mainHalf, Kel::FileFormatHandler_Binary().SerializeAllRoomData({})));
    // The slot holds 2 coins and the game now has 3, so a load that restored the inventory before
    // checking the scene would show 2.
    Inventory().Add(2, 1);
    events.clear();

    EXPECT_FALSE(SaveSystem::LoadGame(1));
    EXPECT_EQ(Saves().loadingGame(), LoadingGame::No);
    EXPECT_EQ(events, (std::vector<std::string>{"LoadFail 1"}));
    EXPECT_EQ(Coins(), 3);
    // Frames are run to catch a scene change that was queued in spite of the refusal.
    RunFrames(2);
    EXPECT_EQ(Kel::SceneChanger::CurrentScene().name(), "Room");
    // Saving still works: the save system is not stuck in a load.
    EXPECT_TRUE(SaveAndWait(2));
}

TEST_F(SaveLoad, ABadSaveTextIsRefusedAndChangesNothing) {
    Inventory().Add(2, 3);
    SetScore(5);
    ASSERT_TRUE(SaveAndWait(1));
    const std::string good = ReadSlot(1);
    // A readable record of the wrong type, followed by a proper room half, so the type is what
    // must be refused.
    const std::string foreignRecord = "Binary" +
                                      Ostra::BinaryFormatter::SerializeToBase64(Kel::OptionsData()) + "||" +
                                      Kel::FileFormatHandler_Binary().SerializeAllRoomData({});
    // The texts are bad in different ways: cut short, not base64, without a divider, a foreign
    // record, a good main half with a bad room half, and valid base64 whose 64 bytes are no
    // record. The fifth guards the order of work: its main half could be applied before the room
    // half is found to be bad.
    const std::vector<std::string> texts = {
        good.substr(0, good.size() / 2),
        "Binary!!!not base64||",
        "no divider at all",
        foreignRecord,
        good.substr(0, static_cast<size_t>(SaveSystem::GetDivider(good))) + "||AAAA",
        "Binary" + Ostra::Base64::Encode(std::vector<uint8_t>(64, 0x55)) + "||",
    };
    // The slot was saved with 3 coins and a score of 5, so a load that got through in part would
    // break the 4 or the 6 expected below.
    Inventory().Add(2, 1);
    SetScore(6);
    for (const std::string& text : texts) {
        WriteSlot(1, text);
        events.clear();
        // Without this, the warning for an earlier text would satisfy the check for a later one.
        log.Clear();
        EXPECT_FALSE(SaveSystem::LoadGame(1));
        EXPECT_EQ(events, (std::vector<std::string>{"LoadFail 1"})) << text;
        EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Could not load game: the save file with ID 1"))
            << text;
        EXPECT_EQ(Coins(), 4);
        EXPECT_EQ(Score(), 6);
        EXPECT_EQ(Saves().loadingGame(), LoadingGame::No);
        EXPECT_EQ(ReadSlot(1), text);
    }
}

// Every refusal, at once or once the text is read, raises the fail event, answers false and leaves
// the game, the stored scene records and the file as they were.
TEST_F(SaveLoad, RefusedLoadsRaiseTheFailEventAndChangeNothing) {
    Inventory().Add(2, 2);
    ASSERT_TRUE(SaveAndWait(1));
    const std::string good = ReadSlot(1);
    auto elsewhere = SaveSystem::ExtractMainData(good);
    ASSERT_NE(elsewhere, nullptr);
    for (auto& record : *elsewhere->playerData)
        record->currentScene = 17;
    const std::string missingScene =
        Kel::SaveOperation::MergeData(Kel::Serializer::SerializeObject(*elsewhere),
                                      Kel::FileFormatHandler_Binary().SerializeAllRoomData({}));
    Inventory().Add(2, 1);

    // Declared outside the table because the last case writes to it through a captured reference:
    // the scene change itself stores a record, which must not be blamed on the refused load.
    Kel::LevelDataList stored;
    struct Case {
        std::string name;
        std::string slotText;
        std::function<bool()> load;
        std::string failEvent;
        std::string warning;
    };
    // The order counts: the last case leaves a change to "Hall" under way, and a load of the slot
    // after it could be refused for that instead of for its own reason. The out-of-range case
    // reports 0, not the 5 that was asked for.
    const std::vector<Case> cases = {
        {"unknown slot", good, [] { return SaveSystem::LoadGame(7); }, "LoadFail 7",
         "Could not load game: file with ID 7 does not exist."},
        {"slot out of range", good, [] { return SaveSystem::LoadGame(5, 0, false); }, "LoadFail 0",
         "Can't select save slot 5 because only 1 have been found!"},
        {"unreadable file", "", [] { return SaveSystem::LoadGame(1); }, "LoadFail 1", ""},
        {"missing scene", missingScene, [] { return SaveSystem::LoadGame(1); }, "LoadFail 1",
         "names a scene that cannot be opened"},
        {"scene change under way", good,
         [&stored] {
             EXPECT_TRUE(KickStarter::sceneChanger()->ChangeScene("Hall", true, false, false));
             // The room being left has just stored its record.
             stored = KickStarter::levelStorage()->allLevelData;
             return SaveSystem::LoadGame(1);
         },
         "LoadFail 1", "cannot be loaded while a scene change is under way"},
    };
    for (const Case& c : cases) {
        WriteSlot(1, c.slotText);
        events.clear();
        log.Clear();
        stored = KickStarter::levelStorage()->allLevelData;
        EXPECT_FALSE(c.load()) << c.name;
        EXPECT_EQ(events, (std::vector<std::string>{c.failEvent})) << c.name;
        // An empty warning in the table means that the case does not check the log.
        EXPECT_TRUE(c.warning.empty() || log.Contains(Ostra::LogType::Warning, c.warning)) << c.name;
        EXPECT_EQ(Coins(), 3) << c.name;
        EXPECT_EQ(Saves().loadingGame(), LoadingGame::No) << c.name;
        EXPECT_EQ(ReadSlot(1), c.slotText) << c.name;
        EXPECT_EQ(KickStarter::levelStorage()->allLevelData, stored) << c.name;
    }
    // The refused load has not cancelled the scene change, which now ends in "Hall".
    RunFrames(3);
    EXPECT_EQ(Kel::SceneChanger::CurrentScene().name(), "Hall");

    events.clear();
    // The autosave has ID 0, and this test has written only slot 1.
    SaveSystem::LoadAutoSave();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Could not load autosave - file does not exist."));
    EXPECT_EQ(events, (std::vector<std::string>{"LoadFail 0"}));
}

// Checking a load reads the whole text and decides on the scene without touching the game.
TEST_F(SaveLoad, ACheckedLoadNamesItsRecordsAndSceneAndRefusesDuringAnotherLoad) {
    Inventory().Add(2, 2);
    ASSERT_TRUE(SaveAndWait(1));
    const std::string text = ReadSlot(1);
    Inventory().Add(2, 1);
    Kel::SelectiveLoad everything;
    Kel::SelectiveLoad noObjects;
    noObjects.loadSceneObjects = false;

    // Check answers with a variant: a LoadTransaction when the load may go ahead, or a string with
    // the reason when it may not. The last argument states which load is already in progress, so
    // the test can claim one without starting it.
    auto inPlace = Kel::LoadTransaction::Check(text, everything, LoadingGame::No);
    ASSERT_TRUE(std::holds_alternative<Kel::LoadTransaction>(inPlace));
    const auto& load = std::get<Kel::LoadTransaction>(inPlace);
    ASSERT_NE(load.saveData, nullptr);
    EXPECT_TRUE(load.levels.has_value());
    EXPECT_FALSE(load.changeScene) << "saved in the open scene";
    EXPECT_EQ(load.sceneName, "Room");
    EXPECT_EQ(load.sceneIndex, Kel::SceneChanger::CurrentScene().buildIndex());

    auto withoutObjects = Kel::LoadTransaction::Check(text, noObjects, LoadingGame::No);
    ASSERT_TRUE(std::holds_alternative<Kel::LoadTransaction>(withoutObjects));
    // levels is empty when scene objects are left out, so code that uses it has to test for that
    // first.
    EXPECT_FALSE(std::get<Kel::LoadTransaction>(withoutObjects).levels.has_value());

    // Set only now, since it turns the same load, found above to stay in the open scene, into one
    // that changes scene.
    settings->reloadSceneWhenLoading = true;
    auto reloading = Kel::LoadTransaction::Check(text, everything, LoadingGame::No);
    ASSERT_TRUE(std::holds_alternative<Kel::LoadTransaction>(reloading));
    EXPECT_TRUE(std::get<Kel::LoadTransaction>(reloading).changeScene);
    EXPECT_TRUE(std::get<Kel::LoadTransaction>(reloading).reload);

    auto during = Kel::LoadTransaction::Check(text, everything, LoadingGame::InNewScene);
    ASSERT_TRUE(std::holds_alternative<std::string>(during));
    EXPECT_EQ(std::get<std::string>(during), "cannot be loaded while another load is under way");
    EXPECT_EQ(Coins(), 3);
}

// A save list's slot that is not listed saves nothing, rather than a new save the player never chose.
TEST_F(SaveLoad, ASaveToASlotThatIsNotListedFails) {
    SaveSystem::SaveGame(4, 0, false, true, "");
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Can't select save slot 4 because only 0 have been found!"));
    EXPECT_EQ(events, (std::vector<std::string>{"Fail 0"}));
    // A save that was merely postponed would show up in the list after these frames.
    RunFrames(2);
    EXPECT_TRUE(Saves().foundSaveFiles.empty());
}

TEST_F(SaveLoad, TheAutosaveAlwaysTakesTheDefaultLabel) {
    // With DateOnly a label gains a bracketed part, as in "Save 1 (", so the exact comparison
    // below needs None.
    settings->saveTimeDisplay = Kel::SaveTimeDisplay::None;
    SaveSystem::SaveAutoSave();
    ASSERT_EQ(Saves().foundSaveFiles.size(), 1u);
    EXPECT_EQ(Saves().foundSaveFiles[0].saveID, 0);
    EXPECT_EQ(Saves().foundSaveFiles[0].label, "Autosave");
}

// Threaded saves: the worker writes, the main thread reports.
class ThreadedSave : public SaveLoad {
protected:
    // The base must run first, since it registers the managers and starts the scene.
    void SetUp() override {
        SaveLoad::SetUp();
        settings->saveWithThreading = true;
    }
};

TEST_F(ThreadedSave, TheWorkerWritesAndTheMainThreadAnnounces) {
    Inventory().Add(2, 6);
    SetScore(3);
    Saves().SaveSaveGame(1);
    // Changes made while the worker runs do not reach the save.
    SetScore(4);
    Inventory().Add(1, 1);
    // Even if the worker is already done, the event has to wait for a frame on the main thread.
    EXPECT_EQ(std::count(events.begin(), events.end(), "After 1"), 0);
    // The sleep gives the worker real time: 1000 rounds of 2 ms wait at least 2 seconds before
    // giving up.
    for (int frame = 0; frame < 1000 && std::count(events.begin(), events.end(), "After 1") == 0; ++frame) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Before 1", "After 1"}));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Log, "File written: " + SlotPath(1)));

    ASSERT_TRUE(SaveSystem::LoadGame(1));
    EXPECT_EQ(Score(), 3);
    EXPECT_EQ(Coins(), 6);
    EXPECT_EQ(Keys(), 0);
}

// A folder where the slot should be cannot be replaced by a file.
TEST_F(ThreadedSave, AFailedWriteIsReportedAsAFailure) {
    std::filesystem::create_directories(SlotPath(1));
    // SaveAndWait stops at "Fail 1" as well as at "After 1", so a failure does not use up all 1000
    // frames.
    EXPECT_FALSE(SaveAndWait(1));
    EXPECT_EQ(events, (std::vector<std::string>{"Before 1", "Fail 1"}));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Could not save data to file '" + SlotPath(1) + "'"));
    EXPECT_TRUE(Saves().foundSaveFiles.empty());
    // The next save works once the way is clear.
    std::filesystem::remove_all(SlotPath(1));
    events.clear();
    EXPECT_TRUE(SaveAndWait(1));
}

TEST_F(ThreadedSave, WithoutEveryPersistentComponentTheSaveFails) {
    Ostra::DestroyImmediate(KickStarter::runtimeLanguages());
    // Cleared as well, so that the save looks the component up anew instead of being handed the
    // destroyed one.
    KickStarter::ClearManagerCache();
    Saves().SaveSaveGame(1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot save using threading - not all Persistent components found."));
    // No frame has run since the request: the failure is reported within the call itself, after
    // "Before 1".
    EXPECT_EQ(events, (std::vector<std::string>{"Before 1", "Fail 1"}));
}

// A writer killed in the middle of a save leaves the previous save as it was.
TEST_F(SaveLoad, AWriterKilledMidSaveLeavesTheOldSave) {
    ASSERT_TRUE(SaveAndWait(1));
    const std::string old = ReadSlot(1);
    Kel::SaveFile slot(1, 0, "", "", nullptr, "", 0);
    Kel::SaveFileHandler_SystemFile store;
    // Done before the fork, so that the child starts with a slot that is ready to be written.
    store.PrepareSave(slot);
    // 64 << 20 is 67,108,864 characters, large enough that the kill after 30 ms is likely to fall
    // inside a write.
    const std::string huge(64 << 20, 'A');

    ASSERT_TRUE(KillWriterMidSave(store, slot, huge));

    const std::string after = ReadSlot(1);
    // The child saves in a loop and may have finished a round before it was killed, so the
    // complete new text is right too. Anything else, such as a shorter run of "A", is a partly
    // written slot.
    EXPECT_TRUE(after == old || after == huge) << "a slot of " << after.size() << " bytes";
    // The slot is still listed.
    Saves().GatherSaveFiles();
    EXPECT_EQ(Saves().GetNumSaves(), 1);
}

} // namespace
} // namespace KelTest
