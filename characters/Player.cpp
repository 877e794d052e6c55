/*
 * Runs a player character on top of the NPC and Char code: spawning and removal, the frame steps,
 * jumping, turning, locked paths, camera tilt and the save record. Much depends on whether this is
 * the active player: with switching allowed, an inactive one runs the NPC step and has its items
 * looked up in the save system. _Update reads input and picks the character state before
 * Char::_Update runs, while some rigidbody jumps wait for _FixedUpdate. Reversing a locked path
 * changes the path object's own type, which EndPath puts back. LoadData depends on its order of
 * steps.
 */
#include "characters/Player.h"

#include "actionlists/AssetLoader.h"
#include "cameras/FirstPersonCamera.h"
#include "characters/AnimEngine.h"
#include "characters/FollowSortingMap.h"
#include "characters/SortingMap.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/InvCollection.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/DetectHotspots.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "persistence/Serializer.h"
#include "platform/Animator.h"
#include "platform/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/Mathf.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

bool SwitchingAllowed() {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->playerSwitching == PlayerSwitching::Allow;
}

} // namespace

// Creation and enabling

void Player::Awake() {
    // Gathered once for Hide and Show; inactive children count too, and renderers added later are
    // not covered.
    skinnedMeshRenderers.clear();
    for (Ostra::SkinnedMeshRenderer* renderer : GetComponentsInChildren<Ostra::SkinnedMeshRenderer>(true))
        skinnedMeshRenderers.emplace_back(renderer);

    // Without a movement component no camera is looked up, and the tilt methods then do nothing or
    // report 0.
    if (KickStarter::playerMovement() != nullptr) {
        firstPersonCamera = GetComponentInChildren<Kel::FirstPersonCamera>(true);
        if (Kel::FirstPersonCamera* camera = firstPersonCamera.Get()) {
            firstPersonCameraTransform = &camera->transform();
        } else if (const auto moving = KickStarter::settingsManager();
                   moving && moving->movementMethod == MovementMethod::FirstPerson) {
            const Player* active = KickStarter::player();
            if (active == nullptr || active->FirstPersonCamera() == nullptr)
                KelDebug::LogWarning(
                    "Could not find a FirstPersonCamera script on the Player - one is necessary "
                    "for first-person movement.",
                    this);
        }
    }

    NPC::Awake();

    const auto settings = KickStarter::settingsManager();
    const AnimEngine* engine = GetAnimEngine();
    const DetectHotspots* detector = hotspotDetector.Get();
    // The placement check concerns only sprite-based characters that find hotspots by vicinity. A
    // detector on the sprite child passes, as does one nested deeper than a direct child of the
    // root.
    if (engine == nullptr || !engine->isSpriteBased || !settings ||
        settings->hotspotDetection != HotspotDetection::PlayerVicinity || detector == nullptr)
        return;
    if (spriteChild && &detector->transform() == spriteChild.Get()) return;
    if (!turn2DCharactersIn3DSpace) return;
    if (&detector->sceneObject() == &sceneObject())
        KelDebug::LogWarning(
            "The Player '" + sceneObject().name() +
                "' has a Hotspot Detector assigned, but it is on the root.  Either parent it to "
                "the 'sprite child' instead, or check 'Turn root object in 3D space?' in the "
                "Player Inspector.",
            this);
    else if (detector->transform().parent() == &transform())
        KelDebug::LogWarning(
            "The Player '" + sceneObject().name() +
                "' has a Hotspot Detector assigned, but it is a direct child of a 2D root.  "
                "Either parent it to the 'sprite child' instead, or check 'Turn root object in "
                "3D space?' in the Player Inspector.",
            this);
}

void Player::OnEnable() {
    Char::OnEnable();
    // The handler captures this, so OnDisable must remove it by owner. The direct call below
    // covers a player set before the handler was added.
    EventManager::OnSetPlayer.Add([this](Player*) { SyncHotspotState(); }, this);
    SyncHotspotState();
}

