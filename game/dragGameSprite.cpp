#include "game/dragGameSprite.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Transform.h"

namespace {
// The height of the strip at the bottom of the screen that sprites stay out of, in pixels.
constexpr float bottomStrip = 136.0f;
} // namespace

std::optional<Ostra::Vector3> dragGameSprite::PointerInWorld(float depth) {
    Ostra::Camera* camera = Ostra::Camera::main();
    if (camera == nullptr) return std::nullopt;
    const Ostra::Vector3 pointer = Ostra::Input::mousePosition();
    return camera->ScreenToWorldPoint(Ostra::Vector3(pointer.x, pointer.y, depth));
}

void dragGameSprite::OnMouseDown() {
    if (const std::optional<Ostra::Vector3> grab = PointerInWorld(screenPoint.z))
        offset = transform().position() - *grab;
}

void dragGameSprite::OnMouseDrag() {
    if (Ostra::Input::mousePosition().y <= bottomStrip) return;
    if (const std::optional<Ostra::Vector3> point = PointerInWorld(screenPoint.z))
        transform().SetPosition(*point + offset);
}
