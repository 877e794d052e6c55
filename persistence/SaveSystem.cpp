/*
 * Runs saving, loading and importing around one shared record, saveData, which also holds a
 * PlayerData for the players seen so far. A save is checked, announced, gathered into saveData by
 * a routine that can span several frames and handed to a SaveOperation, whose result returns
 * through OnCompleteSaveOperation. After a load or a player switch, _loadingGame tells
 * InitAfterLoad how much to put back into the scene. With player switching allowed, records are
 * made on demand and used to place, move and describe players who are not active. File access and
 * text format go through replaceable handlers.
 */
#include "persistence/SaveSystem.h"

#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/ActiveInput.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/InvCollection.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeObjectives.h"
#include "gamedata/RuntimeVariables.h"
#include "interaction/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "persistence/FileFormatHandler.h"
#include "persistence/LevelStorage.h"
#include "persistence/Options.h"
#include "persistence/OptionsData.h"
#include "persistence/SaveFileHandler.h"
#include "persistence/SaveOperation.h"
#include "persistence/SceneChanger.h"
#include "persistence/Serializer.h"
#include "persistence/SingleLevelData.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/StringUtil.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>

namespace Kel {

using Ostra::StringUtil;

namespace {

// Holds the replaceable handler in a function-local static, which is created on first use, so
// setting an override does not depend on the order in which static objects are built. The
// reference lets the setter assign to it; null means that no override is set.
std::shared_ptr<iSaveFileHandler>& SaveFileHandlerOverride() {
    static std::shared_ptr<iSaveFileHandler> handler;
    return handler;
}

std::shared_ptr<iFileFormatHandler>& FileFormatHandlerOverride() {
    static std::shared_ptr<iFileFormatHandler> handler;
    return handler;
}

std::shared_ptr<iFileFormatHandler>& OptionsFileFormatHandlerOverride() {
    static std::shared_ptr<iFileFormatHandler> handler;
    return handler;
}

EventManager* Events() {
    return KickStarter::eventManager();
}

int ActiveProfileID() {
    return Options::GetActiveProfileID();
}

} // namespace

// The record exists from the start because the methods here use saveData without a null check.
SaveSystem::SaveSystem() : saveData(std::make_shared<SaveData>()) {}

SaveSystem::~SaveSystem() = default;

void SaveSystem::OnEnable() {
    // The callback captures this, so it is registered under this as owner and OnDisable removes it
    // by that key. Left registered, it could run on a destroyed object.
    EventManager::OnAddSubScene.Add([this](SubScene*) { SpawnAllInactivePlayers(); }, this);
}

void SaveSystem::OnDisable() {
    EventManager::OnAddSubScene.RemoveOwner(this);
}

// Strategies

std::shared_ptr<iSaveFileHandler> SaveSystem::SaveFileHandler() {
    if (SaveFileHandlerOverride()) return SaveFileHandlerOverride();
    // Without an override each call makes a new handler, so nothing kept in the default one lasts
    // from one call to the next. Setting a null handler brings this default back.
    return std::make_shared<SaveFileHandler_SystemFile>();
}

void SaveSystem::SetSaveFileHandler(std::shared_ptr<iSaveFileHandler> handler) {
    SaveFileHandlerOverride() = std::move(handler);
}

std::shared_ptr<iFileFormatHandler> SaveSystem::FileFormatHandler() {
    if (FileFormatHandlerOverride()) return FileFormatHandlerOverride();
    return std::make_shared<FileFormatHandler_Binary>();
}

void SaveSystem::SetFileFormatHandler(std::shared_ptr<iFileFormatHandler> handler) {
    FileFormatHandlerOverride() = std::move(handler);
}

std::shared_ptr<iFileFormatHandler> SaveSystem::OptionsFileFormatHandler() {
    // Options use their own format if one is set and otherwise that of the saves, so changing the
    // save format also changes the options format unless this override exists.
    if (OptionsFileFormatHandlerOverride()) return OptionsFileFormatHandlerOverride();
    return FileFormatHandler();
}

void SaveSystem::SetOptionsFileFormatHandler(std::shared_ptr<iFileFormatHandler> handler) {
    OptionsFileFormatHandlerOverride() = std::move(handler);
}

std::string SaveSystem::GetSaveExtension() {
    return FileFormatHandler()->GetSaveExtension();
}

std::string SaveSystem::GenerateSaveSuffix(int saveID, int profileID) {
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->useProfiles) {
        // A profile ID of -1 means the active profile. Save 3 in profile 1 gives _3_1, and with
        // profiles switched off it gives _3 whatever profile is passed.
        if (profileID == -1) profileID = ActiveProfileID();
        return "_" + std::to_string(saveID) + "_" + std::to_string(profileID);
    }
    return "_" + std::to_string(saveID);
}

const std::string& SaveSystem::PersistentDataPath() {
    // Asked for once and then kept; a path that is already set is used as it is.
    if (persistentDataPath.empty()) persistentDataPath = Ostra::Application::persistentDataPath();
    return persistentDataPath;
}

// Saving

void SaveSystem::SaveGame(int saveID, bool overwriteLabel, const std::string& newLabel) {
    SaveGame(0, saveID, true, overwriteLabel, newLabel);
}

void SaveSystem::SaveGame(int elementSlot, int saveID, bool useSaveID, bool overwriteLabel,
                          const std::string& newLabel) {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) return;
    if (!useSaveID) {
        // A slot that is not listed is refused: a new save there is never the one the player chose.
        if (elementSlot < 0 || elementSlot >= static_cast<int>(saveSystem->foundSaveFiles.size())) {
            KelDebug::LogWarning("Can't select save slot " + std::to_string(elementSlot) + " because only " +
                                 std::to_string(saveSystem->foundSaveFiles.size()) + " have been found!");
            // No save was picked, so the event carries the ID the caller passed in.
            if (EventManager* events = Events()) events->Call_OnSave(FileAccessState::Fail, saveID);
            return;
        }
        saveID = saveSystem->foundSaveFiles[static_cast<size_t>(elementSlot)].saveID;
    }
    // An ID of -1 asks for a new save, whose ID is chosen by NewSaveID. Other IDs go on to
    // SaveSaveGame, which checks their range.
    if (saveID == -1)
        SaveNewGame(overwriteLabel, newLabel);
    else
        saveSystem->SaveSaveGame(saveID, overwriteLabel, newLabel);
}

