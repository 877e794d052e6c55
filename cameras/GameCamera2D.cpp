/*
 * Pans flat views by keeping a two-axis offset, perspectiveOffset, and turning it into a picture.
 * The tracking camera eases that offset towards its target, while the dragged camera builds it
 * from drag input and needs no target. SetProjection is the last step in both: it either moves the
 * transform from the recorded rest position or shifts the projection matrix and leaves the
 * transform alone. Background limits are worked out again when the orthographic size changes,
 * before the camera moves. The last class swaps the visible background image.
 */
#include "cameras/GameCamera2D.h"

#include "cameras/BackgroundCamera.h"
#include "cameras/BackgroundImage.h"
#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "platform/Mathf.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

// Whole-number rounding with halves going to the even neighbour.
float RoundHalfToEven(float value) {
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

float ClampBetween(float value, float a, float b) {
    // Sorting the ends first lets callers pass them in either order; std::clamp needs the lower
    // one first.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

} // namespace

// GameCamera2D

void GameCamera2D::Awake() {
    SetOriginalPosition();
    _Camera::Awake();
}

void GameCamera2D::OnEnable() {
    EventManager::OnTeleport.Add([this](Ostra::SceneObject* teleported) { OnTeleport(teleported); }, this);
    EventManager::OnUpdatePlayableScreenArea.Add([this] { OnUpdatePlayableScreenArea(); }, this);
    _Camera::OnEnable();
}

void GameCamera2D::OnDisable() {
    EventManager::OnTeleport.RemoveOwner(this);
    EventManager::OnUpdatePlayableScreenArea.RemoveOwner(this);
    _Camera::OnDisable();
}

void GameCamera2D::Start() {
    _Camera::Start();
    ResetTarget();
    // Starts framed on the target rather than easing in from the rest position.
    if (target) MoveCameraInstant();
}

void GameCamera2D::_Update() {
    // The limits depend on how much the view covers, so a changed size must refresh them before
    // MoveCamera uses them.
    if (Ostra::Camera* camera = Camera();
        camera != nullptr && camera->orthographicSize() != lastOrthographicSize)
        UpdateBackgroundConstraint();
    MoveCamera();
}

void GameCamera2D::TakePlayerAsTarget() {
    if (!targetIsPlayer) return;
    Player* player = KickStarter::player();
    if (player != nullptr && target.Get() != &player->transform()) SwitchTarget(&player->transform());
}

void GameCamera2D::MoveCamera() {
    TakePlayerAsTarget();
    if (target && (!lockHorizontal || !lockVertical)) {
        SetDesired();
        if (!lockHorizontal)
            perspectiveOffset.x = dampSpeed <= 0.0f
                                      ? desiredOffset.x
                                      : xLerp.Update(perspectiveOffset.x, desiredOffset.x, dampSpeed);
        if (!lockVertical)
            perspectiveOffset.y = dampSpeed <= 0.0f
                                      ? desiredOffset.y
                                      : yLerp.Update(perspectiveOffset.y, desiredOffset.y, dampSpeed);
    } else if (Ostra::Camera* camera = Camera(); camera != nullptr && !camera->orthographic()) {
        // With no target, or with both axes locked, a perspective camera rests at its fixed
        // offset. SetProjection shows it only when a target exists.
        perspectiveOffset = afterOffset;
    }
    SetProjection();
}

void GameCamera2D::SetDesired() {
    Ostra::Transform* followed = target.Get();
    if (followed == nullptr) return;
    // The target's place is turned into the same units as perspectiveOffset, so the two can be
    // compared directly below.
    const Ostra::Vector2 p = GetOffsetForPosition(followed->position());
    const Ostra::Vector3 facing = TargetForward();

    if (!lockHorizontal) {
        const float direction = Ostra::Mathf::Approximately(directionInfluence.x, 0.0f)
                                    ? 0.0f
                                    : Ostra::Vector3::Dot(facing, transform().right()) * directionInfluence.x;
        // The desired offset changes only when the target leaves the freedom window around the
        // current offset. With offset 0, freedom 1 and no extras, a target at 3 gives 2 and so
        // rests on the window's edge; inside the window the old value stays.
        if (p.x < perspectiveOffset.x - freedom.x)
            desiredOffset.x = p.x + freedom.x + afterOffset.x + direction;
        else if (p.x > perspectiveOffset.x + freedom.x)
            desiredOffset.x = p.x - freedom.x + afterOffset.x + direction;
        if (limitHorizontal) desiredOffset.x = ConstrainAxis(desiredOffset.x, constrainHorizontal, false);
    }
    if (!lockVertical) {
        // Up on screen is the camera's up axis when looking down on the scene; otherwise facing
        // into the scene counts as vertical.
        const Ostra::Vector3 axis = SceneSettings::IsTopDown() ? transform().up() : transform().forward();
        const float direction = Ostra::Mathf::Approximately(directionInfluence.y, 0.0f)
                                    ? 0.0f
                                    : Ostra::Vector3::Dot(facing, axis) * directionInfluence.y;
        if (p.y < perspectiveOffset.y - freedom.y)
            desiredOffset.y = p.y + freedom.y + afterOffset.y + direction;
        else if (p.y > perspectiveOffset.y + freedom.y)
            desiredOffset.y = p.y - freedom.y + afterOffset.y + direction;
        // Limits come after the fixed offset and the facing influence, so neither can push the
        // view past an edge.
        if (limitVertical) desiredOffset.y = ConstrainAxis(desiredOffset.y, constrainVertical, false);
    }
}

Ostra::Vector2 GameCamera2D::GetOffsetForPosition(Ostra::Vector3 position) {
    Ostra::Camera* camera = Camera();
    if (camera == nullptr) return perspectiveOffset;
    const Ostra::Transform& view = camera->transform();
    const bool topDown = SceneSettings::IsTopDown();
    if (camera->orthographic()) {
        // Looking down, the view pans over the ground: its offset is the point's distance from the
        // rest position along the camera's right and up.
        if (topDown) return {position.x - originalPosition.x, position.z - originalPosition.z};
        const Ostra::Vector3 local =
            view.TransformVector(Ostra::Vector3(position.x, position.y, -position.z));
        return {local.x, local.y};
    }
    // The scale depends on the near plane: 0.3 gives 3.3. A point 6.6 to the right at depth 2 then
    // has an offset of 6.6 / (3.3 * 2) = 1.
    const float k = 93.0f - 299.0f * camera->nearClipPlane();
    const Ostra::Vector3 d = position - view.position();
    // A point level with the lens has no offset on screen: the camera holds where it is.
    const float depth = topDown ? k * d.y : k * Ostra::Vector3::Dot(view.forward(), d);
    if (Ostra::Mathf::Approximately(depth, 0.0f)) return perspectiveOffset;
    // Points below the camera have a negative d.y; the minus signs cancel that, so with a positive
    // scale a point at greater x gets a positive offset.
    if (topDown) return {-d.x / depth, -d.z / depth};
    return {Ostra::Vector3::Dot(view.right(), d) / depth, Ostra::Vector3::Dot(view.up(), d) / depth};
}

Ostra::Vector2 GameCamera2D::GetSnapOffset() const {
    // A snap step of 0 or less leaves nothing to snap to.
    if (!doSnapping || unitSnap <= 0.0f) return perspectiveOffset;
    // With unitSnap 0.5, an offset of 1.3 is 2.6 steps, rounds to 3 and gives 1.5. The stored
    // offset stays unsnapped, so slow easing can still add up between steps.
    return {unitSnap * RoundHalfToEven(perspectiveOffset.x / unitSnap),
            unitSnap * RoundHalfToEven(perspectiveOffset.y / unitSnap)};
}

void GameCamera2D::SetProjection() {
    if (!target) return;
    Ostra::Camera* camera = Camera();
    if (camera == nullptr) return;
    const Ostra::Vector2 s = GetSnapOffset();
    // An orthographic camera is placed afresh from the rest position each time, so offsets don't
    // accumulate. A perspective camera stays put and has its vanishing point shifted instead.
    if (camera->orthographic())
        transform().SetPosition(originalPosition + transform().right() * s.x + transform().up() * s.y);
    else
        camera->SetProjectionMatrix(KelGame::SetVanishingPoint(camera, s, false));
}

void GameCamera2D::MoveCameraInstant() {
    TakePlayerAsTarget();
    // The rest position must exist before anything below uses it; this covers a call made before
    // Awake.
    SetOriginalPosition();
    if (lockHorizontal && lockVertical) {
        SetProjection();
        return;
    }
    if (!target) {
        Ostra::Camera* camera = Camera();
        // Without a target the rest position itself is brought within the limits. The
        // SetProjection call at the end returns early without a target, so this placement stands.
        if ((limitHorizontal || limitVertical) && camera != nullptr && camera->orthographic()) {
            Ostra::Vector3 position = originalPosition;
            if (limitHorizontal && !lockHorizontal)
                position.x = ClampBetween(position.x, constrainHorizontal.x, constrainHorizontal.y);
            if (limitVertical && !lockVertical)
                position.y = ClampBetween(position.y, constrainVertical.x, constrainVertical.y);
            transform().SetPosition(position);
        }
    } else {
        SetDesired();
        if (!lockHorizontal) {
            perspectiveOffset.x = desiredOffset.x;
            // Resetting the smoothing along with the jump keeps motion from before it out of the
            // next damped step.
            xLerp.Reset();
        }
        if (!lockVertical) {
            perspectiveOffset.y = desiredOffset.y;
            yLerp.Reset();
        }
    }
    SetProjection();
}

void GameCamera2D::SnapToOffset() {
    perspectiveOffset = afterOffset;
    SetProjection();
}

void GameCamera2D::SetPerspectiveOffset(Ostra::Vector2 offset) {
    // Only stores the offset; the picture changes at the next SetProjection, and tracking may ease
    // it away again.
    perspectiveOffset = offset;
}

void GameCamera2D::SetOriginalPosition() {
    if (haveSetOriginalPosition) return;
    ForceRecordOriginalPosition();
}

void GameCamera2D::ForceRecordOriginalPosition() {
    // Overwrites an earlier record, unlike SetOriginalPosition, which keeps the first one.
    originalPosition = transform().position();
    haveSetOriginalPosition = true;
}

void GameCamera2D::OnTeleport(Ostra::SceneObject* teleported) {
    // After a teleport the rest position must move too, or an orthographic camera would be placed
    // back around its old spot at the next step.
    if (teleported == &sceneObject()) ForceRecordOriginalPosition();
}

void GameCamera2D::UpdateBackgroundConstraint() {
    Ostra::Camera* camera = Camera();
    if (camera == nullptr) return;
    // Stored before the early returns below, so _Update doesn't call again every frame when there
    // is nothing to constrain.
    lastOrthographicSize = camera->orthographicSize();
    Ostra::SpriteRenderer* background = backgroundConstraint.Get();
    if (background == nullptr || !camera->orthographic() || (!limitHorizontal && !limitVertical) ||
        (lockHorizontal && lockVertical))
        return;

    // The camera is on only while it is measured and moved; this path leaves it off.
    camera->SetEnabled(true);
    // The view is measured at the size it has on screen.
    const Ostra::Rect ownRect = camera->pixelRect();
    if (Ostra::Camera* main = KickStarter::CameraMain()) camera->SetPixelRect(main->pixelRect());
    const float near = camera->nearClipPlane();
    const Ostra::Vector3 bl = camera->ViewportToWorldPoint(Ostra::Vector3(0.0f, 0.0f, near));
    const Ostra::Vector3 tr = camera->ViewportToWorldPoint(Ostra::Vector3(1.0f, 1.0f, near));
    // The borrowed screen area is given back as soon as both corners are known.
    camera->SetPixelRect(ownRect);

    const Ostra::Vector3 c = camera->transform().position();
    const Ostra::Bounds bounds = background->bounds();
    // The centre must stay half a view inside each edge. For a background from -10 to 10 and a
    // view reaching 4 to either side of the centre, the limits become -6 and 6.
    if (limitHorizontal) constrainHorizontal = {c.x - bl.x + bounds.min().x, c.x - tr.x + bounds.max().x};
    if (limitVertical) constrainVertical = {c.y - bl.y + bounds.min().y, c.y - tr.y + bounds.max().y};
    // Applies the new limits at once instead of easing into them.
    MoveCameraInstant();
    camera->SetEnabled(false);
}

void GameCamera2D::SetCorrectRotation() {
    if (!KickStarter::settingsManager()) return;
    if (SceneSettings::IsTopDown()) {
        transform().SetRotation(Ostra::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        return;
    }
    if (SceneSettings::IsOstra2D()) {
        // Only this perspective forces an orthographic lens; the others keep the projection they
        // have.
        if (Ostra::Camera* camera = Camera()) camera->SetOrthographic(true);
    }
    transform().SetRotation(Ostra::Quaternion::identity());
}

bool GameCamera2D::IsCorrectRotation() {
    if (SceneSettings::IsTopDown())
        return transform().rotation() == Ostra::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // Scenes that aren't 2D accept any rotation, so only the flat perspectives are compared with
    // what SetCorrectRotation sets.
    if (SceneSettings::GetCameraPerspective() != CameraPerspective::TwoD) return true;
    return transform().rotation() == Ostra::Quaternion::identity();
}

// GameCamera2DDrag

void GameCamera2DDrag::Awake() {
    // Turned off so the inherited MoveCameraInstant doesn't take the player as a target.
    targetIsPlayer = false;
    isDragControlled = true;
    originalPosition = transform().position();
    _is2D = KickStarter::settingsManager() && SceneSettings::IsOstra2D();
    _Camera::Awake();
}

Ostra::Vector2 GameCamera2DDrag::GetInputVector() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    // Drags count only while this camera is the attached one. With no main camera the test is
    // passed over and the later ones decide.
    if (mainCamera != nullptr && mainCamera->attachedCamera() != this) return noInput;
    StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr || handler->gameState() != GameState::Normal) return noInput;
    PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr || input->GetDragState() != DragState::_Camera) return noInput;
    return input->GetDragVector();
}

