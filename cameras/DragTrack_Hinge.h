#pragma once

#include "cameras/DragTrack.h"

namespace Kel {

// The object stays at the track's position and turns about the track's forward axis: doors,
// lids, dials, cranks; a looping hinge can count whole turns in the draggable's revolutions.
class DragTrack_Hinge : public DragTrack {
public:
    std::string_view TypeName() const override { return "Kel.DragTrack_Hinge"; }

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
    bool Loops() const override { return doLoop || maxAngle >= 360.0f; }

    // The turning range: a full turn when it loops.
    float MaxAngle() const { return Loops() ? 360.0f : maxAngle; }
    // The point's offset from the hinge's axis, at right angles to it.
    Ostra::Vector3 GetAxisOffset(Ostra::Vector3 grabPosition) const;

    float maxAngle = 60.0f;
    float radius = 2.0f;
    bool doLoop = false;
    bool limitRevolutions = false;
    int maxRevolutions = 0;
    // Judge the drag against the track's axes instead of the object's.
    bool alignDragToFront = false;
};

} // namespace Kel
