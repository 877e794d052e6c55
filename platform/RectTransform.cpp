/*
 * Lays out UI rectangles lazily and keeps the resulting rectangle, matrices and corners until
 * something they depend on changes. Setters and readers call Sync, which asks UpToDate and runs
 * Recompute only if needed; Recompute syncs the parent first, so layout runs from the top down. A
 * root canvas outside world space is placed by DriveByCanvas, and other rectangles by SyncWith
 * from anchors and parent area. Change is detected through counters: Transform stamps, a structure
 * count shared by all, and a generation per rectangle.
 */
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

// Both only grow; they are shared by every world, like the Transform change stamp.
std::uint64_t structureChanges = 1;
// Incremented before a batch opens, so the first batch is 1 and 0 can mean that no batch has
// checked the placement.
std::uint64_t batchCount = 0;
bool batchOpen = false;

bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

// Makes UpToDate fail once for every RectTransform, since any of them may have gained or lost a
// parent rectangle or canvas.
void RectTransformModule::NoteStructureChange() {
    ++structureChanges;
}

void RectTransformModule::ComponentDestroyed(Component& component) {
    if (dynamic_cast<RectTransform*>(&component) != nullptr || dynamic_cast<Canvas*>(&component) != nullptr)
        NoteStructureChange();
}

// While a batch is open, a root canvas compares its placement once instead of at every Sync. A
// screen or camera change during the batch may therefore go unseen until it ends.
LayoutBatch::LayoutBatch() {
    ++batchCount;
    batchOpen = true;
}

LayoutBatch::~LayoutBatch() {
    batchOpen = false;
}

bool RectTransform::Placement::operator==(const Placement& other) const {
    return mode == other.mode && scale == other.scale && distance == other.distance &&
           camera == other.camera && pixels == other.pixels && Same(viewPosition, other.viewPosition) &&
           viewRotation.x == other.viewRotation.x && viewRotation.y == other.viewRotation.y &&
           viewRotation.z == other.viewRotation.z && viewRotation.w == other.viewRotation.w &&
           orthographic == other.orthographic && lens == other.lens;
}

RectTransform::RectTransform() {
    Engine::Instance().Module<RectTransformModule>();
    RectTransformModule::NoteStructureChange();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    // The first Sync takes in any outside move of the Transform under the old anchors. Without it,
    // SyncWith would measure that move against the new ones. The Sync at the end applies the
    // change.
    Sync();
    minAnchor = value;
    fieldsChanged = true;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Sync();
    maxAnchor = value;
    fieldsChanged = true;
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
    // Marks the current position as known, so that SyncWith does not mistake it for an outside
    // move and overwrite the value just set.
    written = Vector2(local);
    fieldsChanged = true;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Sync();
    delta = value;
    fieldsChanged = true;
    Sync();
}

void RectTransform::SetPivot(Vector2 value) {
    Sync();
    pivotPoint = value;
    fieldsChanged = true;
    Sync();
}

RectTransform::Placement RectTransform::PlacementOf(Canvas& canvas) {
    Placement p;
    p.mode = canvas.renderMode();
    // A world-space canvas is not driven, so camera and screen are left out and cannot trigger a
    // new layout.
    if (p.mode == RenderMode::WorldSpace) return p;
    p.scale = canvas.scaleFactor();
    // A camera canvas without a camera falls through to the full-screen overlay placement.
    const Camera* camera = p.mode == RenderMode::ScreenSpaceCamera ? canvas.worldCamera() : nullptr;
    if (camera == nullptr) {
        p.pixels =
            Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        return p;
    }
    p.camera = camera;
    p.pixels = camera->pixelRect();
    p.distance = canvas.planeDistance();
    const Transform& view = camera->transform();
    p.viewPosition = view.position();
    p.viewRotation = view.rotation();
    p.orthographic = camera->orthographic();
    p.lens = p.orthographic ? camera->orthographicSize() : camera->fieldOfView();
    return p;
}

