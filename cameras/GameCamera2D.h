#pragma once

#include "cameras/_Camera.h"
#include "core/LerpUtils.h"
#include "platform/Vector.h"

namespace Ostra {
class SceneObject;
class SpriteRenderer;
} // namespace Ostra

namespace Kel {

class BackgroundImage;

// Follows a target across a 2D scene by panning: an orthographic camera moves, a perspective one
// shifts its lens so the scene's perspective stays fixed. It has a dead zone, damping, a look-ahead
// in the target's direction, limits (by hand or from a background sprite) and optional snapping.
class GameCamera2D : public CursorInfluenceCamera {
public:
    std::string_view TypeName() const override { return "Kel.GameCamera2D"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void _Update() override;
    bool Is2D() const override { return true; }
    Ostra::TransparencySortMode TransparencySorting() override {
        return Ostra::TransparencySortMode::Orthographic;
    }
    Ostra::Vector2 GetPerspectiveOffset() const override { return GetSnapOffset(); }
    void MoveCameraInstant() override;

    // The offset at rest, applied at once.
    void SnapToOffset();
    void SetPerspectiveOffset(Ostra::Vector2 offset);
    // Records the position at rest once.
    void SetOriginalPosition();
    void ForceRecordOriginalPosition();
    void OnTeleport(Ostra::SceneObject* teleported);
    void OnUpdatePlayableScreenArea() { UpdateBackgroundConstraint(); }
    // The limits that keep the view's edges inside the background sprite.
    void UpdateBackgroundConstraint();

    // The rotation a 2D camera should have: looking down in a top-down scene, else none.
    void SetCorrectRotation();
    bool IsCorrectRotation();

    Ostra::Vector2 GetOffsetForPosition(Ostra::Vector3 position);
    // The offset rounded to multiples of unitSnap when snapping, halves going to the even multiple.
    Ostra::Vector2 GetSnapOffset() const;
    Ostra::Vector2 PerspectiveOffset() const { return perspectiveOffset; }
    Ostra::Vector2 DesiredOffset() const { return desiredOffset; }
    Ostra::Vector3 OriginalPosition() const { return originalPosition; }

    bool lockHorizontal = true;
    bool lockVertical = true;
    bool limitHorizontal = false;
    bool limitVertical = false;
    Ostra::Ref<Ostra::SpriteRenderer> backgroundConstraint;
    Ostra::Vector2 constrainHorizontal;
    Ostra::Vector2 constrainVertical;
    // Half-size of the dead zone per axis.
    Ostra::Vector2 freedom;
    // 0 or less follows at once.
    float dampSpeed = 0.9f;
    Ostra::Vector2 directionInfluence;
    Ostra::Vector2 afterOffset;
    bool doSnapping = false;
    float unitSnap = 0.1f;

private:
    void MoveCamera();
    void TakePlayerAsTarget();
    void SetDesired();
    void SetProjection();

    Ostra::Vector2 perspectiveOffset;
    Ostra::Vector3 originalPosition;
    Ostra::Vector2 desiredOffset;
    bool haveSetOriginalPosition = false;
    float lastOrthographicSize = 0.0f;
    LerpUtils::FloatLerp xLerp;
    LerpUtils::FloatLerp yLerp;
};

// How a dragged camera's axis moves.
enum class RotationLock { Free = 0, Locked = 1, Limited = 2 };

// Panned by the player dragging the screen, with acceleration, deceleration and soft edges.
class GameCamera2DDrag : public _Camera {
public:
    std::string_view TypeName() const override { return "Kel.GameCamera2DDrag"; }

    void Awake() override;
    void _Update() override;
    bool Is2D() const override { return _is2D; }
    Ostra::Vector2 GetPerspectiveOffset() const override { return perspectiveOffset; }
    // The drag of this frame: none unless this is the attached camera, in normal play, being dragged.
    virtual Ostra::Vector2 GetInputVector();

    void SetPosition(float x, float y);
    Ostra::Vector2 GetPosition() const { return {xPos, yPos}; }
    Ostra::Vector2 Velocity() const { return {deltaX, deltaY}; }

    RotationLock xLock = RotationLock::Free;
    RotationLock yLock = RotationLock::Free;
    float xSpeed = 5.0f;
    float ySpeed = 5.0f;
    float xAcceleration = 5.0f;
    float xDeceleration = 5.0f;
    float yAcceleration = 5.0f;
    float yDeceleration = 5.0f;
    // Move with the drag instead of against it.
    bool invertX = false;
    bool invertY = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;

private:
    void SetProjection();

    float deltaX = 0.0f;
    float deltaY = 0.0f;
    float xPos = 0.0f;
    float yPos = 0.0f;
    Ostra::Vector2 perspectiveOffset;
    Ostra::Vector3 originalPosition;
    bool _is2D = false;
    Ostra::Vector2 noInput;
};

// Shows a pre-rendered background image behind 3D characters. The main camera takes its
// position, rotation and lens shift each frame.
class GameCamera25D : public _Camera {
public:
    std::string_view TypeName() const override { return "Kel.GameCamera25D"; }

    // Shows this shot's background and hides every other one.
    void SetActiveBackground();
    void ResetTarget() override {}
    Ostra::Vector2 GetPerspectiveOffset() const override { return perspectiveOffset; }

    Ostra::Ref<BackgroundImage> backgroundImage;
    Ostra::Vector2 perspectiveOffset;
};

} // namespace Kel
