#include "tests/persistence/SaveFixture.h"

#include "core/SettingsManager.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"

#include <filesystem>

namespace KelTest {
namespace {

using Kel::Options;
using Kel::SaveSystem;

class SlotList : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        settings->saveTimeDisplay = Kel::SaveTimeDisplay::None;
        settings->maxSaves = 10;
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const Kel::SaveFile& saveFile : Saves().foundSaveFiles)
            labels.push_back(std::to_string(saveFile.saveID) + "=" + saveFile.label);
        return labels;
    }
};

TEST_F(SlotList, SavesKeepAHistoryForContinue) {
    ASSERT_TRUE(SaveAndWait(1));
    ASSERT_TRUE(SaveAndWait(2));
    ASSERT_TRUE(SaveAndWait(1));
    EXPECT_EQ(Options::optionsData->lastSaveID, 1);
    EXPECT_EQ(Options::optionsData->previousSaveIDs, "2");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1=Save 1", "2=Save 2"}));

    // Deleting the last save makes the one before it the one to continue.
    Saves().DeleteSave(0, 1, true);
    EXPECT_FALSE(std::filesystem::exists(SlotPath(1)));
    EXPECT_EQ(Options::optionsData->lastSaveID, 2);
    EXPECT_EQ(Options::optionsData->previousSaveIDs, "");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"2=Save 2"}));
    EXPECT_TRUE(log.Contains("File deleted: " + SlotPath(1)));
    Saves().DeleteSave(0, 2, true);
    EXPECT_EQ(Options::optionsData->lastSaveID, -1);
    EXPECT_FALSE(SaveSystem::ContinueGame());
}

TEST_F(SlotList, CustomLabelsAreEscapedInTheOptionsAndShownPlain) {
    Saves().SaveSaveGame(3, true, "Before the door: open | or not");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3=Before the door: open | or not"}));
    EXPECT_EQ(Options::optionsData->saveFileNames, "3:Before the door*COLON* open *PIPE* or not");
    Saves().GatherSaveFiles();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3=Before the door: open | or not"}));

    // Saving again without a new label keeps the custom one.
    Saves().SaveSaveGame(3, false, "");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3=Before the door: open | or not"}));
    Saves().RenameSaveByID("Attic", 3);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3=Attic"}));
    EXPECT_EQ(Options::optionsData->saveFileNames, "3:Attic");

    const std::string names = Options::optionsData->saveFileNames;
    Saves().RenameSave("Nowhere", 4);
    EXPECT_EQ(Options::optionsData->saveFileNames, names);
    EXPECT_EQ(SaveSystem::GetSaveSlotLabel(0, 3, true), "Attic");
    EXPECT_EQ(SaveSystem::GetSaveSlotLabel(5, 0, false), "");
    EXPECT_TRUE(SaveSystem::DoesSaveExist(3));
    EXPECT_FALSE(SaveSystem::DoesSaveExist(1, 0, false));
}

TEST_F(SlotList, UpdateTimesListTheAutosaveFirstThenTheNewest) {
    settings->saveTimeDisplay = Kel::SaveTimeDisplay::DateOnly;
    settings->orderSavesByUpdateTime = true;
    for (int id : {1, 2, 3, 0})
        WriteSlot(id, "x");
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(SlotPath(1), now - std::chrono::hours(1));
    std::filesystem::last_write_time(SlotPath(2), now - std::chrono::hours(3));
    std::filesystem::last_write_time(SlotPath(3), now - std::chrono::hours(2));
    Saves().GatherSaveFiles();
    std::vector<int> order;
    for (const Kel::SaveFile& saveFile : Saves().foundSaveFiles)
        order.push_back(saveFile.saveID);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 2}));
}

TEST_F(SlotList, AStoredLabelWithoutANumberGoesToTheAutosave) {
    WriteSlot(0, "x");
    Options::optionsData->saveFileNames = "x:Mine|5:Other";
    Saves().GatherSaveFiles();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0=Mine"}));
}

} // namespace
} // namespace KelTest
