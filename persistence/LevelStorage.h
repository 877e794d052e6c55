#pragma once

#include "persistence/FileFormatHandler.h"
#include "persistence/ScriptData.h"
#include "persistence/SingleLevelData.h"
#include "platform/Component.h"
#include "platform/Scene.h"

#include <string>
#include <vector>

namespace Kel {

class Player;
class PlayerData;
class SubScene;

// The memory of every visited scene: the save texts of its remembered components, its scene
// settings' choices, its running lists and its local variables, one record per scene.
class LevelStorage : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.LevelStorage"; }

    void OnInitPersistentEngine();
    void ClearAllLevelData();
    void ClearLevelData(int sceneIndex);
    void ClearLevelData(const std::string& sceneName);
    void ClearCurrentLevelData();
    // Drops every record of the object from the current scene's record.
    void RemoveDataFromCurrentLevelData(int constantID);

    // The stored record of the current scene, or of a scene by build index or name; none when the
    // scene has not been stored.
    SingleLevelData* GetLevelData();
    SingleLevelData* GetLevelData(int sceneNumber);
    SingleLevelData* GetLevelData(const std::string& sceneName);

    void StoreCurrentLevelData();
    void StoreSubSceneData(SubScene* subScene);
    // Stores the records of the current scene and of every open sub-scene.
    void StoreAllOpenLevelData();
    // Hands the current scene's stored records back to its remembered objects.
    void ReturnCurrentLevelData();
    void ReturnSubSceneData(SubScene* subScene);

    // The records of remembered components on persistent objects other than players, and their return.
    std::vector<ScriptData> SavePersistentData() const;
    void LoadPersistentData(const std::vector<ScriptData>& persistentScriptData);
    // The records of the remembered components on a player and its children, and their return.
    void SavePlayerData(Player* player, PlayerData& playerData) const;
    void LoadPlayerData(Player* player, const PlayerData& playerData);

    void SaveSceneData(SubScene* subScene);
    void LoadSceneData(const SingleLevelData& levelData, SubScene* subScene);

    // One record per visited scene.
    LevelDataList allLevelData;

private:
    SingleLevelData* FindMatching(const SingleLevelData& scene);
    std::vector<ScriptData> PopulateScriptData(Ostra::Scene scene) const;
    std::vector<Ostra::RecordPtr<TransformData>> PopulateTransformData(Ostra::Scene scene) const;
    void UnloadTransformData(const std::vector<Ostra::RecordPtr<TransformData>>& allTransformData,
                             Ostra::Scene scene);
    void UnloadScriptData(const std::vector<ScriptData>& allScriptData, Ostra::Scene scene);
};

} // namespace Kel