namespace {

// One axis of a dragged camera: its velocity follows the drag, its position the velocity.
void DragAxis(float input, RotationLock lock, float speed, float acceleration, float deceleration,
              bool invert, float min, float max, float& delta, float& position) {
    if (lock == RotationLock::Locked) return;
    const float dt = Ostra::Time::deltaTime();
    if (Ostra::Mathf::Approximately(input, 0.0f)) {
        // Without input the speed fades towards 0, so the view glides on after the drag ends.
        delta = Ostra::Mathf::Lerp(delta, 0.0f, deceleration * dt);
    } else {
        // An input of 200 at speed 5 aims for a velocity of 1. The input's size also scales how
        // quickly that velocity is reached, so long drags respond sooner.
        const float s = std::abs(input) / 1000.0f * speed;
        delta = Ostra::Mathf::Lerp(delta, input > 0.0f ? s : -s, acceleration * dt * std::abs(input));
    }
    // The view moves against the drag unless inverted.
    const float sign = invert ? 1.0f : -1.0f;
    if (lock == RotationLock::Limited) {
        // Within 5 units of an edge the movement slows to a stop at it.
        const float step = sign * delta / 100.0f;
        // At 3 units from the edge the velocity is cut to 0.6 of itself, and at the edge to 0.
        // Movement away from the edge isn't slowed.
        if (step > 0.0f && max - position < 5.0f)
            delta *= (max - position) / 5.0f;
        else if (step < 0.0f && position - min < 5.0f)
            delta *= (min - position) / -5.0f;
    }
    position += sign * delta / 100.0f;
    // A last guard, as a large step can still cross the edge from outside the slowing zone.
    if (lock == RotationLock::Limited) position = ClampBetween(position, min, max);
}

} // namespace

