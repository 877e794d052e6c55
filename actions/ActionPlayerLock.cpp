/*
 * Applies a set of optional locks to the current player in one call, without waiting. A setting of
 * NoChange leaves the player's value as it was, and the movement method and the settings decide
 * which of the others count. After the movement locks, Run either ties the player to movePath or
 * decides whether a path already in use may go on. The results are written to the player and to
 * PlayerInput, not kept in the action.
 */
#include "actions/ActionPlayerLock.h"

#include "actionlists/ActionFields.h"
#include "characters/Paths.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPlayerLock, "ActionPlayerLock")

namespace {

// Enabled refers to the control and not to the lock, so it writes false: doUpLock Enabled clears
// upMovementLocked, and Disabled sets it. NoChange matches neither branch and keeps the current
// value.
void Apply(LockType lock, bool& locked) {
    if (lock == LockType::Enabled)
        locked = false;
    else if (lock == LockType::Disabled)
        locked = true;
}

} // namespace

std::string ActionPlayerLock::Description() const {
    return "Locks and unlocks various aspects of Player control. When using Direct or First Person control, "
           "can "
           "also be used to specify a Path object to restrict movement to.";
}

void ActionPlayerLock::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "doUpLock", doUpLock);
    ActionFields::Enum(visitor, "doDownLock", doDownLock);
    ActionFields::Enum(visitor, "doLeftLock", doLeftLock);
    ActionFields::Enum(visitor, "doRightLock", doRightLock);
    ActionFields::Enum(visitor, "doRunLock", doRunLock);
    ActionFields::Enum(visitor, "doJumpLock", doJumpLock);
    ActionFields::Enum(visitor, "freeAimLock", freeAimLock);
    ActionFields::Enum(visitor, "cursorState", cursorState);
    ActionFields::Enum(visitor, "doGravityLock", doGravityLock);
    ActionFields::Enum(visitor, "doHotspotHeadTurnLock", doHotspotHeadTurnLock);
    ActionFields::Object(visitor, "movePath", movePath);
    visitor.Field("lockedPathCanReverse", lockedPathCanReverse);
}

float ActionPlayerLock::Run() {
    Player* player = KickStarter::player();
    if (player == nullptr) {
        LogWarning("No Player found!");
        return 0.0f;
    }
    const auto settings = KickStarter::settingsManager();
    // Without settings the method counts as PointAndClick, so the single lock applies and the jump
    // lock is skipped.
    const MovementMethod movement = settings ? settings->movementMethod : MovementMethod::PointAndClick;
    const bool singleLock = movement == MovementMethod::PointAndClick || movement == MovementMethod::Drag ||
                            movement == MovementMethod::StraightToCursor;
    LockType down = doDownLock, left = doLeftLock, right = doRightLock;
    // Here doUpLock stands for all four directions. If it is Disabled and doLeftLock is Enabled,
    // left still becomes Disabled and leftMovementLocked ends up true.
    if (singleLock) down = left = right = doUpLock;
    Apply(doUpLock, player->upMovementLocked);
    Apply(down, player->downMovementLocked);
    Apply(left, player->leftMovementLocked);
    Apply(right, player->rightMovementLocked);
    if (movement != MovementMethod::PointAndClick) Apply(doJumpLock, player->jumpingLocked);
    if (settings && settings->IsInFirstPerson()) Apply(freeAimLock, player->freeAimLocked);
    if (cursorState != LockType::NoChange)
        if (PlayerInput* input = KickStarter::playerInput())
            input->SetInGameCursorState(cursorState == LockType::Enabled);
    // The run lock is a PlayerMoveLock and not a LockType, so it is copied and doesn't go through
    // Apply.
    if (doRunLock != PlayerMoveLock::NoChange) player->runningLocked = doRunLock;

    if (Paths* path = movePath.Get()) {
        player->SetLockedPath(path, lockedPathCanReverse, PathSnapping::SnapToStart, 0);
        player->SetMoveDirectionAsForward();
    } else if (Paths* active = player->GetPath()) {
        // Follows the choice made above: under a single lock the other three settings are ignored,
        // so doLeftLock alone doesn't count as a change of movement.
        const bool changesMovement =
            singleLock ? doUpLock != LockType::NoChange
                       : doUpLock != LockType::NoChange || doDownLock != LockType::NoChange ||
                             doLeftLock != LockType::NoChange || doRightLock != LockType::NoChange;
        // A path survives only while the player is pathfinding, the movement locks are left at
        // NoChange and the run lock is AlwaysWalk or AlwaysRun; then just the speed changes. Any
        // other case ends the path, even if no lock was changed at all.
        if (!player->IsPathfinding() || changesMovement) {
            player->EndPath();
        } else if (doRunLock == PlayerMoveLock::AlwaysWalk) {
            // The path's speed and the player's flag are set together, so the move in progress
            // agrees with the new lock.
            active->pathSpeed = PathSpeed::Walk;
            player->isRunning = false;
        } else if (doRunLock == PlayerMoveLock::AlwaysRun) {
            active->pathSpeed = PathSpeed::Run;
            player->isRunning = true;
        } else {
            player->EndPath();
        }
    }
    // The member has the opposite sense to the setting: Enabled clears ignoreGravity.
    Apply(doGravityLock, player->ignoreGravity);
    if (SceneSettings::GetCameraPerspective() != CameraPerspective::TwoD && settings &&
        settings->playerFacesHotspots)
        Apply(doHotspotHeadTurnLock, player->lockHotspotHeadTurning);
    return 0.0f;
}

std::shared_ptr<ActionPlayerLock>
ActionPlayerLock::CreateNew(LockType movementLock, LockType jumpLock, LockType freeAimLock,
                            LockType cursorLock, PlayerMoveLock movementSpeedLock, LockType gravityLock,
                            LockType hotspotHeadTurnLock, Paths* limitToPath) {
    // The overloads are told apart by argument count, 7 or 8 here against 10 or 11 for the one
    // called, as only limitToPath has a default.
    return CreateNew(movementLock, movementLock, movementLock, movementLock, jumpLock, freeAimLock,
                     cursorLock, movementSpeedLock, gravityLock, hotspotHeadTurnLock, limitToPath);
}

std::shared_ptr<ActionPlayerLock>
ActionPlayerLock::CreateNew(LockType upMovementLock, LockType downMovementLock, LockType leftMovementLock,
                            LockType rightMovementLock, LockType jumpLock, LockType freeAimLock,
                            LockType cursorLock, PlayerMoveLock movementSpeedLock, LockType gravityLock,
                            LockType hotspotHeadTurnLock, Paths* limitToPath) {
    auto action = Action::CreateNew<ActionPlayerLock>();
    action->doUpLock = upMovementLock;
    action->doDownLock = downMovementLock;
    action->doLeftLock = leftMovementLock;
    action->doRightLock = rightMovementLock;
    action->doJumpLock = jumpLock;
    action->freeAimLock = freeAimLock;
    action->cursorState = cursorLock;
    action->doRunLock = movementSpeedLock;
    action->doGravityLock = gravityLock;
    action->doHotspotHeadTurnLock = hotspotHeadTurnLock;
    action->movePath = limitToPath;
    return action;
}

} // namespace Kel
