/*
 * Shifts a 2D layer from its rest position in proportion to a tracked offset, which gives the
 * impression of depth. UpdateOffset picks the offset from the camera, the cursor or another
 * transform, limits it, and writes the new local position. When the layer reacts to the camera, a
 * limited axis can instead take its place from an edge of a background sprite. Initialise must
 * have stored the rest position first, since each update starts again from it and shifts do not
 * add up.
 */
#include "cameras/Parallax2D.h"

#include "cameras/GameCamera2D.h"
#include "cameras/MainCamera.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

namespace {

// The main engine camera when it is orthographic; else none, with the plain engine warning.
Ostra::Camera* OrthographicMainCamera(const Parallax2D& layer) {
    // The callers compare view edges with sprite bounds, which needs a view whose width and height
    // do not change with depth.
    Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera != nullptr && camera->orthographic()) return camera;
    Ostra::Debug::LogWarning(layer.name() +
                                 " cannot use background for parallax constraint unless the Main Camera uses "
                                 "Orthographic projection.",
                             &layer);
    return nullptr;
}

Ostra::Vector3 ViewportPoint(const Ostra::Camera& camera, float x, float y) {
    // Viewport coordinates run from 0 to 1, with (0, 0) at the bottom left and (1, 1) at the top
    // right. The near plane will do because an orthographic view has the same extent at any depth.
    return camera.ViewportToWorldPoint(Ostra::Vector3(x, y, camera.nearClipPlane()));
}

float ClampBetween(float value, float a, float b) {
    // std::clamp needs ordered limits, so the pair is sorted first: limits entered as 5 and -5
    // still mean -5 to 5.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

} // namespace

void Parallax2D::Awake() {
    Initialise();
}

void Parallax2D::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void Parallax2D::Start() {
    // Covers a handler that did not exist yet in OnEnable. If it did, Register is called twice for
    // the same layer.
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Register(this);
}

void Parallax2D::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) handler->Unregister(this);
}

void Parallax2D::Initialise() {
    const Ostra::Vector3 local = transform().localPosition();
    // The rest position is local, so the layer's place under its parent is the base for the
    // shifts.
    xStart = xDesired = local.x;
    yStart = yDesired = local.y;
}

void Parallax2D::UpdateOffset() {
    switch (reactsTo) {
    case ParallaxReactsTo::Camera: {
        MainCamera* mainCamera = KickStarter::mainCamera();
        _Camera* attached = mainCamera != nullptr ? mainCamera->attachedCamera() : nullptr;
        Ostra::Camera* attachedEngine =
            dynamic_cast<GameCamera2D*>(attached) != nullptr ? attached->Camera() : nullptr;
        // A perspective GameCamera2D has its offset supplied by the main camera. In other cases,
        // including no attached camera, the view's world position is the offset.
        if (attachedEngine != nullptr && !attachedEngine->orthographic()) {
            perspectiveOffset = mainCamera->GetPerspectiveOffset();
        } else if (Ostra::Transform* view = KickStarter::CameraMainTransform()) {
            const Ostra::Vector3 position = view->position();
            perspectiveOffset = {position.x, position.y};
        }
        break;
    }
    case ParallaxReactsTo::Cursor: {
        const Ostra::Rect safe = KelScreen::safeArea();
        PlayerInput* input = KickStarter::playerInput();
        // An empty safe area would divide by zero, so the last offset is kept.
        if (input != nullptr && safe.width > 0.0f && safe.height > 0.0f) {
            const Ostra::Vector2 mouse = input->GetMousePosition();
            // Runs from 1 at the left or bottom to about -1 at the right or top: with a width of
            // 1000, mouse x 1 gives 1, 501 gives 0 and 1001 gives -1. A layer with positive depth
            // therefore moves against the cursor.
            perspectiveOffset = {(1.0f - mouse.x) / (0.5f * safe.width) + 1.0f,
                                 (1.0f - mouse.y) / (0.5f * safe.height) + 1.0f};
        }
        break;
    }
    case ParallaxReactsTo::Transform:
        if (Ostra::Transform* followed = transformToReactTo.Get()) {
            const Ostra::Vector3 position = followed->position();
            perspectiveOffset = {position.x, position.y};
        }
        break;
    }

    if (limitX) perspectiveOffset.x = ClampBetween(perspectiveOffset.x, minX, maxX);
    if (limitY) perspectiveOffset.y = ClampBetween(perspectiveOffset.y, minY, maxY);

    const bool anchored = reactsTo == ParallaxReactsTo::Camera && backgroundConstraint;
    xDesired = xStart;
    // Without an anchor, a start of 2, an offset of 10, a depth of 0.5 and an xOffset of 1 place
    // the layer at 2 + 5 + 1 = 8.
    if (xScroll)
        xDesired = limitX && anchored ? GetHorizontalBackgroundConstraintPosition()
                                      : xStart + perspectiveOffset.x * depth + xOffset;
    yDesired = yStart;
    if (yScroll)
        yDesired = limitY && anchored ? GetVerticalBackgroundConstraintPosition()
                                      : yStart + perspectiveOffset.y * depth + yOffset;

    if (!xScroll && !yScroll) return;
    const Ostra::Vector3 local = transform().localPosition();
    // An axis that does not scroll keeps its current local value rather than its rest value, so
    // other code may move the layer along it.
    transform().SetLocalPosition(
        Ostra::Vector3(xScroll ? xDesired : local.x, yScroll ? yDesired : local.y, local.z));
}

