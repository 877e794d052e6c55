#pragma once

#include "cameras/DragTrack.h"

namespace Kel {

enum class DragRotationType { None = 0, Roll = 1, Screw = 2 };

// A straight rail from the track's position along its up axis, with an optional roll or screw
// turn of the object as it slides: drawers, sliders, bolts, screws.
class DragTrack_Straight : public DragTrack {
public:
    std::string_view TypeName() const override { return "Kel.DragTrack_Straight"; }

    bool TypeSupportsSnapConnections() const override { return true; }
    float GetDecimalAlong(Moveable_Drag* draggable) const override;
    void SetPositionAlong(float proportionAlong, Moveable_Drag* draggable) override;
    void Connect(Moveable_Drag* draggable) override { AssignColliders(draggable); }
    void ApplyDragForce(Ostra::Vector3 force, Moveable_Drag* draggable) override;
    float GetScreenPointProportionAlong(Ostra::Vector2 point, Ostra::Vector3 grabRelativePosition,
                                        Moveable_Drag* drag) const override;
    void ApplyAutoForce(float position, float speed, Moveable_Drag* draggable, bool ignoreMaxSpeed) override;
    void UpdateDraggable(Moveable_Drag* draggable) override;
    void SnapToTrack(Moveable_Drag* draggable, bool onStart) override;
    bool IconIsStationary() const override;
    Ostra::Vector3 GetGizmoPosition(float proportionAlong) const override;
    Ostra::Vector3 GetForceToPosition(Moveable_Drag* draggable, float targetProportionAlong) const override;
    float GetMoveSoundIntensity(float deltaTrackPosition) const override;
    float GetForceDotProduct(Ostra::Vector3 force, Moveable_Drag* draggable) const override;
    void AssignColliders(Moveable_Drag* draggable) override;
    bool UsesEndColliders() const override { return generateColliders; }

    // The roll or screw turn of the object at a position along the rail.
    void SetRotation(Moveable_Drag* draggable, float proportionAlong) const;

    DragRotationType rotationType = DragRotationType::None;
    float maxDistance = 2.0f;
    // With Screw, only a drag across the grab point moves the object.
    bool dragMustScrew = false;
    // Degrees of screw turn per degree of roll; also softens screw forces.
    float screwThread = 1.0f;
    bool generateColliders = true;
};

} // namespace Kel
