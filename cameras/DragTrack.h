#pragma once

#include "core/KelEnums.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

#include <memory>
#include <vector>

namespace Ostra {
class PhysicsMaterial;
} // namespace Ostra

namespace Kel {

class ActionListAsset;
class Cutscene;
class DragTrack;
class Moveable_Drag;

// DragVector projects the drag force onto the track; CursorPosition makes the track value follow
// the touch point projected onto the track on screen.
enum class DragMovementCalculation { DragVector = 0, CursorPosition = 1 };

// A track reachable from a snap point.
class TrackSnapConnection {
public:
    // The connected track takes connections and has a snap point to arrive at.
    bool IsValid() const;
    // How well the drag points along the connected track: the larger the force's dot product
    // (DragVector), or the nearer the track passes to the finger on screen (CursorPosition).
    float EvaluateInputScore(DragMovementCalculation dragMovementCalculation, Moveable_Drag* draggable,
                             Ostra::Vector3 dragForce) const;
    // Puts the draggable on the connected track at its enabled snap point nearest the draggable.
    void MakeConnection(Moveable_Drag* draggable) const;

    Ostra::Ref<DragTrack> connectedTrack;
};

// A point of a track that free objects snap to, and the region around it with its own sound,
// action list and connections to other tracks.
class TrackSnapData {
public:
    // The id is the lowest that none of the existing ones takes.
    TrackSnapData(float positionAlong, const std::vector<int>& idArray);

    bool IsEnabled() const { return !isDisabled; }
    Ostra::Vector3 GetWorldPosition(const DragTrack& track) const;
    // The signed difference to a track value inside the region, else infinity.
    float GetDistanceFrom(float trackValue) const;
    bool IsWithinRegion(float trackValue) const;
    void MoveTo(Moveable_Drag* draggable, float speed) const;
    void RunSnapCutscene(ActionListSource actionListSource) const;
    void EvaluateConnectionPoints(DragTrack* track, Moveable_Drag* draggable, Ostra::Vector3 dragForce) const;

    // A disabled point still draws released objects to itself, but forms no region, runs no snap
    // list, raises no snap event and offers and takes no connections.
    bool isDisabled = false;
    float positionAlong = 0.0f;
    // Half the region's width, in track value.
    float width = 0.1f;
    int id = 0;
    std::vector<TrackSnapConnection> connections;
    Ostra::Ref<Cutscene> cutsceneOnSnap;
    std::shared_ptr<Ostra::AudioClip> soundOnEnter;
    std::shared_ptr<ActionListAsset> actionListAssetOnSnap;
};

// Base of the tracks that keep a track-locked draggable to one degree of freedom, its track value
// from 0 (start) to 1 (end). The kinds map the object's placement to the value and back and turn
// drags into motion along the track; this base holds the snap points, the regions and their
// sounds, the connections to other tracks and the collision rules of a track-locked object.
class DragTrack : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.DragTrack"; }

    virtual bool TypeSupportsSnapConnections() const { return false; }
    virtual float GetDecimalAlong(Moveable_Drag* draggable) const;
    virtual void SetPositionAlong(float proportionAlong, Moveable_Drag* draggable);
    virtual void Connect(Moveable_Drag*) {}
    virtual void ApplyDragForce(Ostra::Vector3, Moveable_Drag*) {}
    virtual float GetScreenPointProportionAlong(Ostra::Vector2, Ostra::Vector3, Moveable_Drag*) const {
        return 0.0f;
    }
    virtual void ApplyAutoForce(float, float, Moveable_Drag*, bool) {}
    virtual void UpdateDraggable(Moveable_Drag* draggable);
    virtual void SnapToTrack(Moveable_Drag*, bool) {}
    virtual bool IconIsStationary() const { return false; }
    virtual Ostra::Vector3 GetGizmoPosition(float proportionAlong) const;
    virtual Ostra::Vector3 GetForceToPosition(Moveable_Drag*, float) const { return Ostra::Vector3::zero(); }
    virtual float GetMoveSoundIntensity(float) const { return 0.0f; }
    virtual float GetForceDotProduct(Ostra::Vector3, Moveable_Drag*) const { return 0.0f; }
    virtual void AssignColliders(Moveable_Drag* draggable);
    virtual bool Loops() const { return false; }
    virtual bool UsesEndColliders() const { return false; }