void Player::OnDisable() {
    EventManager::OnSetPlayer.RemoveOwner(this);
    Char::OnDisable();
}

// The active player's own hotspots are off, so that it can only interact with the others.
void Player::SyncHotspotState() {
    if (!autoSyncHotspotState || !SwitchingAllowed()) return;
    const bool active = IsActivePlayer();
    for (Hotspot* hotspot : GetComponentsInChildren<Hotspot>(true)) {
        if (active)
            hotspot->TurnOff();
        else
            hotspot->TurnOn();
    }
}

// Identity

bool Player::IsActivePlayer() const {
    return KickStarter::player() == this;
}

void Player::SetID(int value) {
    id = value;
    if (value < -1 && SwitchingAllowed())
        KelDebug::LogWarning(
            "The use of 'in-scene' local Players is not recommended when Player-switching is "
            "enabled - consider using the 'Player: Switch' Action to change Player instead.",
            this);
    // Taking an ID also loads its saved record at once, which moves the character and replaces its
    // path.
    if (SaveSystem* saves = KickStarter::saveSystem())
        for (PlayerData* record : saves->PlayerRecords())
            if (record->playerID == value) LoadData(*record);
}

Player* Player::SpawnFromTemplate(const std::shared_ptr<Ostra::Template>& playerTemplate, int ID) {
    if (!playerTemplate) return nullptr;
    Ostra::SceneObject* object = playerTemplate->Instantiate();
    if (object == nullptr) return nullptr;
    Player* player = object->GetComponent<Player>();
    if (player == nullptr) {
        KelDebug::LogWarning("Cannot spawn Player from template '" + playerTemplate->name() +
                             "' because it has no Player component.");
        Ostra::DestroyImmediate(object);
        return nullptr;
    }
    object->SetName(playerTemplate->name());
    // The ID comes before the spawn event, so listeners see the player with any saved record
    // already loaded.
    player->SetID(ID);
    if (ID < 0)
        KelDebug::Log("Spawned instance of Player '" + player->name() + "' into scene " +
                          object->scene().name() + ".",
                      player);
    else
        KelDebug::Log("Spawned instance of Player '" + player->name() + "'.", player);
    if (EventManager* eventManager = KickStarter::eventManager()) eventManager->Call_OnPlayerSpawn(player);
    return player;
}

void Player::RemoveFromScene() {
    // Announced while the player is still whole.
    if (EventManager* eventManager = KickStarter::eventManager()) eventManager->Call_OnPlayerRemove(this);
    StopSpeaking();
    // Held objects go before the loops below, which would otherwise hide those still among the
    // children and make their colliders triggers.
    ReleaseHeldObjects();
    // Destroy takes effect later than this call, so the player is made invisible and passable for
    // the time left. The CharacterController is left out of the trigger change.
    for (Ostra::Renderer* renderer : GetComponentsInChildren<Ostra::Renderer>(true))
        renderer->SetEnabled(false);
    for (Ostra::Collider* collider : GetComponentsInChildren<Ostra::Collider>(true))
        if (dynamic_cast<Ostra::CharacterController*>(collider) == nullptr) collider->SetIsTrigger(true);
    Ostra::Destroy(&sceneObject());
}

// Frame steps

