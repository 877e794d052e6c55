/*
 * Declares an action made up of separate lock settings for the player. The lock settings start as
 * NoChange, so a fresh action changes no lock, though Run may still end a path the player is on.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"
#include "characters/Player.h"

#include <memory>
#include <string>

namespace Kel {

class Paths;

// Locks and unlocks the player's movement directions, running, jumping, free aim, cursor, gravity
// and hotspot head turning, and can hold the player to a path.
class ActionPlayerLock : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionPlayerLock"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPlayerLock>(*this); }
    ActionCategory Category() const override { return ActionCategory::Player; }
    std::string Title() const override { return "Constrain"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    static std::shared_ptr<ActionPlayerLock> CreateNew(LockType movementLock, LockType jumpLock,
                                                       LockType freeAimLock, LockType cursorLock,
                                                       PlayerMoveLock movementSpeedLock, LockType gravityLock,
                                                       LockType hotspotHeadTurnLock,
                                                       Paths* limitToPath = nullptr);
    static std::shared_ptr<ActionPlayerLock> CreateNew(LockType upMovementLock, LockType downMovementLock,
                                                       LockType leftMovementLock, LockType rightMovementLock,
                                                       LockType jumpLock, LockType freeAimLock,
                                                       LockType cursorLock, PlayerMoveLock movementSpeedLock,
                                                       LockType gravityLock, LockType hotspotHeadTurnLock,
                                                       Paths* limitToPath = nullptr);

    // The four direction settings are read separately only when the movement method isn't
    // PointAndClick, Drag or StraightToCursor; with those three, doUpLock decides for all.
    LockType doUpLock = LockType::NoChange;
    LockType doDownLock = LockType::NoChange;
    LockType doLeftLock = LockType::NoChange;
    LockType doRightLock = LockType::NoChange;
    PlayerMoveLock doRunLock = PlayerMoveLock::NoChange;
    // Skipped by Run under PointAndClick.
    LockType doJumpLock = LockType::NoChange;
    // Applied only when the settings report first person.
    LockType freeAimLock = LockType::NoChange;
    // Goes to PlayerInput as a bool, true for Enabled; NoChange makes no call.
    LockType cursorState = LockType::NoChange;
    LockType doGravityLock = LockType::NoChange;
    // Takes effect only outside the TwoD camera perspective and with playerFacesHotspots set.
    LockType doHotspotHeadTurnLock = LockType::NoChange;
    // Read by Run directly, with no parameter or runtime copy in between.
    Ostra::Ref<Paths> movePath;
    // Has an effect only together with movePath.
    bool lockedPathCanReverse = false;
};

} // namespace Kel
