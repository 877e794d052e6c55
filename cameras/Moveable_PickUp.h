#pragma once

#include "cameras/DragBase.h"
#include "core/KelEnums.h"

#include <memory>

namespace Kel {

class ActionListAsset;
class Interaction;

// A draggable the player lifts with a touch and carries in front of the camera: it floats at a
// distance under the finger, can be turned in place, drawn nearer or pushed away, and thrown. It
// moves only through its rigid body.
class Moveable_PickUp : public DragBase {
public:
    // How fast the hold point follows the finger, per physics step.
    static constexpr float movementFactor = 10.0f;

    std::string_view TypeName() const override { return "Kel.Moveable_PickUp"; }

    void Awake() override;
    void Start() override;
    // The timed moves, then the throw, rotate and zoom buttons while held.
    void Update() override;
    // Follows the finger while held.
    void LateUpdate() override;

    void UpdateMovement() override;
    bool CanToggleCursor() const override { return !isChargingThrow && !inRotationMode; }
    void Grab(Ostra::Vector3 grabPosition) override;
    void LetGo(bool ignoreInteractions) override;
    void ApplyDragForce(Ostra::Vector3 force, Ostra::Vector3 screenMousePosition,
                        float distanceToCamera) override;

    void ChargeThrow();
    void ReleaseThrow();
    void SetRotationMode(bool on);
    // The zoom axis changes the hold distance, within the zoom limits.
    void UpdateZoom();
    void RunInteraction(bool onGrab);
    Ostra::Vector3 GetWorldMousePosition();
    float GetAlignedDistance(Ostra::Vector3 _screenMousePosition) const;
    void UpdateFixedJoint();
    Ostra::Vector3 FixedJointPosition() const;
    // Moves the body towards a point, stopping at the first other collider on the way.
    void SetFixedJointPosition(Ostra::Vector3 target);
    // A joint holding the object broke.
    void UnsetFixedJoint() { isHeld = false; }

    bool allowRotation = false;
    bool allowThrow = false;
    float chargeTime = 0.5f;
    float pullbackDistance = 0.6f;
    float throwForce = 400.0f;
    bool autoSetConstraints = true;
    float maxAngularVelocity = 7.0f;
    float maxDistance = 1.0f;
    float minDistance = 0.2f;
    ActionListSource actionListSource = ActionListSource::InScene;
    Ostra::Ref<Interaction> interactionOnGrab;
    Ostra::Ref<Interaction> interactionOnDrop;
    std::shared_ptr<ActionListAsset> actionListAssetOnGrab;
    std::shared_ptr<ActionListAsset> actionListAssetOnDrop;
    int moveParameterID = -1;
    int dropParameterID = -1;
    float initialLift = 0.05f;
    bool isChargingThrow = false;
    float throwCharge = 0.0f;
    float chargeStartTime = 0.0f;
    bool inRotationMode = false;
    float originalDistanceToCamera = 0.0f;
    Ostra::Vector3 currentTorque;
    // The finger's screen point (x, y) and the hold depth (z).
    Ostra::Vector3 screenMousePosition;
    Ostra::Vector3 worldMousePosition;
    // The hold point's smoothed velocity, for the momentum at release.
    Ostra::Vector3 deltaMovement;
    bool cursorUnlockedWhenRotate = false;
    Ostra::Vector2 lockedScreenOffset;
    Ostra::Vector2 startRotationMousePosition;

private:
    void RestoreDrag();
};

} // namespace Kel
