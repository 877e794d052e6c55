/*
 * Keeps the active profile's options in one shared record and stores each profile's record as text
 * through a replaceable store. LoadPrefs fills the shared record from the active profile and
 * corrects its language choices; the setters change that record, write it back through SavePrefs
 * and then raise an event. Profiles are addressed either by ID, a fixed slot from 0 to 49, or by
 * index, a position counted over the slots in use. SavePrefs writes to whichever profile the store
 * calls active, so code that changes profile must move that marker before it loads or saves.
 */
#include "persistence/Options.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/RuntimeVariables.h"
#include "menus/PlayerMenus.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/OptionsFileHandler.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "persistence/Serializer.h"
#include "platform/GUI.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

namespace Kel {

// Loading or creating a profile puts a new record here and does not overwrite the old one, so a
// reader that kept a copy of the pointer goes on seeing the former profile.
std::shared_ptr<OptionsData> Options::optionsData;

namespace {

// A static inside a function is built on first use, so it does not depend on the order in which
// source files initialise their globals. Null means that OptionsFileHandler makes the default
// store.
std::shared_ptr<iOptionsFileHandler>& OptionsFileHandlerOverride() {
    static std::shared_ptr<iOptionsFileHandler> handler;
    return handler;
}

// The constant exists so that the reset is registered during static initialisation. The override
// is cleared directly because SetOptionsFileHandler would call LoadPrefs and fill optionsData
// again.
const bool reset = Statics::AddReset([] {
    Options::optionsData.reset();
    OptionsFileHandlerOverride().reset();
    SaveSystem::SetSaveFileHandler(nullptr);
    SaveSystem::SetFileFormatHandler(nullptr);
    SaveSystem::SetOptionsFileFormatHandler(nullptr);
});

// False as well when there is no speech manager, and the voice then follows the text language.
bool SeparateVoice() {
    const auto speech = KickStarter::speechManager();
    return speech && speech->separateVoiceAndTextLanguages;
}

void WarnNoData() {
    KelDebug::LogWarning("Could not find Options data!");
}

} // namespace

// Without a settings manager this is false, which makes 0 the active profile ID.
bool Options::UseProfiles() {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->useProfiles;
}

// The handler captures this component, so it is registered with the component as owner and
// OnDisable can take it away before the pointer goes stale.
void Options::OnEnable() {
    EventManager::OnInitialiseScene.Add(
        [this] {
            const auto settings = KickStarter::settingsManager();
            if (settings && settings->volumeControl == VolumeControl::AudioMixerGroups)
                StartRoutine(ApplyMixerVolumes());
        },
        this);
}

void Options::OnDisable() {
    EventManager::OnInitialiseScene.RemoveOwner(this);
}

// Sends the three stored volumes to their mixer groups one frame after the scene is initialised.
// It loads the options itself if nothing has done so yet, and gives up if that still leaves no
// record.
Ostra::Routine Options::ApplyMixerVolumes() {
    co_await Ostra::NextFrame{};
    // Fetched and tested again because the settings may have changed or gone during the frame
    // spent waiting.
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->volumeControl != VolumeControl::AudioMixerGroups) co_return;
    if (!optionsData) LoadPrefs();
    if (!optionsData) co_return;
    KelGame::SetMixerVolume(settings->musicMixerGroup.get(), settings->musicAttentuationParameter,
                            optionsData->musicVolume);
    KelGame::SetMixerVolume(settings->sfxMixerGroup.get(), settings->sfxAttentuationParameter,
                            optionsData->sfxVolume);
    KelGame::SetMixerVolume(settings->speechMixerGroup.get(), settings->speechAttentuationParameter,
                            optionsData->speechVolume);
}

// The options must be loaded first: GetVoiceLanguage gives 0 without a record, so the bundle of
// the wrong language could be requested.
void Options::OnInitPersistentEngine() {
    LoadPrefs();
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages())
        languages->LoadAssetBundle(GetVoiceLanguage());
}

void Options::DrawStatus() {
    if (UseProfiles()) Ostra::GUILayout::Label("Current profile ID: " + std::to_string(GetActiveProfileID()));
}

