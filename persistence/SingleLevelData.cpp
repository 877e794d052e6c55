/*
 * Describes the stored fields of a scene's record and of its transform records, and works on the
 * stored lists. Both classes are registered at start-up and hand their fields to a visitor under
 * fixed names. The other methods decide whether two records mean the same scene and drop one
 * object's entries.
 */
#include "persistence/SingleLevelData.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "persistence/SavedPlacement.h"

#include <algorithm>

namespace Kel {

namespace {

// Exists for its side effect: initialising it registers the record classes without an explicit
// call.
const bool registered =
    Ostra::RecordRegistry::Register<SingleLevelData>() && Ostra::RecordRegistry::Register<TransformData>();

} // namespace

// The strings, not the member names, are what the visitor is given, so a member can be renamed
// while its string stays.
void TransformData::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("objectID", objectID);
    visitor.Field("savePrevented", savePrevented);
    VisitPlacement(visitor, *this);
    visitor.Field("bringBack", bringBack);
    visitor.Field("linkedTemplateID", linkedTemplateID);
    visitor.Field("parentID", parentID);
    visitor.Field("parentIsNPC", parentIsNPC);
    visitor.Field("parentIsPlayer", parentIsPlayer);
    visitor.Field("heldHand", "Kel.Hand", heldHand);
    visitor.Field("parentPlayerID", parentPlayerID);
}

void SingleLevelData::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("allScriptData", allScriptData);
    visitor.Field("allTransformData", allTransformData);
    visitor.Field("sceneNumber", sceneNumber);
    visitor.Field("sceneName", sceneName);
    visitor.Field("navMesh", navMesh);
    visitor.Field("playerStart", playerStart);
    visitor.Field("sortingMap", sortingMap);
    visitor.Field("tintMap", tintMap);
    visitor.Field("onLoadCutscene", onLoadCutscene);
    visitor.Field("onStartCutscene", onStartCutscene);
    visitor.Field("activeLists", activeLists);
    visitor.Field("localVariablesData", localVariablesData);
}

bool SingleLevelData::DataMatchesScene(const SingleLevelData& otherLevelData) const {
    // With equal names but numbers 3 and 5, the records match by name and differ by number.
    // Without a settings manager, numbers decide.
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->referenceScenesInSave == ChooseSceneBy::Name)
        return sceneName == otherLevelData.sceneName;
    return sceneNumber == otherLevelData.sceneNumber;
}

void SingleLevelData::RemoveDataForID(int id) {
    if (allScriptData)
        std::erase_if(*allScriptData, [id](const ScriptData& record) { return record.objectID == id; });
    // The list itself may be absent and its entries may be null; null entries are skipped and stay
    // in the list.
    if (allTransformData)
        std::erase_if(*allTransformData,
                      [id](const auto& record) { return record && record->objectID == id; });
}

} // namespace Kel