void SaveSystem::SaveNewGame(bool overwriteLabel, const std::string& newLabel) {
    if (SaveSystem* saveSystem = KickStarter::saveSystem())
        saveSystem->SaveNewSaveGame(overwriteLabel, newLabel);
}

void SaveSystem::SaveAutoSave() {
    // ID 0 is the autosave. The empty label together with overwriteLabel makes PrepareSaveRoutine
    // ask the file handler for its default label.
    if (SaveSystem* saveSystem = KickStarter::saveSystem()) saveSystem->SaveSaveGame(0, true, "");
}

void SaveSystem::FailSave(int saveID) {
    KelDebug::LogWarning("Cannot save - maximum number of save files has already been reached.");
    if (EventManager* events = Events()) events->Call_OnSave(FileAccessState::Fail, saveID);
}

void SaveSystem::SaveNewSaveGame(bool overwriteLabel, const std::string& newLabel) {
    const std::optional<int> saveID = NewSaveID(foundSaveFiles);
    // An ID past the listed range would save a slot that is never listed again.
    if (!saveID) {
        // No ID could be given out, so the event carries MAX_SAVES, which lies just past the valid
        // range.
        FailSave(MAX_SAVES);
        return;
    }
    SaveSaveGame(*saveID, overwriteLabel, newLabel);
}

void SaveSystem::SaveSaveGame(int saveID, bool overwriteLabel, const std::string& newLabel) {
    // The slot list shows IDs 0 to 49 only: a save under any other ID would be lost from view.
    if (saveID < 0 || saveID >= MAX_SAVES) {
        KelDebug::LogWarning("Cannot save to save ID " + std::to_string(saveID) + " - only IDs 0 to " +
                             std::to_string(MAX_SAVES - 1) + " are listed.");
        if (EventManager* events = Events()) events->Call_OnSave(FileAccessState::Fail, saveID);
        return;
    }
    const auto settings = KickStarter::settingsManager();
    // The limit stops new saves but not overwriting. With maxSaves 10 and ten saves listed, saving
    // to a listed ID goes ahead and saving to an unlisted one fails. Autosaves count towards the
    // ten.
    if (settings && GetNumSaves(true) >= settings->maxSaves && GetSaveFile(saveID) == nullptr) {
        FailSave(saveID);
        return;
    }
    // Listeners are told before the open scenes are stored, so changes they make to a scene during
    // this event are part of the save.
    if (EventManager* events = Events()) events->Call_OnSave(FileAccessState::Before, saveID);
    if (LevelStorage* levelStorage = KickStarter::levelStorage()) levelStorage->StoreAllOpenLevelData();

    if (settings && settings->saveWithThreading &&
        (KickStarter::runtimeVariables() == nullptr || KickStarter::stateHandler() == nullptr ||
         KickStarter::runtimeInventory() == nullptr || KickStarter::runtimeLanguages() == nullptr ||
         KickStarter::playerMenus() == nullptr || KickStarter::sceneChanger() == nullptr)) {
        Ostra::Debug::LogWarning("Cannot save using threading - not all Persistent components found.");
        // The save was announced: it must end with an answer.
        if (EventManager* events = Events()) events->Call_OnSave(FileAccessState::Fail, saveID);
        return;
    }
    // From here the save runs on its own over one or more frames. Its outcome is reported by
    // events, not by a return value.
    StartRoutine(PrepareSaveRoutine(saveID, overwriteLabel, newLabel));
}

// The label is taken by value because the routine goes on after the caller has returned; a
// reference could by then point to a string that is gone.
Ostra::Routine SaveSystem::PrepareSaveRoutine(int saveID, bool overwriteLabel, std::string newLabel) {
    // Saving in the middle of a load would mix old and new data, so the routine waits a frame at a
    // time until InitAfterLoad or a refused scene change sets the state back to No.
    while (_loadingGame != LoadingGame::No) {
        KelDebug::LogWarning("Delaying request to save due to the game currently loading.");
        co_await Ostra::WaitForEndOfFrame{};
    }

    // A label that was asked for but left empty becomes the default one. Without overwriteLabel it
    // is emptied even if text was passed, and OnCompleteSaveOperation takes an empty label to mean
    // that the existing one stays.
    if (overwriteLabel && newLabel.empty())
        newLabel = SaveFileHandler()->GetDefaultSaveLabel(saveID);
    else if (!overwriteLabel)
        newLabel = "";

    SaveFile saveFile(saveID, ActiveProfileID(), newLabel, "", nullptr, "", 0);

    const auto settings = KickStarter::settingsManager();
    // Save ID 0 is the autosave, which the second setting leaves without a picture.
    if (settings && (settings->saveScreenshots == SaveScreenshots::Always ||
                     (settings->saveScreenshots == SaveScreenshots::ExceptWhenAutosaving && saveID != 0))) {
        isTakingSaveScreenshot = true;
        if (PlayerMenus* menus = KickStarter::playerMenus()) menus->PreScreenshotBackup();
        // Lets the frame end between PreScreenshotBackup and the reading of the pixels, so that
        // what the menus changed can take effect on screen.
        co_await Ostra::WaitForEndOfFrame{};
        if (auto texture = GetScreenshotTexture()) {
            saveFile.screenShot = texture;
            SaveFileHandler()->SaveScreenshot(saveFile);
            // The picture has been written separately. Dropping it here keeps the operation's copy
            // of the SaveFile from holding on to the texture.
            saveFile.screenShot = nullptr;
        }
        // Looked up again because the routine was suspended in between and the earlier pointer may
        // no longer hold. This call must pair with PreScreenshotBackup even when no picture could
        // be taken.
        if (PlayerMenus* menus = KickStarter::playerMenus()) menus->PostScreenshotBackup();
        isTakingSaveScreenshot = false;
    }

    // This and the steps below fill saveData and must come before BeginOperation, which copies it.
    // Anything put into the record later would miss this save.
    SaveCurrentPlayerData();
    SaveNonPlayerData(false);

    if (const PlayerInput* playerInput = KickStarter::playerInput())
        playerInput->SaveMainData(saveData->mainData);
    if (ActionListAssetManager* assets = KickStarter::actionListAssetManager())
        saveData->mainData.activeAssetLists = assets->GetSaveData();
    if (LevelStorage* levelStorage = KickStarter::levelStorage())
        saveData->mainData.persistentScriptData = levelStorage->SavePersistentData();

    SaveOperation* operation = sceneObject().AddComponent<SaveOperation>();
    // Set before BeginOperation, since a save without threading can finish inside that call.
    // OnFinishSaveRequest finds the operation through this field and would otherwise drop the
    // result.
    saveOperation = operation;
    operation->BeginOperation(saveData, saveFile);
}

