#pragma once

#include "platform/Component.h"

#include <optional>

namespace Ostra {
class Camera;
struct Rect;
} // namespace Ostra

namespace Ostra::UI {

// Clips the UI graphics below its object (itself included) to its rectangle: what lies outside
// is not drawn. Masks nest, each clipping further.
class RectMask2D : public Behaviour {
public:
    std::string_view TypeName() const override { return "Ostra.UI.RectMask2D"; }

    // The screen area (pixels from the top left) that the enabled masks at and above the object
    // leave visible, seen through the camera (none for an overlay canvas); no value when no mask
    // clips the object.
    static std::optional<Rect> VisibleArea(const SceneObject& object, const Camera* camera, int screenHeight);
};

} // namespace Ostra::UI
