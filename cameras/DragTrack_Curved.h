#pragma once

#include "cameras/DragTrack.h"

namespace Kel {

// An arc round the track's position in the plane normal to its forward axis; the object moves
// along the arc and turns with it: levers on a curve, objects on a wheel's rim.
class DragTrack_Curved : public DragTrack {
public:
    std::string_view TypeName() const override { return "Kel.DragTrack_Curved"; }

    bool TypeSupportsSnapConnections() const override { return true; }
    float GetDecimalAlong(Moveable_Drag* draggable) const override;
    void SetPositionAlong(float proportionAlong, Moveable_Drag* draggable) override;
    void Connect(Moveable_Drag* draggable) override;
    void ApplyDragForce(Ostra::Vector3 force, Moveable_Drag* draggable) override;
    float GetScreenPointProportionAlong(Ostra::Vector2 point, Ostra::Vector3 grabRelativePosition,
                                        Moveable_Drag* drag) const override;
    void ApplyAutoForce(float position, float speed, Moveable_Drag* draggable, bool ignoreMaxSpeed) override;
    void UpdateDraggable(Moveable_Drag* draggable) override;
    void SnapToTrack(Moveable_Drag* draggable, bool onStart) override;
    Ostra::Vector3 GetGizmoPosition(float proportionAlong) const override;
    Ostra::Vector3 GetForceToPosition(Moveable_Drag* draggable, float targetProportionAlong) const override;
    float GetMoveSoundIntensity(float deltaTrackPosition) const override;
    float GetForceDotProduct(Ostra::Vector3 force, Moveable_Drag* draggable) const override;
    void AssignColliders(Moveable_Drag* draggable) override;
    bool Loops() const override { return doLoop || maxAngle == 360.0f; }
    bool UsesEndColliders() const override { return !Loops() && generateColliders; }

    // The arc's angle: a full turn when it loops.
    float MaxAngle() const { return Loops() ? 360.0f : maxAngle; }
    // Only the end collider the object is near can stop it.
    void UpdateColliders(float trackValue, Moveable_Drag* draggable) const;

    float maxAngle = 60.0f;
    float radius = 2.0f;
    bool doLoop = false;
    bool generateColliders = true;
    // Where track value 0 lies, in world space; set when a draggable joins.
    Ostra::Vector3 startPosition;
};

} // namespace Kel
