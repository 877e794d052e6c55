/*
 * Lets a visitor read or change the flags that say what a load restores. SelectiveLoad is no
 * record itself, so Selection copies it into one, visits that, and copies the result back. A new
 * flag has to be added to the record, its VisitFields and both copies, or it is lost on the way.
 */
#include "actions/SystemActionFields.h"

#include "persistence/SaveData.h"

namespace Kel::SystemActionFields {

void SelectiveLoadRecord::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("loadVariables", loadVariables);
    visitor.Field("loadInventory", loadInventory);
    visitor.Field("loadPlayer", loadPlayer);
    visitor.Field("loadScene", loadScene);
    visitor.Field("loadSubScenes", loadSubScenes);
    visitor.Field("loadSceneObjects", loadSceneObjects);
}

void Selection(Ostra::FieldVisitor& visitor, std::string_view name, SelectiveLoad& selectiveLoad) {
    SelectiveLoadRecord record;
    record.loadVariables = selectiveLoad.loadVariables;
    record.loadInventory = selectiveLoad.loadInventory;
    record.loadPlayer = selectiveLoad.loadPlayer;
    record.loadScene = selectiveLoad.loadScene;
    record.loadSubScenes = selectiveLoad.loadSubScenes;
    record.loadSceneObjects = selectiveLoad.loadSceneObjects;
    // The record must be filled before this call, so a flag the visitor leaves untouched keeps its
    // present value.
    visitor.Field(name, record);
    selectiveLoad.loadVariables = record.loadVariables;
    selectiveLoad.loadInventory = record.loadInventory;
    selectiveLoad.loadPlayer = record.loadPlayer;
    selectiveLoad.loadScene = record.loadScene;
    selectiveLoad.loadSubScenes = record.loadSubScenes;
    selectiveLoad.loadSceneObjects = record.loadSceneObjects;
}

} // namespace Kel::SystemActionFields
