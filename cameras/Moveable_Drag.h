#pragma once

#include "cameras/DragBase.h"
#include "core/KelEnums.h"
#include "core/LerpUtils.h"
#include "platform/Collider.h"
#include "platform/Physics.h"
#include "platform/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kel {

class ActionListAsset;
class DragTrack;
class Interaction;

enum class DragMode { LockToTrack = 0, RotateOnly = 1, MoveAlongPlane = 2 };
enum class AlignDragMovement { AlignToCamera = 0, AlignToPlane = 1 };
enum class DragTrackDirection { NoRestriction = 0, ForwardOnly = 1, BackwardOnly = 2 };

// A draggable the player pushes around with a finger: along a plane through physics forces,
// turned in place, or locked to a track, where it keeps one degree of freedom, its track value.
// Scripts move it along its track automatically, put it on another track, and it runs action
// lists when moved and when let go.
class Moveable_Drag : public DragBase {
public:
    // An automatic move along the track towards a value.
    class AutoMoveTrackData {
    public:
        AutoMoveTrackData(float targetValue, float speed, int blockLayerMask, int snapID = -1)
            : targetValue(targetValue), speed(speed), blockLayerMask(blockLayerMask), snapID(snapID) {}

        void Update(DragTrack* track, Moveable_Drag* draggable) const;
        // Whether the move has arrived; within 0.01 of a snap point with an id its snap list runs
        // and the snap event is raised, once until re-armed.
        bool CheckForEnd(Moveable_Drag& draggable, bool beAccurate) const;
        void Stop(DragTrack* track, Moveable_Drag* draggable, bool snapToTarget) const;
        // Whether a contact with an object on this layer stops the move.
        bool Blocks(int layer) const { return (blockLayerMask & (1 << layer)) != 0; }

        float targetValue;
        float speed;
        int blockLayerMask;
        int snapID;
    };

    // A child's world placement.
    class ChildTransformData {
    public:
        ChildTransformData(Ostra::Vector3 position, Ostra::Quaternion rotation)
            : originalPosition(position), originalRotation(rotation) {}
        void UpdateTransform(Ostra::Transform& transform) const;

        Ostra::Vector3 originalPosition;
        Ostra::Quaternion originalRotation;
    };

    std::string_view TypeName() const override { return "Kel.Moveable_Drag"; }

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const Ostra::Collision& collision) override;

    void UpdateMovement() override;
    void _FixedUpdate() override;
    void DrawGrabIcon() override;
    void Grab(Ostra::Vector3 grabPosition) override;
    void LetGo(bool ignoreInteractions) override;
    void ApplyDragForce(Ostra::Vector3 force, Ostra::Vector3 mousePosition, float distanceToCamera) override;

    // Puts the object on a track at a position along it, or at the snap point with an id.
    void SnapToTrack(DragTrack* newTrack, float positionAlong);
    void SnapToTrackRegion(DragTrack* newTrack, int regionID);
    // The track value, plus the whole turns on a hinge.
    float GetPositionAlong() const;
    void AutoMoveAlongTrack(float targetTrackValue, float targetTrackSpeed, bool removePlayerControl);
    void AutoMoveAlongTrack(float targetTrackValue, float targetTrackSpeed, bool removePlayerControl,
                            int layerMask, int snapID);
    void StopAutoMove(bool snapToTarget);
    bool IsAutoMoving(bool beAccurate);
    // The screw direction: across the grab point.
    void UpdateScrewVector();
    void RunInteraction(bool onMove);
    void SetGravity(bool value);
    std::vector<ChildTransformData> GetChildTransforms() const;
    void SetChildTransforms(const std::vector<ChildTransformData>& childTransformData);

    float ColliderWidth() const { return colliderRadius; }
    bool UsesRigidbody() const { return _rigidbody && moveWithRigidbody; }
    // The speed of an automatic force of the given size without physics; none without a mass.
    float SimulatedSpeed(float amount) const { return simulatedMass > 0.0f ? amount / simulatedMass : 0.0f; }

    DragMode dragMode = DragMode::LockToTrack;
    Ostra::Ref<DragTrack> track;
    DragTrackDirection dragTrackDirection = DragTrackDirection::NoRestriction;
    bool retainOriginalTransform = false;
    bool setOnStart = true;
    float trackValueOnStart = 0.0f;
    bool applyGravity = false;
    ActionListSource actionListSource = ActionListSource::InScene;
    Ostra::Ref<Interaction> interactionOnMove;
    Ostra::Ref<Interaction> interactionOnDrop;
    std::shared_ptr<ActionListAsset> actionListAssetOnMove;
    std::shared_ptr<ActionListAsset> actionListAssetOnDrop;
    int moveParameterID = -1;
    int dropParameterID = -1;
    AlignDragMovement alignMovement = AlignDragMovement::AlignToCamera;
    Ostra::Ref<Ostra::Transform> plane;
    bool noGravityWhenHeld = true;
    bool moveWithRigidbody = true;
    Ostra::Vector3 grabPositionRelative;
    float simulatedMass = 0.2f;
    float colliderRadius = 0.5f;
    float grabDistance = 0.5f;
    float trackValue = 0.0f;
    // The screw direction, or on a hinge the grab point.
    Ostra::Vector3 dragVector;
    Ostra::Ref<Ostra::Collider> maxCollider;
    Ostra::Ref<Ostra::Collider> minCollider;
    int revolutions = 0;
    bool canPlayCollideSound = false;
    float screenToWorldOffset = 0.0f;
    float lastFrameTotalCursorPositionAlong = 0.0f;
    bool endLocked = false;
    std::optional<AutoMoveTrackData> activeAutoMove;
    bool canCallSnapEvents = true;
    int regionID = -1;
    Ostra::Vector3 thisFrameTorque;
    float toruqeDamping = 10.0f;
    LerpUtils::Vector3Lerp torqueDampingLerp;
    Ostra::Vector3 lastFrameForce;
    float lastFrameTrackValue = 0.0f;
    float lastFrameTotalPositionAlong = 0.0f;
    float heldIntensity = 0.0f;

private:
    Ostra::Routine InitToTrack();
    void PlayCollideSound();
};

} // namespace Kel
