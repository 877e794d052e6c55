#pragma once

#include "platform/Component.h"
#include <vector>

namespace Kel {

// Base of the navigation meshes.
class NavMeshBase : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.NavMeshBase"; }

    // Switches off collisions between the mesh and the listed colliders (all when none is given).
    void IgnoreNavMeshCollisions(const std::vector<Ostra::Collider*>* allColliders);
};

} // namespace Kel