void Player::_Update() {
    if (DetectHotspots* detector = hotspotDetector.Get()) detector->_Update();
    // An inactive player takes no input here: it runs the NPC step and the shared step, and is
    // done.
    if (!IsActivePlayer()) {
        NPCUpdate();
        Char::_Update();
        return;
    }
    const StateHandler* handler = KickStarter::stateHandler();
    const auto settings = KickStarter::settingsManager();
    const bool inGameplay = handler != nullptr && handler->IsInGameplay();
    const bool movementOn = handler == nullptr || !handler->MovementIsOff();

    if (Kel::FirstPersonCamera* camera = firstPersonCamera.Get(); camera != nullptr && movementOn)
        camera->_UpdateFPCamera();

    bool jumped = false;
    PlayerInput* input = KickStarter::playerInput();
    if (input != nullptr && input->InputGetButtonDown("Jump") && inGameplay &&
        motionControl == MotionControl::Automatic && movementOn && !jumpingLocked)
        jumped = Jump();

    // Chooses the state for this frame. Without a path, a moving player slows down outside
    // gameplay unless the game is paused; a paused path leaves the state alone.
    Paths* path = GetPath();
    if (path == nullptr || pausePath) {
        if (charState == CharState::Move && path == nullptr && !inGameplay &&
            !(handler != nullptr && handler->IsPaused()))
            StartDecelerating();
    } else if (IsTurningBeforeWalking()) {
        if (charState == CharState::Custom)
            charState = CharState::Idle;
        else if (charState == CharState::Move)
            StartDecelerating();
    } else if (handler != nullptr && handler->IsInCutscene() && !lockedPath) {
        // A cutscene drives the player along its path whatever the movement method, except on a
        // locked path.
        charState = CharState::Move;
    } else if (settings) {
        const MovementMethod method = settings->movementMethod;
        // Otherwise a path sets the player moving only under methods that follow computed routes,
        // or on the way to a hotspot. Under Direct control the state is left alone, so having a
        // locked path does not by itself start a walk here.
        const bool followsRoutes =
            method == MovementMethod::PointAndClick || method == MovementMethod::None ||
            (method == MovementMethod::StraightToCursor &&
             (settings->singleTapStraight || settings->pathfindUpdateFrequency > 0.0f));
        if (followsRoutes || IsMovingToHotspot()) charState = CharState::Move;
    }

    // On the jump's own frame the player may still touch the ground, so jumped keeps isJumping
    // from being cleared straight away.
    if (!jumped && isJumping && IsGrounded()) isJumping = false;
    Char::_Update();
}

void Player::_FixedUpdate() {
    if (prepareToJump) {
        // Cleared before the push, so one jump gives one impulse however many fixed steps follow.
        prepareToJump = false;
        const auto settings = KickStarter::settingsManager();
        if (Ostra::Rigidbody* body = _rigidbody.Get())
            body->AddForce(Ostra::Vector3::up() * (settings ? settings->jumpSpeed : 0.0f),
                           Ostra::ForceMode::Impulse);
    }
    Char::_FixedUpdate();
}

void Player::Accelerate() {
    if (!IsActivePlayer()) {
        Char::Accelerate();
        return;
    }
    float targetSpeed = GetTargetSpeed();
    if (AccurateDestination() && WillStopAtNextNode()) {
        AccurateAcc(targetSpeed, false);
        return;
    }
    const auto settings = KickStarter::settingsManager();
    const StateHandler* handler = KickStarter::stateHandler();
    const PlayerInput* input = KickStarter::playerInput();
    // A weak push lowers the target speed by up to half a unit: key strength 1 takes off nothing,
    // 0.5 takes off 0.25 and 0 takes off 0.5. It is a fixed amount, not a share of the speed.
    if (settings && settings->magnitudeAffectsDirect && settings->movementMethod == MovementMethod::Direct &&
        handler != nullptr && handler->IsInGameplay() && !IsMovingToHotspot() && input != nullptr)
        targetSpeed -= (1.0f - input->moveKeys.magnitude()) * 0.5f;
    moveSpeed = moveSpeedLerp.Update(moveSpeed, targetSpeed, acceleration);
}

// Jumping and turning

