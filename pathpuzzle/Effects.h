#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

namespace Ostra {
class Rigidbody2D;
class SpriteRenderer;
} // namespace Ostra

// Small effects a scene of the puzzle game may carry.
namespace Zarnet_Varrows {

// Pushes its object's 2D body away from where a touch begins.
class Explosion : public Ostra::ScriptBehaviour {
public:
    void FixedUpdate() override;

    // Pushes the body away from the point, with the force falling off linearly to nothing at
    // the radius; a body on the point itself or beyond the radius gets none.
    static void AddExplosionForce(Ostra::Rigidbody2D& body, float expForce, Ostra::Vector3 expPosition,
                                  float expRadius);

    float Power = 0.0f;
    float Radius = 0.0f;
};

// Pulses its sprite's alpha between about 0.3 and 0.7, a step each physics step.
class FlashRed : public Ostra::ScriptBehaviour {
public:
    void Start() override;
    void FixedUpdate() override;

    Ostra::Ref<Ostra::SpriteRenderer> sp;
    float spd = -0.01f;
};

} // namespace Zarnet_Varrows
