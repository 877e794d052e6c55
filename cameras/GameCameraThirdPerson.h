#pragma once

#include "cameras/_Camera.h"
#include "core/LerpUtils.h"
#include "platform/AnimationCurve.h"
#include "platform/Color.h"
#include "platform/Physics.h"
#include "platform/Vector.h"

#include <string>

namespace Kel {

class Player;
class PlayerStart;

// Pivot height and distance of the orbit when looking from one pitch region.
class RegionInfluence {
public:
    RegionInfluence() = default;
    RegionInfluence(float heightOffset, float distance) : heightOffset(heightOffset), distance(distance) {}

    float HeightOffset() const { return heightOffset; }
    float Distance() const { return distance; }
    // Editor drawing only.
    void DrawGizmos(Ostra::Vector3, float, float) const {}

    float heightOffset = 1.5f;
    float distance = 2.0f;
};

// Orbits a focal point above its target at a spin, pitch and distance: turned by the player's
// look input or drags, swinging behind a moving target, pulled out while it moves fast, kept out
// of walls, and able to turn towards an object or glide to given angles. It runs its own late step.
class GameCameraThirdPerson : public _Camera {
public:
    enum class InitialDirection {
        BehindTarget = 0,
        PreviousCameraSpin = 1,
        PreviousCameraDirection = 2,
        PreviousCameraRelativePosition = 3,
        SetAngles = 4,
        None = 5
    };
    enum class ZoomMethod { None = 0, AxisControlsDistance = 1, ButtonControlsFOV = 2 };

