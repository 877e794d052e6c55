/*
 * Shows or hides an object's renderers and video according to which camera is in use. Awake caches
 * what can be switched, Start folds the single camera field into the list and sets the first
 * state, and _Update then re-evaluates it against the main camera's attached and transition
 * cameras. Both go through SetVisibility, which keeps isVisible in step with what was applied.
 * With an empty camera list or no main camera, visibility is left as it was.
 */
#include "cameras/LimitVisibility.h"

#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/KickStarter.h"
#include "platform/Renderer.h"
#include "platform/Video.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

void LimitVisibility::Awake() {
    _renderer = GetComponent<Ostra::Renderer>();
    if (!_renderer) spriteRenderer = GetComponent<Ostra::SpriteRenderer>();
    // The child lists are filled only here, so children added later are not switched.
    if (affectChildren) {
        for (Ostra::Renderer* child : GetComponentsInChildren<Ostra::Renderer>())
            childRenderers.emplace_back(child);
        for (Ostra::SpriteRenderer* child : GetComponentsInChildren<Ostra::SpriteRenderer>())
            childSprites.emplace_back(child);
    }
    videoPlayer = GetComponent<Ostra::VideoPlayer>();
}

void LimitVisibility::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void LimitVisibility::Start() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
    // Must precede the empty test below, or an object with only limitToCamera set would return
    // early.
    Upgrade();
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (limitToCameras.empty() || mainCamera == nullptr) return;
    _Camera* attached = mainCamera->attachedCamera();
    activeCamera = attached;
    SetVisibility(attached != nullptr && !isLockedOff && IsListed(attached));
}

void LimitVisibility::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
}

void LimitVisibility::Upgrade() {
    if (_Camera* single = limitToCamera.Get()) {
        if (!IsListed(single)) limitToCameras.emplace_back(single);
    }
    // Clearing the field makes a repeated call harmless.
    limitToCamera = nullptr;
}

bool LimitVisibility::IsListed(const _Camera* camera) const {
    return camera != nullptr &&
           std::any_of(limitToCameras.begin(), limitToCameras.end(),
                       [camera](const Ostra::Ref<_Camera>& listed) { return listed == camera; });
}

void LimitVisibility::_Update() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (limitToCameras.empty() || mainCamera == nullptr) return;
    activeCamera = mainCamera->attachedCamera();
    // Shown through both cameras of a transition.
    transitionCamera = mainCamera->GetTransitionFromCamera();
    // The lock overrides negateEffect and hides once, when isVisible is still true.
    if (isLockedOff) {
        if (isVisible) SetVisibility(false);
        return;
    }
    const bool inList = IsListed(activeCamera.Get()) || IsListed(transitionCamera.Get());
    // With negateEffect true, a listed camera gives true != true, so the object is hidden.
    SetVisibility(inList != negateEffect);
}

void LimitVisibility::SetVisibility(bool state) {
    if (Ostra::Renderer* own = _renderer.Get())
        own->SetEnabled(state);
    else if (Ostra::SpriteRenderer* sprite = spriteRenderer.Get())
        sprite->SetEnabled(state);
    if (affectChildren) {
        for (const auto& child : childRenderers)
            if (child) child->SetEnabled(state);
        for (const auto& child : childSprites)
            if (child) child->SetEnabled(state);
    }
    // Only the alpha changes; playback is not stopped here.
    if (Ostra::VideoPlayer* player = videoPlayer.Get()) player->targetCameraAlpha = state ? 1.0f : 0.0f;
    isVisible = state;
}

} // namespace Kel
