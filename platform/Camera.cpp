/*
 * Turns camera settings and the transform into matrices, and uses these to map points between
 * world, viewport and screen pixels. Screen conversions go through viewport space by way of
 * pixelRect, so only the viewport methods deal with projection. Matrices are rebuilt on each call,
 * so a changed setting takes effect at once. The CameraModule holds the list of cameras behind the
 * static lookups, which see only live, enabled ones.
 */
#include "platform/Camera.h"

#include "platform/Debug.h"
#include "platform/GeometryUtility.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Ostra {

void CameraModule::ComponentDestroyed(Component& component) {
    // The list holds raw pointers, so a destroyed camera has to leave it here; a component that is
    // not in the list changes nothing.
    std::erase(cameras, &component);
}

Camera::Camera() {
    // Joins at construction whether enabled or not; allCameras filters on each call.
    Engine::Instance().Module<CameraModule>().cameras.push_back(this);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> result;
    for (Camera* c : Engine::Instance().Module<CameraModule>().cameras)
        if (c->IsAlive() && c->isActiveAndEnabled()) result.push_back(c);
    return result;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

bool Camera::AnySees(const Bounds& bounds) {
    for (Camera* c : allCameras())
        if (c->SeesBounds(bounds)) return true;
    return false;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The edges are clamped, not the size: a viewport at x 0.5 with width 1 covers 0.5 to 1, or
    // 400 pixels of an 800 pixel screen.
    const float x0 = Mathf::Clamp01(viewport.xMin()), x1 = Mathf::Clamp01(viewport.xMax());
    const float y0 = Mathf::Clamp01(viewport.yMin()), y1 = Mathf::Clamp01(viewport.yMax());
    // The max turns a negative width or height into an empty rectangle.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

void Camera::SetPixelRect(const Rect& value) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    viewport = Rect(value.x / w, value.y / h, value.width / w, value.height / h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    if (fixedAspect) return *fixedAspect;
    const Rect r = pixelRect();
    // An empty rectangle gives 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection) return *customProjection;
    if (isOrthographic) {
        // orthoSize is half the view's height: 5 at aspect 2 shows an area 20 wide and 10 high.
        const float halfWidth = orthoSize * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthoSize, orthoSize, nearPlane, farPlane);
    }
    return Matrix4x4::Perspective(fov, aspect(), nearPlane, farPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse is applied first and the z flip second, so a point 5 units ahead gets view z -5.
    // The unit scale passed to TRS keeps the object's own scale out of the view.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
           Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return worldToCameraMatrix().inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    // Maps -1..1 to 0..1, so 0.5 becomes 0.75. The z is negated back to a positive distance ahead
    // of the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    const Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect r = pixelRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return {0.0f, 0.0f, position.z};
    return {(position.x - r.x) / r.width, (position.y - r.y) / r.height, position.z};
}

Vector3 Camera::ViewportToViewSpace(Vector3 v) const {
    // Unprojects the viewport point at both ends of the depth range (-1 and 1), then picks the
    // point between them at the wanted depth. This serves perspective, orthographic and custom
    // matrices alike.
    const Matrix4x4 unproject = projectionMatrix().inverse();
    const float x = v.x * 2.0f - 1.0f, y = v.y * 2.0f - 1.0f;
    const Vector3 nearPoint = unproject.MultiplyPoint(Vector3(x, y, -1.0f));
    const Vector3 farPoint = unproject.MultiplyPoint(Vector3(x, y, 1.0f));
    const float span = farPoint.z - nearPoint.z;
    if (span == 0.0f) return nearPoint;
    // Points with the same projected x and y lie on one line in view space.
    const float t = (-v.z - nearPoint.z) / span;
    // With near z -1, far z -11 and a wanted distance of 6, t is (-6 + 1) / -10 = 0.5. t is not
    // clamped, so distances outside the clip planes extend the same line.
    return nearPoint + (farPoint - nearPoint) * t;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToViewSpace(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// Only x and y count; the z passed in is ignored. The origin lies on the near plane and the
// direction points to the matching far-plane point.
Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Matrix4x4 unproject = projectionMatrix().inverse();
    const float x = position.x * 2.0f - 1.0f, y = position.y * 2.0f - 1.0f;
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    const Vector3 nearPoint = toWorld.MultiplyPoint3x4(unproject.MultiplyPoint(Vector3(x, y, -1.0f)));
    const Vector3 farPoint = toWorld.MultiplyPoint3x4(unproject.MultiplyPoint(Vector3(x, y, 1.0f)));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

bool Camera::SeesBounds(const Bounds& bounds) const {
    // AnySees has already filtered its cameras, but a direct call needs this check.
    if (!isActiveAndEnabled()) return false;
    return GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*this), bounds);
}

} // namespace Ostra
