/*
 * Declares the trigger component and the record it keeps for each object whose position it
 * follows. Under RigidbodyCollision the physics callbacks drive the trigger and detects selects
 * the objects; under TransformPosition _Update drives it, and obsToDetect and the player flags
 * select them. A record does its own comparison with the previous test, then calls back into the
 * trigger to check the object and run the list.
 */
#pragma once

#include "actionlists/ActionList.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <string>
#include <vector>

namespace Ostra {
class Collider;
class Collider2D;
} // namespace Ostra

namespace Kel {

class Kel_Trigger;
class Player;

enum class TriggerDetects {
    Player = 0,
    AnyObjectWithComponent = 1,
    AnyObject = 2,
    SetObject = 3,
    AnyObjectWithTag = 4
};
enum class TriggerReacts { OnlyDuringGameplay = 0, OnlyDuringCutscenes = 1, DuringCutscenesAndGameplay = 2 };
enum class TriggerDetectionMethod { RigidbodyCollision = 0, TransformPosition = 1 };

// One object a position trigger follows, and whether it was inside at the last test.
class PositionDetectObject {
public:
    // The active player, taken afresh at each test.
    PositionDetectObject() = default;
    // The ID -2 keeps Process from swapping this fixed object for the active player, which it does
    // for -1.
    explicit PositionDetectObject(Ostra::SceneObject* sceneObject) : obToDetect(sceneObject), playerID(-2) {}
    explicit PositionDetectObject(Player* player);

    bool IsForObject(const Ostra::SceneObject* sceneObject) const;
    void Process(Kel_Trigger& trigger);
    void OnTurnOff() { lastFrameWithin = false; }
    bool DetermineValidity(bool thisFrameWithin, int triggerType) const;

    Ostra::Ref<Ostra::SceneObject> obToDetect;
    bool lastFrameWithin = false;
    // Holds -1 to follow the active player, -2 for a plain object, or the ID of the given player.
    int playerID = -1;
};

// A volume that runs its action list when a chosen kind of object enters, stays in or leaves it.
class Kel_Trigger : public ActionList {
public:
    std::string_view TypeName() const override { return "Kel.Kel_Trigger"; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(Ostra::Collider& other) override;
    void OnTriggerStay(Ostra::Collider& other) override;
    void OnTriggerExit(Ostra::Collider& other) override;
    void OnTriggerEnter2D(Ostra::Collider2D& other) override;
    void OnTriggerStay2D(Ostra::Collider2D& other) override;
    void OnTriggerExit2D(Ostra::Collider2D& other) override;

    void InitTrigger();
    void _Update();
    bool IsObjectCorrect(Ostra::SceneObject* sceneObject) const;
    void Interact() override;
    // Null means that no object caused the run.
    void Interact(Ostra::SceneObject* collisionOb);
    bool IsOn() const;
    void TurnOn();
    void TurnOff();
    bool CheckForPoint(Ostra::Vector3 point) const;
    void OnPlayerSpawn(Player* player);
    void OnPlayerRemove(Player* player);

    TriggerDetects detects = TriggerDetects::Player;
    // Read only in collision mode with SetObject.
    Ostra::Ref<Ostra::SceneObject> obToDetect;
    // Pieces separated by ";", read as component names or as tags depending on detects.
    std::string detectComponent;
    // 0: on entering, 1: while inside, 2: on leaving.
    int triggerType = 0;
    bool cancelInteractions = false;
    TriggerReacts triggerReacts = TriggerReacts::OnlyDuringGameplay;
    TriggerDetectionMethod detectionMethod = TriggerDetectionMethod::RigidbodyCollision;
    bool detectsPlayer = true;
    bool detectsAllPlayers = false;
    // Used only in position mode; empty references are skipped when the entries are built.
    std::vector<Ostra::Ref<Ostra::SceneObject>> obsToDetect;
    // The asset parameter that receives the object; a negative value turns this off.
    int sceneObjectParameterID = -1;
    Ostra::Ref<Ostra::Collider2D> _collider2D;
    Ostra::Ref<Ostra::Collider> _collider;
    // Rebuilt by InitTrigger in position mode, so changes to obsToDetect take effect only after
    // that call.
    std::vector<PositionDetectObject> positionDetectObjects;

private:
    void OnReport(int reportType, Ostra::SceneObject& other);
    bool FollowsAllPlayers() const;
};

} // namespace Kel
