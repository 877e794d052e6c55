#include "persistence/SaveData.h"

namespace Kel {

namespace {

const bool registered =
    Ostra::RecordRegistry::Register<SaveData>() && Ostra::RecordRegistry::Register<MainData>() &&
    Ostra::RecordRegistry::Register<PlayerData>() && Ostra::RecordRegistry::Register<ScriptData>();

} // namespace

void ScriptData::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("objectID", objectID);
    visitor.Field("data", data);
}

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

void PlayerData::VisitFields(Ostra::FieldVisitor& visitor) {
    scratch.Clear();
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
    visitor.Field("playerRotY", playerRotY);
    visitor.Field("playerWalkSpeed", playerWalkSpeed);
    visitor.Field("playerRunSpeed", playerRunSpeed);
    VisitText(visitor, scratch, "playerIdleAnim", playerIdleAnim);
    VisitText(visitor, scratch, "playerWalkAnim", playerWalkAnim);
    VisitText(visitor, scratch, "playerTalkAnim", playerTalkAnim);
    VisitText(visitor, scratch, "playerRunAnim", playerRunAnim);
    VisitText(visitor, scratch, "playerWalkSound", playerWalkSound);
    VisitText(visitor, scratch, "playerRunSound", playerRunSound);
    VisitText(visitor, scratch, "playerPortraitGraphic", playerPortraitGraphic);
    VisitText(visitor, scratch, "playerSpeechLabel", playerSpeechLabel);
    visitor.Field("playerDisplayLineID", playerDisplayLineID);
    visitor.Field("playerTargetNode", playerTargetNode);
    visitor.Field("playerPrevNode", playerPrevNode);
    VisitText(visitor, scratch, "playerPathData", playerPathData);
    visitor.Field("playerIsRunning", playerIsRunning);
    visitor.Field("playerLockedPath", playerLockedPath);
    visitor.Field("playerLockedPathReversing", playerLockedPathReversing);
    visitor.Field("playerLockedPathType", playerLockedPathType);
    visitor.Field("playerActivePath", playerActivePath);
    visitor.Field("playerPathAffectY", playerPathAffectY);
    visitor.Field("lastPlayerTargetNode", lastPlayerTargetNode);
    visitor.Field("lastPlayerPrevNode", lastPlayerPrevNode);
    visitor.Field("lastPlayerActivePath", lastPlayerActivePath);
    visitor.Field("playerUpLock", playerUpLock);
    visitor.Field("playerDownLock", playerDownLock);
    visitor.Field("playerLeftlock", playerLeftlock);
    visitor.Field("playerRightLock", playerRightLock);
    visitor.Field("playerRunLock", playerRunLock);
    visitor.Field("playerFreeAimLock", playerFreeAimLock);
    visitor.Field("playerIgnoreGravity", playerIgnoreGravity);
    visitor.Field("playerLockDirection", playerLockDirection);
    VisitText(visitor, scratch, "playerSpriteDirection", playerSpriteDirection);
    visitor.Field("playerLockScale", playerLockScale);
    visitor.Field("playerSpriteScale", playerSpriteScale);
    visitor.Field("playerLockSorting", playerLockSorting);
    visitor.Field("playerSortingOrder", playerSortingOrder);
    VisitText(visitor, scratch, "playerSortingLayer", playerSortingLayer);
    VisitText(visitor, scratch, "inventoryData", inventoryData);
    visitor.Field("inCustomCharState", inCustomCharState);
    visitor.Field("playerLockHotspotHeadTurning", playerLockHotspotHeadTurning);
    visitor.Field("isHeadTurning", isHeadTurning);
    visitor.Field("headTargetID", headTargetID);
    visitor.Field("headTargetX", headTargetX);
    visitor.Field("headTargetY", headTargetY);
    visitor.Field("headTargetZ", headTargetZ);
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
    visitor.Field("followSortingMap", followSortingMap);
    visitor.Field("customSortingMapID", customSortingMapID);
    visitor.Field("activeDocumentID", activeDocumentID);
    VisitText(visitor, scratch, "collectedDocumentData", collectedDocumentData);
    VisitText(visitor, scratch, "lastOpenDocumentPagesData", lastOpenDocumentPagesData);
    VisitText(visitor, scratch, "playerObjectivesData", playerObjectivesData);
    visitor.Field("followTargetID", followTargetID);
    visitor.Field("followTargetIsPlayer", followTargetIsPlayer);
    visitor.Field("followFrequency", followFrequency);
    visitor.Field("followDistance", followDistance);
    visitor.Field("followDistanceMax", followDistanceMax);
    visitor.Field("followFaceWhenIdle", followFaceWhenIdle);
    visitor.Field("followRandomDirection", followRandomDirection);
    visitor.Field("followAcrossScenes", followAcrossScenes);
    VisitText(visitor, scratch, "leftHandIKState", leftHandIKState);
    VisitText(visitor, scratch, "rightHandIKState", rightHandIKState);
    VisitText(visitor, scratch, "spriteDirectionData", spriteDirectionData);
    VisitValueList(visitor, scratch, "playerScriptData", playerScriptData);
    visitor.Field("tempPlayerStart", tempPlayerStart);
    visitor.Field("tempTeleportPlayerStartMethod", "Kel.TeleportPlayerStartMethod",
                  tempTeleportPlayerStartMethod);
}

void SaveData::VisitFields(Ostra::FieldVisitor& visitor) {
    visitor.Field("mainData", mainData);
    visitor.Field("playerData", playerData);
}

std::shared_ptr<PlayerData> SaveData::FindPlayerData(int playerID) const {
    if (!playerData) return nullptr;
    for (const auto& record : *playerData)
        if (record && record->playerID == playerID) return record;
    return nullptr;
}

} // namespace Kel
