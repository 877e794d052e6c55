/*
 * Drives the static Options functions and checks each outcome in up to three places: the value a
 * getter returns, the record stored in Prefs under the active profile's key, and the text that
 * reaches the log. A setter changes the record in memory and writes it through to Prefs, so the
 * stored copy can be decoded again and compared. The later tests turn profiles on and follow how
 * records are created, numbered, switched and deleted together with their save files. They rely on
 * the fixture's start-up having stored profile 0 already.
 */
#include "tests/persistence/SaveFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/RuntimeVariables.h"
#include "gamedata/VariablesManager.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "persistence/OptionsFileHandler.h"
#include "persistence/SaveSystem.h"
#include "persistence/Serializer.h"
#include "platform/Prefs.h"

#include <filesystem>

namespace KelTest {
namespace {

using Kel::Options;
using Kel::OptionsData;

class OptionsTest : public SaveTest {
protected:
    // Decodes the text held in Prefs instead of looking at Options::optionsData, so a test that
    // uses it proves the write took place. The result can be null, which is why callers assert on
    // it before reading fields.
    static std::unique_ptr<OptionsData> Stored(int profileID) {
        return Kel::Serializer::DeserializeOptionsData(
            Ostra::Prefs::GetString(Kel::OptionsFileHandler_Ferrow::GetPrefKeyName(profileID)));
    }
};

TEST_F(OptionsTest, TheFirstStartStoresTheDefaultsUnderTheProfileKey) {
    EXPECT_EQ(Kel::OptionsFileHandler_Ferrow::GetPrefKeyName(0), "Kel_Test_0");
    const std::string text = Ostra::Prefs::GetString("Kel_Test_0");
    EXPECT_TRUE(text.starts_with("Binary")) << text;
    const auto stored = Stored(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->language, 0);
    EXPECT_EQ(stored->voiceLanguage, 0);
    EXPECT_FALSE(stored->showSubtitles);
    EXPECT_FLOAT_EQ(stored->sfxVolume, 0.9f);
    EXPECT_FLOAT_EQ(stored->musicVolume, 0.6f);
    EXPECT_FLOAT_EQ(stored->speechVolume, 1.0f);
    EXPECT_EQ(stored->lastSaveID, -1);
    EXPECT_EQ(stored->previousSaveIDs, "");
    EXPECT_EQ(stored->label, "Profile 1");
    EXPECT_TRUE(log.Contains("Ferrow Key 'Kel_Test_0' saved"));

    // The key is built from the current settings on each call: the spaces of the name become
    // underscores and the profile ID is appended, so "My Game Two" with ID 3 gives
    // "Kel_My_Game_Two_3".
    settings->saveFileName = "My Game Two";
    EXPECT_EQ(Kel::OptionsFileHandler_Ferrow::GetPrefKeyName(3), "Kel_My_Game_Two_3");
}

TEST_F(OptionsTest, AFailedWriteIsLoggedAndNotReportedAsSaved) {
    // A folder where the preference file should be: the store cannot be replaced.
    const std::filesystem::path prefs = dataFolder / "prefs.dat";
    std::filesystem::remove(prefs);
    // The inner folder keeps "prefs.dat" from being empty, so neither a plain remove nor a rename
    // over it can succeed.
    std::filesystem::create_directories(prefs / "taken");
    // Start-up has already logged a successful save of this key; without clearing, the check that
    // no "saved" line exists would fail.
    log.Clear();
    Options::SetMusicVolume(0.4f);
    EXPECT_TRUE(log.Contains("Ferrow Key 'Kel_Test_0' could not be saved"));
    EXPECT_FALSE(log.Contains("Ferrow Key 'Kel_Test_0' saved"));
    // Once the path is free again the next setter must write normally, which shows that one failed
    // write does not block later ones.
    std::filesystem::remove_all(prefs);
    log.Clear();
    Options::SetMusicVolume(0.5f);
    EXPECT_TRUE(log.Contains("Ferrow Key 'Kel_Test_0' saved"));
    EXPECT_TRUE(std::filesystem::is_regular_file(prefs));
}

TEST_F(OptionsTest, ChoicesAreSavedAndAnnounced) {
    std::vector<std::string> heard;
    Kel::EventManager::OnChangeVolume.Add([&](Kel::SoundType type, float v) {
        heard.push_back(std::to_string(static_cast<int>(type)) + "=" + std::to_string(v));
    });
    Kel::EventManager::OnChangeLanguage.Add(
        [&](int language) { heard.push_back("lang " + std::to_string(language)); });
    // A negative volume is ignored as a whole: no event is raised.
    Options::SetVolume(Kel::SoundType::Music, -0.5f);
    EXPECT_TRUE(heard.empty());
    // The Other type has no volume of its own here; it changes the music volume, and the event
    // still fires once.
    Options::SetVolume(Kel::SoundType::Other, 0.3f);
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.3f);
    Options::SetSFXVolume(0.25f);
    Options::SetLanguage(2);
    Options::SetSubtitles(true);
    // The exact list also proves order and count: the rejected volume left no entry, and the
    // subtitles setter raises neither of these two events. std::to_string prints six decimals,
    // hence "0.300000".
    EXPECT_EQ(heard, (std::vector<std::string>{"2=0.300000", "0=0.250000", "lang 2"}));
    const auto stored = Stored(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(stored->sfxVolume, 0.25f);
    EXPECT_EQ(stored->language, 2);
    EXPECT_TRUE(stored->showSubtitles);
}

TEST_F(OptionsTest, WithoutARecordGettersAreNeutralAndSettersWarn) {
    // With no record in memory the getters return fixed neutral values. The sound volume is then
    // 1.0, not the 0.9 that a default record holds.
    Options::optionsData.reset();
    EXPECT_EQ(Options::GetLanguage(), 0);
    EXPECT_FALSE(Options::AreSubtitlesOn());
    EXPECT_FLOAT_EQ(Options::GetSFXVolume(), 1.0f);
    Options::SetSubtitles(true);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Could not find Options data!"));
}

TEST_F(OptionsTest, UnreadableRecordsAreRebuiltFromTheDefaults) {
    // This differs from the 0.6 of a bare OptionsData, so the volume tells which path ran: 0.2
    // means rebuilt from the settings, 0.6 means a plain default record.
    settings->defaultMusicVolume = 0.2f;
    // The texts fail at different stages: characters that are not base64, valid base64 that holds
    // no record, no format name at the front, and the name of a different format.
    for (const std::string text : {"Binary!!!", "BinaryAAAA", "garbage", "Json{}"}) {
        Ostra::Prefs::SetString("Kel_Test_0", text);
        log.Clear();
        Options::LoadPrefs();
        ASSERT_NE(Options::optionsData, nullptr) << text;
        if (text == "Json{}") {
            // Another format's record: the bare defaults are used and nothing is rewritten.
            EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.6f);
            continue;
        }
        EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                                 "Error retrieving OptionsData for profile #0 - rebuilding.."))
            << text;
        EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.2f) << text;
        // Rebuilding also replaces the bad text in Prefs, so the next load finds a readable
        // record.
        const auto stored = Stored(0);
        ASSERT_NE(stored, nullptr) << text;
        EXPECT_FLOAT_EQ(stored->musicVolume, 0.2f);
    }
}