bool Player::Jump() {
    // A jump needs ground contact and no current path; the return value says whether one began,
    // and _Update relies on it.
    if (isJumping) return false;
    if (IsGrounded() && GetPath() == nullptr) {
        const auto settings = KickStarter::settingsManager();
        const float jumpSpeed = settings ? settings->jumpSpeed : 4.0f;
        EventManager* events = KickStarter::eventManager();
        if (Ostra::CharacterController* controller = _characterController.Get()) {
            isJumping = true;
            // The controller works with a tenth of the jump speed: a setting of 4 gives 0.4, and a
            // 0.02 second frame lifts the player by 0.008 here.
            simulatedVerticalSpeed = jumpSpeed * 0.1f;
            controller->Move(Ostra::Vector3::up() * (simulatedVerticalSpeed * Ostra::Time::deltaTime()));
            if (events != nullptr) events->Call_OnPlayerJump(this);
            return true;
        }
        Ostra::Rigidbody* body = _rigidbody.Get();
        if (body != nullptr && !body->isKinematic()) {
            // A body moved by physics gets its push in _FixedUpdate; otherwise the upward velocity
            // is set here at once.
            if (useRigidbodyForMovement)
                prepareToJump = true;
            else
                body->SetVelocity(Ostra::Vector3::up() * jumpSpeed);
            isJumping = true;
            if (ignoreGravity)
                KelDebug::LogWarning(
                    sceneObject().name() +
                        " is jumping - but 'Ignore gravity?' is enabled in the Player Inspector. Is "
                        "this correct?",
                    this);
            if (events != nullptr) events->Call_OnPlayerJump(this);
            return true;
        }
        if (motionControl != MotionControl::Automatic) return false;
        // Nothing jumps here, so nothing announces a jump.
        Ostra::Debug::Log(body != nullptr ? "Player cannot jump without a non-kinematic Rigidbody component."
                                          : "Player cannot jump without a Rigidbody component.",
                          this);
        return false;
    }
    if (!_collider) Ostra::Debug::Log(sceneObject().name() + " has no Collider component", this);
    return false;
}

void Player::TankTurnLeft(float intensity) {
    // For an intensity from 0 to 1 the look direction slides from straight ahead to fully left;
    // 0.25 mixes 0.75 forward with 0.25 left. Left turns count as negative in the turn value.
    tankTurning = true;
    tankTurnFloat = turnFloat = -intensity;
    lookDirection = TransformForward() * (1.0f - intensity) - TransformRight() * intensity;
}

void Player::TankTurnRight(float intensity) {
    tankTurning = true;
    tankTurnFloat = turnFloat = intensity;
    lookDirection = TransformForward() * (1.0f - intensity) + TransformRight() * intensity;
}

void Player::StopTankTurning() {
    // Looking where the character already faces leaves no turn to finish. tankTurnFloat keeps its
    // last value, which GetTurnFloat ignores from here on.
    lookDirection = TransformForward();
    tankTurning = false;
}

float Player::GetTurnFloat() const {
    // While tank turning, the stored value wins, so a later change to turnFloat does not show.
    return tankTurning ? tankTurnFloat : turnFloat;
}

// One locked direction is enough to rule out direct control, as is a missing state handler or
// settings manager.
bool Player::CanBeDirectControlled() const {
    const StateHandler* handler = KickStarter::stateHandler();
    const auto settings = KickStarter::settingsManager();
    if (handler == nullptr || handler->gameState() != GameState::Normal || !settings) return false;
    if (settings->movementMethod != MovementMethod::Direct &&
        settings->movementMethod != MovementMethod::FirstPerson)
        return false;
    return !upMovementLocked && !downMovementLocked && !leftMovementLocked && !rightMovementLocked;
}

void Player::Hide() {
    for (const auto& renderer : skinnedMeshRenderers)
        if (renderer) renderer->SetEnabled(false);
}

void Player::Show() {
    for (const auto& renderer : skinnedMeshRenderers)
        if (renderer) renderer->SetEnabled(true);
}

// Locked paths

