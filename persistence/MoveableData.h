#pragma once

#include "persistence/Remember.h"

namespace Kel {

// The saved state of a moveable or draggable object: whether it is on, its place on a track, and
// its placement. RotX..RotZ hold Euler angles, or with RotW a rotation when doEulerRotation is
// false.
struct MoveableData : RememberData {
    static constexpr std::string_view recordClassName = "Kel.MoveableData";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitOwnFields(Ostra::FieldVisitor& visitor) override;

    bool isOn = false;
    int trackID = 0;
    float trackValue = 0.0f;
    int revolutions = 0;
    float LocX = 0.0f;
    float LocY = 0.0f;
    float LocZ = 0.0f;
    bool doEulerRotation = false;
    float RotW = 0.0f;
    float RotX = 0.0f;
    float RotY = 0.0f;
    float RotZ = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    float ScaleZ = 0.0f;
    bool inWorldSpace = false;
};

} // namespace Kel
