#include "persistence/SaveData.h"

namespace Kel {

namespace {

const bool registered =
    Ostra::RecordRegistry::Register<SaveData>() && Ostra::RecordRegistry::Register<MainData>() &&
    Ostra::RecordRegistry::Register<PlayerData>() && Ostra::RecordRegistry::Register<ScriptData>();

} // namespace

void ScriptData::VisitFields(Ostra::FieldVisitor& visitor) {
    scratch.Clear();
    visitor.Field("objectID", objectID);
    VisitText(visitor, scratch, "data", data);
}

void MainData::VisitFields(Ostra::FieldVisitor& visitor) {
    scratch.Clear();
    visitor.Field("currentPlayerID", currentPlayerID);
    visitor.Field("timeScale", timeScale);
    visitor.Field("previousSceneIndex", previousSceneIndex);
    VisitText(visitor, scratch, "previousSceneName", previousSceneName);
    VisitText(visitor, scratch, "runtimeVariablesData", runtimeVariablesData);
    VisitText(visitor, scratch, "customTokenData", customTokenData);
    VisitText(visitor, scratch, "menuLockData", menuLockData);
    VisitText(visitor, scratch, "menuVisibilityData", menuVisibilityData);
    VisitText(visitor, scratch, "menuElementVisibilityData", menuElementVisibilityData);
    VisitText(visitor, scratch, "menuJournalData", menuJournalData);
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
    VisitText(visitor, scratch, "musicQueueData", musicQueueData);
    VisitText(visitor, scratch, "lastMusicQueueData", lastMusicQueueData);
    visitor.Field("musicTimeSamples", musicTimeSamples);
    visitor.Field("lastMusicTimeSamples", lastMusicTimeSamples);
    VisitText(visitor, scratch, "oldMusicTimeSamples", oldMusicTimeSamples);
    VisitText(visitor, scratch, "ambienceQueueData", ambienceQueueData);
    VisitText(visitor, scratch, "lastAmbienceQueueData", lastAmbienceQueueData);
    visitor.Field("ambienceTimeSamples", ambienceTimeSamples);
    visitor.Field("lastAmbienceTimeSamples", lastAmbienceTimeSamples);
    VisitText(visitor, scratch, "oldAmbienceTimeSamples", oldAmbienceTimeSamples);
    visitor.Field("movementMethod", movementMethod);
    VisitText(visitor, scratch, "activeAssetLists", activeAssetLists);
    VisitText(visitor, scratch, "activeInputsData", activeInputsData);
    VisitText(visitor, scratch, "spokenLinesData", spokenLinesData);
    VisitText(visitor, scratch, "globalObjectivesData", globalObjectivesData);
    VisitValueList(visitor, scratch, "persistentScriptData", persistentScriptData);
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