void SaveSystem::OnFinishSaveRequest(const SaveFile& saveFile, bool wasSuccesful) {
    // A report counts only if it matches the current operation's save and profile ID; a report for
    // some other request is ignored.
    SaveOperation* operation = saveOperation.Get();
    if (operation != nullptr && operation->Matches(saveFile)) operation->OnFinishSaveRequest(wasSuccesful);
}

void SaveSystem::OnCompleteSaveOperation(const SaveFile& saveFile, bool wasSuccesful,
                                         SaveOperation* operation) {
    // The component served this one save and is removed whether it succeeded or not.
    if (operation != nullptr) Ostra::Destroy(operation);
    // A threaded save that ends after a newer one has begun leaves the newer one in place.
    if (saveOperation.Get() == operation) saveOperation = nullptr;
    // The operation has already raised the failure event. The slot list, the labels and the save
    // history stay as they were.
    if (!wasSuccesful) return;

    // Lists the file just written, so that its label can be set below and then stored with the
    // others.
    GatherSaveFiles();
    if (!saveFile.label.empty()) {
        const size_t count = std::min(foundSaveFiles.size(), static_cast<size_t>(MAX_SAVES));
        for (size_t i = 0; i < count; ++i) {
            if (foundSaveFiles[i].saveID != saveFile.saveID) continue;
            SaveFile relabelled(foundSaveFiles[i]);
            relabelled.SetLabel(saveFile.label);
            foundSaveFiles[i] = relabelled;
            break;
        }
    }

    if (Options::optionsData) {
        OptionsData& options = *Options::optionsData;
        std::vector<int> previous = options.GetPreviousSaveIDs();
        // The former latest save joins the history and the new one leaves it, so an ID is not
        // both. With lastSaveID 2 and history 1, 3, saving to 3 gives 1, 3, 2 and then 1, 2, with
        // lastSaveID 3. Saving to the same ID twice running leaves the history unchanged.
        if (options.lastSaveID >= 0) previous.push_back(options.lastSaveID);
        options.lastSaveID = saveFile.saveID;
        if (auto it = std::find(previous.begin(), previous.end(), saveFile.saveID); it != previous.end())
            previous.erase(it);
        options.SetPreviousSaveIDs(previous);
    }
    // The new label goes from the list into the options first. Reading them back before that could
    // put the old label over it.
    Options::UpdateSaveLabels(foundSaveFiles);
    UpdateSaveFileLabels();

    // The event takes a pointer that is not const, so listeners get a local copy that lasts for
    // the length of the call.
    SaveFile announced(saveFile);
    if (EventManager* events = Events())
        events->Call_OnSave(FileAccessState::After, saveFile.saveID, &announced);
}

// Loading

bool SaveSystem::LoadGame(int saveID) {
    return LoadGame(0, saveID, true);
}

bool SaveSystem::LoadGame(int elementSlot, int saveID, bool useSaveID) {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) return false;
    if (!useSaveID) {
        // A slot that is not listed is refused: its ID would load some other save.
        if (elementSlot < 0 || elementSlot >= static_cast<int>(saveSystem->foundSaveFiles.size())) {
            KelDebug::LogWarning("Can't select save slot " + std::to_string(elementSlot) + " because only " +
                                 std::to_string(saveSystem->foundSaveFiles.size()) + " have been found!");
            RaiseLoadFailed(saveID);
            return false;
        }
        saveID = saveSystem->foundSaveFiles[static_cast<size_t>(elementSlot)].saveID;
    }
    // The found entry lies inside foundSaveFiles, and loading may cause that list to be rebuilt,
    // so a copy is passed on.
    if (const SaveFile* saveFile = saveSystem->GetSaveFile(saveID))
        return saveSystem->LoadSaveGame(SaveFile(*saveFile));
    KelDebug::LogWarning("Could not load game: file with ID " + std::to_string(saveID) + " does not exist.");
    RaiseLoadFailed(saveID);
    return false;
}

void SaveSystem::LoadAutoSave() {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) return;
    if (const SaveFile* autosave = saveSystem->GetSaveFile(0)) {
        saveSystem->LoadSaveGame(SaveFile(*autosave));
    } else {
        KelDebug::LogWarning("Could not load autosave - file does not exist.");
        RaiseLoadFailed(0);
    }
}

bool SaveSystem::ContinueGame() {
    // A negative lastSaveID means there is nothing to continue. The failure is still announced,
    // with -1 as its ID, so that a waiting menu gets an answer.
    if (!Options::optionsData || Options::optionsData->lastSaveID < 0) {
        RaiseLoadFailed(-1);
        return false;
    }
    return LoadGame(Options::optionsData->lastSaveID);
}

void SaveSystem::RaiseLoadFailed(int saveID) {
    if (EventManager* events = Events()) events->Call_OnLoad(FileAccessState::Fail, saveID);
}

