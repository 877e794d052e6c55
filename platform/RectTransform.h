#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"

#include <array>
#include <optional>

namespace Ostra {

class Camera;

namespace UI {

// The rectangle of a UI object, placed by anchors in its parent's rectangle. It sits beside
// the object's Transform, which keeps the position, rotation and scale: the anchored position
// is written into the Transform, and a Transform moved directly moves the anchored position.
// A root screen-space canvas drives its own rectangle to cover the screen.
class RectTransform : public Component {
public:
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
    RectTransform* ParentRect() const;
    // Brings the Transform and the anchored position into agreement.
    void Sync();
    void SyncWith(const Rect& parentRect);
    bool DriveByCanvas();

    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 anchored;
    Vector2 delta{100.0f, 100.0f};
    Vector2 pivotPoint{0.5f, 0.5f};
    std::optional<Vector2> written; // the local x and y last written into the Transform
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
