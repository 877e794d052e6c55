#pragma once

#include "core/KelEnums.h"
#include "gamedata/GVar.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFile.h"
#include "platform/Component.h"
#include "platform/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostra {
class Texture2D;
}

namespace Kel {

class InvCollection;
class Player;
class PlayerStart;
class SaveOperation;
class SingleLevelData;
class iFileFormatHandler;
class iSaveFileHandler;
struct LoadTransaction;
enum class TeleportPlayerStartMethod;

// Saving, loading, the save-slot list and the players' records.
class SaveSystem : public Ostra::ScriptBehaviour {
public:
    static constexpr std::string_view pipe = "|";
    static constexpr std::string_view colon = ":";
    static constexpr std::string_view mainDataDivider = "||";
    static constexpr std::string_view mainDataDivider_Replacement = "*DOUBLEPIPE*";
    static constexpr int MAX_SAVES = 50;

    SaveSystem();
    ~SaveSystem() override;
    std::string_view TypeName() const override { return "Kel.SaveSystem"; }

    void OnEnable() override;
    void OnDisable() override;

    // The replaceable strategies: an override when set, else a new default on every read.
    static std::shared_ptr<iSaveFileHandler> SaveFileHandler();
    static void SetSaveFileHandler(std::shared_ptr<iSaveFileHandler> handler);
    static std::shared_ptr<iFileFormatHandler> FileFormatHandler();
    static void SetFileFormatHandler(std::shared_ptr<iFileFormatHandler> handler);
    static std::shared_ptr<iFileFormatHandler> OptionsFileFormatHandler();
    static void SetOptionsFileFormatHandler(std::shared_ptr<iFileFormatHandler> handler);
    static std::string GetSaveExtension();
    // "_" + save ID, with "_" + profile ID when profiles are used (-1: the active profile).
    static std::string GenerateSaveSuffix(int saveID, int profileID = -1);

    // Saving.
    static void SaveGame(int saveID, bool overwriteLabel = true, const std::string& newLabel = "");
    static void SaveGame(int elementSlot, int saveID, bool useSaveID, bool overwriteLabel,
                         const std::string& newLabel);
    static void SaveNewGame(bool overwriteLabel = true, const std::string& newLabel = "");
    static void SaveAutoSave();
    void SaveNewSaveGame(bool overwriteLabel, const std::string& newLabel);
    void SaveSaveGame(int saveID, bool overwriteLabel = true, const std::string& newLabel = "");
    // The first free save ID above the lowest listed one; none when it would lie outside the listed
    // range, where a save could never be found again.
    static std::optional<int> NewSaveID(const std::vector<SaveFile>& saveFiles);
    void OnFinishSaveRequest(const SaveFile& saveFile, bool wasSuccesful);
    void OnCompleteSaveOperation(const SaveFile& saveFile, bool wasSuccesful, SaveOperation* saveOperation);

    // Loading and import. A refused load raises the load's fail event and changes nothing; the
    // bool of a load is false when it was refused in the call (no such slot, a text that does
    // not load), true when it went ahead.
    static bool LoadGame(int saveID);
    static bool LoadGame(int elementSlot, int saveID, bool useSaveID);
    static void LoadAutoSave();
    static bool ContinueGame();
    bool LoadSaveGame(const SaveFile& saveFile);
    // Whether the text was loaded (or its scene is being opened for it).
    bool ReceiveDataToLoad(const SaveFile& saveFile, const std::string& saveFileContents);
    void SetSelectiveLoadOptions(const SelectiveLoad& selectiveLoad) { activeSelectiveLoad = selectiveLoad; }
    static void ImportGame(int elementSlot, int saveID, bool useSaveID);
    void ImportSaveGame(int saveID);
    void ReceiveDataToImport(const SaveFile& saveFile, const std::string& saveFileContents);
    void GatherImportFiles(const std::string& projectName, const std::string& filePrefix, int boolID);
    static bool DoImportCheck(const std::string& fileData, int boolID);

    // The halves of a save text; nothing when a half cannot be read.
    static std::shared_ptr<SaveData> ExtractMainData(const std::string& saveFileContents);
    static std::optional<std::vector<std::shared_ptr<SingleLevelData>>>
    ExtractSceneData(const std::string& saveFileContents);
    // Where the halves meet; -1 when the text has no divider.
    static int GetDivider(const std::string& saveFileContents);
    std::vector<GVar> ExtractSaveFileVariables(const SaveFile& saveFile);

    // The variables' save text (see CreateVariablesData) and its reading.
    static void AssignVariables(const std::string& runtimeVariablesData, bool fromOptions);
    static std::string CreateVariablesData(const std::vector<GVar>& vars, bool isOptionsData,
                                           VariableLocation location);
    // Applies the text to the list itself, or to copies of it, and gives that list; nothing
    // without a list.
    static std::optional<std::vector<GVar>> UnloadVariablesData(const std::string& data,
                                                                bool updateExistingVars,
                                                                std::vector<GVar>* existingVars,
                                                                bool fromOptions);

    static void KillActionLists();
    // The after-load step of every scene start, and of a load in place.
    void InitAfterLoad();
    void ReturnMainData();
    static void ReturnCameraData(PlayerData& playerData, bool snapCamera);
    void ClearAllData();

    LoadingGame loadingGame() const { return _loadingGame; }
    bool IsTakingSaveScreenshot() const { return isTakingSaveScreenshot; }
    const std::string& PersistentDataPath();