bool SaveSystem::LoadSaveGame(const SaveFile& saveFile) {
    // The request is remembered before the file is read, so it is already in place when
    // ReceiveDataToLoad gets the text.
    requestedLoad = saveFile;
    const std::string text = SaveFileHandler()->Load(saveFile, true);
    return ReceiveDataToLoad(saveFile, text);
}

// Undoes the first half of SaveOperation::MergeData: it takes the text before the divider, puts
// back the dividers replaced there and parses the result. Empty text, a missing divider or
// unreadable data gives null, so callers can refuse the file before touching saveData.
std::shared_ptr<SaveData> SaveSystem::ExtractMainData(const std::string& saveFileContents) {
    if (saveFileContents.empty()) return nullptr;
    const int divider = GetDivider(saveFileContents);
    if (divider < 0) return nullptr;
    const std::string mainHalf = StringUtil::Replace(std::string_view(saveFileContents).substr(0, divider),
                                                     mainDataDivider_Replacement, mainDataDivider);
    std::unique_ptr<SaveData> record = Serializer::DeserializeObject<SaveData>(mainHalf);
    if (!record) return nullptr;
    // A save without a player list gets an empty one, so the list exists in a record returned from
    // here.
    if (!record->playerData) record->playerData.emplace();
    return std::shared_ptr<SaveData>(std::move(record));
}

std::optional<std::vector<std::shared_ptr<SingleLevelData>>>
SaveSystem::ExtractSceneData(const std::string& saveFileContents) {
    const int divider = GetDivider(saveFileContents);
    if (divider < 0) return std::nullopt;
    // The divider is two characters long. Found at position 10, it leaves characters 0 to 9 as the
    // main half and starts the scene half at 12. A divider of another length would need this
    // offset changed.
    const std::string sceneHalf = StringUtil::Replace(std::string_view(saveFileContents).substr(divider + 2),
                                                      mainDataDivider_Replacement, mainDataDivider);
    auto levels = FileFormatHandler()->DeserializeAllRoomData(sceneHalf);
    // Null levels are dropped here, so users of the result need not check for them.
    if (levels) std::erase(*levels, nullptr);
    return levels;
}

