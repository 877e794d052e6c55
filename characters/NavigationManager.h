#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

#include <vector>

namespace Kel {

class Char;
class NavigationMesh;

// Builds and holds the scene's navigation engine.
class NavigationManager : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.NavigationManager"; }

    void OnAwake(NavigationMesh* defaultNavMesh);
    // The navigation engine's path between two points; until a navigation engine exists, the
    // straight line to the destination.
    std::vector<Ostra::Vector3> GetPointsArray(Ostra::Vector3 startPosition, Ostra::Vector3 targetPosition,
                                               Char* forChar);
};

} // namespace Kel
