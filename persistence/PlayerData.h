#pragma once

#include "persistence/CharacterRecordState.h"
#include "persistence/SaveText.h"
#include "persistence/ScriptData.h"
#include "platform/Quaternion.h"
#include "platform/Serializable.h"
#include "platform/Vector.h"

#include <string>
#include <vector>

namespace Kel {

class Player;
class PlayerStart;

// How a player start is chosen when a player's record is moved to a scene.
enum class TeleportPlayerStartMethod { SceneDefault = 0, BasedOnPrevious = 1, EnteredHere = 2 };

// The save record of one player: where it is, its character state, and what other subsystems keep
// per player (camera, items, documents, objectives, save components).
class PlayerData : public Ostra::Record, public CharacterRecordState {
public:
    static constexpr std::string_view recordClassName = "Kel.PlayerData";

    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    // The names under which the character state both records keep is saved here.
    static const CharacterRecordNames<PlayerData> characterNames;

    int playerID = 0;
    int currentScene = -1;
    std::string currentSceneName;
    int previousScene = -1;
    std::string previousSceneName;
    std::string openSubScenes;
    std::string openSubSceneNames;

    float playerLocX = 0.0f;
    float playerLocY = 0.0f;
    float playerLocZ = 0.0f;
    float playerRotY = 0.0f;

    float playerWalkSpeed = 0.0f;
    float playerRunSpeed = 0.0f;

    std::string playerIdleAnim;
    std::string playerWalkAnim;
    std::string playerTalkAnim;
    std::string playerRunAnim;

    std::string playerWalkSound;
    std::string playerRunSound;
    std::string playerPortraitGraphic;
    std::string playerSpeechLabel;
    int playerDisplayLineID = 0;

    int playerTargetNode = 0;
    int playerPrevNode = 0;
    std::string playerPathData;
    bool playerIsRunning = false;
    bool playerLockedPath = false;
    bool playerLockedPathReversing = false;
    int playerLockedPathType = 0;
    int playerActivePath = 0;
    bool playerPathAffectY = false;

    int lastPlayerTargetNode = 0;
    int lastPlayerPrevNode = 0;
    int lastPlayerActivePath = 0;

    bool playerUpLock = false;
    bool playerDownLock = false;
    bool playerLeftlock = false;
    bool playerRightLock = false;
    int playerRunLock = 0;
    bool playerFreeAimLock = false;
    bool playerIgnoreGravity = false;

    bool playerLockDirection = false;
    std::string playerSpriteDirection;
    bool playerLockScale = false;
    float playerSpriteScale = 0.0f;
    bool playerLockSorting = false;
    int playerSortingOrder = 0;
    std::string playerSortingLayer;

    std::string inventoryData;

    bool playerLockHotspotHeadTurning = false;

    // The main camera's state, written and read by the main camera.
    int gameCamera = 0;
    int lastNavCamera = 0;
    int lastNavCamera2 = 0;
    float mainCameraLocX = 0.0f;
    float mainCameraLocY = 0.0f;
    float mainCameraLocZ = 0.0f;
    float mainCameraRotX = 0.0f;
    float mainCameraRotY = 0.0f;
    float mainCameraRotZ = 0.0f;
    bool isSplitScreen = false;
    bool isTopLeftSplit = false;
    bool splitIsVertical = false;
    int splitCameraID = 0;
    float splitAmountMain = 0.0f;
    float splitAmountOther = 0.0f;
    float shakeIntensity = 0.0f;
    float shakeDuration = 0.0f;
    int shakeEffect = 0;
    float overlayRectX = 0.0f;
    float overlayRectY = 0.0f;
    float overlayRectWidth = 0.0f;
    float overlayRectHeight = 0.0f;

    int activeDocumentID = -1;
    std::string collectedDocumentData;
    std::string lastOpenDocumentPagesData;
    std::string playerObjectivesData;

    bool followAcrossScenes = false;

    std::vector<ScriptData> playerScriptData;