int SaveSystem::GetDivider(const std::string& saveFileContents) {
    // The first match is the join, because MergeData replaces dividers inside the halves. Callers
    // test for -1 before cutting the text.
    const size_t at = saveFileContents.find(mainDataDivider);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

std::vector<GVar> SaveSystem::ExtractSaveFileVariables(const SaveFile& saveFile) {
    const std::shared_ptr<SaveData> record = ExtractMainData(SaveFileHandler()->Load(saveFile, false));
    RuntimeVariables* runtimeVariables = KickStarter::runtimeVariables();
    // Reads the variables of a save without loading it, so saveData stays as it is. An unreadable
    // file or missing RuntimeVariables gives an empty list and a warning.
    if (!record || runtimeVariables == nullptr) {
        KelDebug::LogWarning("Cannot extract variable data from save file ID = " +
                             std::to_string(saveFile.saveID));
        return {};
    }
    return UnloadVariablesData(record->mainData.runtimeVariablesData.value_or(""), false,
                               &runtimeVariables->globalVars, false)
        .value_or(std::vector<GVar>{});
}

// Import: the saves of another product, found in its own data folder beside ours.

void SaveSystem::ImportGame(int elementSlot, int saveID, bool useSaveID) {
    SaveSystem* saveSystem = KickStarter::saveSystem();
    if (saveSystem == nullptr) return;
    if (!useSaveID && elementSlot >= 0 && elementSlot < static_cast<int>(saveSystem->foundImportFiles.size()))
        saveID = saveSystem->foundImportFiles[static_cast<size_t>(elementSlot)].saveID;
    // A negative ID ends here without a warning or an event; an ID that is merely not listed is
    // reported by ImportSaveGame.
    if (saveID >= 0) saveSystem->ImportSaveGame(saveID);
}

void SaveSystem::ImportSaveGame(int saveID) {
    for (const SaveFile& saveFile : foundImportFiles) {
        if (saveFile.saveID != saveID) continue;
        // Must be set before the data is delivered, as ReceiveDataToImport ignores text that does
        // not belong to the requested import.
        requestedImport = saveFile;
        // Import events run listeners that might rebuild foundImportFiles, so a copy is passed on
        // and the loop is left straight after.
        const SaveFile copy(saveFile);
        ReceiveDataToImport(copy, SaveFileHandler()->Load(copy, true));
        return;
    }
    KelDebug::LogWarning("Could not import game: no import file with ID " + std::to_string(saveID) +
                         " was found.");
    if (EventManager* events = Events()) events->Call_OnImport(FileAccessState::Fail);
}

void SaveSystem::ReceiveDataToImport(const SaveFile& saveFile, const std::string& saveFileContents) {
    // Accepts the text only for the import that was asked for, by save and profile ID. Clearing
    // the request next means that a second delivery of the same file is ignored.
    if (!requestedImport || requestedImport->saveID != saveFile.saveID ||
        requestedImport->profileID != saveFile.profileID)
        return;
    requestedImport.reset();
    EventManager* events = Events();
    // Parsed before anything is changed, so a bad file raises Fail without a Before event and
    // leaves saveData untouched.
    std::shared_ptr<SaveData> imported = ExtractMainData(saveFileContents);
    if (!imported) {
        if (events != nullptr) events->Call_OnImport(FileAccessState::Fail);
        return;
    }
    if (events != nullptr) events->Call_OnImport(FileAccessState::Before);
    // The imported record replaces saveData as a whole, but only its global variables are applied
    // to the running game here. Action lists are ended first, so none is still running when the
    // variables change.
    saveData = imported;
    KillActionLists();
    AssignVariables(saveData->mainData.runtimeVariablesData.value_or(""), false);
    if (events != nullptr) events->Call_OnImport(FileAccessState::After);
}

void SaveSystem::GatherImportFiles(const std::string& projectName, const std::string& filePrefix,
                                   int boolID) {
    foundImportFiles =
        SaveFileHandler()->GatherImportFiles(ActiveProfileID(), boolID, projectName, filePrefix);
}

bool SaveSystem::DoImportCheck(const std::string& fileData, int boolID) {
    if (fileData.empty()) return false;
    const std::shared_ptr<SaveData> record = ExtractMainData(fileData);
    const std::string variables = record ? record->mainData.runtimeVariablesData.value_or("") : "";
    if (variables.empty()) return false;
    // The first entry with this variable ID decides. For boolID 7, an entry of 7 and 1 passes,
    // while 7 and 0, or no entry for 7, fails.
    for (const std::string& part : StringUtil::Split(variables, pipe)) {
        const std::vector<std::string> pieces = StringUtil::Split(part, colon);
        if (StringUtil::ParseInt(pieces[0], 0) != boolID) continue;
        return pieces.size() > 1 && StringUtil::ParseInt(pieces[1], 0) == 1;
    }
    return false;
}

void SaveSystem::KillActionLists() {
    if (ActionListManager* lists = KickStarter::actionListManager()) lists->KillAllLists();
}

// After-load step

void SaveSystem::InitAfterLoad() {
    // Restores or starts the scene according to the state that the load or player switch left in
    // _loadingGame.
    const auto settings = KickStarter::settingsManager();
    // A loading scene is only passed through. Returning before the state is cleared leaves it for
    // the scene that follows.
    if (settings && settings->IsInLoadingScene()) return;
    EventManager* events = Events();
    if (events != nullptr) events->Call_OnInitialiseScene();

    PlayerData* record = GetPlayerData(CurrentPlayerID());
    // The state is kept in a local and cleared before the branches, so the code called below no
    // longer sees a load under way. A save waiting in PrepareSaveRoutine can then go on as well.
    const LoadingGame was = _loadingGame;
    _loadingGame = LoadingGame::No;
    loadingSaveID = -1;
    LevelStorage* levelStorage = KickStarter::levelStorage();
    PlayerInput* playerInput = KickStarter::playerInput();
    SceneSettings* sceneSettings = KickStarter::sceneSettings();

    if (was == LoadingGame::InSameScene || was == LoadingGame::InNewScene) {
        // A loaded game puts back the main record first and the scene's own data after it. The
        // After event is raised once both have been applied, so listeners see the loaded state.
        ReturnMainData();
        if (levelStorage != nullptr) levelStorage->ReturnCurrentLevelData();
        if (playerInput != nullptr) playerInput->OnLoad();
        if (sceneSettings != nullptr) sceneSettings->OnLoad();
        if (events != nullptr) events->Call_OnLoad(FileAccessState::After, -1);
    } else if (was == LoadingGame::No) {
        // An ordinary scene change moves the old scene into the previous fields. With scene 2 on
        // record and scene 5 open, previous becomes 2 and current 5. Opening the same scene again
        // changes neither, and so keeps the earlier previous scene. Index and name are compared
        // separately.
        if (record != nullptr) {
            const Ostra::Scene current = SceneChanger::CurrentScene();
            if (record->currentScene != current.buildIndex()) {
                record->previousScene = record->currentScene;
                record->currentScene = current.buildIndex();
            }
            if (record->currentSceneName != current.name()) {
                record->previousSceneName = record->currentSceneName;
                record->currentSceneName = current.name();
            }
        }
        if (levelStorage != nullptr) levelStorage->ReturnCurrentLevelData();
        if (sceneSettings != nullptr) sceneSettings->OnStart();
    } else {
        // After a player switch, the new player's camera and scene data are applied. The main
        // record is not read back, since the game itself goes on and variables and settings keep
        // their present values.
        if (record != nullptr) {
            ReturnCameraData(*record, true);
            if (SceneChanger* sceneChanger = KickStarter::sceneChanger())
                sceneChanger->LoadPlayerData(*record, true);
        }
        if (levelStorage != nullptr) levelStorage->ReturnCurrentLevelData();
        if (playerInput != nullptr) playerInput->OnLoad();
        if (sceneSettings != nullptr) sceneSettings->OnLoad();
        PlayerMenus::ResetInventoryBoxes();
    }
    // Passes on the former state, as _loadingGame already reads No by now.
    if (events != nullptr) events->Call_OnAfterChangeScene(was);
}

void SaveSystem::ReturnMainData() {
    PlayerInput* playerInput = KickStarter::playerInput();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    SceneChanger* sceneChanger = KickStarter::sceneChanger();
    const auto settings = KickStarter::settingsManager();
    StateHandler* stateHandler = KickStarter::stateHandler();
    // These five are used below without further checks, so if one is missing nothing from the
    // record is applied. The other components are optional and tested where they are used.
    if (playerInput == nullptr || inventory == nullptr || sceneChanger == nullptr || !settings ||
        stateHandler == nullptr) {
        if (playerInput == nullptr) KelDebug::LogWarning("Load failed - no PlayerInput found.");
        if (inventory == nullptr) KelDebug::LogWarning("Load failed - no RuntimeInventory found.");
        if (sceneChanger == nullptr) KelDebug::LogWarning("Load failed - no SceneChanger found.");
        if (!settings) KelDebug::LogWarning("Load failed - no Settings Manager found.");
        return;
    }
    const MainData& mainData = saveData->mainData;
    PlayerData* record = GetPlayerData(CurrentPlayerID());

    // Players are spawned before KickStarter is asked for the current one, so the record goes to
    // the player who is present after the spawning.
    if (activeSelectiveLoad.loadPlayer) {
        SpawnAllPlayers();
        if (record != nullptr) ReturnPlayerData(*record, KickStarter::player());
    }
    if (activeSelectiveLoad.loadSceneObjects && record != nullptr) ReturnCameraData(*record, true);
    // The selective-load flags do not cover this step or the three after it: game state, action
    // list assets, movement method and active inputs are put back on every load that gets this
    // far.
    stateHandler->LoadMainData(mainData);
    if (ActionListAssetManager* assets = KickStarter::actionListAssetManager())
        assets->LoadData(mainData.activeAssetLists.value_or(""));
    settings->movementMethod = static_cast<MovementMethod>(mainData.movementMethod);
    ActiveInput::LoadSaveData(mainData.activeInputsData.value_or(""));
    if (activeSelectiveLoad.loadScene && record != nullptr)
        sceneChanger->LoadPlayerData(*record, activeSelectiveLoad.loadSubScenes);
    // Done before the inventory is replaced, and also when the inventory itself is not being
    // loaded.
    inventory->RemoveRecipes();
    if (activeSelectiveLoad.loadInventory) {
        // Without a player record the collection is built from empty text. The boxes are reset
        // after the assignment because they show the inventory's contents.
        inventory->AssignPlayerInventory(
            InvCollection::LoadData(record != nullptr ? record->inventoryData : ""));
        PlayerMenus::ResetInventoryBoxes();
        if (record != nullptr) {
            if (RuntimeDocuments* documents = KickStarter::runtimeDocuments())
                documents->AssignPlayerDocuments(*record);
            if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives())
                objectives->AssignPlayerObjectives(*record);
        }
        inventory->LoadMainData(mainData);
    }
    playerInput->LoadMainData(mainData);
    if (activeSelectiveLoad.loadVariables) {
        // A variable string missing from the save is passed on as empty text, as with the other
        // optional fields here.
        AssignVariables(mainData.runtimeVariablesData.value_or(""), false);
        if (RuntimeVariables* variables = KickStarter::runtimeVariables())
            variables->AssignCustomTokensFromString(mainData.customTokenData.value_or(""));
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->LoadMainData(mainData);
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) languages->LoadMainData(mainData);
    sceneChanger->LoadMainData(mainData);
    // A save without persistent script data passes an empty list, so the call is made in either
    // case.
    if (LevelStorage* levelStorage = KickStarter::levelStorage())
        levelStorage->LoadPersistentData(mainData.persistentScriptData.value_or(std::vector<ScriptData>{}));
}