// The default store is made anew on each call, so nothing kept in its members lasts from one call
// to the next. Methods that ask about many profiles hold one store for the whole loop.
std::shared_ptr<iOptionsFileHandler> Options::OptionsFileHandler() {
    if (OptionsFileHandlerOverride()) return OptionsFileHandlerOverride();
    return std::make_shared<OptionsFileHandler_Ferrow>();
}

// Passing null goes back to the default store. The reload makes the record in memory match the
// store now in use.
void Options::SetOptionsFileHandler(std::shared_ptr<iOptionsFileHandler> handler) {
    OptionsFileHandlerOverride() = std::move(handler);
    LoadPrefs();
}

// Profiles

int Options::GetActiveProfileID() {
    return UseProfiles() ? OptionsFileHandler()->GetActiveProfile() : 0;
}

// Moves only the store's marker. The record in memory still belongs to the former profile until
// LoadPrefs runs, which is why SwitchProfileID calls it next.
void Options::SetActiveProfileID(int profileID) {
    OptionsFileHandler()->SetActiveProfile(profileID);
}

// With profiles turned off, a question about any ID is answered for slot 0, the one in use then.
bool Options::DoesProfileIDExist(int profileID) {
    const auto settings = KickStarter::settingsManager();
    if (settings && !settings->useProfiles) profileID = 0;
    return OptionsFileHandler()->DoesProfileExist(profileID);
}

// A negative index is refused here because ProfileIndexToID would answer it with the first profile
// it counts.
bool Options::DoesProfileExist(int index, bool includeActive) {
    if (index < 0) return false;
    const int ID = ProfileIndexToID(index, includeActive);
    return ID >= 0 && DoesProfileIDExist(ID);
}

// Compares labels exactly, going by index and not by ID. Indexes past the last profile fail the
// existence test, so the remaining passes read no names.
bool Options::DoesProfileExist(const std::string& label) {
    if (label.empty()) return false;
    const auto settings = KickStarter::settingsManager();
    if (settings && !settings->useProfiles) return false;
    for (int index = 0; index < maxProfiles; ++index)
        if (DoesProfileExist(index, true) && GetProfileName(index, true) == label) return true;
    return false;
}

// Counts the slots in use in ID order, leaving out the active one on request, and gives -1 when
// the index is past the end. With profiles 0, 2 and 5 and 2 active, index 1 gives 2 when the
// active profile is included and 5 when it is not; index 3 gives -1.
int Options::ProfileIndexToID(int index, bool includeActive) {
    const auto store = OptionsFileHandler();
    const int active = GetActiveProfileID();
    int counted = -1;
    for (int ID = 0; ID < maxProfiles; ++ID) {
        if (!store->DoesProfileExist(ID) || (!includeActive && ID == active)) continue;
        ++counted;
        if (counted >= index) return ID;
    }
    return -1;
}

// The answer is 0 both when slot 0 is free and when no slot is, so it does not prove that a slot
// is free. CreateProfile does its own search to tell the two apart.
int Options::FindFirstEmptyProfileID() {
    const auto store = OptionsFileHandler();
    for (int ID = 0; ID < maxProfiles; ++ID)
        if (!store->DoesProfileExist(ID)) return ID;
    return 0;
}

// Never less than one: an empty store still counts as having the profile that the next load
// creates.
int Options::GetNumProfiles() {
    if (!UseProfiles()) return 1;
    const auto store = OptionsFileHandler();
    int count = 0;
    for (int ID = 0; ID < maxProfiles; ++ID)
        if (store->DoesProfileExist(ID)) ++count;
    return std::max(count, 1);
}

std::string Options::GetProfileName(int index, bool includeActive) {
    // An index of -1 means the active profile. Its label comes from the record in memory, without
    // reading the store.
    if (index == -1 || !UseProfiles()) {
        if (!optionsData) LoadPrefs();
        return optionsData ? optionsData->label : "";
    }
    return GetProfileIDName(ProfileIndexToID(index, includeActive));
}