    // Player records.
    int CurrentPlayerID() const { return saveData->mainData.currentPlayerID; }
    void SetCurrentPlayerID(int ID) { saveData->mainData.currentPlayerID = ID; }
    void SetInitialPlayerID();
    // The record of a player, made when the player has none yet (filled from the player, and
    // placed at its starting scene when switching is allowed); none for a player that cannot
    // have one.
    PlayerData* GetPlayerData(int playerID);
    bool DoesPlayerDataExist(int playerID) const;
    std::vector<PlayerData*> PlayerRecords() const;
    // The current player's state, items, documents and objectives into its record.
    void SaveCurrentPlayerData();
    PlayerData& SavePlayerData(PlayerData& playerData, Player* player);
    // Each other spawned player's state into its record, stopping its following when asked.
    void SaveNonPlayerData(bool stopFollowCommands);
    // The player, when there is one, loads the record.
    static void ReturnPlayerData(PlayerData& playerData, Player* player);
    // Every record of the player's ID is loaded into it.
    void AssignPlayerData(Player* player);
    // The scene of a player's record: -1 or "" without one.
    int GetPlayerSceneIndex(int playerID) const;
    std::string GetPlayerSceneName(int playerID) const;
    // Each player of the settings' list appears in, or leaves, the open scenes as its record says
    // (the inactive ones only, for the last).
    void SpawnAllPlayers();
    void SpawnAllInactivePlayers();
    // Each inactive player that follows the active one across scenes is brought into this scene.
    void SpawnFollowingPlayers();
    // An inactive player's record moves to another scene's start, or to one in the current scene;
    // the active player cannot be moved so.
    void MoveInactivePlayer(int playerID, int sceneIndex, TeleportPlayerStartMethod teleportPlayerStartMethod,
                            int newPlayerStartConstantID);
    void MoveInactivePlayer(int playerID, const std::string& sceneName,
                            TeleportPlayerStartMethod teleportPlayerStartMethod,
                            int newPlayerStartConstantID);
    void MoveInactivePlayerToCurrentScene(int playerID, TeleportPlayerStartMethod teleportPlayerStartMethod,
                                          PlayerStart* newPlayerStart);
    void SwitchToPlayerInDifferentScene(int playerID, int sceneIndex, bool doOverlay);
    void SwitchToPlayerInDifferentScene(int playerID, const std::string& sceneName, bool doOverlay);

private:
    // The record of an inactive player, warning for the active one (none then).
    PlayerData* InactivePlayerRecord(int playerID);
    // The record of an inactive player about to be moved, brought up to date and its path cleared.
    PlayerData* OnMoveInactivePlayer(int playerID);

public:
    // The current player's live items, another player's from the record, else an empty collection.
    std::shared_ptr<InvCollection> GetItemsFromPlayer(int playerID);
    void AssignItemsToPlayer(const InvCollection& invCollection, int playerID);
    void AssignObjectivesToPlayer(const std::string& dataString, int playerID);

    // Pictures of saves; a game may replace them.
    virtual std::shared_ptr<Ostra::Texture2D> GetScreenshotTexture();
    virtual int ScreenshotWidth() const;
    virtual int ScreenshotHeight() const;

    // The slot list.
    void GatherSaveFiles();
    void UpdateSaveFileLabels();
    int GetNumSaves(bool includeAutoSaves = true) const;
    const SaveFile* GetSaveFile(int saveID) const;
    void RenameSave(const std::string& newLabel, int saveIndex);
    void RenameSaveByID(const std::string& newLabel, int saveID);
    void DeleteSave(int elementSlot, int saveID, bool useSaveID);
    void DeleteProfile(int profileIndex, bool includeActive);
    void DeleteProfileID(int profileID);
    std::string GetSlotLabel(int elementSlot, int saveID, bool useSaveID,
                             const std::vector<SaveFile>& saveFiles) const;
    std::shared_ptr<Ostra::Texture2D> GetScreenshot(int elementSlot, int saveID, bool useSaveID,
                                                    const std::vector<SaveFile>& saveFiles) const;
    static std::string SaveLabel();
    static std::string ImportLabel();
    static std::string AutosaveLabel();
    static int GetNumSlots();
    static int GetNumImportSlots();
    static bool DoesSaveExist(int elementSlot, int saveID, bool useSaveID);
    static bool DoesSaveExist(int saveID);
    static bool DoesImportExist(int saveID);
    static std::string GetSaveSlotLabel(int elementSlot, int saveID, bool useSaveID);
    static std::string GetImportSlotLabel(int elementSlot, int saveID, bool useSaveID);
    static std::shared_ptr<Ostra::Texture2D> GetSaveSlotScreenshot(int elementSlot, int saveID,
                                                                   bool useSaveID);
    static std::shared_ptr<Ostra::Texture2D> GetImportSlotScreenshot(int elementSlot, int saveID,
                                                                     bool useSaveID);
    static void DeleteSave(int saveID);

    std::vector<SaveFile> foundSaveFiles;
    std::vector<SaveFile> foundImportFiles;
    std::shared_ptr<SaveData> saveData;
    SelectiveLoad activeSelectiveLoad;
    bool isTakingSaveScreenshot = false;

private:
    Ostra::Routine PrepareSaveRoutine(int saveID, bool overwriteLabel, std::string newLabel);
    void FailSave(int saveID);
    // Ends a load that cannot go on: the Fail event, and nothing of the game changed.
    void FailLoad(int saveID, const std::string& reason);
    // Applies a load that passed every check: the records, then the saved scene or the after-load step.
    bool CommitLoad(const SaveFile& saveFile, LoadTransaction& load);
    static void RaiseLoadFailed(int saveID);

    LoadingGame _loadingGame = LoadingGame::No;
    std::optional<SaveFile> requestedLoad;
    std::optional<SaveFile> requestedImport;
    std::string persistentDataPath;
    Ostra::Ref<SaveOperation> saveOperation;
    // The scene a load is opening, until its after-load step runs.
    int loadingSaveID = -1;
};

} // namespace Kel
