/*
 * Keeps the list of found saves in step with the files on disk and with the labels and save
 * history held in the options. GatherSaveFiles rebuilds foundSaveFiles from the file handler and
 * lays the stored labels over it; renames and deletes regather first or afterwards and then write
 * labels back to the options. The static queries reach the live list through KickStarter and give
 * an empty answer when there is no save system. Slots are positions in the list and shift when it
 * is rebuilt or sorted, while save IDs stay with their files.
 */
#include "persistence/SaveSystem.h"

#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "persistence/SaveFileHandler.h"
#include "platform/StringUtil.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>

// The save-slot list: the found files, their labels and pictures, new IDs, renames and deletes.

namespace Kel {

using Ostra::StringUtil;

std::optional<int> SaveSystem::NewSaveID(const std::vector<SaveFile>& saveFiles) {
    // The first manual save gets ID 1, as ID 0 is the one SaveAutoSave writes to. Returning here
    // also keeps min_element below from being dereferenced on an empty list.
    if (saveFiles.empty()) return 1;
    std::vector<int> ids;
    for (const SaveFile& saveFile : saveFiles)
        ids.push_back(saveFile.saveID);
    // A save ID listed twice still counts once as taken.
    const int answer = FirstFreeID(ids, *std::min_element(ids.begin(), ids.end()));
    // IDs run from 0 to MAX_SAVES - 1. With a limit of 50, an answer of 49 is used and 50 gives no
    // ID, which SaveNewSaveGame reports as a failed save.
    if (answer < 0 || answer >= MAX_SAVES) return std::nullopt;
    return answer;
}

void SaveSystem::GatherSaveFiles() {
    // The whole list is replaced, so slot numbers and pointers from GetSaveFile that were taken
    // before this call no longer hold.
    foundSaveFiles = SaveFileHandler()->GatherSaveFiles(Options::GetActiveProfileID());
    const auto settings = KickStarter::settingsManager();
    // Oldest first, so the latest save ends up last. The stable sort keeps saves with equal times
    // in the order the handler gave them.
    if (settings && settings->orderSavesByUpdateTime)
        std::stable_sort(foundSaveFiles.begin(), foundSaveFiles.end(),
                         [](const SaveFile& a, const SaveFile& b) { return a.updatedTime < b.updatedTime; });
    // Labels are matched by save ID, so it makes no difference that the list may just have been
    // reordered.
    UpdateSaveFileLabels();
}

void SaveSystem::UpdateSaveFileLabels() {
    if (!Options::optionsData || Options::optionsData->saveFileNames.empty()) return;
    // The stored text is cut at pipe into entries and each entry at colon into ID and label. An
    // entry of 3 and Harbour gives save 3 the label Harbour; an entry with no second piece passes
    // on an empty label.
    for (const std::string& part : StringUtil::Split(Options::optionsData->saveFileNames, pipe)) {
        const std::vector<std::string> pieces = StringUtil::Split(part, colon);
        const int saveID = StringUtil::ParseInt(pieces[0], 0);
        const std::string label = pieces.size() > 1 ? pieces[1] : "";
        const size_t count = std::min(foundSaveFiles.size(), static_cast<size_t>(MAX_SAVES));
        for (size_t i = 0; i < count; ++i) {
            // There is no break after a match, so a save ID listed twice gets the label on both
            // entries.
            if (foundSaveFiles[i].saveID != saveID) continue;
            SaveFile relabelled(foundSaveFiles[i]);
            relabelled.SetLabel(label);
            foundSaveFiles[i] = relabelled;
        }
    }
}

int SaveSystem::GetNumSaves(bool includeAutoSaves) const {
    int count = 0;
    for (const SaveFile& saveFile : foundSaveFiles)
        if (includeAutoSaves || !saveFile.IsAutoSave()) ++count;
    return count;
}

// The pointer leads into foundSaveFiles and lasts only until the list next changes. Copy the
// SaveFile if it has to outlive that, as LoadGame does.
const SaveFile* SaveSystem::GetSaveFile(int saveID) const {
    for (const SaveFile& saveFile : foundSaveFiles)
        if (saveFile.saveID == saveID) return &saveFile;
    return nullptr;
}

void SaveSystem::RenameSave(const std::string& newLabel, int saveIndex) {
    if (newLabel.empty()) return;
    // saveIndex counts positions in the freshly gathered list, so the range check has to come
    // after this call.
    GatherSaveFiles();
    if (saveIndex < 0 || saveIndex >= static_cast<int>(foundSaveFiles.size())) return;
    SaveFile relabelled(foundSaveFiles[static_cast<size_t>(saveIndex)]);
    relabelled.SetLabel(newLabel);
    foundSaveFiles[static_cast<size_t>(saveIndex)] = relabelled;
    // The new label is stored in the options because the next GatherSaveFiles rebuilds the list
    // and takes its labels from there.
    Options::UpdateSaveLabels(foundSaveFiles);
}

void SaveSystem::RenameSaveByID(const std::string& newLabel, int saveID) {
    if (newLabel.empty()) return;
    GatherSaveFiles();
    for (size_t i = 0; i < foundSaveFiles.size(); ++i) {
        if (foundSaveFiles[i].saveID != saveID) continue;
        // RenameSave rebuilds the list being walked here, so the loop must end right after it.
        RenameSave(newLabel, static_cast<int>(i));
        return;
    }
}

void SaveSystem::DeleteSave(int elementSlot, int saveID, bool useSaveID) {
    if (!useSaveID) {
        if (elementSlot < 0 || elementSlot >= static_cast<int>(foundSaveFiles.size())) return;
        // The slot is turned into an ID before the list is rebuilt, as positions may shift
        // afterwards. The rest of the method works by ID.
        saveID = foundSaveFiles[static_cast<size_t>(elementSlot)].saveID;
    }
    const auto handler = SaveFileHandler();
    // Walks a copy, so the loop does not depend on foundSaveFiles staying unchanged while the
    // handler deletes. A save ID listed more than once has each of its files deleted.
    for (const SaveFile& saveFile : std::vector<SaveFile>(foundSaveFiles))
        if (saveFile.saveID == saveID) handler->Delete(saveFile);

    GatherSaveFiles();
    // Covers a handler that still lists the save after deleting it: the entry is taken out here so
    // that the menus do not show it. The loop stops at once because erase has shifted the later
    // entries.
    for (size_t i = 0; i < foundSaveFiles.size(); ++i) {
        if (foundSaveFiles[i].saveID != saveID) continue;
        foundSaveFiles.erase(foundSaveFiles.begin() + static_cast<std::ptrdiff_t>(i));
        Options::UpdateSaveLabels(foundSaveFiles);
        break;
    }

    if (Options::optionsData) {
        OptionsData& options = *Options::optionsData;
        std::vector<int> previous = options.GetPreviousSaveIDs();
        // The deleted ID leaves the history before a replacement for lastSaveID is picked from it.
        if (auto it = std::find(previous.begin(), previous.end(), saveID); it != previous.end())
            previous.erase(it);
        // When the latest save is deleted, the one before it takes its place. With lastSaveID 5
        // and history 2, 3, deleting 5 leaves lastSaveID 3 and history 2, while deleting 3 keeps 5
        // and leaves history 2. An empty history gives -1, which ContinueGame treats as nothing to
        // continue.
        if (options.lastSaveID == saveID) {
            if (previous.empty()) {
                options.lastSaveID = -1;
            } else {
                options.lastSaveID = previous.back();
                previous.pop_back();
            }
        }
        options.SetPreviousSaveIDs(previous);
        Options::SavePrefs(true);
    }
    PlayerMenus::RecalculateAll();
}

void SaveSystem::DeleteSave(int saveID) {
    // The slot argument 0 is ignored, as the last argument selects by save ID.
    if (SaveSystem* saveSystem = KickStarter::saveSystem()) saveSystem->DeleteSave(0, saveID, true);
}

void SaveSystem::DeleteProfile(int profileIndex, bool includeActive) {
    const auto settings = KickStarter::settingsManager();
    if (!settings || !settings->useProfiles) return;
    // An index of -2 stands for the active profile. Other values go through ProfileIndexToID, and
    // a result of -1 means there is no such profile.
    int profileID = profileIndex == -2 ? Options::GetActiveProfileID()
                                       : Options::ProfileIndexToID(profileIndex, includeActive);
    if (profileID == -1) {
        KelDebug::LogWarning("Invalid profile index: " + std::to_string(profileIndex) +
                             " - nothing to delete!");
        return;
    }
    DeleteProfileID(profileID);
}

void SaveSystem::DeleteProfileID(int profileID) {
    const auto settings = KickStarter::settingsManager();
    if (!settings || !settings->useProfiles || profileID < 0) return;
    if (!Options::DoesProfileIDExist(profileID)) {
        KelDebug::LogWarning("Cannot delete profile ID " + std::to_string(profileID) +
                             " as it does not exist!");
        return;
    }
    SaveFileHandler()->DeleteAll(profileID);
    // Read before the profile's prefs are deleted, so that the comparison below uses the profile
    // that was active until now.
    const int active = Options::GetActiveProfileID();
    Options::DeleteProfilePrefs(profileID);
    // The save list belongs to the active profile, so deleting another one leaves it as it is.
    if (profileID == active) GatherSaveFiles();
    PlayerMenus::RecalculateAll();
    KelDebug::Log("Profile ID " + std::to_string(profileID) + " deleted.");
}

namespace {

// Shared lookup for labels and pictures, over either the save or the import list. The result
// points into saveFiles, and an unknown ID or a slot out of range gives null.
const SaveFile* SelectSlot(int elementSlot, int saveID, bool useSaveID,
                           const std::vector<SaveFile>& saveFiles) {
    if (useSaveID) {
        for (const SaveFile& saveFile : saveFiles)
            if (saveFile.saveID == saveID) return &saveFile;
        return nullptr;
    }
    if (elementSlot < 0 || elementSlot >= static_cast<int>(saveFiles.size())) return nullptr;
    return &saveFiles[static_cast<size_t>(elementSlot)];
}

std::string TranslatedLabel(int index) {
    const auto settings = KickStarter::settingsManager();
    // labels may refer to this local object, so it has to live until the text has been fetched.
    const SaveLabels defaults;
    const SaveLabels& labels = settings && settings->saveLabels ? *settings->saveLabels : defaults;
    if (const RuntimeLanguages* languages = KickStarter::runtimeLanguages())
        return languages->GetTranslatableText(labels, index);
    return defaults.GetTranslatableString(index);
}

} // namespace

std::string SaveSystem::GetSlotLabel(int elementSlot, int saveID, bool useSaveID,
                                     const std::vector<SaveFile>& saveFiles) const {
    const SaveFile* saveFile = SelectSlot(elementSlot, saveID, useSaveID, saveFiles);
    return saveFile != nullptr ? saveFile->label : "";
}

std::shared_ptr<Ostra::Texture2D> SaveSystem::GetScreenshot(int elementSlot, int saveID, bool useSaveID,
                                                            const std::vector<SaveFile>& saveFiles) const {
    const SaveFile* saveFile = SelectSlot(elementSlot, saveID, useSaveID, saveFiles);
    return saveFile != nullptr ? saveFile->screenShot : nullptr;
}

std::string SaveSystem::SaveLabel() {
    return TranslatedLabel(0);
}

std::string SaveSystem::ImportLabel() {
    return TranslatedLabel(1);
}

std::string SaveSystem::AutosaveLabel() {
    return TranslatedLabel(2);
}

int SaveSystem::GetNumSlots() {
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    return saveSystem != nullptr ? static_cast<int>(saveSystem->foundSaveFiles.size()) : 0;
}

int SaveSystem::GetNumImportSlots() {
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    return saveSystem != nullptr ? static_cast<int>(saveSystem->foundImportFiles.size()) : 0;
}

bool SaveSystem::DoesSaveExist(int elementSlot, int saveID, bool useSaveID) {
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) return false;
    // A slot out of range becomes ID -1, which SaveSaveGame refuses to write, and then goes
    // through the same lookup as a given ID.
    if (!useSaveID)
        saveID = elementSlot >= 0 && elementSlot < static_cast<int>(saveSystem->foundSaveFiles.size())
                     ? saveSystem->foundSaveFiles[static_cast<size_t>(elementSlot)].saveID
                     : -1;
    return saveSystem->GetSaveFile(saveID) != nullptr;
}

