#pragma once

#include "cameras/Moveable.h"
#include "gamedata/CursorIcon.h"
#include "platform/AudioClip.h"
#include "platform/Vector.h"

#include <memory>
#include <optional>

namespace Ostra {
class Collider;
struct Collision;
} // namespace Ostra

namespace Kel {

class _Camera;
class ActionListAsset;
class Interaction;
class Sound;

enum class OffScreenRelease { GrabPoint = 0, TransformCentre = 1, DoNotRelease = 2 };

// Base of the objects the player grabs with a touch or the mouse and moves with the finger. It
// holds what they share: registration with the state handler, switching on and off by layer, the
// grab and release tests, sounds, zooming and the collision rules. The input reader keeps a
// HeldObjectData for each one held, which turns the finger's motion into a drag force.
class DragBase : public Moveable {
public:
    std::string_view TypeName() const override { return "Kel.DragBase"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnCollisionEnter(const Ostra::Collision& collision) override;
    void OnCollisionExit(const Ostra::Collision& collision) override;

    // Called by the state handler each frame, each physics step and in each drawing pass.
    virtual void UpdateMovement() {}
    virtual void _FixedUpdate() {}
    // Whether a held object may take over the cursor.
    virtual bool CanToggleCursor() const { return false; }
    virtual void DrawGrabIcon();
    virtual void Grab(Ostra::Vector3 grabPosition);
    virtual void LetGo(bool ignoreInteractions);
    virtual void ApplyDragForce(Ostra::Vector3 force, Ostra::Vector3 mousePosition, float distanceToCamera);

    // Whether the object is interactive; with accountForCamera, also whether its camera is the
    // active one.
    bool IsOn(bool accountForCamera) const;
    void TurnOn() { TurnOn(true); }
    void TurnOn(bool manualSet);
    void TurnOff() { TurnOff(true); }
    void TurnOff(bool manualSet);
    void LimitToActiveCamera(_Camera* _camera);
    bool CanGrab() const { return IsOn(true) && PlayerIsWithinBoundary(); }
    bool PlayerIsWithinBoundary() const;
    bool IsOnScreen() const;
    bool IsCloseToCamera(float maxDistance) const;
    Ostra::Vector3 GetGrabPosition() const;
    bool IsHeld() const { return isHeld; }
    void PlaceOnLayer(int layerNumber);

    void PlayMoveSound(float speed);
    void UpdateZoom();
    void LimitZoom();
    void LimitCollisions();
    std::optional<CursorIconBase> GetMainIcon() const;
    void OnSwitchCamera(_Camera* oldCamera, _Camera* newCamera, float transitionTime);
    // Counts the contact and plays the collide sound; the kinds call it from their own handler.
    void BaseOnCollisionEnter(const Ostra::Collision& collision);

    Ostra::Ref<_Camera> limitToCamera;
    bool isHeld = false;
    bool invertInput = false;
    float maxSpeed = 200.0f;
    float playerMovementReductionFactor = 0.0f;
    float playerMovementInfluence = 1.0f;
    bool allowZooming = false;
    float zoomSpeed = 60.0f;
    float minZoom = 1.0f;
    float maxZoom = 3.0f;
    float rotationFactor = 1.0f;
    bool showIcon = false;
    int iconID = -1;
    std::shared_ptr<Ostra::AudioClip> moveSoundClip;
    std::shared_ptr<Ostra::AudioClip> collideSoundClip;
    float slideSoundThreshold = 0.03f;
    float slidePitchFactor = 1.0f;
    bool onlyPlayLowerCollisionSound = false;
    bool ignoreMoveableRigidbodies = false;
    bool ignorePlayerCollider = false;
    bool childrenShareLayer = false;
    OffScreenRelease offScreenRelease = OffScreenRelease::GrabPoint;
    Ostra::Ref<Ostra::Transform> grabPoint;
    float distanceToCamera = 0.0f;
    float speedFactor = 0.16f;
    float originalDrag = 0.0f;
    float originalAngularDrag = 0.0f;
    int numCollisions = 0;
    std::optional<CursorIconBase> icon;
    Ostra::Ref<Sound> collideSound;
    Ostra::Ref<Sound> moveSound;
    bool isOn = true;

protected:
    // Whether the other side of a contact is the active player's.
    static bool IsPlayerCollision(const Ostra::Collision& collision);
    static bool IsOnDeactivatedLayer(const Ostra::SceneObject& object);
    // Draws the icon centred on a world point, when that point is in front of the camera.
    void DrawIconAt(Ostra::Vector3 worldPosition);
    // Runs a list of the object's, an in-scene one or an asset by the source, giving this object to
    // its scene-object parameter; nothing while the object is switched off, nor, with
    // onlyWhenIdle, while the list is running already.
    void RunDragList(ActionListSource source, Interaction* list, ActionListAsset* asset, int parameterID,
                     bool onlyWhenIdle);
};

} // namespace Kel