std::string Options::GetProfileIDName(int profileID) {
    if (!UseProfiles()) {
        if (!optionsData) LoadPrefs();
        return optionsData ? optionsData->label : "";
    }
    if (profileID < 0 || !DoesProfileIDExist(profileID)) return "";
    // Loaded without saving, so asking for the name of a missing profile neither replaces the
    // active record nor stores defaults.
    const auto record = LoadPrefsFromID(profileID, false, false);
    return record ? record->label : "";
}

// Takes the lowest free slot, makes it the active profile and saves it: with 0, 1 and 3 in use,
// the new profile is 2.
std::optional<int> Options::CreateProfile(const std::string& label) {
    const auto store = OptionsFileHandler();
    std::optional<int> newID;
    for (int ID = 0; ID < maxProfiles && !newID; ++ID)
        if (!store->DoesProfileExist(ID)) newID = ID;
    // Taking the first profile would overwrite its options.
    if (!newID) {
        KelDebug::LogWarning("Cannot create a profile - all " + std::to_string(maxProfiles) +
                             " profiles are already in use.");
        return std::nullopt;
    }
    // The new profile starts from a copy of the current options under its own ID, or from the
    // defaults when nothing is loaded. Being a copy, it can be relabelled without touching the old
    // profile's record.
    auto record = optionsData ? std::make_shared<OptionsData>(*optionsData, *newID)
                              : std::make_shared<OptionsData>(GenerateDefaultOptionsData(*newID));
    if (!label.empty()) record->label = label;
    optionsData = record;
    // The marker has to move before SavePrefs, which writes to the active profile; in the other
    // order the new record would land on the old profile.
    store->SetActiveProfile(*newID);
    SavePrefs(true);
    if (SaveSystem* saveSystem = KickStarter::saveSystem()) saveSystem->GatherSaveFiles();
    PlayerMenus::RecalculateAll();
    return newID;
}

bool Options::SwitchProfile(int index, bool includeActive) {
    if (!UseProfiles()) return false;
    const int ID = ProfileIndexToID(index, includeActive);
    if (ID >= 0 && DoesProfileIDExist(ID)) return SwitchProfileID(ID);
    KelDebug::Log("Profile switch failed - " + std::to_string(index) + " doesn't exist");
    return false;
}

// Each step relies on the one before: LoadPrefs reads the profile the marker names, the save
// files, menus and linked variables are then refreshed from its record, and the event comes last
// so that listeners find the switch complete.
bool Options::SwitchProfileID(int profileID) {
    if (!DoesProfileIDExist(profileID)) {
        KelDebug::LogWarning("Cannot switch to profile ID " + std::to_string(profileID) +
                             ", as it has not been created.");
        return false;
    }
    OptionsFileHandler()->SetActiveProfile(profileID);
    LoadPrefs();
    KelDebug::Log("Switched to profile " + std::to_string(profileID) + ": '" +
                  (optionsData ? optionsData->label : "") + "'");
    if (SaveSystem* saveSystem = KickStarter::saveSystem()) saveSystem->GatherSaveFiles();
    PlayerMenus::RecalculateAll();
    if (RuntimeVariables* variables = KickStarter::runtimeVariables())
        variables->AssignOptionsLinkedVariables();
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnSwitchProfile(profileID);
    return true;
}

void Options::RenameProfile(const std::string& newProfileLabel, int profileIndex, bool includeActive) {
    if (!UseProfiles() || newProfileLabel.empty()) return;
    // Here -2 stands for the active profile, unlike GetProfileName, which uses -1 for it.
    const int ID = profileIndex == -2 ? GetActiveProfileID() : ProfileIndexToID(profileIndex, includeActive);
    if (ID < 0 || !DoesProfileIDExist(ID)) return;
    RenameProfileID(newProfileLabel, ID);
}

