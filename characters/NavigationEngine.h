#pragma once

#include "platform/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kel {

class Char;
class NavigationMesh;

// The scene's path-finding strategy, made by class name ("NavigationEngine_" + the navigation
// method). The base answers every route with the target alone.
class NavigationEngine {
public:
    virtual ~NavigationEngine() = default;

    // The name the engine was registered under.
    virtual std::string_view TypeName() const = 0;

    virtual void OnReset(NavigationMesh*) {}
    // The route from the start to the target, not including the start.
    virtual std::vector<Ostra::Vector3> GetPointsArray(Ostra::Vector3 startPosition,
                                                       Ostra::Vector3 targetPosition, Char* _char);
    // The routes to each target in turn, joined; a point equal to the last one joined is left out.
    std::vector<Ostra::Vector3> GetPointsArray(Ostra::Vector3 startPosition,
                                               const std::vector<Ostra::Vector3>& targetPositions,
                                               Char* _char);
    virtual Ostra::Vector3 GetPointNear(Ostra::Vector3 point, float minDistance, float maxDistance);
    virtual std::string GetTemplateName() const { return ""; }
    virtual void TurnOn(NavigationMesh*) {}
    virtual void ResetHoles(NavigationMesh*) {}
    virtual bool RequiresNavMeshSceneObject() const { return false; }

    bool is2D = false;
};

} // namespace Kel