void RectTransform::DriveByCanvas(const Placement& p) {
    const float scale = p.scale;
    minAnchor = maxAnchor = Vector2::zero();
    pivotPoint = Vector2(0.5f, 0.5f);
    // The size is in canvas units: 1920 x 1080 pixels at scale 2 give 960 x 540.
    delta = p.pixels.size() / scale;
    anchored = Vector2::zero();
    Transform& t = transform();
    if (p.camera == nullptr) {
        t.SetPosition(Vector3(p.pixels.center()));
        t.SetRotation(Quaternion::identity());
        t.SetLocalScale(Vector3(scale, scale, scale));
    } else {
        // Placed before the camera so that it fills the view at the plane distance.
        const float d = p.distance;
        // At a 60 degree field of view and distance 100 the view is 2 * 100 * tan(30°) = 115.5
        // units high. Divided by 540 canvas units, that makes a scale of about 0.214.
        const float worldHeight =
            p.orthographic ? 2.0f * p.lens : 2.0f * d * std::tan(p.lens * Mathf::Deg2Rad * 0.5f);
        const float unit = worldHeight / delta.y;
        t.SetPosition(p.viewPosition + p.viewRotation * Vector3::forward() * d);
        t.SetRotation(p.viewRotation);
        t.SetLocalScale(Vector3(unit, unit, unit));
    }
    written = Vector2(t.localPosition());
}

// The one place that tells whether the kept layout still holds.
bool RectTransform::UpToDate() {
    if (fieldsChanged || structureSeen != structureChanges) return false;
    Transform& t = transform();
    if (t.lastChangeStamp() > laidOutAt || t.parent() != parentSeen) return false;
    // Screen and camera changes raise none of the counters tested above, so the placement has to
    // be built again and compared.
    if (rootCanvas && (!batchOpen || placementCheckedIn != batchCount)) {
        Canvas* canvas = canvasAbove.Get();
        if (canvas == nullptr || !(PlacementOf(*canvas) == placement)) return false;
        if (batchOpen) placementCheckedIn = batchCount;
    }
    if (RectTransform* parent = parentRect.Get(); parent != nullptr && !driven) {
        // The parent vouches for the chain above it.
        parent->Sync();
        // Syncing the parent may have recomputed it; a new generation then means the matrix and
        // area used here are stale.
        return parent->generation == parentGeneration;
    }
    // Without a parent rectangle to ask, or when driven, the plain Transforms above must be
    // checked one by one, as they feed the world matrix.
    for (const Transform* up = t.parent(); up != nullptr; up = up->parent())
        if (up->lastChangeStamp() > laidOutAt) return false;
    return true;
}

