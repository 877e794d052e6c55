#pragma once

#include "characters/NPC.h"

#include <memory>
#include <vector>

namespace Ostra {
class SkinnedMeshRenderer;
class Template;
class Transform;
} // namespace Ostra

namespace Kel {

class DetectHotspots;
class FirstPersonCamera;
class InvCollection;
class PlayerData;

enum class PlayerMoveLock { Free = 0, AlwaysWalk = 1, AlwaysRun = 2, NoChange = 3 };
enum class PathSnapping { None = 0, SnapToStart = 1, SnapToNode = 2, SnapToNearest = 3 };

// A playable character. ID 0 or more: its entry in the settings' player list; -1: placed in a
// scene while switching is off; below -1: a scene-local player. A player that is not the active
// one behaves as a non-player character.
class Player : public NPC {
public:
    std::string_view TypeName() const override { return "Kel.Player"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsPlayer() const override { return true; }
    void _Update() override;
    void _FixedUpdate() override;
    void Accelerate() override;
    void StopTankTurning() override;
    using Char::EndPath;
    void EndPath(Paths* optionalPath, bool stopTurningToo) override;
    void SetHeadTurnTarget(Ostra::Transform* _headTurnTarget, Ostra::Vector3 targetOffset, bool isInstant,
                           HeadFacing _headFacing = HeadFacing::Manual) override;
    bool CanBeDirectControlled() const override;
    float GetTurnFloat() const override;
    // Disable or enable every skinned mesh renderer found at creation.
    virtual void Hide();
    virtual void Show();

    int ID() const { return id; }
    // Sets the ID and applies every stored record of that ID.
    void SetID(int value);
    bool IsActivePlayer() const;
    bool IsLocalPlayer() const { return id < -1; }
    bool IsFollowingActivePlayerAcrossScenes() const { return followAcrossScenes && followTargetIsPlayer; }

    PlayerData& SaveData(PlayerData& playerData);
    void LoadData(PlayerData& playerData);

    // A new player from the template, given the template's name and the ID; none (with a
    // warning) when the template's root carries no Player.
    static Player* SpawnFromTemplate(const std::shared_ptr<Ostra::Template>& playerTemplate, int ID);
    // Raises OnPlayerRemove, ends its speech, lets go of what it holds, hides it and has it
    // deleted at the end of the frame.
    void RemoveFromScene();

    // False when already jumping, with a route, in the air or without a way to jump.
    bool Jump();
    void TankTurnLeft(float intensity = 1.0f);
    void TankTurnRight(float intensity = 1.0f);
    void CancelPathfindRecalculations() { pathfindUpdateTime = 0.0f; }
    void ForceTurnFloat(float value) {
        turnFloat = value;
        turnFloatForced = true;
    }

    // Direct control along a route; only under the Direct or FirstPerson movement methods.
    void SetLockedPath(Paths* pathOb, bool canReverse = false, PathSnapping pathSnapping = PathSnapping::None,
                       int startingNode = 0);
    bool IsLockedToPath() const { return lockedPath; }
    void ReverseDirectPathDirection();

    bool AllDirectionsLocked() const {
        return upMovementLocked && downMovementLocked && leftMovementLocked && rightMovementLocked;
    }
    void SetHotspotHeadTurnLock(bool state) { lockHotspotHeadTurning = state; }
    // The player's items: another player's from its record while switching is allowed.
    std::shared_ptr<InvCollection> Inventory() const;
    bool IsMovingToHotspot() const;

    // The transform of the player's first-person camera, or none.
    Ostra::Transform* FirstPersonCamera() const;
    void SetFirstPersonCamera(Ostra::Transform* camera);
    Kel::FirstPersonCamera* FirstPersonCameraComponent() const;
    // The first-person camera's pitch; 0 without one.
    bool IsTilting() const;
    float GetTilt() const;
    void SetTilt(float pitchAngle, bool isInstant);
    void SetTilt(Ostra::Vector3 lookAtPosition, bool isInstant);

    Ostra::Ref<DetectHotspots> hotspotDetector;
    int id = -1;
    bool lockedPath = false;
    bool lockedPathCanReverse = false;
    float tankTurnFloat = 0.0f;
    // The run input toggles running.
    bool toggleRun = false;
    bool lockHotspotHeadTurning = false;
    Ostra::Ref<Ostra::Transform> firstPersonCameraTransform;
    Ostra::Ref<Kel::FirstPersonCamera> firstPersonCamera;
    bool prepareToJump = false;
    // The player's own hotspots are off while it is the active player.
    bool autoSyncHotspotState = true;
    std::vector<Ostra::Ref<Ostra::SkinnedMeshRenderer>> skinnedMeshRenderers;
    PlayerMoveLock runningLocked = PlayerMoveLock::Free;
    bool upMovementLocked = false;
    bool downMovementLocked = false;
    bool leftMovementLocked = false;
    bool rightMovementLocked = false;
    // Free aim is locked: the cursor moves freely in first person.
    bool freeAimLocked = false;
    bool jumpingLocked = false;
    // The legacy engine's jumping clip.
    std::shared_ptr<Ostra::AnimationClip> jumpAnim;

private:
    void SyncHotspotState();
};

} // namespace Kel
