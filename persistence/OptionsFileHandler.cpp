/*
 * Keeps each profile's options text in the preference store. Saving, loading, deleting and the
 * existence check build their key in the same method, so changing the save prefix or the key
 * format cuts them off from records stored before. The active profile's number has a fixed key
 * that doesn't depend on the prefix.
 */
#include "persistence/OptionsFileHandler.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/Prefs.h"
#include "platform/StringUtil.h"

namespace Kel {

std::string OptionsFileHandler_Ferrow::GetPrefKeyName(int profileID) {
    // Used when there is no settings manager or its prefix is empty: profile 2 then gets
    // "Kel_Profile_2", while a prefix of "My Game" gives "Kel_My_Game_2".
    std::string prefix = "Profile";
    if (const auto settings = KickStarter::settingsManager())
        if (!settings->SavePrefix().empty())
            prefix = Ostra::StringUtil::Replace(settings->SavePrefix(), " ", "_");
    return "Kel_" + prefix + "_" + std::to_string(profileID);
}

void OptionsFileHandler_Ferrow::SaveOptions(int profileID, const std::string& dataString, bool showLog) {
    const std::string key = GetPrefKeyName(profileID);
    Ostra::Prefs::SetString(key, dataString);
    // The key is only saved once the store is on disk; a failed write must not read as saved.
    if (!Ostra::Prefs::Save()) {
        // Logged whatever showLog says, since the caller gets no result to test.
        KelDebug::LogWarning("Ferrow Key '" + key + "' could not be saved");
        return;
    }
    if (showLog) KelDebug::Log("Ferrow Key '" + key + "' saved");
}

std::string OptionsFileHandler_Ferrow::LoadOptions(int profileID, bool showLog) {
    const std::string key = GetPrefKeyName(profileID);
    std::string text = Ostra::Prefs::GetString(key);
    if (showLog && !text.empty()) KelDebug::Log("Ferrow Key '" + key + "' loaded");
    return text;
}

void OptionsFileHandler_Ferrow::DeleteOptions(int profileID) {
    const std::string key = GetPrefKeyName(profileID);
    if (!Ostra::Prefs::HasKey(key)) return;
    Ostra::Prefs::DeleteKey(key);
    KelDebug::Log("Ferrow Key '" + key + "' deleted");
}

int OptionsFileHandler_Ferrow::GetActiveProfile() {
    return Ostra::Prefs::GetInt(activeProfileKey, 0);
}

void OptionsFileHandler_Ferrow::SetActiveProfile(int profileID) {
    Ostra::Prefs::SetInt(activeProfileKey, profileID);
}

bool OptionsFileHandler_Ferrow::DoesProfileExist(int profileID) {
    return Ostra::Prefs::HasKey(GetPrefKeyName(profileID));
}

} // namespace Kel