void Player::SetLockedPath(Paths* pathOb, bool canReverse, PathSnapping pathSnapping, int startingNode) {
    const auto settings = KickStarter::settingsManager();
    if (!settings || (settings->movementMethod != MovementMethod::Direct &&
                      settings->movementMethod != MovementMethod::FirstPerson)) {
        KelDebug::LogWarning("Path-constrained player movement is only available with Direct control.", this);
        return;
    }
    if (pathOb == nullptr) return;
    lockedPath = true;
    // Remembered because reversing rewrites the path's own type; EndPath writes this value back to
    // the path.
    lockedPathType = pathOb->pathType;
    lockedPathCanReverse = settings->movementMethod == MovementMethod::Direct && canReverse;
    isRunning = pathOb->pathSpeed == PathSpeed::Run;

    int node = startingNode;
    // SnapToStart takes node 0, SnapToNode the given one, and the other modes the node nearest to
    // the player.
    if (pathSnapping == PathSnapping::SnapToStart)
        node = 0;
    else if (pathSnapping != PathSnapping::SnapToNode)
        node = pathOb->GetNearestNode(transform().position());
    const int count = static_cast<int>(pathOb->nodes.size());
    // Catches an empty path too: its nearest node is reported as 0 while the count is 0.
    if (node < 0 || node >= count) {
        lockedPath = false;
        KelDebug::LogWarning("Cannot lock Player to path '" + pathOb->name() + "' - invalid node index " +
                                 std::to_string(node),
                             this);
        return;
    }
    if (pathSnapping != PathSnapping::None) {
        Ostra::Vector3 snapped = pathOb->nodes[static_cast<std::size_t>(node)];
        // A path that does not affect this axis keeps the player's present z in 2D or y in 3D.
        if (!pathOb->affectY) {
            if (SceneSettings::IsOstra2D())
                snapped.z = transform().position().z;
            else
                snapped.y = transform().position().y;
        }
        Teleport(snapped);
    }
    int next = node + 1;
    // On the last of four nodes, 3, a loop continues at 0; other types keep 3 as the target.
    if (next >= count) next = pathOb->pathType == Kel_PathType::Loop ? 0 : node;
    SetPath(pathOb, next, node);
    charState = CharState::Idle;
}

void Player::ReverseDirectPathDirection() {
    Paths* path = GetPath();
    if (!lockedPath || !lockedPathCanReverse || path == nullptr) return;
    const int last = static_cast<int>(path->nodes.size()) - 1;
    // Turning round also swaps the target for the node behind: between 2 and 3 of five nodes,
    // target 3 becomes 2. Going below 0 wraps to the last node, and going past the last wraps to
    // 0.
    if (path->pathType == Kel_PathType::Loop || path->pathType == Kel_PathType::ForwardOnly) {
        path->pathType = Kel_PathType::ReverseOnly;
        if (--targetNode < 0) targetNode = last;
    } else if (path->pathType == Kel_PathType::ReverseOnly) {
        // A loop comes back as ForwardOnly; that it loops is still held in lockedPathType.
        path->pathType = Kel_PathType::ForwardOnly;
        if (++targetNode > last) targetNode = 0;
    } else {
        return;
    }
    PathUpdate();
}

void Player::EndPath(Paths* optionalPath, bool stopTurningToo) {
    if (lockedPath) {
        // Restored before the base class ends the path, so the path object is left with the type
        // it had when locked.
        if (Paths* path = GetPath()) path->pathType = lockedPathType;
        lockedPath = false;
    }
    Char::EndPath(optionalPath, stopTurningToo);
}

// Head turning

void Player::SetHeadTurnTarget(Ostra::Transform* _headTurnTarget, Ostra::Vector3 targetOffset, bool isInstant,
                               HeadFacing _headFacing) {
    // With the lock on, a hotspot request also clears a hotspot turn already under way; other
    // kinds of facing pass through.
    if (IsActivePlayer() && _headFacing == HeadFacing::Hotspot && lockHotspotHeadTurning) {
        ClearHeadTurnTarget(false, HeadFacing::Hotspot);
        return;
    }
    Char::SetHeadTurnTarget(_headTurnTarget, targetOffset, isInstant, _headFacing);
}

// Items and hotspots

std::shared_ptr<InvCollection> Player::Inventory() const {
    SaveSystem* saves = KickStarter::saveSystem();
    // An inactive player's items are looked up in the save system under its ID; the runtime
    // inventory serves the other cases.
    if (SwitchingAllowed() && !IsActivePlayer() && saves != nullptr) return saves->GetItemsFromPlayer(id);
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory())
        return inventory->PlayerInvCollectionPtr();
    // A new empty collection keeps this last result non-null; items put into it are not kept by
    // the player.
    return std::make_shared<InvCollection>();
}

