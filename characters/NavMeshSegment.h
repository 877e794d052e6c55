#pragma once

#include "characters/NavMeshBase.h"

namespace Kel {

// A piece of the engine's navigation mesh; moved to the navigation layer when the scene uses the
// engine's navigation.
class NavMeshSegment : public NavMeshBase {
public:
    std::string_view TypeName() const override { return "Kel.NavMeshSegment"; }

    void Awake() override;
};

// Marks an obstacle piece of the engine's navigation mesh.
class StaticObstacle : public NavMeshSegment {
public:
    std::string_view TypeName() const override { return "Kel.StaticObstacle"; }
};

} // namespace Kel
