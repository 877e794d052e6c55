/*
 * Lists the fields of the records that make up a saved game, so that a visitor can walk them by
 * name, and finds a player's record by ID. SaveData is the root and leads to one main record and a
 * list of player records. MainData passes its fields straight to the visitor, while PlayerData
 * mixes direct fields with helpers shared with other character code. The order of the calls is the
 * order in which the visitor meets the fields.
 */
#include "persistence/SaveData.h"

namespace Kel {

namespace {

// Registered while globals are initialised, without an explicit call. A Register that yields false
// ends the chain, so the types after it are not registered.
const bool registered =
    Ostra::RecordRegistry::Register<SaveData>() && Ostra::RecordRegistry::Register<MainData>() &&
    Ostra::RecordRegistry::Register<PlayerData>() && Ostra::RecordRegistry::Register<ScriptData>();

} // namespace

// The ID tells which component the text in data belongs to. RememberTransform also reads it when
// it picks a number for a spawned object, to avoid IDs that stored records already use.
void ScriptData::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("objectID", objectID);
    visitor.Field("data", data);
}

// Each key is spelled like its member, but the two are separate: renaming a member does not change
// the key the visitor receives. A new member is not visited until it has a line here.
void MainData::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("currentPlayerID", currentPlayerID);
    visitor.Field("timeScale", timeScale);
    visitor.Field("previousSceneIndex", previousSceneIndex);
    visitor.Field("previousSceneName", previousSceneName);
    visitor.Field("runtimeVariablesData", runtimeVariablesData);
    visitor.Field("customTokenData", customTokenData);
    visitor.Field("menuLockData", menuLockData);
    visitor.Field("menuVisibilityData", menuVisibilityData);
    visitor.Field("menuElementVisibilityData", menuElementVisibilityData);
    visitor.Field("menuJournalData", menuJournalData);
    visitor.Field("activeArrows", activeArrows);
    visitor.Field("activeConversation", activeConversation);
    visitor.Field("selectedInventoryID", selectedInventoryID);
    visitor.Field("isGivingItem", isGivingItem);
    visitor.Field("cursorIsOff", cursorIsOff);
    visitor.Field("inputIsOff", inputIsOff);
    visitor.Field("interactionIsOff", interactionIsOff);
    visitor.Field("menuIsOff", menuIsOff);
    visitor.Field("movementIsOff", movementIsOff);
    visitor.Field("cameraIsOff", cameraIsOff);
    visitor.Field("triggerIsOff", triggerIsOff);
    visitor.Field("playerIsOff", playerIsOff);
    visitor.Field("canKeyboardControlMenusDuringGameplay", canKeyboardControlMenusDuringGameplay);
    visitor.Field("toggleCursorState", toggleCursorState);
    visitor.Field("musicQueueData", musicQueueData);
    visitor.Field("lastMusicQueueData", lastMusicQueueData);
    visitor.Field("musicTimeSamples", musicTimeSamples);
    visitor.Field("lastMusicTimeSamples", lastMusicTimeSamples);
    visitor.Field("oldMusicTimeSamples", oldMusicTimeSamples);
    visitor.Field("ambienceQueueData", ambienceQueueData);
    visitor.Field("lastAmbienceQueueData", lastAmbienceQueueData);
    visitor.Field("ambienceTimeSamples", ambienceTimeSamples);
    visitor.Field("lastAmbienceTimeSamples", lastAmbienceTimeSamples);
    visitor.Field("oldAmbienceTimeSamples", oldAmbienceTimeSamples);
    visitor.Field("movementMethod", movementMethod);
    visitor.Field("activeAssetLists", activeAssetLists);
    visitor.Field("activeInputsData", activeInputsData);
    visitor.Field("spokenLinesData", spokenLinesData);
    visitor.Field("globalObjectivesData", globalObjectivesData);
    visitor.Field("persistentScriptData", persistentScriptData);
}

