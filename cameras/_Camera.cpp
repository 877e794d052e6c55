/*
 * Gives game cameras their shared behaviour: finding the engine camera, following a target, taking
 * part in a split screen and limiting axes. The engine camera is switched off at start when a main
 * camera exists, and is switched on again only for a split screen. The target and its character
 * are stored as a pair through SwitchTarget, while a camera that follows the player looks the
 * player up when asked. CursorInfluenceCamera adds a smoothed lean towards the mouse.
 */
#include "cameras/_Camera.h"

#include "cameras/MainCamera.h"
#include "characters/Char.h"
#include "characters/Player.h"
#include "core/KelDebug.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

void _Camera::Awake() {
    // Only the main camera renders.
    if (Ostra::Camera* own = FindCamera(); own != nullptr && KickStarter::mainCamera() != nullptr)
        own->SetEnabled(false);
    // Passing the target back in looks up targetChar, which would otherwise stay empty for a
    // target set in advance.
    SwitchTarget(target.Get());
}

void _Camera::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void _Camera::Start() {
    // Registers again in case there was no handler yet when OnEnable ran.
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void _Camera::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
}

Ostra::Vector2 _Camera::CreateRotationOffset() {
    return {};
}

void _Camera::SwitchTarget(Ostra::Transform* newTarget) {
    target = newTarget;
    // Replaced together with target, so a plain object or a null target does not leave the
    // previous character behind.
    targetChar = newTarget != nullptr ? newTarget->GetComponent<Char>() : nullptr;
}

void _Camera::ResetTarget() {
    if (!targetIsPlayer) return;
    // TargetForward reads the stored target, so this is needed after the player changes. Without a
    // player the old target stays.
    if (Player* player = KickStarter::player()) SwitchTarget(&player->transform());
}

Ostra::TransparencySortMode _Camera::TransparencySorting() {
    Ostra::Camera* own = Camera();
    // A missing camera counts as perspective.
    return own != nullptr && own->orthographic() ? Ostra::TransparencySortMode::Orthographic
                                                 : Ostra::TransparencySortMode::Perspective;
}

void _Camera::SetSplitScreen() {
    Ostra::Camera* own = Camera();
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (own == nullptr || mainCamera == nullptr) return;
    // Awake may have switched this camera off, so it has to be enabled to draw its share of the
    // screen.
    own->SetEnabled(true);
    own->SetRect(mainCamera->GetSplitScreenRect(false));
}

void _Camera::RemoveSplitScreen() {
    Ostra::Camera* own = Camera();
    // A disabled camera is not in a split screen, so its rectangle is left as it is.
    if (own == nullptr || !own->enabled()) return;
    own->SetRect(Ostra::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    own->SetEnabled(false);
}

bool _Camera::IsActive() const {
    MainCamera* mainCamera = KickStarter::mainCamera();
    return mainCamera != nullptr && mainCamera->attachedCamera() == this;
}

float _Camera::ConstrainAxis(float desired, Ostra::Vector2 range, bool isAngle) {
    float min = range.x;
    float max = range.y;
    if (max < min) std::swap(min, max);
    if (isAngle) {
        // Brings an angle to the turn nearest the range before clamping. For a range of -20 to 20,
        // 350 becomes -10 and is kept, where a plain clamp would give 20. At most one turn is
        // added or removed.
        if (desired > max + 180.0f)
            desired -= 360.0f;
        else if (desired < min - 180.0f)
            desired += 360.0f;
    }
    return std::clamp(desired, min, max);
}

Ostra::Camera* _Camera::FindCamera() {
    // A camera on this object wins over one on a child. The result is cached, but a failed search
    // is not, so a camera added later is still found.
    if (!_camera) {
        _camera = GetComponent<Ostra::Camera>();
        if (!_camera) _camera = GetComponentInChildren<Ostra::Camera>(true);
    }
    return _camera.Get();
}

Ostra::Camera* _Camera::Camera() {
    Ostra::Camera* own = FindCamera();
    // Awake calls FindCamera directly, so a missing camera is reported only when something asks
    // for it here.
    if (own == nullptr) KelDebug::LogWarning(name() + " has no Camera component!", this);
    return own;
}

Ostra::Transform& _Camera::Transform() {
    return transform();
}

Ostra::Transform* _Camera::CameraTransform() {
    if (!_cameraTransform) {
        if (Ostra::Camera* own = Camera()) _cameraTransform = &own->transform();
    }
    return _cameraTransform.Get();
}

Ostra::Transform* _Camera::Target() const {
    // Looks the player up on each call, so the result follows a change of player without
    // ResetTarget.
    if (targetIsPlayer) {
        Player* player = KickStarter::player();
        return player != nullptr ? &player->transform() : nullptr;
    }
    return target.Get();
}

Ostra::Vector3 _Camera::TargetForward() const {
    // A character supplies its own facing, which takes precedence over the forward axis of the
    // target's transform.
    if (Char* character = targetChar.Get()) return character->TransformForward();
    if (Ostra::Transform* followed = target.Get()) return followed->forward();
    return {};
}

Ostra::Vector3 _Camera::ForwardVector() {
    const Ostra::Vector3 forward = transform().forward();
    // Flattened but not scaled back to length 1: a camera tilted 60 degrees down gives a vector of
    // length 0.5, and one looking straight down gives zero.
    return {forward.x, 0.0f, forward.z};
}

Ostra::Vector3 _Camera::RightVector() {
    return transform().right();
}

Ostra::Vector3 _Camera::PositionRelativeToCamera(Ostra::Vector3 p) {
    // Here x counts along the forward vector and z along the right vector; y is ignored.
    return ForwardVector() * p.x + RightVector() * p.z;
}

Ostra::Vector2 CursorInfluenceCamera::CreateRotationOffset() {
    StateHandler* handler = KickStarter::stateHandler();
    if (!followCursor || handler == nullptr) return {};
    PlayerInput* input = KickStarter::playerInput();
    if (handler->IsInGameplay() && input != nullptr) {
        const Ostra::Vector2 mouse = input->GetMousePosition();
        const int halfWidth = KelScreen::width() / 2;
        const int halfHeight = KelScreen::height() / 2;
        // A screen too small to halve has no centre to lean from.
        Ostra::Vector2 offset;
        // Maps the mouse to -1 at one edge, 0 at the centre and 1 at the other: on a screen 1920
        // wide, x 1440 gives 1440 / 960 - 1 = 0.5.
        if (halfWidth > 0) offset.x = mouse.x / static_cast<float>(halfWidth) - 1.0f;
        if (halfHeight > 0) offset.y = mouse.y / static_cast<float>(halfHeight) - 1.0f;
        if (offset.sqrMagnitude() < 1.96f) {
            if (constrainCursorInfluenceX) offset.x = ConstrainAxis(offset.x, limitCursorInfluenceX, false);
            if (constrainCursorInfluenceY) offset.y = ConstrainAxis(offset.y, limitCursorInfluenceY, false);
        }
        const Ostra::Vector2 wanted(offset.x * cursorInfluence.x, offset.y * cursorInfluence.y);
        // Closes part of the gap in each call: a speed of 3 and a frame of 0.1 seconds cover 30
        // percent. Outside gameplay this is skipped and the last lean is held.
        actualCursorOffset = Ostra::Vector2::Lerp(
            actualCursorOffset, wanted, Ostra::Mathf::Clamp01(Ostra::Time::deltaTime() * followCursorSpeed));
    }
    return actualCursorOffset;
}

} // namespace Kel