void Options::RenameProfileID(const std::string& newProfileLabel, int profileID) {
    if (!UseProfiles() || newProfileLabel.empty()) return;
    // The active profile is renamed in the shared record, since a label changed only in the store
    // would be overwritten by the next SavePrefs. Other profiles are read, changed and written
    // back without touching optionsData.
    if (profileID == GetActiveProfileID()) {
        if (!optionsData) {
            WarnNoData();
            return;
        }
        optionsData->label = newProfileLabel;
        SavePrefs(true);
    } else if (DoesProfileIDExist(profileID)) {
        if (const auto record = LoadPrefsFromID(profileID, false, false)) {
            record->label = newProfileLabel;
            SavePrefsToID(profileID, *record, true);
        }
    } else {
        KelDebug::LogWarning("Cannot rename profile " + std::to_string(profileID) + " as it does not exist!");
        return;
    }
    PlayerMenus::RecalculateAll();
}

void Options::DeleteProfilePrefs(int profileID) {
    // Read before the deletion, so that the comparison below does not depend on what the store
    // reports once the profile is gone.
    const int active = GetActiveProfileID();
    const auto store = OptionsFileHandler();
    store->DeleteOptions(profileID);
    if (profileID != active) return;
    // Looks for the lowest remaining profile to switch to: if 2 was active and 1 and 4 remain, it
    // is 1. When nothing is found this stays 0, so the store is asked again below before
    // switching.
    int next = 0;
    for (int ID = 0; ID < maxProfiles; ++ID) {
        if (!store->DoesProfileExist(ID)) continue;
        next = ID;
        break;
    }
    if (store->DoesProfileExist(next)) {
        SwitchProfileID(next);
        return;
    }
    // No profile is left: the first one starts again from the defaults.
    store->SetActiveProfile(0);
    LoadPrefs();
}

// Loading and saving

OptionsData Options::GenerateDefaultOptionsData(int profileID) {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return OptionsData(profileID);
    // The last three volumes are passed as effects, music, speech. They are neighbouring numbers,
    // so a swapped pair would compile unnoticed.
    return OptionsData(settings->defaultLanguage, settings->defaultVoiceLanguage,
                       settings->defaultShowSubtitles, settings->defaultSfxVolume,
                       settings->defaultMusicVolume, settings->defaultSpeechVolume, profileID);
}

// A readable record is returned as stored. An unreadable one is replaced by defaults and written
// back at once, even when doSave is false. A missing or empty one gives defaults, which are stored
// only on request, or null when there is no settings manager to take them from.
std::shared_ptr<OptionsData> Options::LoadPrefsFromID(int profileID, bool showLog, bool doSave) {
    const auto store = OptionsFileHandler();
    if (store->DoesProfileExist(profileID)) {
        const std::string text = store->LoadOptions(profileID, showLog);
        if (!text.empty()) {
            if (std::shared_ptr<OptionsData> record = Serializer::DeserializeOptionsData(text)) return record;
            KelDebug::LogWarning("Error retrieving OptionsData for profile #" + std::to_string(profileID) +
                                 " - rebuilding..\nException: the stored options record cannot be read");
            auto rebuilt = std::make_shared<OptionsData>(GenerateDefaultOptionsData(profileID));
            SavePrefsToID(profileID, *rebuilt, false);
            return rebuilt;
        }
    }
    if (!KickStarter::settingsManager()) return nullptr;
    auto record = std::make_shared<OptionsData>(GenerateDefaultOptionsData(profileID));
    // SavePrefs writes optionsData to the active profile and not to profileID, so the record is
    // made the shared one first, and doSave suits only a call for the active profile, as LoadPrefs
    // makes.
    if (doSave) {
        optionsData = record;
        SavePrefs(true);
    }
    return record;
}

