#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Geometry.h"
#include "platform/Matrix4x4.h"
#include "platform/Object.h"
#include "platform/Quaternion.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Ostra {

class Camera;

namespace UI {

class Canvas;
class EventSystem;
enum class RenderMode;

// The rectangle of a UI object, placed by anchors in its parent's rectangle. It sits beside
// the object's Transform, which keeps the position, rotation and scale: the anchored position
// is written into the Transform, and a Transform moved directly moves the anchored position.
// A root screen-space canvas drives its own rectangle to cover the screen.
//
// The rectangle, the world matrices and the corners are worked out once and kept until they
// go out of date, which one check (UpToDate) decides: a change of this rectangle's fields, of
// its own or a parent's Transform (pose or parent), a new placement of the parent rectangle, a
// rectangle or canvas added or destroyed anywhere, or, for a root canvas, a change of what
// places it (render mode, scale factor, camera, plane distance, screen size).
class RectTransform : public Component {
public:
    RectTransform();

    std::string_view TypeName() const override { return "Ostra.RectTransform"; }

    Vector2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(Vector2 value);
    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return delta; }
    void SetSizeDelta(Vector2 value);
    Vector2 pivot() const { return pivotPoint; }
    void SetPivot(Vector2 value);

    // In the object's own space, the pivot at the origin.
    Rect rect();
    // Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetLocalCorners();
    std::array<Vector3, 4> GetWorldCorners();
    // The bounds of the corners on the screen, through the camera (none for an overlay canvas).
    Rect GetScreenRect(const Camera* camera);

private:
    friend class EventSystem;
    friend class RectTransformUtility;

    // What a root canvas is placed from; a new placement is needed when any of it changes.
    struct Placement {
        RenderMode mode{};
        float scale = 0.0f;
        float distance = 0.0f;
        const Camera* camera = nullptr;
        Rect pixels;
        Vector3 viewPosition;
        Quaternion viewRotation;
        bool orthographic = false;
        float lens = 0.0f; // orthographic size or field of view
        bool operator==(const Placement&) const;
    };

    // Brings the Transform, the anchored position and the kept layout up to date.
    void Sync();
    bool UpToDate();
    void Recompute();
    static Placement PlacementOf(Canvas& canvas);
    void SyncWith(const Rect& parentArea);
    void DriveByCanvas(const Placement& placement);
    // Where a ray meets the rectangle's plane, in its own space; false when it does not.
    bool RayToLocalPoint(const Ray& ray, bool fromCamera, Vector2& localPoint);
    // The nearest canvas at or above the object, as of the last layout.
    Canvas* LaidOutCanvas();

    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 anchored;
    Vector2 delta{100.0f, 100.0f};
    Vector2 pivotPoint{0.5f, 0.5f};
    std::optional<Vector2> written; // the local x and y last written into the Transform

    // The kept layout and what it was worked out from.
    bool fieldsChanged = true;
    std::uint64_t laidOutAt = 0;     // the Transform change stamp when it was worked out
    std::uint64_t structureSeen = 0; // the count of rectangles and canvases added or destroyed
    std::uint64_t generation = 0;    // grows with each new layout, so children know to follow
    std::uint64_t parentGeneration = 0;
    std::uint64_t placementCheckedIn = 0; // the batch in which the placement was last compared
    Transform* parentSeen = nullptr;
    Ref<RectTransform> parentRect;
    Ref<Canvas> canvasAbove;
    bool rootCanvas = false; // a root canvas is on this object
    bool driven = false;     // and places it over the screen or before a camera
    Placement placement;
    Rect localRect;
    Matrix4x4 toWorld;
    Matrix4x4 toLocal;
    std::array<Vector3, 4> worldCorners{};
    std::optional<Vector3> planeNormal; // none when the rectangle has no area
};

// Hears of rectangles and canvases added or destroyed, which change what rectangles are placed in:
// every kept layout is then worked out again (rare next to the queries it saves).
class RectTransformModule : public EngineModule {
public:
    void ComponentDestroyed(Component& component) override;
    static void NoteStructureChange();
};

// While one is open, nothing can move the screen, a canvas or a camera (a raycast over many
// graphics runs no scripts), so each root canvas's placement is compared once, not per rectangle.
class LayoutBatch {
public:
    LayoutBatch();
    ~LayoutBatch();
    LayoutBatch(const LayoutBatch&) = delete;
    LayoutBatch& operator=(const LayoutBatch&) = delete;
};

class RectTransformUtility {
public:
    // Through the camera (none for an overlay canvas: screen pixels are world units).
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    // False when the screen point's ray does not meet the rectangle's plane.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

} // namespace UI
} // namespace Ostra
