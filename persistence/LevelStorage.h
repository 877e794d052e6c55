#pragma once

#include "persistence/FileFormatHandler.h"
#include "persistence/ScriptData.h"
#include "platform/Component.h"

#include <vector>

namespace Kel {

// The memory of every visited scene.
class LevelStorage : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.LevelStorage"; }

    void OnInitPersistentEngine();
    void ClearAllLevelData();
    // Stores the records of the current scene and of every open sub-scene.
    void StoreAllOpenLevelData();
    // Hands the current scene's stored records back to its remembered objects.
    void ReturnCurrentLevelData();
    // The records of remembered components on persistent objects other than players, and their return.
    std::vector<ScriptData> SavePersistentData();
    void LoadPersistentData(const std::vector<ScriptData>& persistentScriptData);

    // One record per visited scene.
    LevelDataList allLevelData;
};

} // namespace Kel