void GameCamera2DDrag::_Update() {
    const Ostra::Vector2 input = GetInputVector();
    inputMovement = input;
    DragAxis(input.x, xLock, xSpeed, xAcceleration, xDeceleration, invertX, minX, maxX, deltaX, xPos);
    DragAxis(input.y, yLock, ySpeed, yAcceleration, yDeceleration, invertY, minY, maxY, deltaY, yPos);
    // The configured offset is added only here, so xPos and its limits stay free of it. A locked
    // axis keeps the offset it already had.
    if (xLock != RotationLock::Locked) perspectiveOffset.x = xPos + xOffset;
    if (yLock != RotationLock::Locked) perspectiveOffset.y = yPos + yOffset;
    SetProjection();
}

void GameCamera2DDrag::SetProjection() {
    Ostra::Camera* camera = Camera();
    if (camera == nullptr) return;
    // Only a perspective camera in a 2D scene shifts its matrix; the rest slide along world x and
    // y from the position recorded in Awake. Neither path snaps or needs a target.
    if (_is2D && !camera->orthographic())
        camera->SetProjectionMatrix(KelGame::SetVanishingPoint(camera, perspectiveOffset, false));
    else
        transform().SetPosition(originalPosition +
                                Ostra::Vector3(perspectiveOffset.x, perspectiveOffset.y, 0.0f));
}

void GameCamera2DDrag::SetPosition(float x, float y) {
    // Sets the place the next _Update carries on from; the current velocity is kept, and nothing
    // moves until then.
    xPos = x;
    yPos = y;
}

// GameCamera25D

void GameCamera25D::SetActiveBackground() {
    BackgroundImage* shown = backgroundImage.Get();
    // With no image assigned, whatever is showing stays on.
    if (shown == nullptr) return;
    if (BackgroundCamera::Instance() != nullptr) BackgroundImageUI::Instance();
    // The others go off before this one comes on, and the chosen image is skipped so that it isn't
    // turned off on the way.
    for (BackgroundImage* image : Ostra::FindObjectsOfType<BackgroundImage>())
        if (image != shown) image->TurnOff();
    shown->TurnOn();
    if (MainCamera* mainCamera = KickStarter::mainCamera()) mainCamera->PrepareForBackground();
}

} // namespace Kel