bool SaveSystem::DoesSaveExist(int saveID) {
    return DoesSaveExist(0, saveID, true);
}

bool SaveSystem::DoesImportExist(int saveID) {
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) return false;
    // Searches the import list by ID; an import and one of our own saves may carry the same ID
    // without being related.
    for (const SaveFile& saveFile : saveSystem->foundImportFiles)
        if (saveFile.saveID == saveID) return true;
    return false;
}

std::string SaveSystem::GetSaveSlotLabel(int elementSlot, int saveID, bool useSaveID) {
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    return saveSystem != nullptr
               ? saveSystem->GetSlotLabel(elementSlot, saveID, useSaveID, saveSystem->foundSaveFiles)
               : "";
}

std::string SaveSystem::GetImportSlotLabel(int elementSlot, int saveID, bool useSaveID) {
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    return saveSystem != nullptr
               ? saveSystem->GetSlotLabel(elementSlot, saveID, useSaveID, saveSystem->foundImportFiles)
               : "";
}

std::shared_ptr<Ostra::Texture2D> SaveSystem::GetSaveSlotScreenshot(int elementSlot, int saveID,
                                                                    bool useSaveID) {
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    return saveSystem != nullptr
               ? saveSystem->GetScreenshot(elementSlot, saveID, useSaveID, saveSystem->foundSaveFiles)
               : nullptr;
}

std::shared_ptr<Ostra::Texture2D> SaveSystem::GetImportSlotScreenshot(int elementSlot, int saveID,
                                                                      bool useSaveID) {
    const SaveSystem* saveSystem = KickStarter::saveSystem();
    return saveSystem != nullptr
               ? saveSystem->GetScreenshot(elementSlot, saveID, useSaveID, saveSystem->foundImportFiles)
               : nullptr;
}

} // namespace Kel