    // Destroys the draggable's end colliders, when it moves to another track.
    void OnDisconnect(Moveable_Drag* draggable);
    // The snap check at release.
    void OnLetGo(Moveable_Drag* draggable) { DoSnapCheck(draggable); }
    // Screen distance from the point to the track point nearest it on screen.
    float GetMinDistanceToScreenPoint(Ostra::Vector2 point) const;
    // The first snap point with the id, or none.
    TrackSnapData* GetSnapData(int regionID);
    const TrackSnapData* GetSnapData(int regionID) const;
    // The snap point's position along the track; 0, with a warning, when there is none.
    float GetRegionPositionAlong(int regionID) const;
    bool IsWithinTrackRegion(float trackValue, int regionID) const;
    // The ids the snap points take now, for making a new one.
    std::vector<int> SnapIDs() const;

    void DoRegionAudioCheck(Moveable_Drag* draggable);
    void DoSnapCheck(Moveable_Drag* draggable);
    void DoConnectionCheck(Moveable_Drag* draggable);
    void SnapToNearest(Moveable_Drag* draggable);
    // The object collides only with its end colliders, with free rigid bodies, and with the player
    // unless told otherwise.
    void LimitCollisions(Moveable_Drag* draggable);

    static Ostra::Vector3 RotatePointAroundPivot(Ostra::Vector3 point, Ostra::Vector3 pivot,
                                                 Ostra::Quaternion rotation);

    Ostra::Transform& Transform() const { return transform(); }

    // Given to the end colliders when set.
    std::shared_ptr<Ostra::PhysicsMaterial> colliderMaterial;
    DragMovementCalculation dragMovementCalculation = DragMovementCalculation::DragVector;
    bool doSnapping = false;
    std::vector<TrackSnapData> allTrackSnapData;
    float snapSpeed = 100.0f;
    bool onlySnapOnPlayerRelease = false;
    bool preventEndToEndJumping = false;
    ActionListSource actionListSource = ActionListSource::InScene;

    // A world point's position on screen through the main camera, in pixels.
    static Ostra::Vector2 ScreenPoint(Ostra::Vector3 world);

protected:
    // The region sound, snap and connection checks of every frame.
    void RunChecks(Moveable_Drag* draggable);
    // Whether the draggable may be moved the way a signed drag amount points.
    static bool IsAllowedDirection(const Moveable_Drag& draggable, float amount);
    // A drag by force: without physics, towards trackValue + amount when the drag points enough
    // along the track; with physics, the push as a force, or a torque.
    void ApplyDragMotion(Moveable_Drag* draggable, float amount, float normalisedAmount, Ostra::Vector3 push,
                         bool asTorque);
    // An automatic move towards a value: placed without physics, pushed by a velocity change with.
    void ApplyAutoMotion(float target, float speed, Moveable_Drag* draggable, bool ignoreMaxSpeed,
                         bool asTorque);
    // From the draggable's place to the target, both fractions of the track; a looping track goes
    // the short way round.
    float DeltaToPosition(const Moveable_Drag& draggable, float targetProportionAlong) const;
    // The point's place on screen along an arc from start to end round the centre, as a fraction
    // of the arc; halfTurn adds half a turn before the range is fixed.
    float ArcProportionOnScreen(Ostra::Vector2 point, Ostra::Vector3 start, Ostra::Vector3 end,
                                Ostra::Vector3 centre, bool halfTurn) const;
    // The point of an arc of the angle at a fraction along it, starting from the track's right.
    Ostra::Vector3 ArcPoint(float angle, float arcRadius, float proportionAlong) const;
    // The draggable's missing end colliders, made from the "DragCollider" resource; false when
    // that resource is missing.
    bool CreateEndColliders(Moveable_Drag* draggable) const;
    // Makes the transform's up axis point along the direction.
    static void SetUpAxis(Ostra::Transform& transform, Ostra::Vector3 up);
};

} // namespace Kel
