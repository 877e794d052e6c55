#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <optional>

namespace Ostra {
class Camera;
struct Rect;
} // namespace Ostra

namespace Ostra::UI {

// Clips the UI graphics below its object (itself included) to its rectangle: what lies outside
// is neither drawn nor hit by the pointer. Masks nest, each clipping further.
class RectMask2D : public Behaviour {
public:
    std::string_view TypeName() const override { return "Ostra.UI.RectMask2D"; }

    // The screen area (pixels from the top left) that the enabled masks at and above the object
    // leave visible, seen through the camera (none for an overlay canvas); no value when no mask
    // clips the object.
    static std::optional<Rect> VisibleArea(const SceneObject& object, const Camera* camera, int screenHeight);

    // Whether a screen point, seen through the canvas's event camera (none for an overlay
    // canvas), lies inside every enabled mask at and above the object.
    static bool IsRaycastLocationValid(SceneObject& object, Vector2 screenPoint, const Camera* eventCamera);
};

} // namespace Ostra::UI