void SaveSystem::ReturnCameraData(PlayerData& playerData, bool snapCamera) {
    if (MainCamera* camera = KickStarter::mainCamera()) camera->LoadData(playerData, snapCamera);
}

void SaveSystem::ClearAllData() {
    // A new object is made instead of emptying the old one, because a running SaveOperation may
    // share it. Pointers handed out by GetPlayerData belong to the old record and must not be used
    // after this.
    saveData = std::make_shared<SaveData>();
}

// Player records

namespace {

// True also tells the caller that the settings manager exists, and callers here use it without
// checking again.
bool SwitchingAllowed() {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->playerSwitching == PlayerSwitching::Allow;
}

// A player not in the scene describes itself through a copy of its template that lives only
// while it writes the record.
void FillFromTemplate(const PlayerTemplate& entry, PlayerData& record) {
    if (!entry.playerOb) return;
    Ostra::SceneObject* copy = entry.playerOb->Instantiate();
    if (copy == nullptr) return;
    // A template object without a Player component leaves the record at its defaults, but the copy
    // is destroyed all the same.
    if (Player* player = copy->GetComponent<Player>()) player->SaveData(record);
    Ostra::DestroyImmediate(copy);
}

} // namespace

void SaveSystem::SetInitialPlayerID() {
    if (const auto settings = KickStarter::settingsManager())
        SetCurrentPlayerID(settings->GetDefaultPlayerID());
}

PlayerData* SaveSystem::GetPlayerData(int playerID) {
    // Finds the record or creates it, so asking for a player can add an entry to saveData. The
    // pointer is owned by saveData and must not be kept beyond the record's replacement.
    if (auto record = saveData->FindPlayerData(playerID)) return record.get();
    auto record = std::make_shared<PlayerData>();
    PlayerTemplate* entry = nullptr;
    if (SwitchingAllowed()) {
        entry = playerID < 0 ? nullptr : KickStarter::settingsManager()->GetPlayerTemplate(playerID);
        // With switching allowed, a negative ID or one without a template gets no record. This is
        // why callers test for null; without switching, a record is made for whatever ID is asked
        // for.
        if (entry == nullptr) return nullptr;
        // A player in the scene describes its present state. The template is the fallback for one
        // who is not there.
        if (Player* instance = entry->GetSceneInstance(false))
            instance->SaveData(*record);
        else
            FillFromTemplate(*entry, *record);
    } else if (Player* current = KickStarter::player()) {
        current->SaveData(*record);
    }
    // Set after the data is filled in, over whatever ID SaveData may have written. Otherwise the
    // next search for playerID could miss this record and add a second one.
    record->playerID = playerID;
    if (!saveData->playerData) saveData->playerData.emplace();
    saveData->playerData->push_back(record);
    if (entry != nullptr) entry->SetInitialPosition(*record);
    return record.get();
}

bool SaveSystem::DoesPlayerDataExist(int playerID) const {
    // Unlike GetPlayerData, this looks without creating a record.
    return saveData->FindPlayerData(playerID) != nullptr;
}

std::vector<PlayerData*> SaveSystem::PlayerRecords() const {
    // The pointers are borrowed from saveData, with null entries left out. They hold as long as
    // the records stay in it.
    std::vector<PlayerData*> records;
    if (saveData->playerData)
        for (const auto& record : *saveData->playerData)
            if (record) records.push_back(record.get());
    return records;
}

void SaveSystem::SaveCurrentPlayerData() {
    // SwitchToPlayerInDifferentScene has already changed the current ID, while the scene may still
    // hold the former player. Saving now would write that player's state into the new player's
    // record.
    if (_loadingGame == LoadingGame::JustSwitchingPlayer) return;
    Player* player = KickStarter::player();
    if (PlayerData* record = GetPlayerData(CurrentPlayerID())) {
        SavePlayerData(*record, player);
        return;
    }
    PlayerData unlisted;
    SavePlayerData(unlisted, player);
}

