#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <functional>
#include <vector>

namespace Ostra {
class SceneObject;
}

namespace Kel {

// Turns the player's input into movement of the active player, by the settings' movement method:
// taps walk it over the navigation mesh, keys and drags steer it. The state handler calls
// UpdatePlayerMovement once a frame in gameplay.
class PlayerMovement : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerMovement"; }

    void UpdatePlayerMovement();
    // The world point under a screen point, zero when nothing is hit; on the navigation-mesh
    // layer only when asked.
    Ostra::Vector3 ClickPoint(Ostra::Vector2 screenPosition, bool onNavMesh = false) const;
    // The engine's retained UI takes this click.
    virtual bool OstraUIBlocksClick() const;

    // Point and click.
    void PointControlPlayer();
    // True when the point is walkable (a tap on the spot where the player stands walks nowhere).
    bool ProcessHit(Ostra::Vector3 hitPoint, Ostra::SceneObject* hitObject, bool run);
    void PointMovePlayer(const std::vector<Ostra::Vector3>& pointArray, bool run);
    // A 2D ray from the screen point (the point itself for a zero direction) on the mesh layer.
    bool SearchForNavMesh2D(Ostra::Vector2 mousePosition, Ostra::Vector2 direction, bool run);
    bool RaycastNavMesh(Ostra::Vector3 mousePosition, bool run);
    void ShowClick(Ostra::Vector3 clickPoint);

    // Straight to the cursor.
    void MoveStraightToCursor();
    void UpdateMoveStraightToCursorTime();
    Ostra::Vector3 GetStraightToCursorClickPoint() const;

    // Direct, first-person and drag control.
    void DirectControlPlayer(bool isFirstPerson, Ostra::Vector2 moveKeys);
    void DirectControlPlayerPath(Ostra::Vector2 moveKeys);
    void DragPlayer(bool doRotation, Ostra::Vector2 moveKeys);
    void DragPlayerTouch(Ostra::Vector2 moveKeys);
    void DragPlayerLook();
    // Turns the player and tilts its first-person camera by the free aim.
    void FirstPersonControlPlayer();

    float moveStraightToCursorUpdateTime = 0.0f;
    float moveStraightToCursorHoldTime = 0.0f;
    bool movingFromHold = false;
    Ostra::Vector2 lastFrameMoveKeys;
    Ostra::Ref<Ostra::SceneObject> clickTemplateInstance;

private:
    // The probes around a missed tap, first hit first: straight down, then outwards, at growing
    // offsets in screen pixels.
    bool SearchAroundTap(Ostra::Vector2 tap, const std::function<bool(Ostra::Vector2)>& probe) const;
    // The same search by 2D rays from the tap.
    bool SearchAroundTap2D(Ostra::Vector2 tap, bool run);
    // The distance from the player to a point in the plane it walks on.
    float PlanarDistance(Ostra::Vector3 point) const;

    bool walkedThisFrame = false;
};

} // namespace Kel