void RectTransform::Recompute() {
    Transform& t = transform();
    parentSeen = t.parent();
    RectTransform* parent = parentSeen ? parentSeen->GetComponent<RectTransform>() : nullptr;
    parentRect = parent;
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    canvasAbove = canvas;
    // Only the canvas on this very object counts; one found further up leaves this rectangle an
    // ordinary child.
    rootCanvas = canvas != nullptr && &canvas->sceneObject() == &sceneObject() && canvas->isRootCanvas();
    if (rootCanvas) placement = PlacementOf(*canvas);
    driven = rootCanvas && placement.mode != RenderMode::WorldSpace;
    Vector2 size;
    if (driven) {
        DriveByCanvas(placement);
        size = delta;
    } else {
        // The comma operator syncs the parent before its rectangle is read.
        const Rect parentArea = parent != nullptr ? (parent->Sync(), parent->localRect) : Rect();
        SyncWith(parentArea);
        // In a parent 200 wide, anchors 0.25 and 0.75 with a delta of 10 give 200 * 0.5 + 10 =
        // 110.
        size = Vector2::Scale(parentArea.size(), maxAnchor - minAnchor) + delta;
    }
    // The pivot is the local origin, so a width of 100 with pivot 0.5 starts at -50.
    localRect = Rect(Vector2(-pivotPoint.x * size.x, -pivotPoint.y * size.y), size);
    // The same product as the Transform's, from the parent's kept matrix.
    toWorld = parent != nullptr && !driven
                  ? parent->toWorld * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale())
                  : t.localToWorldMatrix();
    toLocal = toWorld.inverse();
    const Rect& r = localRect;
    const std::array<Vector3, 4> local = {
        Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
        Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
    for (std::size_t i = 0; i < 4; ++i)
        worldCorners[i] = toWorld.MultiplyPoint3x4(local[i]);
    // The edges from the first corner to its two neighbours span the plane. A rectangle without
    // area has no normal, and RayToLocalPoint then reports a miss.
    const Vector3 normal =
        Vector3::Cross(worldCorners[1] - worldCorners[0], worldCorners[3] - worldCorners[0]);
    planeNormal = normal.sqrMagnitude() == 0.0f ? std::nullopt : std::optional<Vector3>(normal.normalized());
    ++generation;
    parentGeneration = parent != nullptr && !driven ? parent->generation : 0;
    placementCheckedIn = batchOpen ? batchCount : 0;
    structureSeen = structureChanges;
    fieldsChanged = false;
    // Taken last, because the layout itself moves the Transform; an earlier stamp would make that
    // move look like a new change.
    laidOutAt = Transform::changeStamp();
}

void RectTransform::Sync() {
    if (!UpToDate()) Recompute();
}

void RectTransform::SyncWith(const Rect& parentArea) {
    // The reference is the anchor point, taken between the anchors at the pivot's fraction. With a
    // parent from -100 to 100, anchors 0.25 and 0.75 and pivot 0.5 it is 0, so an anchored x of 10
    // gives a local x of 10.
    const Vector2 reference =
        parentArea.position() + Vector2::Scale(parentArea.size(), Lerp2(minAnchor, maxAnchor, pivotPoint));
    Transform& t = transform();
    Vector3 local = t.localPosition();
    // A Transform moved from outside moves the anchored position with it.
    if (!written || !(Vector2(local) == *written)) anchored = Vector2(local) - reference;
    // Only x and y are laid out; z keeps what the Transform had.
    local.x = reference.x + anchored.x;
    local.y = reference.y + anchored.y;
    t.SetLocalPosition(local);
    written = Vector2(local);
}

Rect RectTransform::rect() {
    Sync();
    return localRect;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    Sync();
    return worldCorners;
}

Rect RectTransform::GetScreenRect(const Camera* camera) {
    // The inverted infinite bounds let the first corner set both ends.
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& c : GetWorldCorners()) {
        const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, c);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Canvas* RectTransform::LaidOutCanvas() {
    Sync();
    return canvasAbove.Get();
}

bool RectTransform::RayToLocalPoint(const Ray& ray, bool fromCamera, Vector2& localPoint) {
    Sync();
    if (!planeNormal) return false;
    const Vector3 normal = *planeNormal;
    const float along = Vector3::Dot(normal, ray.direction);
    if (std::abs(along) < 1e-6f) return false;
    // Solves for the ray parameter where it meets the plane: from z = 0 looking along +z at a
    // plane at z = 10, t is 10.
    const float t = Vector3::Dot(normal, worldCorners[0] - ray.origin) / along;
    // Without a camera the screen is a line through the point, not a ray from an eye.
    if (fromCamera && t < 0.0f) return false;
    localPoint = Vector2(toLocal.MultiplyPoint3x4(ray.GetPoint(t)));
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    // Without a camera, screen pixels serve directly as world x and y, and the ray runs straight
    // along +z.
    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint))
                           : Ray(Vector3(screenPoint), Vector3::forward());
    return rect.RayToLocalPoint(ray, camera != nullptr, localPoint);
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
