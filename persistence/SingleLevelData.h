#pragma once

#include "persistence/ScriptData.h"
#include "persistence/TransformData.h"
#include "platform/Serializable.h"

#include <string>

namespace Kel {

// The memory of one visited scene: its remembered components and transforms, its scene settings'
// references and its running lists and local variables.
class SingleLevelData : public Ostra::Record {
public:
    static constexpr std::string_view recordClassName = "Kel.SingleLevelData";

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    // Names when saves refer to scenes by name, else build indices.
    bool DataMatchesScene(const SingleLevelData& otherLevelData) const;
    // Drops every record of the object, from both lists.
    void RemoveDataForID(int id);

    Ostra::NullableList<ScriptData> allScriptData = std::vector<ScriptData>{};
    Ostra::NullableList<Ostra::RecordPtr<TransformData>> allTransformData =
        std::vector<Ostra::RecordPtr<TransformData>>{};
    int sceneNumber = 0;
    Ostra::NullableString sceneName;
    int navMesh = 0;
    int playerStart = 0;
    int sortingMap = 0;
    int tintMap = 0;
    int onLoadCutscene = 0;
    int onStartCutscene = 0;
    Ostra::NullableString activeLists;
    Ostra::NullableString localVariablesData;
};

} // namespace Kel