PlayerData& SaveSystem::SavePlayerData(PlayerData& playerData, Player* player) {
    playerData.currentScene = SceneChanger::CurrentSceneIndex();
    playerData.currentSceneName = SceneChanger::CurrentSceneName();
    if (const SceneChanger* changer = KickStarter::sceneChanger()) changer->SavePlayerData(playerData);
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        // Recipes are removed first so that they do not end up in the saved inventory text.
        inventory->RemoveRecipes();
        playerData.inventoryData = inventory->PlayerInvCollection().GetSaveData();
    }
    if (const RuntimeDocuments* documents = KickStarter::runtimeDocuments())
        documents->SavePlayerDocuments(playerData);
    if (const RuntimeObjectives* objectives = KickStarter::runtimeObjectives())
        objectives->SavePlayerObjectives(playerData);
    if (MainCamera* camera = KickStarter::mainCamera()) camera->SaveData(playerData);
    // The player writes last, on top of the scene, inventory and camera data gathered above. With
    // no player present, the record gets the empty-player ID and no portrait.
    if (player != nullptr) return player->SaveData(playerData);
    playerData.playerPortraitGraphic.clear();
    if (const auto settings = KickStarter::settingsManager())
        playerData.playerID = settings->GetEmptyPlayerID();
    return playerData;
}

void SaveSystem::SaveNonPlayerData(bool stopFollowCommands) {
    const auto settings = KickStarter::settingsManager();
    if (!SwitchingAllowed()) return;
    for (PlayerTemplate& entry : settings->players) {
        // The active player is saved by SaveCurrentPlayerData. Players without an instance in the
        // scene are skipped too, as their stored record is still the latest state.
        if (entry.ID == CurrentPlayerID()) continue;
        Player* instance = entry.GetSceneInstance(false);
        if (instance == nullptr) continue;
        // Following is stopped before the player is saved, so the record shows it as stopped. The
        // exception is a player who follows the active one across scenes while no load is under
        // way.
        if (stopFollowCommands &&
            (_loadingGame != LoadingGame::No || !instance->IsFollowingActivePlayerAcrossScenes()))
            instance->StopFollowing();
        if (PlayerData* record = GetPlayerData(entry.ID)) instance->SaveData(*record);
    }
}

void SaveSystem::ReturnPlayerData(PlayerData& playerData, Player* player) {
    if (player != nullptr) player->LoadData(playerData);
}

void SaveSystem::AssignPlayerData(Player* player) {
    if (player == nullptr) return;
    // Applies a record that already exists. A player without one keeps its present state, and none
    // is created.
    for (PlayerData* record : PlayerRecords())
        if (record->playerID == player->ID()) player->LoadData(*record);
}

int SaveSystem::GetPlayerSceneIndex(int playerID) const {
    // Does not create a record: an unknown player gives -1 here and an empty name from
    // GetPlayerSceneName.
    const auto record = saveData->FindPlayerData(playerID);
    return record ? record->currentScene : -1;
}

std::string SaveSystem::GetPlayerSceneName(int playerID) const {
    const auto record = saveData->FindPlayerData(playerID);
    return record ? record->currentSceneName : "";
}

void SaveSystem::SpawnAllPlayers() {
    const auto settings = KickStarter::settingsManager();
    if (!SwitchingAllowed()) return;
    for (const PlayerTemplate& entry : settings->players)
        if (PlayerData* record = GetPlayerData(entry.ID)) record->UpdatePresenceInScene();
}

void SaveSystem::SpawnFollowingPlayers() {
    const auto settings = KickStarter::settingsManager();
    if (!SwitchingAllowed()) return;
    for (const PlayerTemplate& entry : settings->players)
        if (PlayerData* record = GetPlayerData(entry.ID)) record->SpawnIfFollowingActive();
}

void SaveSystem::SpawnAllInactivePlayers() {
    const auto settings = KickStarter::settingsManager();
    if (!SwitchingAllowed()) return;
    for (const PlayerTemplate& entry : settings->players)
        if (entry.ID != CurrentPlayerID())
            if (PlayerData* record = GetPlayerData(entry.ID)) record->UpdatePresenceInScene();
}

PlayerData* SaveSystem::InactivePlayerRecord(int playerID) {
    // Common check for the move methods: null means that switching is off, that the player is the
    // active one, or that no template has this ID. Only the second case logs a warning here.
    if (!SwitchingAllowed()) return nullptr;
    if (playerID == CurrentPlayerID()) {
        const Player* player = KickStarter::player();
        KelDebug::LogWarning("Cannot update position of player " + std::to_string(playerID) +
                             " because that Player (" + (player != nullptr ? player->name() : std::string()) +
                             ") is currently active!");
        return nullptr;
    }
    return GetPlayerData(playerID);
}

PlayerData* SaveSystem::OnMoveInactivePlayer(int playerID) {
    PlayerData* record = InactivePlayerRecord(playerID);
    if (record == nullptr) return nullptr;
    // A player in the scene first writes its present state, so the move starts from up-to-date
    // data. The path is cleared after that, since saving could put it back and a path from the old
    // place does not suit the new one.
    if (PlayerTemplate* entry = KickStarter::settingsManager()->GetPlayerTemplate(playerID))
        if (Player* instance = entry->GetSceneInstance(false)) instance->SaveData(*record);
    record->ClearPathData();
    return record;
}

void SaveSystem::MoveInactivePlayer(int playerID, int sceneIndex,
                                    TeleportPlayerStartMethod teleportPlayerStartMethod,
                                    int newPlayerStartConstantID) {
    PlayerData* record = OnMoveInactivePlayer(playerID);
    if (record == nullptr) return;
    // The record must name the new scene first, because UpdatePresenceInScene works from the
    // record.
    record->UpdatePosition(sceneIndex, teleportPlayerStartMethod, newPlayerStartConstantID);
    record->UpdatePresenceInScene();
}