// Visits the player's record in a fixed sequence. Fields that characters have in common go through
// the VisitCharacter helpers, and the player's own fields are placed between those calls, so
// moving a helper call moves a whole run of fields.
void PlayerData::VisitFields(Ostra::FieldVisitor& visitor) {
    // Empties the scratch space before the first helper uses it, so nothing from an earlier visit
    // is carried over. It has to stay ahead of all the VisitText calls.
    scratch.Clear();
    // Tells the shared helpers which PlayerData fields to visit, so they need not know how this
    // record names them.
    const CharacterRecordNames<PlayerData>& names = characterNames;
    visitor.Field("playerID", playerID);
    visitor.Field("currentScene", currentScene);
    VisitText(visitor, scratch, "currentSceneName", currentSceneName);
    visitor.Field("previousScene", previousScene);
    VisitText(visitor, scratch, "previousSceneName", previousSceneName);
    VisitText(visitor, scratch, "openSubScenes", openSubScenes);
    VisitText(visitor, scratch, "openSubSceneNames", openSubSceneNames);
    visitor.Field("playerLocX", playerLocX);
    visitor.Field("playerLocY", playerLocY);
    visitor.Field("playerLocZ", playerLocZ);
    // Y is the only angle visited for the player, whereas the main camera further down has all
    // three.
    visitor.Field("playerRotY", playerRotY);
    VisitCharacterSpeeds(visitor, scratch, *this, names);
    VisitCharacterLooks(visitor, scratch, *this, names);
    VisitCharacterSpeech(visitor, scratch, *this, names);
    VisitCharacterRoute(visitor, scratch, *this, names);
    visitor.Field("playerLockedPath", playerLockedPath);
    visitor.Field("playerLockedPathReversing", playerLockedPathReversing);
    visitor.Field("playerLockedPathType", playerLockedPathType);
    // The path ID and its Y setting are visited singly, apart from VisitCharacterRoute, because
    // the locked-path fields come between them and the rest of the route.
    VisitSaved(visitor, scratch, *this, names.pathID);
    VisitSaved(visitor, scratch, *this, names.pathAffectY);
    VisitCharacterLastRoute(visitor, scratch, *this, names);
    // Follows the last route's other fields, just as pathID comes after those of the current
    // route.
    VisitSaved(visitor, scratch, *this, names.lastPathID);
    visitor.Field("playerUpLock", playerUpLock);
    visitor.Field("playerDownLock", playerDownLock);
    // The small "l" in "lock" appears in both the key and the member. Changing the string would
    // give the visitor a different field name from the one used so far.
    visitor.Field("playerLeftlock", playerLeftlock);
    visitor.Field("playerRightLock", playerRightLock);
    visitor.Field("playerRunLock", playerRunLock);
    visitor.Field("playerFreeAimLock", playerFreeAimLock);
    visitor.Field("playerIgnoreGravity", playerIgnoreGravity);
    VisitCharacterSprite(visitor, scratch, *this, names);
    VisitText(visitor, scratch, "inventoryData", inventoryData);
    visitor.Field("inCustomCharState", inCustomCharState);
    visitor.Field("playerLockHotspotHeadTurning", playerLockHotspotHeadTurning);
    VisitHeadTarget(visitor);
    visitor.Field("gameCamera", gameCamera);
    visitor.Field("lastNavCamera", lastNavCamera);
    visitor.Field("lastNavCamera2", lastNavCamera2);
    visitor.Field("mainCameraLocX", mainCameraLocX);
    visitor.Field("mainCameraLocY", mainCameraLocY);
    visitor.Field("mainCameraLocZ", mainCameraLocZ);
    visitor.Field("mainCameraRotX", mainCameraRotX);
    visitor.Field("mainCameraRotY", mainCameraRotY);
    visitor.Field("mainCameraRotZ", mainCameraRotZ);
    visitor.Field("isSplitScreen", isSplitScreen);
    visitor.Field("isTopLeftSplit", isTopLeftSplit);
    visitor.Field("splitIsVertical", splitIsVertical);
    visitor.Field("splitCameraID", splitCameraID);
    visitor.Field("splitAmountMain", splitAmountMain);
    visitor.Field("splitAmountOther", splitAmountOther);
    visitor.Field("shakeIntensity", shakeIntensity);
    visitor.Field("shakeDuration", shakeDuration);
    visitor.Field("shakeEffect", shakeEffect);
    visitor.Field("overlayRectX", overlayRectX);
    visitor.Field("overlayRectY", overlayRectY);
    visitor.Field("overlayRectWidth", overlayRectWidth);
    visitor.Field("overlayRectHeight", overlayRectHeight);
    VisitSortingMap(visitor);
    visitor.Field("activeDocumentID", activeDocumentID);
    VisitText(visitor, scratch, "collectedDocumentData", collectedDocumentData);
    VisitText(visitor, scratch, "lastOpenDocumentPagesData", lastOpenDocumentPagesData);
    VisitText(visitor, scratch, "playerObjectivesData", playerObjectivesData);
    VisitFollow(visitor);
    visitor.Field("followAcrossScenes", followAcrossScenes);
    VisitHandsAndDirections(visitor, scratch);
    // A list of values rather than a single one, hence its own helper; like the texts, it makes
    // use of the scratch space.
    VisitValueList(visitor, scratch, "playerScriptData", playerScriptData);
    visitor.Field("tempPlayerStart", tempPlayerStart);
    // The enum is passed with its type name as a string. That string does not follow a rename of
    // the C++ type and must be kept in step by hand.
    visitor.Field("tempTeleportPlayerStartMethod", "Kel.TeleportPlayerStartMethod",
                  tempTeleportPlayerStartMethod);
}

// The main record is visited before the list of player records.
void SaveData::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("mainData", mainData);
    visitor.Field("playerData", playerData);
}

// Searches the list in order and returns the first match, so a later duplicate ID is not reached.
// With records 0, null and 2, asking for 2 skips the null and returns the third. A missing list or
// an unknown ID gives null. The caller shares ownership of the stored record, so changes made
// through the result show up in this save data.
std::shared_ptr<PlayerData> SaveData::FindPlayerData(int playerID) const {
    if (!playerData) return nullptr;
    for (const auto& record : *playerData)
        if (record && record->playerID == playerID) return record;
    return nullptr;
}

} // namespace Kel
