/*
 * Saves, relabels, deletes and imports slots through Saves(), then checks two things that must
 * stay in step: the foundSaveFiles list and the text kept in Options::optionsData. The options
 * hold the last save, the history before it and the custom labels, so most checks come in pairs.
 * Tests that write slot files by hand or edit the options text directly call GatherSaveFiles
 * before looking at the list. Imports have their own list, which GatherImportFiles has to fill
 * before a game can be imported from it.
 */
#include "tests/persistence/SaveFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "platform/Files.h"
#include "platform/Texture.h"

#include <filesystem>

namespace KelTest {
namespace {

using Kel::Options;
using Kel::SaveSystem;

class SlotList : public SaveTest {
protected:
    // The base set-up runs first, so that the settings below are changed on top of it.
    void SetUp() override {
        SaveTest::SetUp();
        // With no time shown, a label is plain text such as "Save 1" and can be compared exactly.
        settings->saveTimeDisplay = Kel::SaveTimeDisplay::None;
        settings->maxSaves = 10;
    }
    // Flattens the list to "ID=label" in list order, so one comparison checks IDs, labels and
    // order together.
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
    // Slot 1 is saved a second time on purpose. After 1, 2, 1 the last save is 1 and the history
    // is just "2": a slot does not stay in the history while it is the last save.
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
    // The history is empty by now, so no slot can take over: the last ID becomes -1 and
    // ContinueGame reports false.
    Saves().DeleteSave(0, 2, true);
    EXPECT_EQ(Options::optionsData->lastSaveID, -1);
    EXPECT_FALSE(SaveSystem::ContinueGame());
}

TEST_F(SlotList, CustomLabelsAreEscapedInTheOptionsAndShownPlain) {
    Saves().SaveSaveGame(3, true, "Before the door: open | or not");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3=Before the door: open | or not"}));
    // The options keep "ID:label" entries separated by pipes. A colon or pipe inside a label would
    // split an entry in the wrong place, so each is stored as a token.
    EXPECT_EQ(Options::optionsData->saveFileNames, "3:Before the door*COLON* open *PIPE* or not");
    // Gathering again must turn the tokens back into the plain characters.
    Saves().GatherSaveFiles();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3=Before the door: open | or not"}));

    // Saving again without a new label keeps the custom one.
    Saves().SaveSaveGame(3, false, "");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3=Before the door: open | or not"}));
    Saves().RenameSaveByID("Attic", 3);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3=Attic"}));
    EXPECT_EQ(Options::optionsData->saveFileNames, "3:Attic");

    const std::string names = Options::optionsData->saveFileNames;
    // The list holds one slot, with ID 3, so 4 matches neither a position nor an ID and the stored
    // names must stay as they were.
    Saves().RenameSave("Nowhere", 4);
    EXPECT_EQ(Options::optionsData->saveFileNames, names);
    // With the flag true the slot is found by its ID, 3, though the list has one entry. With false
    // the first number is a position, and 5 is past the end, which gives an empty label.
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
    // The times are set by hand because files written moments apart may carry nearly equal ones.
    // Slots 1, 3 and 2 are one, two and three hours old, so newest first differs from the order of
    // the IDs.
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
    // "x" is no number, so its label falls to slot 0. The entry for slot 5 has no file behind it
    // and must not add a slot to the list.
    Options::optionsData->saveFileNames = "x:Mine|5:Other";
    Saves().GatherSaveFiles();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0=Mine"}));
}

// Another product keeps its saves in its own data folder beside ours, under its own prefix.
TEST_F(SlotList, AnImportListGathersAnotherProductsSavesAndImportsTheChosenOne) {
    // GatherImportFiles is given a product name and no path, so the folder has to lie beside the
    // data folder. Building the name from the test's own folder ties it to this run.
    const std::string product = dataFolder.filename().string() + "-other";
    const std::filesystem::path other = dataFolder.parent_path() / product;
    std::filesystem::create_directories(other);
    // A failed ASSERT returns from the test early, and the destructor still removes the folder.
    // The error_code form of remove_all reports a failure without throwing from the destructor.
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    } cleanup{other};
    std::vector<std::string> imports;
    Kel::EventManager::OnBeforeImporting.Add([&] { imports.push_back("Before"); });
    Kel::EventManager::OnFinishImporting.Add([&] { imports.push_back("After"); });
    Kel::EventManager::OnFailImporting.Add([&] { imports.push_back("Fail"); });

    // Episode one's saves: in slot 1 the door is open, in slot 2 it is not.
    SetScore(5);
    // The variable is changed between the two saves, so that it tells them apart when the import
    // list is filtered.
    Kel::GlobalVariables::SetBooleanValue(1, true);
    ASSERT_TRUE(SaveAndWait(1));
    Kel::GlobalVariables::SetBooleanValue(1, false);
    ASSERT_TRUE(SaveAndWait(2));
    std::filesystem::copy_file(SlotPath(1), other / "Episode_1.save");
    std::filesystem::copy_file(SlotPath(2), other / "Episode_2.save");
    Ostra::Texture2D picture(4, 4, Ostra::TextureFormat::RGB24, false);
    ASSERT_TRUE(Ostra::Files::WriteAllBytes((other / "Episode_1.jpg").string(), picture.EncodeToJPG()));
    SetScore(0);

    settings->saveScreenshots = Kel::SaveScreenshots::Always;
    // The -1 means no variable is checked, so both saves are listed. Just the first has a picture
    // beside it, and the other's screenShot stays null.
    Saves().GatherImportFiles(product, "Episode", -1);
    ASSERT_EQ(Saves().foundImportFiles.size(), 2u);
    EXPECT_EQ(Saves().foundImportFiles[0].label, "Import 1");
    EXPECT_NE(Saves().foundImportFiles[0].screenShot, nullptr);
    EXPECT_EQ(Saves().foundImportFiles[1].screenShot, nullptr);
    // Only saves whose Boolean variable is set are offered.
    Saves().GatherImportFiles(product, "Episode", 1);
    ASSERT_EQ(Saves().foundImportFiles.size(), 1u);
    EXPECT_EQ(Saves().foundImportFiles[0].saveID, 1);
    // Without both names nothing is gathered.
    Saves().GatherImportFiles(product, "", -1);
    EXPECT_TRUE(Saves().foundImportFiles.empty());

    // The list was emptied by the gathering above, so it is filled again before position 0 is
    // imported.
    Saves().GatherImportFiles(product, "Episode", 1);
    SaveSystem::ImportGame(0, -1, false);
    EXPECT_EQ(imports, (std::vector<std::string>{"Before", "After"}));
    // The score was set to 0 and the variable left false after saving, so 5 and true can only come
    // from the imported file.
    EXPECT_EQ(Score(), 5);
    EXPECT_TRUE(Kel::GlobalVariables::GetBooleanValue(1));

    imports.clear();
    // The second save exists on disk, but the filter kept it out of the list. The import fails
    // before OnBeforeImporting is raised, so "Fail" stands alone.
    Saves().ImportSaveGame(2);
    EXPECT_EQ(imports, (std::vector<std::string>{"Fail"}));
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Could not import game: no import file with ID 2 was found."));
}

} // namespace
} // namespace KelTest
