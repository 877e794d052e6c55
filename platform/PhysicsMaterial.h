#pragma once

#include "platform/Object.h"

#include <string_view>

namespace Ostra {

// How a 3D collider rubs and bounces; shared by the colliders that are given it.
class PhysicsMaterial : public Object {
public:
    std::string_view TypeName() const override { return "Ostra.PhysicsMaterial"; }

    float friction = 0.6f;
    // 0 keeps nothing of the speed of an impact, 1 all of it.
    float bounciness = 0.0f;
};

// The same for a 2D collider; it replaces the collider's own friction and bounciness.
class PhysicsMaterial2D : public Object {
public:
    std::string_view TypeName() const override { return "Ostra.PhysicsMaterial2D"; }

    float friction = 0.4f;
    float bounciness = 0.0f;
};

} // namespace Ostra
