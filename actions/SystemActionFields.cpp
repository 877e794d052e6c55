#include "actions/SystemActionFields.h"

#include "persistence/SaveData.h"

namespace Kel::SystemActionFields {

void KeyframeRecord::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("time", time);
    visitor.Field("value", value);
    visitor.Field("inTangent", inTangent);
    visitor.Field("outTangent", outTangent);
}

void SelectiveLoadRecord::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("loadVariables", loadVariables);
    visitor.Field("loadInventory", loadInventory);
    visitor.Field("loadPlayer", loadPlayer);
    visitor.Field("loadScene", loadScene);
    visitor.Field("loadSubScenes", loadSubScenes);
    visitor.Field("loadSceneObjects", loadSceneObjects);
}

void Curve(Ostra::FieldVisitor& visitor, std::string_view name, Ostra::AnimationCurve& curve) {
    std::vector<KeyframeRecord> keys;
    for (const Ostra::Keyframe& key : curve.keys()) {
        KeyframeRecord record;
        record.time = key.time;
        record.value = key.value;
        record.inTangent = key.inTangent;
        record.outTangent = key.outTangent;
        keys.push_back(record);
    }
    Records(visitor, name, keys);
    std::vector<Ostra::Keyframe> read;
    for (const KeyframeRecord& key : keys)
        read.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
    curve.SetKeys(read);
}

void Selection(Ostra::FieldVisitor& visitor, std::string_view name, SelectiveLoad& selectiveLoad) {
    SelectiveLoadRecord record;
    record.loadVariables = selectiveLoad.loadVariables;
    record.loadInventory = selectiveLoad.loadInventory;
    record.loadPlayer = selectiveLoad.loadPlayer;
    record.loadScene = selectiveLoad.loadScene;
    record.loadSubScenes = selectiveLoad.loadSubScenes;
    record.loadSceneObjects = selectiveLoad.loadSceneObjects;
    visitor.Field(name, record);
    selectiveLoad.loadVariables = record.loadVariables;
    selectiveLoad.loadInventory = record.loadInventory;
    selectiveLoad.loadPlayer = record.loadPlayer;
    selectiveLoad.loadScene = record.loadScene;
    selectiveLoad.loadSubScenes = record.loadSubScenes;
    selectiveLoad.loadSceneObjects = record.loadSceneObjects;
}

} // namespace Kel::SystemActionFields