Ostra::Transform* Player::FirstPersonCamera() const {
    return firstPersonCameraTransform.Get();
}

void Player::SetFirstPersonCamera(Ostra::Transform* camera) {
    // Replaces only the transform; the tilt methods keep to the camera component found in Awake.
    firstPersonCameraTransform = camera;
}

Kel::FirstPersonCamera* Player::FirstPersonCameraComponent() const {
    return firstPersonCamera.Get();
}

bool Player::IsTilting() const {
    const Kel::FirstPersonCamera* camera = firstPersonCamera.Get();
    return camera != nullptr && camera->IsTilting();
}

float Player::GetTilt() const {
    const Kel::FirstPersonCamera* camera = firstPersonCamera.Get();
    return camera != nullptr ? camera->GetTilt() : 0.0f;
}

void Player::SetTilt(float pitchAngle, bool isInstant) {
    if (Kel::FirstPersonCamera* camera = firstPersonCamera.Get()) camera->SetPitch(pitchAngle, isInstant);
}

void Player::SetTilt(Ostra::Vector3 lookAtPosition, bool isInstant) {
    Kel::FirstPersonCamera* camera = firstPersonCamera.Get();
    if (camera == nullptr) return;
    Ostra::Transform& view = camera->transform();
    if (isInstant) {
        const Ostra::Vector3 towards = (lookAtPosition - view.position()).normalized();
        // Looking up is a negative pitch: a point one unit ahead and one up has y 0.707, which
        // gives -45. The clamp keeps rounding past 1 from turning asin into NaN.
        camera->SetPitch(-std::asin(std::clamp(towards.y, -1.0f, 1.0f)) * Ostra::Mathf::Rad2Deg, true);
        return;
    }
    // Read the pitch a look at the point would give, then put the rotation back.
    const Ostra::Quaternion rotation = view.rotation();
    view.LookAt(lookAtPosition);
    float pitch = view.localEulerAngles().x;
    // Angles above 180 become negative, so 350 turns into -10, the same signed form the instant
    // branch passes to SetPitch.
    if (pitch > 180.0f) pitch -= 360.0f;
    view.SetRotation(rotation);
    camera->SetPitch(pitch, false);
}

bool Player::IsMovingToHotspot() const {
    const PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction != nullptr && interaction->GetHotspotMovingTo() != nullptr;
}

// The save record

PlayerData& Player::SaveData(PlayerData& playerData) {
    // A pointer, because the animation engine may hand back a different record; later fields go to
    // that one, and callers must use the returned reference.
    PlayerData* record = &playerData;
    record->playerID = id;
    record->SetPlayerPosition(transform().position());
    record->playerRotY = TransformRotation().eulerAngles().y;

    record->playerUpLock = upMovementLocked;
    record->playerDownLock = downMovementLocked;
    record->playerLeftlock = leftMovementLocked;
    record->playerRightLock = rightMovementLocked;
    record->playerRunLock = static_cast<int>(runningLocked);
    record->playerFreeAimLock = freeAimLocked;

    if (AnimEngine* engine = GetAnimEngine()) record = &engine->SavePlayerData(*record, this);
    SaveCharacterState(*record, PlayerData::characterNames);

    if (Paths* path = GetPath()) {
        if (path == ownPath.Get()) {
            record->playerLockedPath = false;
        } else {
            // LoadData looks at path data before the path's ID, so the data is emptied for a path
            // other than the player's own; otherwise the ID would be passed over.
            record->playerPathData.clear();
            record->playerActivePath = Serializer::GetConstantID(&path->sceneObject());
            record->playerLockedPath = lockedPath;
            record->playerLockedPathReversing = lockedPathCanReverse;
            record->playerLockedPathType = static_cast<int>(lockedPathType);
        }
    }
    if (Paths* last = GetLastPath())
        record->lastPlayerActivePath = Serializer::GetConstantID(&last->sceneObject());

    record->playerIgnoreGravity = ignoreGravity;
    record->playerLockHotspotHeadTurning = lockHotspotHeadTurning;

    SaveHeadAndSortingMap(*record, "Player");
    // The active player follows no one.
    if (SaveFollow(*record, !IsActivePlayer()))
        record->followAcrossScenes = record->followTargetIsPlayer && followAcrossScenes;
    return *record;
}

