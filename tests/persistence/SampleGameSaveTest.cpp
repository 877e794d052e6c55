/*
 * Plays the sample game to a state with two remembered scenes, then saves and loads it through
 * different formats and stores. Save and load events are collected as strings in one list, which
 * the tests clear before each operation and compare exactly, so an unexpected or repeated event
 * fails too. Saved text is parsed back and dumped for comparison with the records held by the
 * game. Damaged text is also written over a save to check that loading it leaves the game state
 * alone.
 */
#include "tests/support/RecordDump.h"
#include "tests/support/kel/KelFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/RuntimeInventory.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/LevelStorage.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "persistence/SingleLevelData.h"
#include "platform/Files.h"
#include "platform/SceneManager.h"
#include "samples/SampleGame.h"

#include <memory>
#include <string>
#include <vector>

// The sample's whole game, saved and loaded through each of the shipped formats and stores.
namespace KelTest {
namespace {

using Kel::KickStarter;
using Kel::SaveSystem;

class SampleGameSaves : public KelTest {
protected:
    void SetUp() override {
        KelTest::SetUp();
        Samples::RegisterSampleGame();
        // A finish event without a file is recorded as "After -1", which matches no slot used
        // here.
        Kel::EventManager::OnFinishSaving.Add([this](Kel::SaveFile* file) {
            events.push_back("After " + std::to_string(file != nullptr ? file->saveID : -1));
        });
        Kel::EventManager::OnFailSaving.Add(
            [this](int id) { events.push_back("Fail " + std::to_string(id)); });
        Kel::EventManager::OnFinishLoading.Add([this] { events.push_back("LoadAfter"); });
        Kel::EventManager::OnFailLoading.Add(
            [this](int id) { events.push_back("LoadFail " + std::to_string(id)); });
        // After the arrival the detective carries what the cutscene gave him; then the study is
        // visited, so that two scenes are remembered.
        Ostra::SceneManager::LoadScene(0);
        RunFrames(110);
        // Sets a known value before the save; the round-trip test expects 2 again after each load.
        Clues().SetIntegerValue(2);
        KickStarter::sceneChanger()->ChangeScene("Study", true, false, false);
        RunFrames(120);
    }

    static Kel::GVar& Clues() { return *Kel::GlobalVariables::GetVariable("Clues"); }
    static Kel::RuntimeInventory& Inventory() { return *KickStarter::runtimeInventory(); }

    // Stops at the first event of any kind, or after 100 frames. Only a list holding exactly the
    // finish event for this slot counts, such as {"After 4"}; a failure, a second event or a
    // timeout gives false.
    bool SaveAndWait(int saveID) {
        events.clear();
        KickStarter::saveSystem()->SaveSaveGame(saveID);
        for (int frame = 0; frame < 100 && events.empty(); ++frame)
            RunFrames(1);
        return events == std::vector<std::string>{"After " + std::to_string(saveID)};
    }

    // What the last save wrote, as the game holds it.
    static std::string DumpSaved() {
        // Builds the same layout as DumpText, main data then scene list, so that the two strings
        // can be compared directly.
        Ostra::NullableList<Ostra::RecordPtr<Kel::SingleLevelData>> levels(
            KickStarter::levelStorage()->allLevelData);
        return Dump(*KickStarter::saveSystem()->saveData) + "\n" + Dump(Ostra::RecordListRef(levels));
    }

    // The records of a save text, read with the chosen format.
    static std::string DumpText(const std::string& text) {
        const auto saveData = SaveSystem::ExtractMainData(text);
        auto levels = SaveSystem::ExtractSceneData(text);
        // This text matches no real dump, so a parse failure shows up as a plain mismatch in the
        // comparison.
        if (!saveData || !levels) return "unreadable";
        Ostra::NullableList<Ostra::RecordPtr<Kel::SingleLevelData>> list(std::move(*levels));
        return Dump(*saveData) + "\n" + Dump(Ostra::RecordListRef(list));
    }

    // Reads through the store currently set, so the store must be chosen first. A missing slot
    // gives an empty string, which then fails the prefix check.
    static std::string SlotText(int saveID) {
        const auto slot = SaveSystem::SaveFileHandler()->GetSaveFile(saveID, 0);
        return slot ? SaveSystem::SaveFileHandler()->Load(*slot, false) : "";
    }