TEST_F(OptionsTest, LinkedVariablesLiveInTheOptionsAndNotInSaves) {
    Kel::GVar* door = Kel::GlobalVariables::GetVariable(1);
    ASSERT_NE(door, nullptr);
    // From here on the variable's value belongs to the options record. SavePrefs collects it as
    // "ID:value", so variable 1 set to true becomes "1:1".
    door->link = Kel::VarLink::OptionsData;
    Kel::GlobalVariables::SetBooleanValue(1, true);
    SetScore(8);
    Options::SavePrefs(true);
    EXPECT_EQ(Options::optionsData->linkedVariables, "1:1");
    ASSERT_TRUE(SaveAndWait(1));
    const auto saveData = Kel::SaveSystem::ExtractMainData(ReadSlot(1));
    ASSERT_NE(saveData, nullptr);
    // This is a plain text search, so a fixture variable whose ID ends in 1, such as 11, would
    // also match and fail the test.
    EXPECT_EQ(saveData->mainData.runtimeVariablesData.value_or("").find("1:"), std::string::npos);
    EXPECT_NE(saveData->mainData.runtimeVariablesData.value_or("").find("0:8"), std::string::npos);
    // Reads the value back by profile ID and variable ID, in that order; true comes back as 1.
    const auto other = Options::GetProfileVariable(0, 1);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->val, 1);
}

// Adds profile support to the fixture. The base set-up must run first, because it provides the
// settings object and stores the record that becomes profile 0.
class Profiles : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        settings->useProfiles = true;
    }
};