    // A start to apply when the player is next placed: 0 none, -1 one chosen by the method, else
    // the start's persistent identity.
    int tempPlayerStart = 0;
    TeleportPlayerStartMethod tempTeleportPlayerStartMethod = TeleportPlayerStartMethod::SceneDefault;

    Ostra::Vector3 PlayerPosition() const { return {playerLocX, playerLocY, playerLocZ}; }
    void SetPlayerPosition(Ostra::Vector3 position);
    Ostra::Quaternion PlayerRotation() const;
    void SetPlayerRotation(Ostra::Quaternion rotation);

    // Moves the record to a scene (shifting the old one to previous when it differs), and takes
    // the position from the start now when that scene is the current one, else keeps it pending.
    void UpdatePosition(int newSceneIndex, TeleportPlayerStartMethod method, int playerStartID);
    void UpdatePosition(const std::string& newSceneName, TeleportPlayerStartMethod method, int playerStartID);
    // Moves the record to the current scene, at the start the method picks (or the given one).
    void UpdatePosition(TeleportPlayerStartMethod method, PlayerStart* playerStart);
    void UpdateCurrentAndShiftPrevious(int newSceneIndex);
    void UpdateCurrentAndShiftPrevious(const std::string& newSceneName);
    void UpdatePositionFromPlayerStart(PlayerStart* playerStart);
    // Applies a pending start; nothing when none is pending.
    void UpdateFromTempPosition(Player* sceneInstance);
    // The other record's scene, position and heading, the other's previous scene left out.
    void CopyPosition(const PlayerData& playerData);
    // Spawns the player where its record says it is, or removes it from the scene.
    void UpdatePresenceInScene();
    // Brings into the current scene a player that follows the active one across scenes.
    void SpawnIfFollowingActive();
    void ClearPathData();

private:
    void OnUpdatePosition(bool inScene, TeleportPlayerStartMethod method, int playerStartID);
    // Whether the record's scene is the current scene, by name or index as saves refer to scenes.
    bool IsInCurrentScene() const;

    // What the serialisers see of the plain texts and lists while visiting.
    FieldScratch scratch;
};

inline constexpr CharacterRecordNames<PlayerData> PlayerData::characterNames{
    {"playerIdleAnim", &PlayerData::playerIdleAnim},
    {"playerWalkAnim", &PlayerData::playerWalkAnim},
    {"playerTalkAnim", &PlayerData::playerTalkAnim},
    {"playerRunAnim", &PlayerData::playerRunAnim},
    {"playerWalkSound", &PlayerData::playerWalkSound},
    {"playerRunSound", &PlayerData::playerRunSound},
    {"playerPortraitGraphic", &PlayerData::playerPortraitGraphic},
    {"playerSpeechLabel", &PlayerData::playerSpeechLabel},
    {"playerDisplayLineID", &PlayerData::playerDisplayLineID},
    {"playerWalkSpeed", &PlayerData::playerWalkSpeed},
    {"playerRunSpeed", &PlayerData::playerRunSpeed},
    {"playerLockDirection", &PlayerData::playerLockDirection},
    {"playerSpriteDirection", &PlayerData::playerSpriteDirection},
    {"playerLockScale", &PlayerData::playerLockScale},
    {"playerSpriteScale", &PlayerData::playerSpriteScale},
    {"playerLockSorting", &PlayerData::playerLockSorting},
    {"playerSortingOrder", &PlayerData::playerSortingOrder},
    {"playerSortingLayer", &PlayerData::playerSortingLayer},
    {"playerTargetNode", &PlayerData::playerTargetNode},
    {"playerPrevNode", &PlayerData::playerPrevNode},
    {"playerPathData", &PlayerData::playerPathData},
    {"playerIsRunning", &PlayerData::playerIsRunning},
    {"playerPathAffectY", &PlayerData::playerPathAffectY},
    {"playerActivePath", &PlayerData::playerActivePath},
    {"lastPlayerTargetNode", &PlayerData::lastPlayerTargetNode},
    {"lastPlayerPrevNode", &PlayerData::lastPlayerPrevNode},
    {"lastPlayerActivePath", &PlayerData::lastPlayerActivePath},
};

} // namespace Kel