void SaveSystem::MoveInactivePlayer(int playerID, const std::string& sceneName,
                                    TeleportPlayerStartMethod teleportPlayerStartMethod,
                                    int newPlayerStartConstantID) {
    // Same steps as the move by scene index, with the target scene given by name.
    PlayerData* record = OnMoveInactivePlayer(playerID);
    if (record == nullptr) return;
    record->UpdatePosition(sceneName, teleportPlayerStartMethod, newPlayerStartConstantID);
    record->UpdatePresenceInScene();
}

void SaveSystem::MoveInactivePlayerToCurrentScene(int playerID,
                                                  TeleportPlayerStartMethod teleportPlayerStartMethod,
                                                  PlayerStart* newPlayerStart) {
    // Works from the record as GetPlayerData returns it, without the extra save of a scene
    // instance that OnMoveInactivePlayer makes. Path, position and presence follow in the same
    // order as in the other moves.
    PlayerData* record = InactivePlayerRecord(playerID);
    if (record == nullptr) return;
    record->ClearPathData();
    record->UpdatePosition(teleportPlayerStartMethod, newPlayerStart);
    record->UpdatePresenceInScene();
}

void SaveSystem::SwitchToPlayerInDifferentScene(int playerID, int sceneIndex, bool doOverlay) {
    // The ID and the state must be set before the scene changes: InitAfterLoad reads both in the
    // new scene, and SaveCurrentPlayerData skips its work because of the state.
    SetCurrentPlayerID(playerID);
    _loadingGame = LoadingGame::JustSwitchingPlayer;
    SceneChanger* sceneChanger = KickStarter::sceneChanger();
    // If the change is refused, the state goes back to No. Left standing, it would hold later
    // saves in PrepareSaveRoutine and block SaveCurrentPlayerData.
    if (sceneChanger == nullptr || !sceneChanger->ChangeScene(sceneIndex, true, false, doOverlay))
        _loadingGame = LoadingGame::No;
}

void SaveSystem::SwitchToPlayerInDifferentScene(int playerID, const std::string& sceneName, bool doOverlay) {
    SetCurrentPlayerID(playerID);
    // Follows the same order as the version by scene index, including the reset when the change is
    // refused.
    _loadingGame = LoadingGame::JustSwitchingPlayer;
    SceneChanger* sceneChanger = KickStarter::sceneChanger();
    if (sceneChanger == nullptr || !sceneChanger->ChangeScene(sceneName, true, false, doOverlay))
        _loadingGame = LoadingGame::No;
}

std::shared_ptr<InvCollection> SaveSystem::GetItemsFromPlayer(int playerID) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // For the active player this is the live collection, so changes to it take effect at once. For
    // others it is a copy built from the record, and changes have to be written back with
    // AssignItemsToPlayer.
    if (playerID == CurrentPlayerID() && inventory != nullptr) return inventory->PlayerInvCollectionPtr();
    if (PlayerData* record = GetPlayerData(playerID))
        return std::make_shared<InvCollection>(InvCollection::LoadData(record->inventoryData));
    return std::make_shared<InvCollection>();
}

void SaveSystem::AssignItemsToPlayer(const InvCollection& invCollection, int playerID) {
    // Writes to the record alone. For the active player the next SavePlayerData replaces this with
    // the live inventory.
    if (PlayerData* record = GetPlayerData(playerID)) record->inventoryData = invCollection.GetSaveData();
}

void SaveSystem::AssignObjectivesToPlayer(const std::string& dataString, int playerID) {
    // Stores the text in the record without touching RuntimeObjectives, so a running game does not
    // show the change until the record is assigned.
    if (PlayerData* record = GetPlayerData(playerID)) record->playerObjectivesData = dataString;
}

// Screenshots

std::shared_ptr<Ostra::Texture2D> SaveSystem::GetScreenshotTexture() {
    MainCamera* camera = KickStarter::mainCamera();
    if (camera == nullptr) {
        KelDebug::LogWarning("Cannot take screenshot - no main Camera found!");
        return nullptr;
    }
    const int width = ScreenshotWidth();
    const int height = ScreenshotHeight();
    // A factor of 0, or an area so small that its size is cut down to 0, gives no picture. The
    // save goes on without one.
    if (width <= 0 || height <= 0) return nullptr;
    auto texture = std::make_shared<Ostra::Texture2D>(width, height, Ostra::TextureFormat::RGB24, false);
    const Ostra::Rect area = camera->GetPlayableScreenArea(false, false);
    texture->ReadPixels(Ostra::Rect(area.x, area.y, static_cast<float>(width), static_cast<float>(height)), 0,
                        0);
    const auto settings = KickStarter::settingsManager();
    // The colours are converted pixel by pixel before Apply, so that Apply takes in both the
    // pixels read and the conversion.
    if (settings && settings->linearColorTextures) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture->SetPixel(x, y, texture->GetPixel(x, y).linear());
    }
    texture->Apply();
    return texture;
}

int SaveSystem::ScreenshotWidth() const {
    const auto settings = KickStarter::settingsManager();
    const float factor = settings ? settings->screenshotResolutionFactor : 1.0f;
    MainCamera* camera = KickStarter::mainCamera();
    const float width = camera != nullptr ? camera->GetPlayableScreenArea(false, false).width
                                          : static_cast<float>(Ostra::Screen::width());
    // The product is cut to a whole number and capped at the screen width. An area 1001 wide gives
    // 500 at a factor of 0.5, and a factor above 1 cannot go past the screen. Without a camera the
    // screen width is the base.
    return std::min(static_cast<int>(width * factor), Ostra::Screen::width());
}

int SaveSystem::ScreenshotHeight() const {
    const auto settings = KickStarter::settingsManager();
    const float factor = settings ? settings->screenshotResolutionFactor : 1.0f;
    MainCamera* camera = KickStarter::mainCamera();
    const float height = camera != nullptr ? camera->GetPlayableScreenArea(false, false).height
                                           : static_cast<float>(Ostra::Screen::height());
    // Same rule as for the width: an area 1080 high gives 540 at a factor of 0.5, capped at the
    // screen height.
    return std::min(static_cast<int>(height * factor), Ostra::Screen::height());
}

} // namespace Kel
