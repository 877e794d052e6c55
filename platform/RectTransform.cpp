#include "platform/RectTransform.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

#include <cmath>

namespace Ostra::UI {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

} // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
    Sync();
    minAnchor = value;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Sync();
    maxAnchor = value;
    Sync();
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Sync();
    anchored = value;
    // Written as it is set, not read back from the Transform.
    const Vector3 local = transform().localPosition();
    written = Vector2(local);
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Sync();
    delta = value;
    Sync();
}

void RectTransform::SetPivot(Vector2 value) {
    Sync();
    pivotPoint = value;
    Sync();
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::DriveByCanvas() {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace)
        return false;
    const float scale = canvas->scaleFactor();
    Camera* camera = canvas->renderMode() == RenderMode::ScreenSpaceCamera ? canvas->worldCamera() : nullptr;
    const Rect pixels =
        camera ? camera->pixelRect()
               : Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    minAnchor = maxAnchor = Vector2::zero();
    pivotPoint = Vector2(0.5f, 0.5f);
    delta = pixels.size() / scale;
    anchored = Vector2::zero();
    Transform& t = transform();
    if (camera == nullptr) {
        t.SetPosition(Vector3(pixels.center()));
        t.SetRotation(Quaternion::identity());
        t.SetLocalScale(Vector3(scale, scale, scale));
    } else {
        // Placed before the camera so that it fills the view at the plane distance.
        const Transform& view = camera->transform();
        const float d = canvas->planeDistance();
        const float worldHeight = camera->orthographic()
                                      ? 2.0f * camera->orthographicSize()
                                      : 2.0f * d * std::tan(camera->fieldOfView() * Mathf::Deg2Rad * 0.5f);
        const float unit = worldHeight / delta.y;
        t.SetPosition(view.position() + view.forward() * d);
        t.SetRotation(view.rotation());
        t.SetLocalScale(Vector3(unit, unit, unit));
    }
    written = Vector2(t.localPosition());
    return true;
}

void RectTransform::Sync() {
    if (DriveByCanvas()) return;
    RectTransform* parent = ParentRect();
    SyncWith(parent ? parent->rect() : Rect());
}

void RectTransform::SyncWith(const Rect& parentRect) {
    const Vector2 reference =
        parentRect.position() + Vector2::Scale(parentRect.size(), Lerp2(minAnchor, maxAnchor, pivotPoint));
    Transform& t = transform();
    Vector3 local = t.localPosition();
    // A Transform moved from outside moves the anchored position with it.
    if (!written || !(Vector2(local) == *written)) anchored = Vector2(local) - reference;
    local.x = reference.x + anchored.x;
    local.y = reference.y + anchored.y;
    t.SetLocalPosition(local);
    written = Vector2(local);
}

// The parent's rectangle is worked out once per level, so a query costs the depth of the tree.
Rect RectTransform::rect() {
    Vector2 size;
    if (DriveByCanvas()) {
        size = delta;
    } else {
        RectTransform* parent = ParentRect();
        const Rect parentRect = parent ? parent->rect() : Rect();
        SyncWith(parentRect);
        size = Vector2::Scale(parentRect.size(), maxAnchor - minAnchor) + delta;
    }
    return Rect(Vector2(-pivotPoint.x * size.x, -pivotPoint.y * size.y), size);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    auto corners = GetLocalCorners();
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    for (Vector3& c : corners)
        c = toWorld.MultiplyPoint3x4(c);
    return corners;
}

Rect RectTransform::GetScreenRect(const Camera* camera) {
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& c : GetWorldCorners()) {
        const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, c);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    const auto corners = rect.GetWorldCorners();
    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint))
                           : Ray(Vector3(screenPoint), Vector3::forward());
    Vector3 normal = Vector3::Cross(corners[1] - corners[0], corners[3] - corners[0]);
    if (normal.sqrMagnitude() == 0.0f) return false;
    normal = normal.normalized();
    const float along = Vector3::Dot(normal, ray.direction);
    if (std::abs(along) < 1e-6f) return false;
    const float t = Vector3::Dot(normal, corners[0] - ray.origin) / along;
    // Without a camera the screen is a line through the point, not a ray from an eye.
    if (camera && t < 0.0f) return false;
    localPoint = Vector2(rect.transform().InverseTransformPoint(ray.GetPoint(t)));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    return camera ? Vector2(camera->WorldToScreenPoint(worldPoint)) : Vector2(worldPoint);
}

} // namespace Ostra::UI