TEST_F(Profiles, NewProfilesCopyTheChoicesAndTakeTheFirstFreeID) {
    Options::SetMusicVolume(0.4f);
    // An empty label is replaced by "Profile " and the ID plus one, so ID 1 is called "Profile 2".
    // The new profile becomes active at once and starts with the music volume of the one it was
    // made from.
    const auto created = Options::CreateProfile("");
    ASSERT_EQ(created, 1);
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    EXPECT_EQ(Options::optionsData->label, "Profile 2");
    EXPECT_FLOAT_EQ(Options::GetMusicVolume(), 0.4f);
    EXPECT_EQ(Options::CreateProfile("Ada"), 2);
    EXPECT_EQ(Options::GetProfileIDName(2), "Ada");
    EXPECT_EQ(Options::GetNumProfiles(), 3);
    EXPECT_TRUE(Options::DoesProfileExist("Ada"));
}

TEST_F(Profiles, IndexesSkipTheActiveProfileWhenAsked) {
    // Together with the active profile 0 this leaves gaps in the IDs. Indexes count existing
    // profiles only: without the active one, 0 and 1 mean IDs 3 and 7; an index past the end gives
    // -1.
    for (int id : {3, 7})
        Options::SavePrefsToID(id, OptionsData(id), false);
    Options::SetActiveProfileID(0);
    EXPECT_EQ(Options::ProfileIndexToID(0, false), 3);
    EXPECT_EQ(Options::ProfileIndexToID(1, false), 7);
    EXPECT_EQ(Options::ProfileIndexToID(0, true), 0);
    EXPECT_EQ(Options::ProfileIndexToID(5, true), -1);
    EXPECT_EQ(Options::FindFirstEmptyProfileID(), 1);
}

TEST_F(Profiles, AFullSetOfProfilesRefusesANewOne) {
    // Profile 0 exists already, so IDs 1 to maxProfiles - 1 fill every place.
    for (int id = 1; id < Options::maxProfiles; ++id)
        Options::SavePrefsToID(id, OptionsData(id), false);
    Options::SetMusicVolume(0.1f);
    // Taken after the volume change, so the comparison below shows that a refused creation leaves
    // the active profile's stored text exactly as it was.
    const std::string profile0 = Ostra::Prefs::GetString("Kel_Test_0");
    EXPECT_EQ(Options::CreateProfile("One too many"), std::nullopt);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot create a profile"));
    EXPECT_EQ(Ostra::Prefs::GetString("Kel_Test_0"), profile0);
    EXPECT_EQ(Options::GetActiveProfileID(), 0);
}

TEST_F(Profiles, SwitchingRenamingAndDeleting) {
    // Creating Ada also makes profile 1 active, so the later switch to 0 is a real change.
    ASSERT_EQ(Options::CreateProfile("Ada"), 1);
    int switched = -1;
    Kel::EventManager::OnSwitchProfile.Add([&](int id) { switched = id; });
    EXPECT_FALSE(Options::SwitchProfileID(9));
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Cannot switch to profile ID 9, as it has not been created."));
    EXPECT_TRUE(Options::SwitchProfileID(0));
    EXPECT_EQ(switched, 0);
    EXPECT_TRUE(log.Contains("Switched to profile 0: 'Profile 1'"));
    Options::RenameProfileID("Bea", 1);
    EXPECT_EQ(Options::GetProfileIDName(1), "Bea");
    Options::RenameProfileID("Nobody", 12);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot rename profile 12 as it does not exist!"));

    // Deleting the active profile switches to the lowest one left.
    Kel::SaveSystem& saves = Saves();
    saves.DeleteProfileID(0);
    EXPECT_EQ(Options::GetActiveProfileID(), 1);
    EXPECT_TRUE(log.Contains("Profile ID 0 deleted."));
    saves.DeleteProfileID(0);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot delete profile ID 0 as it does not exist!"));
    // DeleteProfile takes an index where DeleteProfileID takes an ID; one profile is left, so
    // index 5 is out of range.
    saves.DeleteProfile(5, true);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Invalid profile index: 5 - nothing to delete!"));
}

TEST_F(Profiles, ADeletedProfileTakesItsSavesWithIt) {
    ASSERT_EQ(Options::CreateProfile("Ada"), 1);
    // The save belongs to the profile active at that moment, here 1, and the profile ID is part of
    // the file name. That is how deleting the profile can find it.
    ASSERT_TRUE(SaveAndWait(1));
    const std::string slot = (dataFolder / "Test_1_1.save").string();
    EXPECT_TRUE(std::filesystem::exists(slot));
    Saves().DeleteProfileID(1);
    EXPECT_FALSE(std::filesystem::exists(slot));
    EXPECT_EQ(Options::GetActiveProfileID(), 0);
    EXPECT_TRUE(Saves().foundSaveFiles.empty());
}

} // namespace
} // namespace KelTest