    GameCameraThirdPerson();
    std::string_view TypeName() const override { return "Kel.GameCameraThirdPerson"; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    void OnSetPlayer(Player* newPlayer);
    void OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
    void OnOccupyPlayerStart(Player* occupier, PlayerStart* playerStart);

    // Control.
    void SetTarget(Ostra::Transform* newTarget);
    void SetLookAtOverride(Ostra::Transform* lookAt, float transitionTime);
    void ClearLookAtOverride(float transitionTime);
    bool IsLookAtInfluenceComplete() const { return lookAtInfluence >= 1.0f; }
    void BeginAutoMove(float speed, Ostra::Vector2 targetAngles, bool relativeToTarget);
    bool IsAutoMoving() const { return autoMoveSpeed > 0.0f; }
    void SnapToRotation(float spin, float pitch, bool spinIsRelativeToTarget = false);
    void SnapToDirection(Ostra::Vector3 forward, Ostra::Vector3 right);
    void SnapBehindTarget(float newDistance = 0.0f);
    void SnapToCurrentCamera(bool fromRelativePosition = false);
    void SnapToCurrentCameraSpin(float pitch);
    void SnapToOwnCameraAngle();
    void SnapAngle();
    void SetInitialDirection();
    // (spin, pitch) of a transform.
    Ostra::Vector2 GenerateTargetAngles(const Ostra::Transform& from);

    // Queries.
    float SpinAngle() const { return actualSpinAngle; }
    float PitchAngle() const { return actualPitchAngle; }
    Ostra::Transform* LookAtOverride() const;
    Ostra::Vector3 TargetPoint() const;
    Ostra::Vector3 FocalPosition() const;
    Ostra::Vector2 OffsetSpinLimits() const { return {minSpin + spinLimitOffset, maxSpin + spinLimitOffset}; }
    // The frame time in steps of 0.02 seconds.
    static float DeltaTime();
    // The spin (degrees, in (-180, 180]) of a direction whose right-hand side is given.
    float GetSpinAngle(Ostra::Vector3 direction, Ostra::Vector3 right) const;
    // The pitch of a transform and of a direction: positive looks down, as the rotation's x angle.
    float GetPitchAngle(const Ostra::Transform& from) const;
    float GetPitchAngle(Ostra::Vector3 direction) const;
    // Limits the pitch, and near rounded spin limits narrows the pitch range, moving the spin.
    void ClampAngles(float& pitch, float& spin) const;

    std::string spinAxis = "CursorHorizontal";
    std::string pitchAxis = "CursorVertical";
    bool requireLockedCursor = false;
    bool allowCutsceneControl = false;
    bool allowConversationControl = false;
    Ostra::Vector2 intialDirectionAngles;
    InitialDirection initialDirection = InitialDirection::BehindTarget;
    bool initialOnSwitch = false;
    Ostra::Vector2 inputInfluence{3.0f, 3.0f};
    Ostra::Vector2 maxInput{3.0f, 3.0f};
    RegionInfluence topRegion;
    RegionInfluence midRegion;
    RegionInfluence bottomRegion;
    float normalDistance = 2.0f;
    float fastDistanceFactor = 2.0f;
    float distanceAcceleration = 5.0f;
    float distanceInfluenceAcceleration = 10.0f;
    float actualDistance = 0.0f;
    LerpUtils::FloatLerp distanceLerp;
    LerpUtils::FloatLerp distanceInfluenceLerp;
    float distanceInfluence = 0.0f;
    bool targetMovementInfluencesSpin = true;
    float targetSpinAcceleration = 2.0f;
    float targetSpinInfluence = 1.0f;
    float targetSpinDelay = 2.0f;
    float edgeCurvature = 0.0f;
    Ostra::AnimationCurve edgeCurve;
    bool targetMovementInfluencesPitch = true;
    float targetPitchInfluence = 1.0f;
    float targetPitchRestAngle = 0.0f;
    float targetSpinTimer = 0.0f;
    Ostra::Vector3 lastTargetPoint;
    float pitchAcceleration = 8.0f;
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    float actualPitchAngle = 0.0f;
    float targetPitchAngle = 0.0f;
    LerpUtils::FloatLerp pitchLerp;
    bool doLimitSpin = false;
    float minSpin = -80.0f;
    float maxSpin = 80.0f;
    float spinLimitOffset = 0.0f;
    float spinAcceleration = 8.0f;
    LerpUtils::FloatLerp spinLerp;
    float actualSpinAngle = 0.0f;
    float targetSpinAngle = 0.0f;
    LerpUtils::Vector3Lerp targetVelocityLerp;
    Ostra::Vector3 targetVelocity;
    Ostra::AnimationCurve heightOffsetCurve;
    float heightOffset = 0.0f;
    float pivotHeightOffset = 0.0f;
    float horizontalOffset = 0.0f;
    bool detectCollisions = true;
    int collisionLayerMask = 1;
    float minimumDistance = 0.2f;
    float wallSeparator = 0.1f;
    Ostra::RaycastHit collisionHit;
    Ostra::Ref<Player> player;
    float heightChangeInfluenceLimit = 10.0f;
    float heightChangeInfluence = 0.0f;
    float maxRaycastDistance = 5.0f;
    Ostra::Ref<Ostra::Transform> lookAtOverride;
    float lookAtTransitionTime = 0.0f;
    float lookAtTransitionTotalTime = 0.0f;
    Ostra::AnimationCurve lookAtCurve;
    float lookAtInfluence = 0.0f;
    float zoomLimit = 0.5f;
    std::string zoomAxis = "Mouse ScrollWheel";
    float zoomSpeed = 1.0f;
    ZoomMethod zoomMethod = ZoomMethod::None;
    float originalFOV = 0.0f;
    LerpUtils::FloatLerp zoomLerp;
    float zoomAmount = 1.0f;
    float autoMoveSpeed = 0.0f;
    Ostra::Vector2 autoMoveTargetAngles;
    LerpUtils::FloatLerp autoMoveSpinLerp;
    LerpUtils::FloatLerp autoMovePitchLerp;
    Ostra::Vector2 inputSmoothing{0.3f, 0.3f};
    Ostra::Color gizmoColor = Ostra::Color::red();
    Ostra::Vector2 lastFrameInput;
    bool focalPointIsTarget = true;

private:
    bool CanAcceptInput() const;
    bool InputAllowed() const;
    Ostra::Vector2 FrameInput();
    void UpdateZoom();
    float GetOverrideInfluence();
    void AddOverrideInfluence(float weight);
    void CalculateTargetVelocity();
    void AddTargetInfluence(Ostra::Vector2 input);
    void CalculateDistance();
    void AddInputInfluence(Ostra::Vector2 input);
    void CalculatePitchInfluence(bool isInstant);
    void UpdateActualAngles();
    void UpdatePosition();
    void CalculateCollisionInfluence(Ostra::Vector3 forward);
    void UpdateRotation(float weight);
    void ClearLookAtAtOnce();
    float TargetSpin() const;
    // The distance from the cast's start to the surface it met.
    static float SurfaceDistance(const Ostra::RaycastHit& hit);
};

} // namespace Kel
