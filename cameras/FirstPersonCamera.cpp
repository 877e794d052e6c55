/*
 * Turns pitch input into a limited local tilt and adds head bob and scroll zoom on top. Pitch
 * setters only change the stored tilt; the transform follows when _UpdateFPCamera eases the tilt
 * towards its target, applies it, then bobs and zooms. The player found among the parents supplies
 * turn speed, ground contact and move speed, and a missing player means default easing and no bob.
 */
#include "cameras/FirstPersonCamera.h"

#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>

namespace Kel {

void FirstPersonCamera::Awake() {
    // Unlike other game cameras it keeps its engine camera on and takes no target.
    Initialise();
}

void FirstPersonCamera::OnEnable() {
    // Registered under this object as owner, which is how OnDisable finds and removes the handler;
    // the lambda must not outlive the camera.
    EventManager::OnInitialiseScene.Add([this] { Initialise(); }, this);
    _Camera::OnEnable();
}

void FirstPersonCamera::OnDisable() {
    EventManager::OnInitialiseScene.RemoveOwner(this);
    _Camera::OnDisable();
}

void FirstPersonCamera::Initialise() {
    // Once the player is found nothing is read again, so a height in mid-bob can't become the new
    // rest height.
    if (player) return;
    height = transform().localPosition().y;
    player = GetComponentInParent<Player>();
    headBobAnimator = GetComponent<Ostra::Animator>();
}

void FirstPersonCamera::_UpdateFPCamera() {
    if (actualTilt != targetTilt) {
        const Player* owner = player.Get();
        actualTilt = tiltLerp.Update(actualTilt, targetTilt, owner != nullptr ? owner->turnSpeed : 7.0f);
    }
    ApplyTilt();
    if (headBob) UpdateHeadBob();
    UpdateZoom();
}

void FirstPersonCamera::SetPitch(float pitch, bool isInstant) {
    targetTilt = pitch;
    // The value may lie outside the limits here; ApplyTilt clamps it before it reaches the
    // transform.
    if (isInstant) actualTilt = pitch;
}

void FirstPersonCamera::IncreasePitch(float increase) {
    // Kept within the limits, or a long push past one would have to be undone before the head moves back.
    actualTilt = std::clamp(actualTilt + sensitivity.y * increase, minY, maxY);
    // Moving the target along with the tilt ends any easing in progress, which would otherwise
    // pull the view back.
    targetTilt = actualTilt;
}

void FirstPersonCamera::ApplyTilt() {
    actualTilt = std::clamp(actualTilt, minY, maxY);
    transform().SetLocalEulerAngles({actualTilt, 0.0f, 0.0f});
}

float FirstPersonCamera::GetHeadBobSpeed() {
    Player* owner = player.Get();
    if (owner == nullptr || !owner->IsGrounded()) return 0.0f;
    return std::fabs(owner->GetMoveSpeed());
}

void FirstPersonCamera::UpdateHeadBob() {
    switch (headBobMethod) {
    case FirstPersonHeadBobMethod::BuiltIn: {
        const float speed = GetHeadBobSpeed();
        // Speed scales the swing up to a cap of 1: at speed 0.5 and bobbingAmount 0.2 the peak is
        // 0.1. At speed 0 the offset is 0 and the timer stands still.
        deltaHeight = std::sin(bobTimer) * std::clamp(speed, 0.0f, 1.0f) * bobbingAmount;
        bobTimer += builtInSpeedFactor * speed * Ostra::Time::deltaTime() * 5.0f;
        // Taking off one full turn keeps the timer small without a jump in the sine.
        if (bobTimer > 2.0f * Ostra::Mathf::PI) bobTimer -= 2.0f * Ostra::Mathf::PI;
        Ostra::Vector3 local = transform().localPosition();
        // Set from the rest height rather than added to the current one, so the bob can't drift.
        local.y = height + deltaHeight;
        transform().SetLocalPosition(local);
        break;
    }
    case FirstPersonHeadBobMethod::CustomAnimation: {
        Ostra::Animator* animator = headBobAnimator.Get();
        Player* owner = player.Get();
        if (animator == nullptr) break;
        // True only with a player present, which guards the owner calls in the branches below.
        const bool grounded = owner != nullptr && owner->IsGrounded();
        const float speed = grounded ? owner->GetMoveSpeed() : 0.0f;
        const Ostra::Vector3 direction = owner != nullptr ? owner->GetMoveDirection() : Ostra::Vector3();
        // The animator gets signed speeds along the player's forward and right, so walking
        // backwards is negative. An empty name skips its parameter.
        if (!headBobSpeedParameter.empty())
            animator->SetFloat(headBobSpeedParameter,
                               grounded ? Ostra::Vector3::Dot(owner->TransformForward(), direction) * speed
                                        : 0.0f);
        if (!headBobSpeedSideParameter.empty())
            animator->SetFloat(headBobSpeedSideParameter,
                               grounded ? Ostra::Vector3::Dot(owner->TransformRight(), direction) * speed
                                        : 0.0f);
        break;
    }
    case FirstPersonHeadBobMethod::CustomScript:
        break;
    }
}

void FirstPersonCamera::UpdateZoom() {
    StateHandler* handler = KickStarter::stateHandler();
    PlayerInput* input = KickStarter::playerInput();
    if (!allowMouseWheelZooming || handler == nullptr || input == nullptr ||
        handler->gameState() != GameState::Normal)
        return;
    Ostra::Camera* camera = FindCamera();
    if (camera == nullptr) return;
    const float scroll = input->InputGetAxis("Mouse ScrollWheel");
    // A smaller field of view zooms in. Steps are 3 and stop at the limit: from 64 with
    // maximumZoom 65, scrolling back gives 65.
    if (scroll > 0.0f)
        camera->SetFieldOfView(std::max(camera->fieldOfView() - 3.0f, minimumZoom));
    else if (scroll < 0.0f)
        camera->SetFieldOfView(std::min(camera->fieldOfView() + 3.0f, maximumZoom));
}

} // namespace Kel
