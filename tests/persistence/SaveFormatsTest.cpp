#include "tests/persistence/SaveFixture.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/RuntimeInventory.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/OptionsData.h"
#include "persistence/RememberCharacters.h"
#include "persistence/RememberMedia.h"
#include "persistence/RememberSwitches.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveSystem.h"
#include "persistence/Serializer.h"
#include "platform/Base64.h"
#include "platform/Color.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/Texture.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace KelTest {
namespace {

using Kel::KickStarter;
using Kel::SaveSystem;

class SaveFormats : public SaveTest {
protected:
    Kel::RuntimeInventory& Inventory() { return *KickStarter::runtimeInventory(); }
    int Coins() { return Inventory().GetCount(2); }
};

// The save text's dividers, the XML test's markers and a record delimiter inside a saved text are
// JSON escapes in a Json save, so the text comes back as it was.
TEST_F(SaveFormats, AJsonSaveKeepsTextsThatLookLikeItsDividers) {
    SaveSystem::SetFileFormatHandler(std::make_shared<Kel::FileFormatHandler_Json>());
    const std::string tricky = "a||b|ROOMDELIMITER|c*DOUBLEPIPE*d <?xml version=\"1.0\"?> xml version";
    Kel::GlobalVariables::SetStringValue(2, tricky);
    Inventory().Add(2, 3);
    ASSERT_TRUE(SaveAndWait(1));
    std::string text;
    ASSERT_TRUE(Ostra::Files::ReadAllText((dataFolder / "Test_1.savj").string(), text));
    EXPECT_FALSE(Ostra::Files::Exists(SlotPath(1)));
    EXPECT_TRUE(text.starts_with("Json{"));
    EXPECT_EQ(text.find('|'), static_cast<size_t>(SaveSystem::GetDivider(text)));
    EXPECT_EQ(text.find('|', static_cast<size_t>(SaveSystem::GetDivider(text)) + 2), std::string::npos);
    EXPECT_EQ(text.find("xml version"), std::string::npos);

    Kel::GlobalVariables::SetStringValue(2, "changed");
    Inventory().Add(2, 1);
    ASSERT_TRUE(SaveSystem::LoadGame(1));
    EXPECT_EQ(events.back(), "LoadAfter");
    EXPECT_EQ(Kel::GlobalVariables::GetStringValue(2), tricky);
    EXPECT_EQ(Coins(), 3);
}

// Asked for a remembered record of no particular kind, the Json format finds the kind from the
// member names; asked for a kind, it refuses a text that holds another.
TEST_F(SaveFormats, TheJsonFormatTellsARecordsKindByItsMemberNames) {
    Kel::FileFormatHandler_Json json;
    Kel::HotspotData hotspot;
    hotspot.buttonStates = "1,0";
    Kel::VariablesData variables;
    variables.variablesData = "0_1";
    Kel::TimelineData timeline;
    timeline.timelineAssetID = "intro";
    Kel::ConversationData conversation;
    Kel::AnimatorData animator;
    Kel::VisibilityData visibility;
    const Ostra::Record* records[] = {&hotspot, &variables, &timeline, &conversation, &animator, &visibility};
    for (const Ostra::Record* record : records) {
        const std::string text = json.SerializeObject(*record);
        const auto read = json.DeserializeObject(Kel::RememberData::recordClassName, text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->ClassName(), record->ClassName()) << text;
        EXPECT_TRUE(json.LoadScriptData(record->ClassName(), text)) << text;
    }
    EXPECT_FALSE(
        json.DeserializeObject(Kel::SaveData::recordClassName, json.SerializeObject(Kel::OptionsData())));
    EXPECT_FALSE(json.DeserializeObject(Kel::HotspotData::recordClassName, json.SerializeObject(timeline)));
    EXPECT_FALSE(json.DeserializeObject(Kel::SaveData::recordClassName, "{\"mainData\": "));
}

class PreferenceSlots : public SaveFormats {
protected:
    void SetUp() override {
        SaveFormats::SetUp();
        SaveSystem::SetSaveFileHandler(std::make_shared<Kel::SaveFileHandler_Ferrow>());
    }
};

// A slot is a key of the preference store with its time and picture beside it, and no file.
TEST_F(PreferenceSlots, ASlotIsAKeyWithItsTimeAndPicture) {
    settings->saveScreenshots = Kel::SaveScreenshots::Always;
    settings->saveTimeDisplay = Kel::SaveTimeDisplay::DateOnly;
    Inventory().Add(2, 2);
    const auto before = Kel::SecondsSince2000(std::chrono::system_clock::now());
    ASSERT_TRUE(SaveAndWait(1));
    const auto after = Kel::SecondsSince2000(std::chrono::system_clock::now());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Log, "Ferrow key written: Test_1"));
    EXPECT_FALSE(Ostra::Files::Exists(SlotPath(1)));
    EXPECT_TRUE(Ostra::Prefs::GetString("Test_1").starts_with("Binary"));
    const int64_t stamp = std::stoll(Ostra::Prefs::GetString("Test_1_timestamp"));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);

    Kel::SaveFileHandler_Ferrow store;
    auto red = std::make_shared<Ostra::Texture2D>(8, 4);
    red->SetPixels(std::vector<Ostra::Color>(32, Ostra::Color::red()));
    red->Apply();
    store.SaveScreenshot(Kel::SaveFile(1, 0, "", "", red, "", 0));
    EXPECT_FALSE(Ostra::Files::Exists((dataFolder / "Test_1.jpg").string()));
    const auto picture = Ostra::Base64::Decode(Ostra::Prefs::GetString("Test_1_screenshot"));
    ASSERT_TRUE(picture && picture->size() > 2);
    EXPECT_EQ((*picture)[0], 0xFF);
    EXPECT_EQ((*picture)[1], 0xD8);
    store.SaveScreenshot(Kel::SaveFile(2, 0, "", "", nullptr, "", 0));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot save screenshot - SaveFile's screenshot variable is null."));
    EXPECT_FALSE(Ostra::Prefs::HasKey("Test_2_screenshot"));

    // The store is on disk: read again, it lists the slot with its time and picture.
    Ostra::Prefs::ResetState();
    Saves().GatherSaveFiles();
    ASSERT_EQ(Saves().foundSaveFiles.size(), 1u);
    const Kel::SaveFile slot = Saves().foundSaveFiles.front();
    EXPECT_TRUE(slot.label.starts_with("Save 1 (")) << slot.label;
    EXPECT_GT(slot.updatedTime, 0);
    ASSERT_TRUE(slot.screenShot);
    EXPECT_EQ(slot.screenShot->width(), 8);
    EXPECT_GT(slot.screenShot->GetPixel(4, 2).r, 0.8f);

    Inventory().Add(2, 5);
    ASSERT_TRUE(SaveSystem::LoadGame(1));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Log, "Ferrow key read: Test_1"));
    EXPECT_EQ(Coins(), 2);

    EXPECT_TRUE(store.Delete(slot));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Log, "Ferrow key deleted: Test_1"));
    for (const char* key : {"Test_1", "Test_1_timestamp", "Test_1_screenshot"})
        EXPECT_FALSE(Ostra::Prefs::HasKey(key)) << key;
    EXPECT_FALSE(store.Delete(slot));
    EXPECT_TRUE(store.GatherImportFiles(0, -1, "Other", "Other").empty());
}

