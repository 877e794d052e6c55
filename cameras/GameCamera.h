#pragma once

#include "cameras/_Camera.h"
#include "platform/Vector.h"

namespace Kel {

// What displacement of the target a channel of a fixed-rig camera follows.
enum class CameraLocConstrainType {
    TargetX = 0,
    TargetZ = 1,
    TargetAcrossScreen = 2,
    TargetIntoScreen = 3,
    SideScrolling = 4,
    TargetHeight = 5
};
enum class CameraRotConstrainType {
    TargetX = 0,
    TargetZ = 1,
    TargetAcrossScreen = 2,
    TargetIntoScreen = 3,
    LookAtTarget = 4
};

// A fixed-rig 3D camera: each of its six channels (x, y, z, pitch, spin, field of view) is either
// locked or follows the target's displacement from a reference point by offset plus gradient
// times that displacement, optionally limited and damped; the spin can look at the target instead.
class GameCamera : public CursorInfluenceCamera {
public:
    std::string_view TypeName() const override { return "Kel.GameCamera"; }

    void Awake() override;
    void Start() override;

    void SwitchTarget(Ostra::Transform* newTarget) override;
    void _Update() override;
    void MoveCameraInstant() override;

    void SetDesired();
    void SetDesiredFOV();
    void SetFocalPoint();
    // Records the rig at rest once.
    void SetOriginalPosition();
    // Records the target's reference position while none is recorded.
    void SetTargetOriginalPosition();
    float GetDesiredPosition(float originalValue, float gradient, float offset,
                             CameraLocConstrainType constrainType);
    void TrackTarget2D_X();
    void TrackTarget2D_Y();
    void TrackTarget2D_Z();
    bool AllLocked() const;

    bool actFromDefaultPlayerStart = true;
    bool lockXLocAxis = true;
    bool lockYLocAxis = true;
    bool lockZLocAxis = true;
    bool lockXRotAxis = true;
    bool lockYRotAxis = true;
    bool lockFOV = true;
    CameraLocConstrainType xLocConstrainType = CameraLocConstrainType::TargetX;
    CameraLocConstrainType yLocConstrainType = CameraLocConstrainType::TargetHeight;
    CameraLocConstrainType zLocConstrainType = CameraLocConstrainType::TargetX;
    CameraLocConstrainType xRotConstrainType = CameraLocConstrainType::TargetHeight;
    CameraRotConstrainType yRotConstrainType = CameraRotConstrainType::TargetX;
    float xGradient = 1.0f;
    float yGradientLoc = 1.0f;
    float zGradient = 1.0f;
    float xGradientRot = 2.0f;
    float yGradient = 2.0f;
    float FOVGradient = 2.0f;
    float xOffset = 0.0f;
    float yOffsetLoc = 0.0f;
    float zOffset = 0.0f;
    float xOffsetRot = 0.0f;
    float yOffset = 0.0f;
    float FOVOffset = 0.0f;
    float xFreedom = 2.0f;
    float yFreedom = 2.0f;
    float zFreedom = 2.0f;
    bool limitX = false;
    bool limitYLoc = false;
    bool limitZ = false;
    bool limitXRot = false;
    bool limitY = false;
    bool limitFOV = false;
    float targetHeight = 0.0f;
    float targetXOffset = 0.0f;
    float targetZOffset = 0.0f;
    Ostra::Vector2 constrainX;
    Ostra::Vector2 constrainYLoc;
    Ostra::Vector2 constrainZ;
    Ostra::Vector2 constrainXRot;
    Ostra::Vector2 constrainY;
    Ostra::Vector2 constrainFOV;
    float directionInfluence = 0.0f;
    // 0 or less moves at once.
    float dampSpeed = 0.9f;
    bool focalPointIsTarget = false;

    Ostra::Vector3 desiredPosition;
    float desiredSpin = 0.0f;
    float desiredPitch = 0.0f;
    float desiredFOV = 0.0f;
    // Zero while not yet recorded.
    Ostra::Vector3 originalTargetPosition;
    Ostra::Vector3 originalPosition;
    float originalSpin = 0.0f;
    float originalPitch = 0.0f;
    float originalFOV = 0.0f;
    bool haveSetOriginalPosition = false;

private:
    void TakePlayerAsTarget();
    float CurrentLens();
    void SetLens(float value);
    // The spin step: looks at the target, or turns towards the desired spin the short way round.
    void ApplySpin(bool damped, float pitch);
    float TrackTarget2D(float targetCoordinate, float cameraCoordinate, float freedom, float offset,
                        float current) const;
};

} // namespace Kel
