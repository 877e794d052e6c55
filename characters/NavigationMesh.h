#pragma once

#include "characters/NavMeshBase.h"

namespace Kel {

// A navigation mesh made of 2D polygon colliders.
class NavigationMesh : public NavMeshBase {
public:
    std::string_view TypeName() const override { return "Kel.NavigationMesh"; }
};

} // namespace Kel