float Parallax2D::GetHorizontalBackgroundConstraintPosition() const {
    Ostra::Camera* camera = OrthographicMainCamera(*this);
    Ostra::SpriteRenderer* background = backgroundConstraint.Get();
    if (camera == nullptr || background == nullptr) return 0.0f;
    const Ostra::Bounds bounds = background->bounds();
    switch (horizontalConstraint) {
    case HorizontalParallaxConstraint::Left: {
        // Measures how far the view's left edge lies inside the sprite. With the view at 5, the
        // sprite's edge at 2 and a depth of 0.5, the result is 2 + 1.5 = 3.5 plus xOffset.
        const float a = std::max(ViewportPoint(*camera, 0.0f, 0.0f).x - bounds.min().x, 0.0f);
        return bounds.min().x + a * depth + xOffset;
    }
    case HorizontalParallaxConstraint::Right: {
        // The mirror case, with a gap of zero or less: a view edge at 8 and a sprite edge at 10
        // give -2, so a depth of 0.5 leads to 9 plus xOffset.
        const float a = std::min(ViewportPoint(*camera, 1.0f, 1.0f).x - bounds.max().x, 0.0f);
        return bounds.max().x + a * depth + xOffset;
    }
    }
    return 0.0f;
}

float Parallax2D::GetVerticalBackgroundConstraintPosition() const {
    Ostra::Camera* camera = OrthographicMainCamera(*this);
    Ostra::SpriteRenderer* background = backgroundConstraint.Get();
    if (camera == nullptr || background == nullptr) return 0.0f;
    const Ostra::Bounds bounds = background->bounds();
    switch (verticalConstraint) {
    case VerticalParallaxConstraint::Top: {
        // Counts only while the view's top is below the sprite's top. Once it is level or higher
        // the gap is 0 and the result is the sprite's edge plus yOffset.
        const float a = std::min(ViewportPoint(*camera, 0.0f, 1.0f).y - bounds.max().y, 0.0f);
        return bounds.max().y - a * depth + yOffset;
    }
    case VerticalParallaxConstraint::Bottom: {
        const float a = std::max(ViewportPoint(*camera, 1.0f, 0.0f).y - bounds.min().y, 0.0f);
        return bounds.min().y - a * depth + yOffset;
    }
    }
    return 0.0f;
}

} // namespace Kel