    std::vector<std::string> events;
};

// Each format and store gives back, member for member, the records the game wrote, as the
// binary file does; and loading the slot brings the game back to them.
TEST_F(SampleGameSaves, EveryFormatAndStoreGivesBackWhatTheGameSaved) {
    // A null format or store selects the built-in binary format or file store. The method is the
    // word the saved text must begin with.
    struct Case {
        const char* name;
        std::shared_ptr<Kel::iFileFormatHandler> format;
        std::shared_ptr<Kel::iSaveFileHandler> store;
        const char* method;
    };
    const Case cases[] = {
        {"binary file", nullptr, nullptr, "Binary"},
        {"json file", std::make_shared<Kel::FileFormatHandler_Json>(), nullptr, "Json"},
        {"binary preference slot", nullptr, std::make_shared<Kel::SaveFileHandler_Ferrow>(), "Binary"},
        {"json preference slot", std::make_shared<Kel::FileFormatHandler_Json>(),
         std::make_shared<Kel::SaveFileHandler_Ferrow>(), "Json"},
    };
    const int carried = Inventory().GetCount(1);
    for (const Case& c : cases) {
        // Both handlers are set in every round, null included, so a choice from the previous case
        // does not carry over.
        SaveSystem::SetFileFormatHandler(c.format);
        SaveSystem::SetSaveFileHandler(c.store);
        ASSERT_TRUE(SaveAndWait(4)) << c.name;
        ASSERT_GE(KickStarter::levelStorage()->allLevelData.size(), 2u) << c.name;
        const std::string text = SlotText(4);
        EXPECT_TRUE(text.starts_with(c.method)) << c.name;
        EXPECT_EQ(DumpText(text), DumpSaved()) << c.name;

        // Moves the game away from the saved state: clues go from 2 to 5 and item 1 gains one.
        // Loading must undo both, which also leaves the next case starting from the same values.
        Clues().SetIntegerValue(5);
        Inventory().Add(1, 1);
        // Removes the save's "After 4", which would otherwise end the wait below at once.
        events.clear();
        ASSERT_TRUE(SaveSystem::LoadGame(4)) << c.name;
        for (int frame = 0; frame < 200 && events.empty(); ++frame)
            RunFrames(1);
        EXPECT_EQ(events, std::vector<std::string>{"LoadAfter"}) << c.name;
        EXPECT_EQ(Clues().val, 2) << c.name;
        EXPECT_EQ(Inventory().GetCount(1), carried) << c.name;
    }
}

// A damaged Json save is refused with the load's fail event; the game and the file stay as they were.
TEST_F(SampleGameSaves, ADamagedJsonSaveIsRefusedAndChangesNothing) {
    SaveSystem::SetFileFormatHandler(std::make_shared<Kel::FileFormatHandler_Json>());
    ASSERT_TRUE(SaveAndWait(3));
    const std::string path = (dataFolder / "KelSample_3.savj").string();
    std::string good;
    ASSERT_TRUE(Ostra::Files::ReadAllText(path, good));
    // The divider's offset separates the main data from the scene data, and the damaged texts are
    // cut around it.
    const size_t divider = static_cast<size_t>(SaveSystem::GetDivider(good));
    // In order: the whole text cut in half; half the main data joined to intact scene data; intact
    // main data followed by an unclosed scene object with text for a number; and closed JSON with
    // a number as its options and nothing after the divider.
    const std::vector<std::string> damaged = {
        good.substr(0, good.size() / 2),
        good.substr(0, divider / 2) + good.substr(divider),
        good.substr(0, divider + 2) + "{\"sceneNumber\": \"not a number\"",
        "Json{\"optionsData\": 1}||",
    };
    // Differs from the 2 in the save, so a partly applied load would be noticed.
    Clues().SetIntegerValue(7);
    const int carried = Inventory().GetCount(1);
    for (const std::string& text : damaged) {
        ASSERT_TRUE(Ostra::Files::WriteAllText(path, text));
        events.clear();
        SaveSystem::LoadGame(3);
        // Runs a fixed number of frames instead of stopping at the first event, so a late second
        // event would also be caught.
        RunFrames(5);
        EXPECT_EQ(events, std::vector<std::string>{"LoadFail 3"}) << text.substr(0, 80);
        EXPECT_EQ(Clues().val, 7);
        EXPECT_EQ(Inventory().GetCount(1), carried);
        // The file must still hold the damaged text exactly, showing that the refused load neither
        // rewrote nor removed it.
        std::string after;
        ASSERT_TRUE(Ostra::Files::ReadAllText(path, after));
        EXPECT_EQ(after, text);
    }
}

} // namespace
} // namespace KelTest