void Options::LoadPrefs() {
    optionsData = LoadPrefsFromID(GetActiveProfileID(), true, true);
    if (!optionsData) {
        KelDebug::LogWarning("No Options Data found!");
        return;
    }
    if (const RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        // Index 0 is the original language and valid indexes run up to n - 1. With three languages
        // a stored 3 goes back to 0 with a warning; with no languages the reset is silent.
        const int n = static_cast<int>(languages->Languages().size());
        const auto speech = KickStarter::speechManager();
        if (optionsData->language >= n && optionsData->language != 0) {
            if (n != 0)
                KelDebug::LogWarning("Language set to an invalid index - reverting to original language.");
            optionsData->language = 0;
            // Saved without collecting variables: the game may still hold the previous profile's
            // linked values, since SwitchProfileID assigns the new ones after this load, and
            // collecting now would write the old ones over them.
            SavePrefs(false);
        }
        // The voice index is checked only when it is in use; otherwise GetVoiceLanguage follows
        // the text language.
        if (optionsData->voiceLanguage >= n && optionsData->voiceLanguage != 0 && speech &&
            speech->separateVoiceAndTextLanguages) {
            if (n != 0)
                KelDebug::LogWarning(
                    "Voice language set to an invalid index - reverting to original language.");
            optionsData->voiceLanguage = 0;
            SavePrefs(false);
        }
        // With the original text ignored, index 0 is not a valid choice and moves to 1, which
        // exists only if n is above 1. This comes after the range checks so that their result is
        // corrected too: with three languages, a stored 7 becomes 0 and then 1.
        if (speech && speech->ignoreOriginalText && n > 1) {
            if (optionsData->language == 0) {
                optionsData->language = 1;
                SavePrefs(false);
            }
            if (optionsData->voiceLanguage == 0 && speech->separateVoiceAndTextLanguages) {
                optionsData->voiceLanguage = 1;
                SavePrefs(false);
            }
        }
    }
    if (SaveSystem* saveSystem = KickStarter::saveSystem()) saveSystem->GatherSaveFiles();
}

void Options::SavePrefs(bool updateVariables) {
    if (!optionsData) return;
    if (updateVariables) {
        // Runs before the copy below, so that changes it makes to the variables are part of what
        // is saved.
        GlobalVariables::DownloadAll();
        if (const RuntimeVariables* variables = KickStarter::runtimeVariables())
            optionsData->linkedVariables =
                SaveSystem::CreateVariablesData(variables->globalVars, true, VariableLocation::Global);
    }
    // The target is the store's active profile, whatever ID the record itself carries.
    SavePrefsToID(GetActiveProfileID(), *optionsData, true);
}

void Options::SavePrefsToID(int ID, const OptionsData& record, bool showLog) {
    const auto format = SaveSystem::OptionsFileFormatHandler();
    const std::string text = Serializer::SerializeObject(record, true, format.get());
    // An empty text means there is nothing usable to write, so what the store already holds is
    // left alone.
    if (!text.empty()) OptionsFileHandler()->SaveOptions(ID, text, showLog);
}

// Joins the saves as ID, colon and label, with a bar between them: saves 0 and 2 labelled A and B
// give 0:A|2:B. An empty list clears the stored names.
void Options::UpdateSaveLabels(const std::vector<SaveFile>& foundSaveFiles) {
    if (!optionsData) return;
    std::string names;
    for (const SaveFile& saveFile : foundSaveFiles)
        names += std::to_string(saveFile.saveID) + ":" + saveFile.GetSafeLabel() + "|";
    // Drops the bar after the last entry. The test is needed because pop_back on an empty string
    // is undefined.
    if (!names.empty()) names.pop_back();
    optionsData->saveFileNames = names;
    SavePrefs(true);
}

// Looks up one variable in a stored profile without switching to it. It goes to the store directly
// and not through LoadPrefsFromID, so an unreadable record gives no value and is not rebuilt. For
// the active profile, changes not yet saved are not seen.
std::optional<GVar> Options::GetProfileVariable(int profileID, int variableID) {
    RuntimeVariables* variables = KickStarter::runtimeVariables();
    if (variables == nullptr) return std::nullopt;
    const std::string text = OptionsFileHandler()->LoadOptions(profileID, false);
    const std::unique_ptr<OptionsData> record = Serializer::DeserializeOptionsData(text);
    if (!record) return std::nullopt;
    const auto copies =
        SaveSystem::UnloadVariablesData(record->linkedVariables, false, &variables->globalVars, true);
    if (!copies) return std::nullopt;
    for (const GVar& variable : *copies)
        if (variable.id == variableID) return variable;
    return std::nullopt;
}

// Choices

int Options::GetLanguage() {
    return optionsData ? optionsData->language : 0;
}

