#pragma once

#include "core/KelEnums.h"
#include "gamedata/GVar.h"
#include "persistence/OptionsData.h"
#include "platform/Component.h"
#include "platform/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kel {

class SaveFile;
class iOptionsFileHandler;

// The active profile's options, kept per profile in the preference store and saved after every
// change.
class Options : public Ostra::ScriptBehaviour {
public:
    static constexpr int maxProfiles = 50;

    std::string_view TypeName() const override { return "Kel.Options"; }

    void OnEnable() override;
    void OnDisable() override;
    void OnInitPersistentEngine();
    // Its lines in the debug window.
    void DrawStatus();

    // The store: an override when set (setting one reloads the options), else a new default.
    static std::shared_ptr<iOptionsFileHandler> OptionsFileHandler();
    static void SetOptionsFileHandler(std::shared_ptr<iOptionsFileHandler> handler);

    // Profiles.
    static int GetActiveProfileID();
    static void SetActiveProfileID(int profileID);
    static bool DoesProfileIDExist(int profileID);
    static bool DoesProfileExist(int index, bool includeActive);
    static bool DoesProfileExist(const std::string& label);
    static int ProfileIndexToID(int index, bool includeActive);
    static int FindFirstEmptyProfileID();
    static int GetNumProfiles();
    static std::string GetProfileName(int index = -1, bool includeActive = true);
    static std::string GetProfileIDName(int profileID);
    // The new profile's ID; none (and a warning) when every profile is taken.
    static std::optional<int> CreateProfile(const std::string& label = "");
    static bool SwitchProfile(int index, bool includeActive);
    static bool SwitchProfileID(int profileID);
    static void RenameProfile(const std::string& newProfileLabel, int profileIndex, bool includeActive);
    static void RenameProfileID(const std::string& newProfileLabel, int profileID);
    static void DeleteProfilePrefs(int profileID);

    // Loading and saving.
    static void LoadPrefs();
    static std::shared_ptr<OptionsData> LoadPrefsFromID(int profileID, bool showLog, bool doSave);
    static void SavePrefs(bool updateVariables = true);
    static void SavePrefsToID(int ID, const OptionsData& optionsData, bool showLog);
    static OptionsData GenerateDefaultOptionsData(int profileID);
    static void UpdateSaveLabels(const std::vector<SaveFile>& foundSaveFiles);
    static std::optional<GVar> GetProfileVariable(int profileID, int variableID);
    static void SaveDefaultPrefs(const OptionsData& optionsData) { SavePrefsToID(0, optionsData, false); }
    static std::shared_ptr<OptionsData> LoadDefaultPrefs() { return LoadPrefsFromID(0, false, false); }
    static void DeleteDefaultProfile() { DeleteProfilePrefs(0); }

    // Choices; without a record the getters give 0, false and 1.
    static int GetLanguage();
    static int GetVoiceLanguage();
    static std::string GetLanguageName();
    static std::string GetVoiceLanguageName();
    static bool AreSubtitlesOn();
    static float GetSFXVolume();
    static float GetMusicVolume();
    static float GetSpeechVolume();
    static void SetLanguage(int i);
    static void SetVoiceLanguage(int i);
    static void SetSubtitles(bool showSubtitles);
    static void SetSFXVolume(float newVolume);
    static void SetMusicVolume(float newVolume);
    static void SetSpeechVolume(float newVolume);
    static void SetVolume(SoundType soundType, float newVolume);

    // The active profile's record, shared by every reader; none before the options are loaded.
    static std::shared_ptr<OptionsData> optionsData;

private:
    Ostra::Routine ApplyMixerVolumes();
    static bool UseProfiles();
};

} // namespace Kel