void Player::LoadData(PlayerData& playerData) {
    upMovementLocked = playerData.playerUpLock;
    downMovementLocked = playerData.playerDownLock;
    leftMovementLocked = playerData.playerLeftlock;
    rightMovementLocked = playerData.playerRightLock;
    runningLocked = static_cast<PlayerMoveLock>(playerData.playerRunLock);
    freeAimLocked = playerData.playerFreeAimLock;
    charState = playerData.inCustomCharState ? CharState::Custom : CharState::Idle;

    // Has to precede the position read below, which uses the updated record.
    playerData.UpdateFromTempPosition(this);
    Teleport(playerData.PlayerPosition());
    SetRotation(playerData.playerRotY);
    SetMoveDirectionAsForward();

    walkSpeedScale = playerData.playerWalkSpeed;
    runSpeedScale = playerData.playerRunSpeed;
    if (AnimEngine* engine = GetAnimEngine()) engine->LoadPlayerData(playerData, this);
    SetName(playerData.playerSpeechLabel, playerData.playerDisplayLineID);
    LoadCharacterState(playerData, PlayerData::characterNames);
    LoadFollow(playerData, playerData.followAcrossScenes);

    Halt(true);
    ForceIdle();

    Paths* own = ownPath.Get();
    Paths* authored = playerData.playerActivePath != 0
                          ? ConstantID::GetComponent<Paths>(playerData.playerActivePath)
                          : nullptr;
    // Saved node data wins and is restored onto the player's own path; failing that, the path
    // found by ID is used, and with neither the player stands idle.
    if (!playerData.playerPathData.empty() && own != nullptr) {
        Serializer::RestorePathData(own, playerData.playerPathData);
        SetPath(own, playerData.playerTargetNode, playerData.playerPrevNode, playerData.playerPathAffectY);
        lockedPath = false;
        isRunning = playerData.playerIsRunning;
    } else if (authored != nullptr) {
        lockedPath = playerData.playerLockedPath;
        if (!lockedPath) {
            SetPath(authored, playerData.playerTargetNode, playerData.playerPrevNode);
        } else {
            // SetLockedPath stores the type it finds and moves the player to node 0, so the saved
            // type, position, rotation and nodes are applied after it. Applied earlier, they would
            // be overwritten.
            authored->pathType = Kel_PathType::ForwardOnly;
            SetLockedPath(authored, playerData.playerLockedPathReversing, PathSnapping::SnapToStart, 0);
            lockedPathType = static_cast<Kel_PathType>(playerData.playerLockedPathType);
            Teleport(playerData.PlayerPosition());
            SetRotation(playerData.playerRotY);
            targetNode = playerData.playerTargetNode;
            prevNode = playerData.playerPrevNode;
        }
    } else {
        Halt(true);
        ForceIdle();
    }
    if (playerData.lastPlayerActivePath != 0)
        if (Paths* last = ConstantID::GetComponent<Paths>(playerData.lastPlayerActivePath))
            SetLastPath(last, playerData.lastPlayerTargetNode, playerData.lastPlayerPrevNode);

    lockHotspotHeadTurning = playerData.playerLockHotspotHeadTurning;
    ignoreGravity = playerData.playerIgnoreGravity;
    LoadHeadSortingAndDirections(playerData);
    // A zero-length update lets the animator take up the loaded values now, without time passing.
    if (Ostra::Animator* animator = GetAnimator()) animator->Update(0.0f);
}

} // namespace Kel
