#include "pathpuzzle/Effects.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <cmath>

namespace Zarnet_Varrows {

namespace {

// Touches are turned into world points this far in front of the camera.
constexpr float touchDepth = 10.0f;

} // namespace

void Explosion::FixedUpdate() {
    if (Ostra::Input::touchCount() == 0) return;
    const Ostra::Touch touch = Ostra::Input::GetTouch(0);
    if (touch.phase != Ostra::TouchPhase::Began) return;
    const Ostra::Camera* camera = Ostra::Camera::main();
    Ostra::Rigidbody2D* body = GetComponent<Ostra::Rigidbody2D>();
    if (camera == nullptr || body == nullptr) return;
    const Ostra::Vector3 p = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, touchDepth});
    AddExplosionForce(*body, Power * 100.0f, p, Radius);
}

void Explosion::AddExplosionForce(Ostra::Rigidbody2D& body, float expForce, Ostra::Vector3 expPosition,
                                  float expRadius) {
    if (expRadius <= 0.0f) return;
    const Ostra::Vector3 d = body.transform().position() - expPosition;
    const float wearoff = std::max(0.0f, 1.0f - d.magnitude() / expRadius);
    const Ostra::Vector3 push = d.normalized() * expForce * wearoff;
    body.AddForce({push.x, push.y});
}

void FlashRed::Start() {
    sp = GetComponent<Ostra::SpriteRenderer>();
}

void FlashRed::FixedUpdate() {
    if (!sp) return;
    sp->color.a += spd;
    // Turned back towards the band rather than flipped, so a sprite that starts outside it
    // (fully opaque, say) moves into it instead of flickering at its start.
    if (sp->color.a <= 0.3f)
        spd = std::abs(spd);
    else if (sp->color.a > 0.7f)
        spd = -std::abs(spd);
}

} // namespace Zarnet_Varrows
