#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace Ostra {
class Transform;
}

namespace Kel {

class Char;

// Base of the game cameras. A game camera does not render: the main camera copies the state of
// the one it is attached to.
class _Camera : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel._Camera"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The extra view offset of this frame.
    virtual Ostra::Vector2 CreateRotationOffset();
    virtual void SwitchTarget(Ostra::Transform* newTarget);
    virtual bool Is2D() const { return is2D; }
    virtual void _Update() {}
    // A camera that targets the player re-takes the current player.
    virtual void ResetTarget();
    // Jumps to the resting position of the camera's rule, without easing.
    virtual void MoveCameraInstant() {}
    // The lens-shift offset.
    virtual Ostra::Vector2 GetPerspectiveOffset() const { return {}; }
    virtual Ostra::TransparencySortMode TransparencySorting();

    // Renders into the main camera's rectangle for the second camera of a split screen.
    void SetSplitScreen();
    void RemoveSplitScreen();
    // This is the main camera's attached camera.
    bool IsActive() const;

    // The desired value clamped to the range; angles are first brought within half a turn of it.
    static float ConstrainAxis(float desired, Ostra::Vector2 range, bool isAngle);

    // Its engine camera, else one in its children; warns when there is none.
    Ostra::Camera* Camera();
    Ostra::Transform& Transform();
    // The transform of its engine camera, or none.
    Ostra::Transform* CameraTransform();
    // The active player's transform while the camera targets the player, else the target.
    Ostra::Transform* Target() const;
    Ostra::Vector3 TargetForward() const;
    Ostra::Vector3 ForwardVector();
    Ostra::Vector3 RightVector();
    Ostra::Vector3 PositionRelativeToCamera(Ostra::Vector3 p);

    bool isFor2D() const { return is2D; }
    void SetIsFor2D(bool value) { is2D = value; }

    bool targetIsPlayer = true;
    Ostra::Ref<Ostra::Transform> target;
    // Dragging the cursor moves the camera.
    bool isDragControlled = false;
    float focalDistance = 10.0f;
    Ostra::Ref<Char> targetChar;
    Ostra::Vector2 inputMovement;

protected:
    // Its engine camera without a warning.
    Ostra::Camera* FindCamera();

    bool is2D = false;

private:
    Ostra::Ref<Ostra::Transform> _cameraTransform;
    Ostra::Ref<Ostra::Camera> _camera;
};

// Base of the game cameras whose view leans towards the cursor.
class CursorInfluenceCamera : public _Camera {
public:
    std::string_view TypeName() const override { return "Kel.CursorInfluenceCamera"; }

    Ostra::Vector2 CreateRotationOffset() override;

    bool followCursor = false;
    Ostra::Vector2 cursorInfluence{0.3f, 0.1f};
    bool constrainCursorInfluenceX = false;
    Ostra::Vector2 limitCursorInfluenceX;
    bool constrainCursorInfluenceY = false;
    Ostra::Vector2 limitCursorInfluenceY;
    float followCursorSpeed = 3.0f;
    Ostra::Vector2 actualCursorOffset;
};

} // namespace Kel