// A stamp that is not a number lists the slot without a time.
TEST_F(PreferenceSlots, ASlotWhoseTimeCannotBeReadIsListedWithoutOne) {
    settings->saveTimeDisplay = Kel::SaveTimeDisplay::DateOnly;
    ASSERT_TRUE(SaveAndWait(1));
    Ostra::Prefs::SetString("Test_1_timestamp", "yesterday");
    const auto slot = Kel::SaveFileHandler_Ferrow().GetSaveFile(1, 0);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->label, "Save 1");
    EXPECT_EQ(slot->updatedTime, 0);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Ferrow key Test_1_timestamp does not hold a time"));
}

// The store is not written by a worker: a threaded save writes the slot on the main thread.
TEST_F(PreferenceSlots, KeysFollowTheProfileAndAThreadedSaveIsWrittenAllTheSame) {
    settings->useProfiles = true;
    settings->saveWithThreading = true;
    EXPECT_FALSE(Kel::SaveFileHandler_Ferrow().SupportsSaveThreading());
    ASSERT_TRUE(SaveAndWait(3));
    EXPECT_TRUE(Ostra::Prefs::GetString("Test_3_0").starts_with("Binary"));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Log, "Ferrow key written: Test_3_0"));
    EXPECT_EQ(Kel::SaveFileHandler_Ferrow::GetPrefKeyName(3, 2), "Test_3_2");
}

// A store that cannot be written fails the save and keeps no trace of it, even once the store is
// saved for something else.
TEST_F(PreferenceSlots, AStoreThatCannotBeWrittenFailsTheSaveAndKeepsNoTraceOfIt) {
    ASSERT_TRUE(SaveAndWait(1));
    const std::string old = Ostra::Prefs::GetString("Test_1");
    const std::string prefsFile = (dataFolder / "prefs.dat").string();
    std::filesystem::rename(prefsFile, prefsFile + ".kept");
    std::filesystem::create_directories(prefsFile);
    Inventory().Add(2, 9);
    EXPECT_FALSE(SaveAndWait(1));
    EXPECT_FALSE(SaveAndWait(2));
    EXPECT_EQ(events.back(), "Fail 2");
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Could not write Ferrow key: Test_2"));
    EXPECT_EQ(Ostra::Prefs::GetString("Test_1"), old);
    EXPECT_FALSE(Ostra::Prefs::HasKey("Test_2"));
    EXPECT_FALSE(Ostra::Prefs::HasKey("Test_2_timestamp"));
    // Nor can a slot be deleted meanwhile.
    EXPECT_FALSE(Kel::SaveFileHandler_Ferrow().Delete(Kel::SaveFile(1, 0, "", "", nullptr, "", 0)));
    EXPECT_EQ(Ostra::Prefs::GetString("Test_1"), old);
}

// A writer killed in the middle of a save leaves the slot as it was or as it was to become.
TEST_F(PreferenceSlots, AWriterKilledMidSaveLeavesTheOldSlotOrTheNewOne) {
    ASSERT_TRUE(SaveAndWait(1));
    const std::string old = Ostra::Prefs::GetString("Test_1");
    Kel::SaveFile slot(1, 0, "", "", nullptr, "", 0);
    Kel::SaveFileHandler_Ferrow store;
    store.PrepareSave(slot);
    const std::string huge(64 << 20, 'A');

    ASSERT_TRUE(KillWriterMidSave(store, slot, huge));

    Ostra::Prefs::ResetState();
    const std::string after = Ostra::Prefs::GetString("Test_1");
    EXPECT_TRUE(after == old || after == huge) << "a slot of " << after.size() << " bytes";
    EXPECT_TRUE(Ostra::Prefs::HasKey("Test_1_timestamp"));
    Saves().GatherSaveFiles();
    EXPECT_EQ(Saves().GetNumSaves(), 1);
}

} // namespace
} // namespace KelTest