// Falls back to the text language when voices have no choice of their own, so callers need not
// test the speech setting.
int Options::GetVoiceLanguage() {
    if (!optionsData) return 0;
    return SeparateVoice() ? optionsData->voiceLanguage : optionsData->language;
}

std::string Options::GetLanguageName() {
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    const int index = GetLanguage();
    // SetLanguage stores its index unchecked, so the range is tested here before the list is read.
    if (languages == nullptr || index < 0 || index >= static_cast<int>(languages->Languages().size()))
        return "";
    return languages->Languages()[static_cast<size_t>(index)];
}

std::string Options::GetVoiceLanguageName() {
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    const int index = GetVoiceLanguage();
    if (languages == nullptr || index < 0 || index >= static_cast<int>(languages->Languages().size()))
        return "";
    return languages->Languages()[static_cast<size_t>(index)];
}

bool Options::AreSubtitlesOn() {
    return optionsData && optionsData->showSubtitles;
}

float Options::GetSFXVolume() {
    return optionsData ? optionsData->sfxVolume : 1.0f;
}

float Options::GetMusicVolume() {
    return optionsData ? optionsData->musicVolume : 1.0f;
}

float Options::GetSpeechVolume() {
    return optionsData ? optionsData->speechVolume : 1.0f;
}

// The change is saved before the event, so listeners that read the options get the new language.
// The bundle is chosen through GetVoiceLanguage because a separate voice language is unaffected by
// this change.
void Options::SetLanguage(int i) {
    if (!optionsData) return WarnNoData();
    optionsData->language = i;
    SavePrefs(true);
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeLanguage(i);
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages())
        languages->LoadAssetBundle(GetVoiceLanguage());
}

void Options::SetVoiceLanguage(int i) {
    // Without separate voices there is one language for both, so the text changes too and the text
    // language's event is raised.
    if (!SeparateVoice()) return SetLanguage(i);
    if (!optionsData) return WarnNoData();
    optionsData->voiceLanguage = i;
    SavePrefs(true);
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeVoiceLanguage(i);
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) languages->LoadAssetBundle(i);
}

void Options::SetSubtitles(bool showSubtitles) {
    if (!optionsData) return WarnNoData();
    optionsData->showSubtitles = showSubtitles;
    SavePrefs(true);
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeSubtitles(showSubtitles);
}

// Stores and announces a volume but leaves the mixer to the three setters below. Negative values
// are ignored, and there is no upper limit.
void Options::SetVolume(SoundType soundType, float newVolume) {
    if (!optionsData) return WarnNoData();
    if (newVolume < 0.0f) return;
    switch (soundType) {
    case SoundType::SFX:
        optionsData->sfxVolume = newVolume;
        break;
    case SoundType::Speech:
        optionsData->speechVolume = newVolume;
        break;
    // Both types share the music volume, though the event still carries the type that was passed
    // in.
    case SoundType::Music:
    case SoundType::Other:
        optionsData->musicVolume = newVolume;
        break;
    }
    SavePrefs(true);
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnChangeVolume(soundType, newVolume);
}

// The mixer group is set here as well, because ApplyMixerVolumes runs only after a scene is
// initialised and the change would otherwise wait for the next one.
void Options::SetSFXVolume(float newVolume) {
    SetVolume(SoundType::SFX, newVolume);
    if (const auto settings = KickStarter::settingsManager())
        KelGame::SetMixerVolume(settings->sfxMixerGroup.get(), settings->sfxAttentuationParameter, newVolume);
}

// Sounds of type Other follow the stored value too, since SetVolume keeps one volume for both.
void Options::SetMusicVolume(float newVolume) {
    SetVolume(SoundType::Music, newVolume);
    if (const auto settings = KickStarter::settingsManager())
        KelGame::SetMixerVolume(settings->musicMixerGroup.get(), settings->musicAttentuationParameter,
                                newVolume);
}

void Options::SetSpeechVolume(float newVolume) {
    SetVolume(SoundType::Speech, newVolume);
    if (const auto settings = KickStarter::settingsManager())
        KelGame::SetMixerVolume(settings->speechMixerGroup.get(), settings->speechAttentuationParameter,
                                newVolume);
}

} // namespace Kel
