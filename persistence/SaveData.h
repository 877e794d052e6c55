#pragma once

#include "persistence/MainData.h"
#include "persistence/PlayerData.h"
#include "platform/Serializable.h"

#include <memory>

namespace Kel {

// The root of a save's main half and the save system's record for the whole run: the global
// record and one record per player ID, in the order the IDs were first asked for.
class SaveData : public Ostra::Record {
public:
    static constexpr std::string_view recordClassName = "Kel.SaveData";

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    // The first record with that player ID; none when there is none.
    std::shared_ptr<PlayerData> FindPlayerData(int playerID) const;

    MainData mainData;
    Ostra::NullableList<Ostra::RecordPtr<PlayerData>> playerData =
        std::vector<Ostra::RecordPtr<PlayerData>>{};
};

// Which parts of a save the next load restores.
class SelectiveLoad {
public:
    bool loadVariables = true;
    bool loadInventory = true;
    bool loadPlayer = true;
    bool loadScene = true;
    bool loadSubScenes = true;
    bool loadSceneObjects = true;
};

} // namespace Kel
