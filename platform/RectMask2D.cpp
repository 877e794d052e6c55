/*
 * Walks from an object up through its parents and combines the enabled masks it meets, either into
 * a visible screen box or into a yes or no for one point. Both walks skip a mask whose object has
 * no RectTransform.
 */
#include "platform/RectMask2D.h"

#include "platform/Camera.h"
#include "platform/Geometry.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Ostra::UI {

std::optional<Rect> RectMask2D::VisibleArea(const SceneObject& object, const Camera* camera,
                                            int screenHeight) {
    std::optional<Rect> area;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const auto* mask = t->sceneObject().GetComponent<RectMask2D>();
        auto* rect = t->sceneObject().GetComponent<RectTransform>();
        if (mask == nullptr || !mask->enabled() || rect == nullptr) continue;
        float left = 0, right = 0, top = 0, bottom = 0;
        bool first = true;
        // The box encloses all four projected corners, so a rotated mask yields an area larger
        // than itself; the raycast test uses the real rectangle instead.
        for (const Vector3& corner : rect->GetWorldCorners()) {
            const Vector3 p = camera != nullptr ? camera->WorldToScreenPoint(corner) : corner;
            const float x = p.x;
            // Flips y to count from the top: at height 1080, a y of 1000 becomes 80.
            const float y = static_cast<float>(screenHeight) - p.y;
            left = first ? x : std::min(left, x);
            right = first ? x : std::max(right, x);
            top = first ? y : std::min(top, y);
            bottom = first ? y : std::max(bottom, y);
            first = false;
        }
        const Rect own = Rect::MinMaxRect(left, top, right, bottom);
        if (!area) {
            area = own;
            continue;
        }
        // Spans 0..100 and 150..200 give x0 = 150 and x1 = 100; raising x1 to x0 leaves zero width
        // at 150. Masks further up cannot widen it again.
        const float x0 = std::max(area->xMin(), own.xMin()), x1 = std::min(area->xMax(), own.xMax());
        const float y0 = std::max(area->yMin(), own.yMin()), y1 = std::min(area->yMax(), own.yMax());
        // Masks that do not overlap leave nothing visible.
        area = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    return area;
}

bool RectMask2D::IsRaycastLocationValid(SceneObject& object, Vector2 screenPoint, const Camera* eventCamera) {
    for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const auto* mask = t->sceneObject().GetComponent<RectMask2D>();
        auto* rect = t->sceneObject().GetComponent<RectTransform>();
        if (mask == nullptr || !mask->enabled() || rect == nullptr) continue;
        // Nested masks intersect, so the first miss settles the answer.
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera))
            return false;
    }
    return true;
}

} // namespace Ostra::UI
